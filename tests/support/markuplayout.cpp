/*
 * Lays markup out in a throwaway document that loads no resources, at a given width, and flattens
 * the result into text lines so that two renderings can be compared line by line. describe walks
 * the blocks in order and merges neighbouring fragments of equal format into runs. describeFrame
 * then recurses through nested frames to list tables and their cells. Content detail drops
 * positions, sizes and blocks with no shown text. difference finds the first unequal line for a
 * test message.
 */
#include "markuplayout.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <QVariant>

#include <algorithm>

namespace
{

// Every resource request, whether an image or a style sheet, gets an empty value. Layout therefore
// never reads a file that the markup names, such as a pipe.
class QuietDocument : public QTextDocument
{
protected:
    QVariant loadResource(int, const QUrl &) override { return QVariant(); }
};

// Two decimals keep the text stable; for example, (1, 2.5, 30, 4) gives "1.00,2.50 30.00x4.00".
QString rect(const QRectF &r)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(r.x(), 0, 'f', 2)
        .arg(r.y(), 0, 'f', 2)
        .arg(r.width(), 0, 'f', 2)
        .arg(r.height(), 0, 'f', 2);
}

// A brush with no style is "none" even if it holds a colour. Otherwise the colour is given as
// #AARRGGBB, so alpha differences show.
QString brush(const QBrush &b)
{
    return b.style() == Qt::NoBrush ? QStringLiteral("none") : b.color().name(QColor::HexArgb);
}

// Point and pixel sizes are listed only when the format sets them, so an inherited size and an
// explicit one give different lines. Every other property is always listed, with its default when
// unset.
QString look(const QTextCharFormat &f)
{
    QStringList parts;
    parts << QStringLiteral("family=") + f.fontFamily();
    if (f.hasProperty(QTextFormat::FontPointSize))
        parts << QStringLiteral("pt=") + QString::number(f.fontPointSize());
    if (f.hasProperty(QTextFormat::FontPixelSize))
        parts << QStringLiteral("px=") + QString::number(f.intProperty(QTextFormat::FontPixelSize));
    parts << QStringLiteral("adjust=") +
                 QString::number(f.intProperty(QTextFormat::FontSizeAdjustment))
          << QStringLiteral("weight=") + QString::number(f.fontWeight())
          << QStringLiteral("italic=") + QString::number(f.fontItalic())
          << QStringLiteral("under=") + QString::number(f.fontUnderline())
          << QStringLiteral("over=") + QString::number(f.fontOverline())
          << QStringLiteral("strike=") + QString::number(f.fontStrikeOut())
          << QStringLiteral("fg=") + brush(f.foreground())
          << QStringLiteral("bg=") + brush(f.background())
          << QStringLiteral("valign=") + QString::number(f.verticalAlignment())
          << QStringLiteral("caps=") + QString::number(f.fontCapitalization())
          << QStringLiteral("letters=") + QString::number(f.fontLetterSpacing())
          << QStringLiteral("words=") + QString::number(f.fontWordSpacing());
    return parts.join(QLatin1Char(' '));
}

// A line break inside a block becomes a literal \n so that each description stays on one line.
// Object replacement characters, which stand for images, are dropped.
QString shownText(QString text)
{
    text.replace(QChar::LineSeparator, QLatin1String("\\n"));
    text.remove(QChar::ObjectReplacementCharacter);
    return text;
}

void describeFrame(QTextFrame *frame, QAbstractTextDocumentLayout *layout, bool where,
                   QStringList *out)
{
    // Only direct children are handled here. The recursive call at the end of each pass reaches
    // deeper frames, depth first.
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child)) {
            out->append(QStringLiteral("table %1x%2").arg(table->rows()).arg(table->columns()) +
                        (where ? QStringLiteral(" at ") + rect(layout->frameBoundingRect(table))
                               : QString()));
            for (int row = 0; row < table->rows(); ++row) {
                for (int column = 0; column < table->columns(); ++column) {
                    const QTextTableCell cell = table->cellAt(row, column);
                    // A spanning cell is returned at each grid position it covers, but it is
                    // listed once, at its top-left corner; a 2x2 span therefore gives one line.
                    if (cell.row() != row || cell.column() != column)
                        continue;
                    out->append(QStringLiteral("  cell %1,%2 span %3x%4 bg=%5")
                                    .arg(row)
                                    .arg(column)
                                    .arg(cell.rowSpan())
                                    .arg(cell.columnSpan())
                                    .arg(brush(cell.format().background())));
                }
            }
        }
        describeFrame(child, layout, where, out);
    }
}

} // namespace

QStringList MarkupLayout::describe(const QString &markup, int width, Detail detail)
{
    const bool where = detail == Layout;
    QuietDocument document;
    document.setHtml(markup);
    // The width drives wrapping, and so every rectangle below.
    document.setTextWidth(width);
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    QStringList out;
    if (where)
        out.append(QStringLiteral("size ") + rect(QRectF(QPointF(), layout->documentSize())));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // In Content detail, blocks whose shown text is empty are skipped, including ones that
        // hold only an image.
        if (!where && shownText(block.text()).isEmpty())
            continue;
        QString line = QStringLiteral("block ") +
                       (where ? QStringLiteral("at ") + rect(layout->blockBoundingRect(block)) +
                                    QLatin1Char(' ')
                              : QString()) +
                       QStringLiteral("\"%1\" align=%2")
                           .arg(shownText(block.text()))
                           .arg(int(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask));
        if (QTextList *list = block.textList())
            line += QStringLiteral(" list=%1/%2 item %3")
                        .arg(list->format().style())
                        .arg(list->format().indent())
                        .arg(list->itemText(block));
        out.append(line);
        // Runs of one look, however the document cuts them into fragments.
        QString runText;
        QString runLook;
        // An empty run prints nothing. This covers the first fragment, whose look always differs
        // from the empty starting runLook.
        const auto flush = [&]() {
            if (!runText.isEmpty())
                out.append(QStringLiteral("  \"") + shownText(runText) + QStringLiteral("\" ") +
                           runLook);
            runText.clear();
        };
        // A fragment with the same look as the one before only extends the run, so
        // "<b>a</b><b>b</b>" gives the single run "ab".
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString fragmentLook = look(fragment.charFormat());
            if (fragmentLook != runLook)
                flush();
            runLook = fragmentLook;
            runText += fragment.text();
        }
        // Prints the block's last run, which no later fragment flushed.
        flush();
    }
    describeFrame(document.rootFrame(), layout, where, &out);
    return out;
}

QString MarkupLayout::difference(const QStringList &expected, const QStringList &actual)
{
    const int size = std::max(expected.size(), actual.size());
    for (int i = 0; i < size; ++i) {
        const QString a = i < expected.size() ? expected.at(i) : QString();
        const QString b = i < actual.size() ? actual.at(i) : QString();
        if (a == b)
            continue;
        const int from = std::max(0, i - 2);
        return QStringLiteral("line %1\nexpected:\n  %2\nactual:\n  %3")
            .arg(i)
            .arg(expected.mid(from, 5).join(QStringLiteral("\n  ")),
                 actual.mid(from, 5).join(QStringLiteral("\n  ")));
    }
    return QString();
}
