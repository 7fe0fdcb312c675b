#include "tablist.h"

#include "lessonfile.h"

#include <QString>

QVector<QStringList> TabList::records(const QByteArray &text)
{
    QVector<QStringList> result;
    int start = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (start < text.size()) {
        int end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        // Bytes that are not UTF-8 become replacement characters; the line
        // is still read like any other.
        const QString line = LessonFile::text(text.constData() + start, end - start).trimmed();
        start = end + 1;

        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) ||
            !line.contains(QLatin1Char('\t')))
            continue;
        result.append(line.split(QLatin1Char('\t')));
    }
    return result;
}
