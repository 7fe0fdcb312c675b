// DialogData on the bytes of a dialogue script and its translation, the two
// split at the first line that holds only an ASCII record separator (0x1e).
// Every line of a dialogue has a number from 1 up and two texts or more;
// every dialogue a window may show has its two recordings, named by the
// number as written, and at least six columns, none holding a TAB or a line
// end; the script's last line of a number gives that dialogue's texts.

#include "dialogdata.h"
#include "fuzzcheck.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>

#include <cstdint>

namespace
{

const QByteArray separator("\n\x1e\n");
const QString folder = QStringLiteral("/lessons/dialogue/");

// The lines that carry a dialogue, found afresh: trimmed, neither empty nor
// a comment, a TAB in them, a number from 1 up and two texts or more.
int countLines(const QByteArray &bytes)
{
    QString text = FuzzCheck::decoded(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    int count = 0;
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        bool isNumber = false;
        if (fields.size() >= 3 && fields.first().toUInt(&isNumber) > 0 && isNumber)
            ++count;
    }
    return count;
}

QVector<DialogData::Line> checkedLines(const QByteArray &text)
{
    const QVector<DialogData::Line> lines = DialogData::readLines(text);
    FUZZ_CHECK(lines.size() == countLines(text));
    for (const DialogData::Line &line : lines) {
        FUZZ_CHECK(line.number >= 1);
        bool isNumber = false;
        FUZZ_CHECK(line.numberField.toUInt(&isNumber) == line.number && isNumber);
        FUZZ_CHECK(FuzzCheck::isOneField(line.numberField));
        FUZZ_CHECK(line.texts.size() >= 2);
        for (const QString &field : line.texts)
            FUZZ_CHECK(FuzzCheck::isOneField(field));
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const int split = bytes.indexOf(separator);
    const QByteArray script = split < 0 ? bytes : bytes.left(split + 1);
    const QByteArray translation = split < 0 ? QByteArray() : bytes.mid(split + separator.size());

    const QVector<DialogData::Line> scriptLines = checkedLines(script);
    checkedLines(translation);

    QStringList asked;
    const QVector<QStringList> dialogues =
        DialogData::dialoguesOf(script, translation, [&asked](const QString &name) {
            asked.append(name);
            return folder + name;
        });
    // Both recordings of every line of the script were looked up, in order.
    FUZZ_CHECK(asked.size() == 2 * scriptLines.size());
    for (int i = 0; i < scriptLines.size(); ++i) {
        FUZZ_CHECK(asked.at(2 * i) == scriptLines.at(i).numberField + QStringLiteral(" Q.wav"));
        FUZZ_CHECK(asked.at(2 * i + 1) == scriptLines.at(i).numberField + QStringLiteral(" A.wav"));
    }

    QMap<quint32, DialogData::Line> last;
    for (const DialogData::Line &line : scriptLines)
        last[line.number] = line;
    FUZZ_CHECK(dialogues.size() <= last.size());
    for (const QStringList &dialogue : dialogues) {
        FUZZ_CHECK(dialogue.size() >= 6);
        for (const QString &column : dialogue)
            FUZZ_CHECK(FuzzCheck::isOneField(column));
        FUZZ_CHECK(dialogue.at(0).startsWith(folder) &&
                   dialogue.at(0).endsWith(QStringLiteral(" Q.wav")));
        const QString numberField =
            dialogue.at(0).mid(folder.size(), dialogue.at(0).size() - folder.size() - 6);
        FUZZ_CHECK(dialogue.at(1) == folder + numberField + QStringLiteral(" A.wav"));
        bool isNumber = false;
        const quint32 number = numberField.toUInt(&isNumber);
        FUZZ_CHECK(isNumber && last.contains(number));
        const DialogData::Line &line = last.value(number);
        FUZZ_CHECK(line.numberField == numberField);
        FUZZ_CHECK(dialogue.mid(2, line.texts.size()) == line.texts);
    }
    return 0;
}
