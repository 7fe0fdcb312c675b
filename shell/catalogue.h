#ifndef KAVELU_CATALOGUE_H
#define KAVELU_CATALOGUE_H

#include "lessonpathset.h"

#include <QString>

class LessonCatalogue;

// Loads the translation catalogue at `relativePath` of the lessons folders
// into `catalogue`, replacing what it held. A catalogue found in no folder,
// or one that cannot be read, leaves it empty, so that the texts fall back
// to the next translator or to their Danish source. False when nothing was
// loaded.
bool loadCatalogue(LessonCatalogue &catalogue, const LessonPathSet &paths,
                   const QString &relativePath);

#endif
