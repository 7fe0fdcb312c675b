#include "catalogue.h"

#include <QTranslator>

bool loadCatalogue(QTranslator &translator, const LessonPathSet &paths, const QString &relativePath)
{
    const QString file = findLessonFile(paths, relativePath);
    if (file.isEmpty()) {
        // An empty file name would have the translator look for ".qm" in the
        // working folder; an empty buffer only empties it.
        translator.load(static_cast<const uchar *>(nullptr), 0);
        return false;
    }
    return translator.load(file);
}
