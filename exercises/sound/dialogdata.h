#ifndef KAVELU_DIALOGDATA_H
#define KAVELU_DIALOGDATA_H

#include "lessonpathset.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// The mini-dialogues of "./dialogue/": the Greenlandic script, one
// translation of it and two recordings for each dialogue, in a shuffled
// order. Missing data show their box and throw LessonDataFailure.
class DialogData
{
public:
    // A line of a dialogue script that can carry a dialogue.
    struct Line {
        quint32 number;
        QString numberField; // as written: "07" names the recordings "07 Q.wav" and "07 A.wav"
        QStringList texts;   // the fields after the number
    };

    DialogData(const LessonPathSet &lessonPaths, const QString &translationFile);

    // The lines of a script's text (UTF-8, LF or CR LF) that carry a dialogue,
    // in file order. Lines are trimmed; empty lines, lines beginning with "#"
    // and lines without a TAB are comments. Lines whose number is 0 or not a
    // number, and lines with fewer than two texts, belong to no dialogue.
    static QVector<Line> readLines(const QByteArray &text);

    // The dialogues of a script's and a translation's text, in number order.
    // `recording` gives the path of a recording by its name, such as
    // "07 Q.wav", the question's before the answer's, and fails as it must
    // when there is none.
    static QVector<QStringList>
    dialoguesOf(const QByteArray &script, const QByteArray &translation,
                const std::function<QString(const QString &name)> &recording);

    // One entry for each dialogue: the question's and the answer's recording,
    // the Greenlandic texts, then the translated texts. Every entry has at
    // least six columns.
    QVector<QStringList> dialogues;
};

#endif
