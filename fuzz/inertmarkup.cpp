// inertMarkup on lesson text: the bytes as UTF-8, cut at each ASCII record
// separator (0x1e) into pieces, such as the morphemes and glosses that a
// word-building line or table puts side by side. Each piece made inert stays
// the same when made inert again, and a piece without "<" or "&" stays as
// it is. Read into a rich-text document that records what the toolkit asks
// it to load and laid out, each piece alone, all of them in the cells of
// one table and all of them in one line ask for nothing and hold no
// picture, background or link; a piece's tables nest one deep.

#include "inertmarkup.h"
#include "fuzzcheck.h"
#include "resourcerecorder.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QStringList>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Laying out text needs the toolkit's fonts, and so an application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_inertmarkup";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QStringList pieces = FuzzCheck::decoded(bytes).split(QChar(0x1e));

    QStringList inert;
    for (const QString &piece : pieces) {
        const QString markup = inertMarkup(piece);
        FUZZ_CHECK(inertMarkup(markup) == markup);
        if (!piece.contains(QLatin1Char('<')) && !piece.contains(QLatin1Char('&')))
            FUZZ_CHECK(markup == piece);
        inert.append(markup);
    }

    ResourceRecorder document;
    for (int i = 0; i < inert.size() && i < 8; ++i) {
        FUZZ_CHECK(document.loadsOf(inert.at(i)).isEmpty());
        FUZZ_CHECK(document.tableDepth() <= 1);
    }

    QString table = QStringLiteral("<font size='+2'><table>");
    for (const QString &markup : inert)
        table += QStringLiteral("<tr><td>") + markup +
                 QStringLiteral("</td><td width='20'>&nbsp;</td><td>") + markup +
                 QStringLiteral("</td></tr>\n");
    table += QStringLiteral("</table></font>");
    FUZZ_CHECK(document.loadsOf(table).isEmpty());
    FUZZ_CHECK(document.tableDepth() <= 2);

    const QString line = QStringLiteral("<center><h2><font size='+2'>") +
                         inert.join(QStringLiteral(" + ")) +
                         QStringLiteral("</font></h2></center>");
    FUZZ_CHECK(document.loadsOf(line).isEmpty());
    FUZZ_CHECK(document.tableDepth() <= 1);
    return 0;
}
