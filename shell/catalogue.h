#ifndef KAVELU_CATALOGUE_H
#define KAVELU_CATALOGUE_H

#include "lessonpathset.h"

#include <QString>

class QTranslator;

// Loads the translation catalogue at `relativePath` of the lessons folders
// into `translator`, replacing what it held. A catalogue found in no folder
// leaves the translator empty, so that the texts fall back to the next
// translator or to their Danish source. False when nothing was loaded.
bool loadCatalogue(QTranslator &translator, const LessonPathSet &paths,
                   const QString &relativePath);

#endif
