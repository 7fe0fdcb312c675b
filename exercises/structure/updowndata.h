#ifndef KAVELU_UPDOWNDATA_H
#define KAVELU_UPDOWNDATA_H

#include "lessonpathset.h"

#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

// The word list of the word-building drills: each word in its finished form
// and cut into morphemes, and a gloss for each morpheme in the student's
// language. Both files are read from the folder of "./updown/updown.txt";
// the setting "language" names the gloss file. Missing or empty data show
// their box and throw LessonDataFailure.
class UpdownData
{
public:
    explicit UpdownData(const LessonPathSet &paths);
    // The data of a gloss file's and a word list's text, the words in file
    // order. Either member may be empty.
    UpdownData(const QByteArray &glossText, const QByteArray &wordsText);

    // One line of the glosses of a segmented form's morphemes, for a label.
    // Markup in the lesson's text stays rich text that loads nothing.
    QString glossLine(const QString &form) const;
    // A table of the form's morphemes beside their glosses, for a tool tip,
    // its markup the same.
    QString glossTable(const QString &form) const;

    // The records of a list of two fields, each field trimmed. A line with
    // more than one TAB is no record.
    static QVector<QPair<QString, QString>> pairsOf(const QByteArray &text);

    // A segmented form cut before every "-" and "+": each sign stays at the
    // start of the morpheme it joins on. A leading sign gives an empty first
    // piece.
    static QStringList morphemes(const QString &form);

    // finished word -> segmented form, in the shuffled order of the drill
    QVector<QPair<QString, QString>> entries;
    // morpheme, with the sign before it -> gloss
    QMap<QString, QString> glosses;

private:
    QString glossOf(const QString &morpheme) const;
};

#endif
