/*
 * Loads the word-building lists and turns segmented forms into glosses. The path constructor
 * locates the folder, checks that both files exist and hands their text to the text constructor,
 * which parses the word pairs and gloss pairs. It then rejects empty data and shuffles the words.
 * morphemes cuts a form into pieces, and glossLine and glossTable look up each piece's gloss,
 * escaping lesson text through inertMarkup.
 */
#include "updowndata.h"

#include "drill.h"
#include "inertmarkup.h"
#include "lessonfile.h"
#include "tablist.h"

#include <QDir>
#include <QSettings>

namespace
{

QByteArray contentsOf(const QString &path)
{
    // A file that cannot be read reads as empty, which the caller reports
    // as unreadable data.
    QByteArray text;
    LessonFile::read(path, &text);
    return text;
}

// One message serves for both a missing gloss file and a missing word list.
const char *const missingData = "Data files missing from lessons/updown/";

} // namespace

UpdownData::UpdownData(const LessonPathSet &paths)
{
    const QString wordsName = QStringLiteral("updown.txt");
    const QString folder = Drill::markerFolder(
        findLessonFile(paths, QStringLiteral("./updown/updown.txt")), wordsName);
    Drill::requireFolder(folder,
                         QStringLiteral("Could not change working folder to lessons/updown/"));

    // For example, a language setting of "en" reads "en_gloss.txt" beside updown.txt.
    const QString glossName =
        QSettings().value(QStringLiteral("language")).toString() + QStringLiteral("_gloss.txt");
    const QDir dir(folder);
    if (!dir.exists(glossName) || !dir.exists(wordsName))
        Drill::failLessonData(QStringLiteral("Missing Data!"), QString::fromLatin1(missingData));

    *this = UpdownData(contentsOf(dir.filePath(glossName)), contentsOf(dir.filePath(wordsName)));
    // The text constructor keeps file order, so only the loaded drill is checked for empty lists
    // and shuffled here.
    if (glosses.isEmpty() || entries.isEmpty())
        Drill::failNoItems();
    Drill::shuffle(entries);
}

UpdownData::UpdownData(const QByteArray &glossText, const QByteArray &wordsText)
    : entries(pairsOf(wordsText))
{
    // QMap::insert replaces, so a morpheme glossed on two lines keeps the later gloss.
    for (const auto &record : pairsOf(glossText))
        glosses.insert(record.first, record.second);
}

QVector<QPair<QString, QString>> UpdownData::pairsOf(const QByteArray &text)
{
    QVector<QPair<QString, QString>> pairs;
    // Lines of one field, or of three or more, are dropped without being reported.
    for (const QStringList &fields : TabList::records(text))
        if (fields.size() == 2)
            pairs.append(qMakePair(fields.at(0).trimmed(), fields.at(1).trimmed()));
    return pairs;
}

QStringList UpdownData::morphemes(const QString &form)
{
    QStringList pieces;
    int start = 0;
    // For example, in "hus+e-t" the "+" at 3 closes "hus", the "-" at 5 closes "+e", and the tail
    // "-t" is added after the loop. Two signs in a row give a piece of one sign, and an empty form
    // gives one empty piece.
    for (int i = 0; i < form.size(); ++i) {
        if (form.at(i) == QLatin1Char('-') || form.at(i) == QLatin1Char('+')) {
            pieces.append(form.mid(start, i - start));
            start = i;
        }
    }
    pieces.append(form.mid(start));
    return pieces;
}

QString UpdownData::glossOf(const QString &morpheme) const
{
    // A morpheme without a gloss stands for itself.
    return glosses.value(morpheme, morpheme);
}

QString UpdownData::glossLine(const QString &form) const
{
    // The lesson's markup in glosses stays rich text, but loads nothing.
    QStringList line;
    for (const QString &piece : morphemes(form))
        line.append(inertMarkup(glossOf(piece)));
    // Glosses are joined with " + ". For example, "a+b" with "+b" glossed as X reads "a + X" when
    // "a" has no gloss.
    return QStringLiteral("<font size='+2'>") + line.join(QStringLiteral(" + ")) +
           QStringLiteral("</font>");
}

QString UpdownData::glossTable(const QString &form) const
{
    QStringList rows;
    for (const QString &piece : morphemes(form))
        rows.append(QStringLiteral("<tr><td>") + inertMarkup(piece) +
                    QStringLiteral("</td><td width='20'>&nbsp;</td><td>") +
                    inertMarkup(glossOf(piece)) + QStringLiteral("</td></tr>"));
    // Each row holds the escaped morpheme, a spacer cell 20 wide and its escaped gloss.
    return QStringLiteral("<font size='+2'><table>") + rows.join(QLatin1Char('\n')) +
           QStringLiteral("</table></font>");
}
