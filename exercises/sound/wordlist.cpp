/*
 * Turns a tab-separated word list into entries: one for each blank-separated word in a line's
 * second field, each paired with that line's first field. For "ab\tx y" this gives x with ab, then
 * y with ab.
 */
#include "wordlist.h"

#include "lessonfile.h"

#include <QStringList>

QVector<WordList::Entry> WordList::parse(const QByteArray &text)
{
    QVector<Entry> entries;
    QByteArray bytes = text;
    // A byte order mark is no part of the first line's letters.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);

    int start = 0;
    while (start < bytes.size()) {
        int end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        int length = end - start;
        // Stripping a trailing CR makes Windows line ends parse like plain line feeds.
        if (length > 0 && bytes.at(end - 1) == '\r')
            --length;
        const QString line = LessonFile::text(bytes.constData() + start, length);
        start = end + 1;

        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        // A line without a tab is skipped, and fields after the second are ignored.
        if (fields.size() < 2)
            continue;
        const QString &letters = fields.at(0);
        for (const QString &word : fields.at(1).split(QLatin1Char(' ')))
            entries.append({word, letters});
    }
    return entries;
}
