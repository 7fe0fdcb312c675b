// The rows of a structure set's "pairs.txt" as StructureData reads them:
// every row of at least two fields, none holding a TAB or a line end, the
// row its trimmed line cut at each TAB, in file order; and the recordings
// of fields 0 and 1 named by the field and ".wav" in the set's folder, or
// none when that would lie outside it.

#include "structuredata.h"
#include "fuzzcheck.h"
#include "tablist.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QVector<QStringList> rows = TabList::records(bytes);

    // Each row is one of the text's lines, in order, as it stands once trimmed.
    QStringList lines;
    for (const QByteArray &line :
         (bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes).split('\n'))
        lines.append(FuzzCheck::lessonText(line));
    int line = 0;
    const QDir set(QStringLiteral("/lessons/structure/1"));
    for (const QStringList &row : rows) {
        FUZZ_CHECK(row.size() >= 2);
        for (const QString &field : row)
            FUZZ_CHECK(FuzzCheck::isOneField(field));
        // A field may be empty or hold blanks, but the row as a whole is trimmed.
        FUZZ_CHECK(!row.first().isEmpty() && !row.first().at(0).isSpace());
        FUZZ_CHECK(!row.last().isEmpty() && !row.last().at(row.last().size() - 1).isSpace());
        FUZZ_CHECK(!row.first().startsWith(QLatin1Char('#')));

        const QString joined = row.join(QLatin1Char('\t'));
        while (line < lines.size() && lines.at(line).trimmed() != joined)
            ++line;
        FUZZ_CHECK(line < lines.size());
        ++line;

        for (int f = 0; f < 2; ++f) {
            const QString &field = row.at(f);
            const QString recording = StructureData::soundFileIn(set, field);
            const QString expected =
                QDir::cleanPath(set.path() + QLatin1Char('/') + field + QStringLiteral(".wav"));
            if (field.contains(QChar(0)) || !expected.startsWith(set.path() + QLatin1Char('/')))
                FUZZ_CHECK(recording.isNull());
            else
                FUZZ_CHECK(recording == expected);
        }
    }
    return 0;
}
