// inertMarkup on lesson text: the bytes as UTF-8, cut at each ASCII record
// separator (0x1e) into pieces, such as the morphemes and glosses that a
// word-building line or table puts side by side. Read into a rich-text
// document that records what the toolkit asks it to load and laid out, each
// piece made inert alone, all of them in the cells of one table and all of
// them in one line ask for nothing and hold no picture, background, link or
// tool tip; a piece's tables nest one deep. A piece without "<" or "&" stays
// as it is. A piece that as written loads nothing and that no limit cut
// shows, made inert, what it shows as written; made inert again, any piece
// shows what it showed made inert once.

#include "inertmarkup.h"
#include "fuzzcheck.h"
#include "markuplayout.h"
#include "resourcerecorder.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QStringList>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Laying out text needs the toolkit's fonts, and so an application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_inertmarkup";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    // The toolkit warns of every colour it does not know.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

namespace
{

// Whether the two show the same: the same text in paragraphs of the same
// alignment and lists, each character in the same look, tables of the same
// shape and spans. Where each paragraph stands is left out here: malformed
// markup can leave the toolkit's own empty paragraphs where no markup of
// its own form puts them. The tests compare where things stand, for the
// markup a lesson writes. When the two differ, both go to the log.
bool rendersAlike(const QString &expected, const QString &actual)
{
    const QString difference =
        MarkupLayout::difference(MarkupLayout::describe(expected, 400, MarkupLayout::Content),
                                 MarkupLayout::describe(actual, 400, MarkupLayout::Content));
    if (!difference.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(difference));
    return difference.isEmpty();
}

// Pieces small enough that the toolkit reads and lays them out as written
// in little time; larger ones are looked at made inert only.
constexpr int comparedLength = 2048;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QStringList pieces = FuzzCheck::decoded(bytes).split(QChar(0x1e));

    QStringList inert;
    ResourceRecorder document;
    for (const QString &piece : pieces) {
        bool limited = false;
        const QString markup = inertMarkup(piece, &limited);
        if (!piece.contains(QLatin1Char('<')) && !piece.contains(QLatin1Char('&')) &&
            piece.size() <= InertMarkup::maxCharacters)
            FUZZ_CHECK(markup == piece);
        if (inert.size() < 8) {
            FUZZ_CHECK(document.loadsOf(markup).isEmpty());
            FUZZ_CHECK(document.tableDepth() <= InertMarkup::maxTableDepth);
            FUZZ_CHECK(rendersAlike(markup, inertMarkup(markup)));
            if (!limited && piece.size() <= comparedLength && document.loadsOf(piece).isEmpty())
                FUZZ_CHECK(rendersAlike(piece, markup));
        }
        inert.append(markup);
    }

    QString table = QStringLiteral("<font size='+2'><table>");
    for (const QString &markup : inert)
        table += QStringLiteral("<tr><td>") + markup +
                 QStringLiteral("</td><td width='20'>&nbsp;</td><td>") + markup +
                 QStringLiteral("</td></tr>\n");
    table += QStringLiteral("</table></font>");
    FUZZ_CHECK(document.loadsOf(table).isEmpty());
    FUZZ_CHECK(document.tableDepth() <= InertMarkup::maxTableDepth + 1);

    const QString line = QStringLiteral("<center><h2><font size='+2'>") +
                         inert.join(QStringLiteral(" + ")) +
                         QStringLiteral("</font></h2></center>");
    FUZZ_CHECK(document.loadsOf(line).isEmpty());
    FUZZ_CHECK(document.tableDepth() <= InertMarkup::maxTableDepth);
    return 0;
}
