/*
 * Looks up the catalogue file in the lessons folders, then loads it.
 */
#include "catalogue.h"

#include "lessoncatalogue.h"

bool loadCatalogue(LessonCatalogue &catalogue, const LessonPathSet &paths,
                   const QString &relativePath)
{
    return catalogue.loadFile(findLessonFile(paths, relativePath));
}
