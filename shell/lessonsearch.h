#ifndef KAVELU_LESSONSEARCH_H
#define KAVELU_LESSONSEARCH_H

#include "lessonpathset.h"

#include <QString>
#include <QStringList>

class QSettings;

// Where the search for a lessons folder looks besides the stored folders.
struct LessonSearchPlaces {
    // The folder that holds the program file; the walk goes up from here.
    QString programFolder;
    // Drive roots, each searched for "lessons".
    QStringList driveRoots;
    // Folders whose sub-folders are searched for "lessons" like drives.
    QStringList mountParents;

    // The program's own folder, the system's drives, /mnt, /media and /Volumes.
    static LessonSearchPlaces standard();
};

// Adds the lessons folders stored in the settings array "paths".
void readStoredFolders(QSettings &settings, LessonPathSet &paths);

// Stores the whole set, in set order, as the settings array "paths".
void writeStoredFolders(QSettings &settings, const LessonPathSet &paths);

// Fills paths with the stored lessons folders and, unless those can be
// trusted, with what the walk, the drive scan and at last the student find.
// True once the set holds a complete lessons folder; false after the final
// box, when the program has to end.
bool searchLessonFolders(QSettings &settings, LessonPathSet &paths,
                         const LessonSearchPlaces &places = LessonSearchPlaces::standard());

#endif
