#ifndef KAVELU_WORDLIST_H
#define KAVELU_WORDLIST_H

#include <QByteArray>
#include <QString>
#include <QVector>

// The "words.txt" of the consonant drill: on each line the consonant letters
// asked about, a TAB, and the words that go with them, one blank between two
// words. Lesson text (LessonFile::text) with LF or CR LF line ends; every
// line that is not empty is a record.
class WordList
{
public:
    struct Entry {
        QString word;
        QString letters;
    };

    // The words in the order of the file, each with the letters of its line.
    // Two blanks in a row give an empty word. A line without a TAB has no
    // words and is passed over.
    static QVector<Entry> parse(const QByteArray &text);
};

#endif
