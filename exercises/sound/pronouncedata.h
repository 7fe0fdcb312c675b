#ifndef KAVELU_PRONOUNCEDATA_H
#define KAVELU_PRONOUNCEDATA_H

#include "lessonpathset.h"

#include <QMap>
#include <QString>
#include <QVector>

// The recorded words of the pronunciation folder, in a shuffled order.
// A folder without recordings shows its box and throws LessonDataFailure.
class PronounceData
{
public:
    explicit PronounceData(const LessonPathSet &paths);

    // word -> canonical path of its recording
    QMap<QString, QString> soundFiles;
    // one entry for each recording: its word
    QVector<QString> words;
};

#endif
