#ifndef KAVELU_TABLIST_H
#define KAVELU_TABLIST_H

#include <QByteArray>
#include <QStringList>
#include <QVector>

// The tab-separated lesson lists of the word-building, structure and
// dialogue drills: lesson text (LessonFile::text), one record a line.
class TabList
{
public:
    // The records of a list's text, in file order. Each line is trimmed
    // first; empty lines, lines that begin with "#" and lines without a TAB
    // are passed over. A record is its line split at every TAB, empty fields
    // kept and the fields left as they stand: each reader applies its own
    // field rule. A byte order mark is no part of the first line, and a line
    // ends at LF or CR LF.
    static QVector<QStringList> records(const QByteArray &text);
};

#endif
