#ifndef KAVELU_STRUCTUREDATA_H
#define KAVELU_STRUCTUREDATA_H

#include "lessonpathset.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QVector>

// One structure set, "./1/", "./2/" or "./3/" below "./structure/": rows of
// a base word (a town name), the word formed from it, an optional note and
// further fields, in a shuffled order. The first two fields of every row
// name recordings beside "pairs.txt". Missing or empty data show their box
// and throw LessonDataFailure.
class StructureData
{
public:
    StructureData(const LessonPathSet &paths, const QString &folder);

    // The recording of a field: the field followed by ".wav", in dataDir.
    QString soundFile(const QString &field) const;
    // The same in any folder; null for a field that names no file in it or
    // below it.
    static QString soundFileIn(const QDir &folder, const QString &field);

    QDir dataDir;
    // the set as the window was given it; it picks texts and the next step
    QString folder;
    // at least two fields each, as they stand in the file
    QVector<QStringList> rows;
};

#endif
