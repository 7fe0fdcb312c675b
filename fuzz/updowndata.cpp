// UpdownData on the bytes of a gloss file and a word list, the two split at
// the first line that holds only an ASCII record separator (0x1e). Every
// string of both members is non-empty, trimmed and free of TABs; a later
// gloss of a morpheme replaces an earlier one; and both renderings of every
// segmented form show each of its morphemes, in order, with its gloss, the
// lesson's markup in both made inert.

#include "updowndata.h"
#include "fuzzcheck.h"
#include "inertmarkup.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QStringList>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Markup is read by the toolkit's rich text, which needs an application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_updowndata";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

namespace
{

const QByteArray separator("\n\x1e\n");

bool isSign(QChar c)
{
    return c == QLatin1Char('-') || c == QLatin1Char('+');
}

bool isSound(const QString &text)
{
    return !text.isEmpty() && FuzzCheck::isOneField(text) && FuzzCheck::isTrimmed(text);
}

void checkRenderings(const UpdownData &data, const QString &form)
{
    const QStringList pieces = UpdownData::morphemes(form);
    FUZZ_CHECK(!pieces.isEmpty());
    FUZZ_CHECK(pieces.join(QString()) == form);
    for (int i = 0; i < pieces.size(); ++i) {
        const QString &piece = pieces.at(i);
        // Each sign opens the piece after it; no piece holds another.
        const int from = i == 0 ? 0 : 1;
        if (i > 0)
            FUZZ_CHECK(!piece.isEmpty() && isSign(piece.at(0)));
        for (int c = from; c < piece.size(); ++c)
            FUZZ_CHECK(!isSign(piece.at(c)));
    }

    QStringList glosses;
    QStringList rows;
    for (const QString &piece : pieces) {
        // Both renderings keep the lesson's markup, made inert.
        const QString gloss = inertMarkup(data.glosses.value(piece, piece));
        glosses.append(gloss);
        rows.append(QStringLiteral("<tr><td>") + inertMarkup(piece) +
                    QStringLiteral("</td><td width='20'>&nbsp;</td><td>") + gloss +
                    QStringLiteral("</td></tr>"));
    }
    FUZZ_CHECK(data.glossLine(form) == QStringLiteral("<font size='+2'>") +
                                           glosses.join(QStringLiteral(" + ")) +
                                           QStringLiteral("</font>"));
    FUZZ_CHECK(data.glossTable(form) == QStringLiteral("<font size='+2'><table>") +
                                            rows.join(QLatin1Char('\n')) +
                                            QStringLiteral("</table></font>"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const int split = bytes.indexOf(separator);
    const QByteArray glossText = split < 0 ? bytes : bytes.left(split + 1);
    const QByteArray wordsText = split < 0 ? QByteArray() : bytes.mid(split + separator.size());

    const UpdownData updown(glossText, wordsText);

    for (const auto &entry : updown.entries) {
        FUZZ_CHECK(isSound(entry.first));
        FUZZ_CHECK(isSound(entry.second));
    }
    for (auto gloss = updown.glosses.cbegin(); gloss != updown.glosses.cend(); ++gloss) {
        FUZZ_CHECK(isSound(gloss.key()));
        FUZZ_CHECK(isSound(gloss.value()));
    }

    // The words stay in file order; the last gloss of a morpheme counts.
    FUZZ_CHECK(updown.entries == UpdownData::pairsOf(wordsText));
    QMap<QString, QString> last;
    for (const auto &record : UpdownData::pairsOf(glossText))
        last[record.first] = record.second;
    FUZZ_CHECK(updown.glosses == last);

    for (const auto &entry : updown.entries)
        checkRenderings(updown, entry.second);
    // Forms that no word list holds: the morphemes themselves, and the text.
    for (auto gloss = updown.glosses.cbegin(); gloss != updown.glosses.cend(); ++gloss)
        checkRenderings(updown, gloss.key());
    checkRenderings(updown, FuzzCheck::decoded(wordsText.left(512)));
    FUZZ_CHECK(updown.glosses.size() == last.size());
    return 0;
}
