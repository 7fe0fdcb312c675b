/*
 * Turns lesson markup into markup of its own that shows the same text and looks but can do nothing
 * else. Text within maxCharacters that holds no "<" or "&" passes through unchanged. Any other
 * text is first bounded by SourceBounds and then read by a SealedDocument that loads no resource.
 * MarkupWriter walks the document that this makes and writes only paragraphs, rules, lists, tables
 * and styled runs of text, each value held within the limits of the InertMarkup namespace. Both
 * stages note whatever they cut or bound, and inertMarkup reports either of these through its
 * optional flag.
 */
#include "inertmarkup.h"

#include <QColor>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <QVariant>
#include <QVector>

#include <algorithm>
#include <cmath>

using namespace InertMarkup;

namespace
{

// A document that hands out nothing: every picture, background and style
// sheet that markup names reads as missing while the markup is read. It is
// never laid out, so no picture is ever looked for either.
class SealedDocument : public QTextDocument
{
protected:
    // Both the resource type and its URL are ignored, so no name in the markup, local or remote,
    // changes what comes back.
    QVariant loadResource(int, const QUrl &) override { return QVariant(); }
};

// The text as the toolkit will read it, made cheap to read: cut after
// maxSourceLength characters, maxTags tags, maxSourceCells table cells or
// maxSourceRows rows; row and column spans cut down, so that no table grows
// beyond rows times cells; and a style sheet read as a script, which the
// toolkit hides as it hides a style sheet, so that no rules are matched
// against every element (nor any other sheet imported). Tags are found as
// the toolkit finds them.
class SourceBounds
{
public:
    // `cut` measures the parameter, not the member of the same name, so a text longer than
    // maxSourceLength is noted as cut. `size` reads the member, which is already shortened; this
    // works because `text` is declared before `size`.
    explicit SourceBounds(const QString &text)
        : text(text.left(maxSourceLength)), size(this->text.size()),
          cut(text.size() > maxSourceLength)
    {
    }

    // Whether the text was cut or a span cut down.
    bool limited() const { return cut || !edits.isEmpty(); }

    // Scans the text once, reading each tag in turn, then copies the text out with every edit
    // applied. The edits were appended as the scan moved forward, so they come in order of their
    // start and none overlaps the next.
    QString result()
    {
        int i = 0;
        int end = size;
        // Text outside tags costs nothing and is passed over one character at a time; `tag` moves
        // `i` past a whole tag, comment or declaration.
        while (i < size) {
            if (text.at(i) != QLatin1Char('<')) {
                ++i;
                continue;
            }
            const int tagStart = i;
            // The tag that would pass a limit is dropped, together with everything after it. The
            // toolkit is then given no more than maxTags tags, maxSourceRows rows or
            // maxSourceCells cells.
            if (!tag(i)) {
                end = tagStart;
                cut = true;
                break;
            }
        }
        // The reserve is only a first guess, since a replacement may be longer than what it
        // replaces, as "script" is longer than "style".
        QString bounded;
        bounded.reserve(end + 16);
        int from = 0;
        for (const Edit &edit : edits) {
            // An edit in the dropped tail is skipped, along with every edit after it. Edits before
            // `end` lie in tags that were read whole, so each of them also ends before `end`.
            if (edit.start >= end)
                break;
            bounded += text.midRef(from, edit.start - from);
            bounded += edit.replacement;
            // Copying resumes after the replaced range, so the original characters of that range
            // are not copied.
            from = edit.end;
        }
        if (from < end)
            bounded += text.midRef(from, end - from);
        return bounded;
    }

private:
    // One replacement: the characters from `start` up to, but not including, `end` of the bounded
    // text give way to `replacement`.
    struct Edit {
        int start;
        int end;
        QString replacement;
    };

    // `value` is the word as read, with its quotes removed and, where they are read, its entities
    // decoded. `start` and `end` cover the word as it stands in the text, quotes included.
    struct Word {
        int start = 0;
        int end = 0;
        QString value;
    };

    bool isBlank(int i) const
    {
        // skipBlanks stops at a paragraph separator even though QChar counts it as a space; `word`
        // then reads an empty word there.
        const QChar c = text.at(i);
        return c.isSpace() && c != QChar::ParagraphSeparator;
    }

    void skipBlanks(int &i) const
    {
        while (i < size && isBlank(i))
            ++i;
    }

    // An entity at `i`, just after its "&", as the toolkit reads one in a
    // value: only what a number may be made of matters here, so a named
    // entity reads as a sign that is no digit.
    QString entity(int &i) const
    {
        // `recover` marks the character just after "&"; reading starts over from there when no
        // entity is found.
        const int recover = i;
        QString name;
        bool ended = false;
        // At most nine characters are kept for the name. The tenth character, a blank or a ";"
        // ends it, and the character that ends the name is read past.
        while (i < size) {
            const QChar c = text.at(i++);
            if (c.isSpace() || i - recover > 9)
                break;
            if (c == QLatin1Char(';')) {
                ended = true;
                break;
            }
            name += c;
        }
        Q_UNUSED(ended)
        if (name.size() > 1 && name.at(0) == QLatin1Char('#')) {
            const bool hex = name.at(1).toLower() == QLatin1Char('x');
            bool ok = false;
            const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            // Within nine characters read, the number counts with or without a closing ";". When
            // ten characters were read, it counts only if the tenth was ";".
            if (ok && (i - recover <= 9 || text.at(i - 1) == QLatin1Char(';')))
                return code <= 0xffff ? QString(QChar(ushort(code))) : QStringLiteral("?");
        } else if (!name.isEmpty()) {
            // Any other non-empty name, "&amp;" included, becomes "?", and `i` stays past the
            // name.
            return QStringLiteral("?");
        }
        // With no entity, "&" stands for itself and `i` goes back, so the characters after it are
        // read again as text; for example, "&#zz;" gives "&" and reading resumes at "#".
        i = recover;
        return QStringLiteral("&");
    }

    // A word as the toolkit reads one: in double quotes (entities read), in
    // single quotes, or bare up to a blank, "<", "=", ">" or "/>".
    Word word(int &i) const
    {
        Word w;
        w.start = i;
        // In double quotes, the value runs to the next double quote or to the end of the text, and
        // the closing quote is read past.
        if (i < size && text.at(i) == QLatin1Char('"')) {
            ++i;
            while (i < size) {
                const QChar c = text.at(i++);
                if (c == QLatin1Char('"'))
                    break;
                if (c == QLatin1Char('&'))
                    w.value += entity(i);
                else
                    w.value += c;
            }
        } else if (i < size && text.at(i) == QLatin1Char('\'')) {
            // Single quotes take their content as it stands, so entities in it stay undecoded.
            ++i;
            while (i < size) {
                const QChar c = text.at(i++);
                if (c == QLatin1Char('\''))
                    break;
                w.value += c;
            }
        } else {
            // A bare word stops before the character that ends it and leaves `i` on that
            // character. A "/" ends the word only when ">" follows it and at least one more
            // character follows that ">".
            while (i < size) {
                const QChar c = text.at(i);
                if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('=') ||
                    c.isSpace() ||
                    (c == QLatin1Char('/') && i + 2 < size && text.at(i + 1) == QLatin1Char('>')))
                    break;
                ++i;
                if (c == QLatin1Char('&'))
                    w.value += entity(i);
                else
                    w.value += c;
            }
        }
        // `end` lies past any closing quote, so an edit over the word also replaces the quotes:
        // colspan="500" becomes colspan= followed by a bare number.
        w.end = i;
        return w;
    }

    // The tag at `i` (a "<"), read past; false when it is one too many.
    bool tag(int &i)
    {
        // Reads past "<" and any blanks after it, so "< td>" is read as a td tag.
        ++i;
        skipBlanks(i);
        if (i < size && text.at(i) == QLatin1Char('!')) {
            // Comments and declarations cost nothing and are no tags.
            ++i;
            // After "!", a "-" is taken as the start of a comment: three characters are passed
            // over, and the comment runs to the next "-->" or, if there is none, to the end of the
            // text. Any other "<!" runs to the next ">".
            if (i + 2 < size && text.at(i) == QLatin1Char('-')) {
                i += 3;
                const int end = text.indexOf(QLatin1String("-->"), i);
                i = end >= 0 ? end + 3 : size;
            } else {
                const int end = text.indexOf(QLatin1Char('>'), i);
                i = end >= 0 ? end + 1 : size;
            }
            return true;
        }
        // Comments and declarations are not counted; every other tag, end tags included, counts
        // against maxTags.
        if (++tags > maxTags)
            return false;
        // An end tag counts as a tag but not as a row or a cell. "</style>" is renamed like
        // "<style>", so the pair becomes a script element.
        if (i < size && text.at(i) == QLatin1Char('/')) {
            ++i;
            const Word name = word(i);
            renameStyle(name);
            const int end = text.indexOf(QLatin1Char('>'), i);
            i = end >= 0 ? end + 1 : size;
            return true;
        }
        const Word name = word(i);
        // Element names are compared in lower case, so "<TD>" counts as a cell.
        const QString element = name.value.toLower();
        renameStyle(name);
        // `rows` and `cells` count over the whole text, all tables together, not table by table.
        if (element == QLatin1String("tr") && ++rows > maxSourceRows)
            return false;
        const bool cell = element == QLatin1String("td") || element == QLatin1String("th");
        if (cell && ++cells > maxSourceCells)
            return false;
        // Attributes are read only when a blank follows the name. Without one, the rest of the tag
        // up to ">" is passed over unread.
        if (i < size && text.at(i).isSpace())
            attributes(i, cell);
        while (i < size && text.at(i) != QLatin1Char('>'))
            ++i;
        // `min` keeps `i` at `size` when no ">" closes the tag.
        i = std::min(i + 1, size);
        return true;
    }

    void attributes(int &i, bool cell)
    {
        while (i < size) {
            skipBlanks(i);
            // A ">" or "/" ends the attribute list, and `tag` then passes over what remains up to
            // ">".
            if (i < size && (text.at(i) == QLatin1Char('>') || text.at(i) == QLatin1Char('/')))
                break;
            const QString key = word(i).value.toLower();
            // An empty key means the word stopped at once, on "<", on "=" or at the end. Reading
            // stops there, since `i` would not move and the loop would not end.
            if (key.isEmpty())
                break;
            skipBlanks(i);
            // An attribute without "=" has no value, and the loop goes on to the next attribute.
            if (i >= size || text.at(i) != QLatin1Char('='))
                continue;
            ++i;
            skipBlanks(i);
            const Word value = word(i);
            // Outside cells, values are read only to be passed over; only the spans of a cell are
            // bounded.
            if (!cell)
                continue;
            bool ok = false;
            // A span that is not a whole number, such as "2.5" or "x", is left as it stands.
            const int span = value.value.toInt(&ok);
            if (!ok)
                continue;
            if (key == QLatin1String("colspan")) {
                // Each column beyond the first of a cell costs a column in
                // every row: the extra columns of all cells together stay
                // within the number of cells.
                const int allowed = std::max(1, std::min(span, maxSourceCells - extraColumns + 1));
                // `extraColumns` counts the columns added by every colspan so far. With E of them
                // spent, a span S becomes max(1, min(S, maxSourceCells − E + 1)). Once E reaches
                // maxSourceCells, each later colspan is cut to 1, and a span of 0 or less is
                // always written as 1.
                extraColumns += allowed - 1;
                if (allowed != span)
                    edits.append({value.start, value.end, QString::number(allowed)});
            } else if (key == QLatin1String("rowspan") && span > maxSourceRows) {
                // A rowspan is bounded only from above, to maxSourceRows; a smaller or negative
                // rowspan stays as written.
                edits.append({value.start, value.end, QString::number(maxSourceRows)});
            }
        }
    }

    void renameStyle(const Word &name)
    {
        // Only element names pass through here, so a "style" attribute is kept as it is.
        if (name.value.compare(QLatin1String("style"), Qt::CaseInsensitive) == 0)
            edits.append({name.start, name.end, QStringLiteral("script")});
    }

    // The text cut to maxSourceLength; every position held by an Edit or a Word refers to this
    // text.
    const QString text;
    const int size;
    // Replacements, in the order the scan found them.
    QVector<Edit> edits;
    // Set when the text was cut at maxSourceLength or at a tag past a limit.
    bool cut;
    // Tags read so far, counted against maxTags.
    int tags = 0;
    // Rows and cells of all tables in the text together.
    int rows = 0;
    int cells = 0;
    // Columns beyond the first of every colspan so far, kept within maxSourceCells.
    int extraColumns = 0;
};

QString number(qreal value)
{
    // Six significant digits: 12.5 gives "12.5", and 1234567 gives "1.23457e+06".
    return QString::number(value, 'g', 6);
}

qreal bounded(qreal value, qreal low, qreal high)
{
    // NaN becomes `low`; infinities are clamped like any other value, so bounded(150, 0, 100) and
    // bounded(inf, 0, 100) are both 100.
    return std::isnan(value) ? low : std::max(low, std::min(value, high));
}

QString colourName(const QColor &colour)
{
    // An opaque colour is written as "#rrggbb". Otherwise all four channels are written from 0 to
    // 255, so red with alpha 128 reads "rgba(255, 0, 0, 128)".
    if (colour.alpha() == 255)
        return colour.name();
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha());
}

// A name (of a font, or a list number's sign) as a style may carry it in
// single quotes: nothing in it may end the quotes or escape a sign.
bool isPlainName(const QString &name)
{
    // A name is refused when it is empty or longer than 64 characters, or when it holds a single
    // quote, a backslash or a control character anywhere.
    if (name.isEmpty() || name.size() > 64)
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('\'') || c == QLatin1Char('\\') ||
            c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

// The name in single quotes, as the value of an attribute in double quotes.
QString quotedName(const QString &name)
{
    // The name is escaped for the double-quoted attribute that holds it. The single quotes need no
    // escaping inside, because both callers check the name with isPlainName first.
    QString out = QStringLiteral("'");
    for (const QChar c : name) {
        if (c == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else if (c == QLatin1Char('"'))
            out += QLatin1String("&quot;");
        else if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            out += QLatin1String("&gt;");
        else
            out += c;
    }
    return out + QLatin1Char('\'');
}

// Escapes text for element content: "&", "<" and ">" become entities, a no-break space becomes
// "&nbsp;", and a line separator becomes a line break. The picture character, the paragraph
// separator and the noncharacters U+FDD0 and U+FDD1 are dropped, and quotes stay as they are.
QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case 0x00a0:
            out += QLatin1String("&nbsp;");
            break;
        case 0x2028:
            out += QLatin1String("<br />");
            break;
        case 0xfffc: // a picture
        case 0x2029:
        case 0xfdd0:
        case 0xfdd1:
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString alignmentName(Qt::Alignment alignment)
{
    // Only the horizontal part counts, with AlignAbsolute masked off, so AlignRight |
    // AlignAbsolute gives "right". A mix of two sides, or no side, matches no case and gives an
    // empty name, which callers take as no alignment.
    switch (alignment & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute) {
    case Qt::AlignRight:
        return QStringLiteral("right");
    case Qt::AlignHCenter:
        return QStringLiteral("center");
    case Qt::AlignJustify:
        return QStringLiteral("justify");
    case Qt::AlignLeft:
        return QStringLiteral("left");
    default:
        return QString();
    }
}

QString lengthValue(const QTextLength &length)
{
    // A percentage is held to 0–100 and written with "%", so 250% gives "100%". A fixed length is
    // held to 0–maxLength and written bare. A variable length gives an empty string, and the
    // callers then write nothing.
    if (length.type() == QTextLength::PercentageLength)
        return number(bounded(length.rawValue(), 0, 100)) + QLatin1Char('%');
    if (length.type() == QTextLength::FixedLength)
        return number(bounded(length.rawValue(), 0, maxLength));
    return QString();
}

// Writes what a document holds as markup of our own.
class MarkupWriter
{
public:
    explicit MarkupWriter(const QTextDocument &document) : document(document) {}

    // Whether a limit left something out or cut a value down.
    bool limitedAny() const { return cut; }

    QString result()
    {
        QTextFrame *root = document.rootFrame();
        QTextFrame::iterator first = root->begin();
        QTextFrame::iterator second = first;
        if (!first.atEnd())
            ++second;
        // A text of one plain paragraph stays a run of text, to stand in
        // the paragraph around it.
        if (!first.atEnd() && second.atEnd() && !first.currentFrame()) {
            // The single block must belong to no list and carry no block or character format.
            // `lines` is charged here because `runs` charges only for line separators.
            const QTextBlock block = first.currentBlock();
            if (!block.textList() && block.blockFormat().properties().isEmpty() &&
                block.charFormat().properties().isEmpty()) {
                --lines;
                runs(block);
                return out;
            }
        }
        // Otherwise every top-level item is written. Lists still open at the end, such as one
        // whose last item a budget cut off, are closed innermost first.
        items(root->begin(), 0, false);
        while (!lists.isEmpty())
            out += lists.takeLast();
        return out;
    }

private:
    // `characters` and `lines` are budgets that count down. Once either reaches zero, the loops
    // that check it stop writing further items, rows and runs.
    bool spent() const { return characters <= 0 || lines <= 0; }

    // The blocks and tables from `it` to the end of its frame or cell
    // (`inCell`). The toolkit puts a block before and after each table of its
    // own accord: those are not written, so that reading the result makes
    // them again.
    void items(QTextFrame::iterator it, int tables, bool inCell)
    {
        // Tables nested maxTableDepth deep are written as text alone, and the blocks around them
        // are then real blocks to keep. So empty blocks are skipped beside a table only when that
        // table is written as a table.
        const bool writesTables = tables < maxTableDepth;
        bool first = true;
        bool afterTable = false;
        for (; !it.atEnd(); ++it) {
            if (spent()) {
                cut = true;
                break;
            }
            if (QTextFrame *frame = it.currentFrame()) {
                auto *t = qobject_cast<QTextTable *>(frame);
                if (t) {
                    table(t, tables);
                } else {
                    // A frame that is not a table cannot be written, so its contents join the
                    // surrounding text and the loss is noted.
                    cut = true;
                    items(frame->begin(), tables, false);
                }
                // Only a table written whole makes the empty block after it one to skip.
                afterTable = t && writesTables;
                first = false;
                continue;
            }
            const QTextBlock block = it.currentBlock();
            QTextFrame::iterator next = it;
            ++next;
            // A block before a table is skipped only when it is empty and is the first item of its
            // frame or cell.
            const bool beforeTable = writesTables && !next.atEnd() &&
                                     qobject_cast<QTextTable *>(next.currentFrame()) != nullptr;
            const bool empty = block.length() <= 1;
            if (empty && ((first && beforeTable) || afterTable)) {
                afterTable = false;
                first = false;
                continue;
            }
            // A block right after a table, with text but with no list or block format, is written
            // as bare runs rather than as a paragraph. It is still charged one line, as
            // `paragraph` would charge it.
            if (afterTable && !block.textList() && block.blockFormat().properties().isEmpty()) {
                --lines;
                runs(block);
            } else {
                // `opensCell` holds only for the first block of a cell.
                paragraph(block, first && inCell);
            }
            afterTable = false;
            first = false;
        }
    }

    // `opensCell`: the block is the first of a table cell, which the toolkit
    // makes with the cell; an empty one is then written as an empty element,
    // which the toolkit takes for that block rather than one more.
    void paragraph(const QTextBlock &block, bool opensCell)
    {
        // Every paragraph, a rule included, costs one line of the budget.
        --lines;
        const QTextBlockFormat format = block.blockFormat();
        // A rule's block is written as an hr element alone: its text, its other formats and its
        // list are not written.
        if (format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
            const QString width =
                lengthValue(format.lengthProperty(QTextFormat::BlockTrailingHorizontalRulerWidth));
            out += width.isEmpty()
                       ? QStringLiteral("<hr />")
                       : QStringLiteral("<hr width=\"") + width + QStringLiteral("\" />");
            return;
        }

        QTextList *list = block.textList();
        // The first item of a list opens the list; the matching end tag waits on `lists` until the
        // last item of the list is written.
        if (list && list->itemNumber(block) == 0)
            openList(list);
        out += QLatin1String(list ? "<li" : "<p");
        // An alignment written as an attribute holds to the left or right
        // whatever the direction of the text; one written as a style does
        // not, and a style cannot justify.
        const QString alignment = alignmentName(format.alignment());
        // Plain AlignRight follows the text direction. It is not absolute, so it goes into the
        // style as "text-align:right". AlignRight | AlignAbsolute, and every centre or justify,
        // goes into an align attribute instead.
        const Qt::Alignment side = format.alignment() & Qt::AlignHorizontal_Mask;
        const bool absolute =
            side.testFlag(Qt::AlignAbsolute) || (side != Qt::AlignLeft && side != Qt::AlignRight);
        if (format.hasProperty(QTextFormat::BlockAlignment) && !alignment.isEmpty() && absolute)
            out += QStringLiteral(" align=\"") + alignment + QLatin1Char('"');
        if (format.hasProperty(QTextFormat::LayoutDirection) &&
            format.layoutDirection() == Qt::RightToLeft)
            out += QStringLiteral(" dir=\"rtl\"");
        // The style attribute stays open across the next steps, each of which adds its
        // "name:value; " pairs before the attribute is closed.
        out += QStringLiteral(" style=\"") + blockStyle(format);
        if (format.hasProperty(QTextFormat::BlockAlignment) && !alignment.isEmpty() && !absolute)
            out += QStringLiteral("text-align:") + alignment + QStringLiteral("; ");
        // An empty block that opens a cell is written as an element with nothing in it. Any other
        // empty block is marked as empty and given a single line break.
        const bool empty = block.length() <= 1 && !opensCell;
        if (empty)
            out += QStringLiteral("-qt-paragraph-type:empty; ");
        // The block's own look is written on the paragraph and passed on to `runs`. No adjustment
        // pointer is passed here, so a relative size becomes a size keyword or nothing.
        const QTextCharFormat look = blockLook(block);
        out += characterStyle(look, nullptr);
        out += QStringLiteral("\">");
        if (empty)
            out += QStringLiteral("<br />");
        else
            runs(block, look);
        out += QLatin1String(list ? "</li>" : "</p>");
        // After the last item of a list, the innermost open list is closed; that list is taken to
        // be this one.
        if (list && list->itemNumber(block) == list->count() - 1 && !lists.isEmpty())
            out += lists.takeLast();
    }

    void openList(QTextList *list)
    {
        const QTextListFormat format = list->format();
        const int style = format.style();
        // List styles are negative, from ListDisc at −1 down to ListUpperRoman at −8. Decimal at
        // −4, and every style below it, is numbered and written as ol; anything else, such as
        // disc, circle or square, is written as ul. `names[-style - 1]` maps −1 to "disc" and −8
        // to "upper-roman", and a style outside that range writes no list-style-type.
        const bool ordered = style <= QTextListFormat::ListDecimal;
        static const char *const names[] = {"disc",        "circle",      "square",
                                            "decimal",     "lower-alpha", "upper-alpha",
                                            "lower-roman", "upper-roman"};
        out += QLatin1String(ordered ? "<ol" : "<ul");
        // The list's own margins are zeroed, and its indent goes into -qt-list-indent, held to
        // maxIndentLevels.
        out += QStringLiteral(
            " style=\"margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; ");
        out += QStringLiteral("-qt-list-indent:") +
               QString::number(limitedCount(format.indent(), 0, maxIndentLevels)) +
               QStringLiteral("; ");
        if (style <= -1 && style >= -8)
            out += QStringLiteral("list-style-type:") + QLatin1String(names[-style - 1]) +
                   QStringLiteral("; ");
        // A prefix or suffix that could break out of its quotes is left out entirely, without
        // being noted as cut.
        if (format.hasProperty(QTextFormat::ListNumberPrefix) && isPlainName(format.numberPrefix()))
            out += QStringLiteral("-qt-list-number-prefix:") + quotedName(format.numberPrefix()) +
                   QStringLiteral("; ");
        if (format.hasProperty(QTextFormat::ListNumberSuffix) && isPlainName(format.numberSuffix()))
            out += QStringLiteral("-qt-list-number-suffix:") + quotedName(format.numberSuffix()) +
                   QStringLiteral("; ");
        out += QStringLiteral("\">");
        lists.append(QLatin1String(ordered ? "</ol>" : "</ul>"));
    }

    QString blockStyle(const QTextBlockFormat &format) const
    {
        QString style;
        // Margins, indents and white-space are written for every block, each held to its limit;
        // line height and background are written only when they are set.
        style += QStringLiteral("margin-top:") + number(limited(format.topMargin(), 0, maxMargin)) +
                 QStringLiteral("px; ");
        style += QStringLiteral("margin-bottom:") +
                 number(limited(format.bottomMargin(), 0, maxMargin)) + QStringLiteral("px; ");
        style += QStringLiteral("margin-left:") +
                 number(limited(format.leftMargin(), 0, maxMargin)) + QStringLiteral("px; ");
        style += QStringLiteral("margin-right:") +
                 number(limited(format.rightMargin(), 0, maxMargin)) + QStringLiteral("px; ");
        style += QStringLiteral("-qt-block-indent:") +
                 QString::number(limitedCount(format.indent(), 0, maxIndentLevels)) +
                 QStringLiteral("; ");
        style += QStringLiteral("text-indent:") +
                 number(limited(format.textIndent(), -maxMargin, maxMargin)) +
                 QStringLiteral("px; ");
        style += format.nonBreakableLines() ? QStringLiteral("white-space:pre; ")
                                            : QStringLiteral("white-space:pre-wrap; ");
        // Each kind of line height has its own unit and hint. A proportional height is held to
        // 0–300 percent, the other kinds to 0–maxPixelSize pixels, and an unknown kind writes
        // nothing.
        if (format.hasProperty(QTextFormat::LineHeight)) {
            const qreal height = format.lineHeight();
            switch (format.lineHeightType()) {
            case QTextBlockFormat::ProportionalHeight:
                style += QStringLiteral("line-height:") + number(limited(height, 0, 300)) +
                         QStringLiteral("%; ");
                break;
            case QTextBlockFormat::FixedHeight:
                style += QStringLiteral("line-height:") + number(limited(height, 0, maxPixelSize)) +
                         QStringLiteral("px; -qt-line-height-type:fixed; ");
                break;
            case QTextBlockFormat::MinimumHeight:
                style += QStringLiteral("line-height:") + number(limited(height, 0, maxPixelSize)) +
                         QStringLiteral("px; ");
                break;
            case QTextBlockFormat::LineDistanceHeight:
                style += QStringLiteral("line-height:") + number(limited(height, 0, maxPixelSize)) +
                         QStringLiteral("px; -qt-line-height-type:line-distance; ");
                break;
            default:
                break;
            }
        }
        // Only a solid background is written; `solid` notes any other pattern as cut.
        if (format.hasProperty(QTextFormat::BackgroundBrush) && solid(format.background()))
            style += QStringLiteral("background-color:") + colourName(format.background().color()) +
                     QStringLiteral("; ");
        return style;
    }

    // The text of a block, piece by piece in the look of each piece.
    // The look of a paragraph itself, which the toolkit gives an empty line
    // and a list's number: what of it its text does not override, each of
    // its pieces takes for its own. So only what a piece can set back is
    // kept where a piece does not say otherwise.
    static QTextCharFormat blockLook(const QTextBlock &block)
    {
        // A property of the block's look survives only if every piece of text has it, with any
        // value, or if plainValue can set it back. A bold block with one piece that sets no weight
        // keeps its bold: the paragraph writes font-weight 600, and `runs` gives that piece the
        // plain weight, 50 × 8 = 400.
        QTextCharFormat look = block.charFormat();
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const QMap<int, QVariant> properties = look.properties();
            for (auto p = properties.constBegin(); p != properties.constEnd(); ++p) {
                // A property that cannot be set back is dropped as soon as one piece lacks it, so
                // the paragraph does not pass it on to that piece.
                if (!format.hasProperty(p.key()) && !plainValue(p.key()).isValid())
                    look.clearProperty(p.key());
            }
        }
        return look;
    }

    // What a character looks like without the property, for those that a
    // style can set back.
    static QVariant plainValue(int property)
    {
        // Only these properties have a value that means "as if unset". Any other property gives an
        // invalid variant, which blockLook reads as one that cannot be set back.
        switch (property) {
        case QTextFormat::FontWeight:
            return int(QFont::Normal);
        case QTextFormat::FontItalic:
        case QTextFormat::FontUnderline:
        case QTextFormat::FontOverline:
        case QTextFormat::FontStrikeOut:
            return false;
        case QTextFormat::TextUnderlineStyle:
            return int(QTextCharFormat::NoUnderline);
        case QTextFormat::TextVerticalAlignment:
            return int(QTextCharFormat::AlignNormal);
        case QTextFormat::FontCapitalization:
            return int(QFont::MixedCase);
        case QTextFormat::FontLetterSpacing:
        case QTextFormat::FontWordSpacing:
            return qreal(0);
        case QTextFormat::FontSizeAdjustment:
            return 0;
        default:
            return QVariant();
        }
    }

    void runs(const QTextBlock &block, const QTextCharFormat &around = QTextCharFormat())
    {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            if (spent()) {
                cut = true;
                break;
            }
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            // Pictures are left out without being noted as cut.
            if (format.isImageFormat())
                continue;
            // Each property of the paragraph's look that this piece lacks is given its plain
            // value, so the piece's own style overrides the paragraph's. blockLook keeps a
            // property without a plain value only when every piece has it, so no invalid value is
            // set here.
            const QMap<int, QVariant> inherited = around.properties();
            for (auto p = inherited.constBegin(); p != inherited.constEnd(); ++p) {
                if (!format.hasProperty(p.key()))
                    format.setProperty(p.key(), plainValue(p.key()));
            }
            QString text = fragment.text();
            int taken = 0;
            // Each character costs one of `characters`, and a line separator also costs one of
            // `lines`; the piece is cut where either budget runs out. With 3 characters left,
            // "ab", a line separator and then "cd" keeps a, b and the separator, and the cut is
            // noted.
            while (taken < text.size() && characters > 0 && lines > 0) {
                if (text.at(taken) == QChar::LineSeparator)
                    --lines;
                --characters;
                ++taken;
            }
            if (taken < text.size())
                cut = true;
            text.truncate(taken);
            if (text.isEmpty())
                continue;
            int adjustment = 0;
            // A relative size goes on a font element around the span, with size adjustment + 3: an
            // adjustment of −1 gives size 2, and +1 gives size 4.
            const bool adjusted = format.hasProperty(QTextFormat::FontSizeAdjustment);
            const QString style = characterStyle(format, &adjustment);
            if (adjusted)
                out += QStringLiteral("<font size=\"") + QString::number(adjustment + 3) +
                       QStringLiteral("\">");
            out += QStringLiteral("<span style=\"") + style +
                   QStringLiteral("white-space:pre-wrap;\">") + escaped(text) +
                   QStringLiteral("</span>");
            if (adjusted)
                out += QStringLiteral("</font>");
        }
    }

    void table(QTextTable *table, int tables)
    {
        if (tables >= maxTableDepth) {
            // A table in a table: its text alone, cell by cell.
            cut = true;
            for (int row = 0; row < table->rows(); ++row) {
                for (int column = 0; column < table->columns(); ++column) {
                    // A spanning cell is met at every position it covers, and only its top-left
                    // position writes it, so its contents appear once.
                    const QTextTableCell cell = table->cellAt(row, column);
                    if (cell.row() == row && cell.column() == column)
                        items(cell.begin(), tables, false);
                }
            }
            return;
        }
        const QTextTableFormat format = table->format();
        // Rows and columns past the limits are left out and noted as cut.
        const int rows = limitedCount(table->rows(), 0, maxTableRows);
        const int columns = limitedCount(table->columns(), 0, maxTableColumns);
        out += QStringLiteral("<table border=\"") +
               number(limited(format.border(), 0, maxTableBorder)) +
               QStringLiteral("\" cellspacing=\"") +
               number(limited(format.cellSpacing(), 0, maxTableSpacing)) +
               QStringLiteral("\" cellpadding=\"") +
               number(limited(format.cellPadding(), 0, maxTablePadding)) + QLatin1Char('"');
        const QString width = lengthValue(format.width());
        if (!width.isEmpty())
            out += QStringLiteral(" width=\"") + width + QLatin1Char('"');
        const QString height = lengthValue(format.height());
        if (!height.isEmpty())
            out += QStringLiteral(" height=\"") + height + QLatin1Char('"');
        const QString alignment = alignmentName(format.alignment());
        if (format.hasProperty(QTextFormat::BlockAlignment) && !alignment.isEmpty())
            out += QStringLiteral(" align=\"") + alignment + QLatin1Char('"');
        if (format.hasProperty(QTextFormat::BackgroundBrush) && solid(format.background()))
            out += QStringLiteral(" bgcolor=\"") + colourName(format.background().color()) +
                   QLatin1Char('"');
        out += QStringLiteral(" style=\"");
        if (solid(format.borderBrush()))
            out += QStringLiteral("border-color:") + colourName(format.borderBrush().color()) +
                   QStringLiteral("; ");
        // Indexed by the frame's border style, from BorderStyle_None at 0 to BorderStyle_Outset at
        // 10; any other value writes no border style.
        static const char *const borderStyles[] = {"none",   "dotted",   "dashed",       "solid",
                                                   "double", "dot-dash", "dot-dot-dash", "groove",
                                                   "ridge",  "inset",    "outset"};
        const int borderStyle = format.borderStyle();
        if (borderStyle >= 0 && borderStyle <= 10)
            out += QStringLiteral("border-style:") + QLatin1String(borderStyles[borderStyle]) +
                   QStringLiteral("; ");
        if (format.borderCollapse())
            out += QStringLiteral("border-collapse:collapse; ");
        if (format.position() == QTextFrameFormat::FloatLeft)
            out += QStringLiteral("float:left; ");
        else if (format.position() == QTextFrameFormat::FloatRight)
            out += QStringLiteral("float:right; ");
        out += QStringLiteral("margin-top:") + number(limited(format.topMargin(), 0, maxMargin)) +
               QStringLiteral("px; margin-bottom:") +
               number(limited(format.bottomMargin(), 0, maxMargin)) +
               QStringLiteral("px; margin-left:") +
               number(limited(format.leftMargin(), 0, maxMargin)) +
               QStringLiteral("px; margin-right:") +
               number(limited(format.rightMargin(), 0, maxMargin)) + QStringLiteral("px;\">");

        // Column widths are given per column and are applied only to cells that span a single
        // column.
        const QVector<QTextLength> widths = format.columnWidthConstraints();
        for (int row = 0; row < rows; ++row) {
            if (spent()) {
                cut = true;
                break;
            }
            // Each row costs one line. A spent budget ends the table after the rows already
            // written, and the table's end tag is still written.
            --lines;
            out += QStringLiteral("<tr>");
            for (int column = 0; column < columns; ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                // A position covered by a cell that starts in another row or column writes
                // nothing.
                if (cell.row() != row || cell.column() != column)
                    continue;
                // Spans are cut to the rows and columns written: a cell in the last written row
                // with a rowspan of 3 gets min(3, 1) = 1.
                tableCell(cell, std::min(cell.rowSpan(), rows - row),
                          std::min(cell.columnSpan(), columns - column),
                          column < widths.size() ? widths.at(column) : QTextLength(), tables);
            }
            out += QStringLiteral("</tr>");
        }
        out += QStringLiteral("</table>");
    }

    void tableCell(const QTextTableCell &cell, int rowSpan, int columnSpan,
                   const QTextLength &width, int tables)
    {
        const QTextTableCellFormat format = cell.format().toTableCellFormat();
        out += QStringLiteral("<td");
        if (rowSpan > 1)
            out += QStringLiteral(" rowspan=\"") + QString::number(rowSpan) + QLatin1Char('"');
        if (columnSpan > 1)
            out += QStringLiteral(" colspan=\"") + QString::number(columnSpan) + QLatin1Char('"');
        // Only a cell of one column gets a width, because a spanning cell has no single column to
        // take its width from.
        const QString cellWidth = columnSpan == 1 ? lengthValue(width) : QString();
        if (!cellWidth.isEmpty())
            out += QStringLiteral(" width=\"") + cellWidth + QLatin1Char('"');
        // The cell's own colour and alignment. The look of its text is the
        // text's own: a look given to the cell would pass to all text in it.
        if (format.hasProperty(QTextFormat::BackgroundBrush) && solid(format.background()))
            out += QStringLiteral(" bgcolor=\"") + colourName(format.background().color()) +
                   QLatin1Char('"');
        // Only top, middle and bottom come out as valign; other values write nothing.
        if (format.hasProperty(QTextFormat::TextVerticalAlignment)) {
            switch (format.verticalAlignment()) {
            case QTextCharFormat::AlignTop:
                out += QStringLiteral(" valign=\"top\"");
                break;
            case QTextCharFormat::AlignMiddle:
                out += QStringLiteral(" valign=\"middle\"");
                break;
            case QTextCharFormat::AlignBottom:
                out += QStringLiteral(" valign=\"bottom\"");
                break;
            default:
                break;
            }
        }
        out += QStringLiteral(" style=\"");
        const struct {
            QTextFormat::Property property;
            const char *name;
        } paddings[] = {{QTextFormat::TableCellTopPadding, "padding-top"},
                        {QTextFormat::TableCellBottomPadding, "padding-bottom"},
                        {QTextFormat::TableCellLeftPadding, "padding-left"},
                        {QTextFormat::TableCellRightPadding, "padding-right"}};
        // A padding is written only for the sides the cell sets, each held to 0–maxTablePadding.
        for (const auto &padding : paddings) {
            if (format.hasProperty(padding.property))
                out +=
                    QLatin1String(padding.name) + QLatin1Char(':') +
                    number(limited(format.doubleProperty(padding.property), 0, maxTablePadding)) +
                    QStringLiteral("px; ");
        }
        out += QStringLiteral("\">");
        // The cell's contents are one level deeper, and their first block opens the cell.
        items(cell.begin(), tables + 1, true);
        out += QStringLiteral("</td>");
    }

    // The look of characters as a style: fonts, sizes, weight, style,
    // decorations, colours, vertical alignment, letter case and spacing. A size
    // relative to the text around it cannot be written as a style everywhere;
    // `adjustment` gets it for a <font> element, when there is one.
    QString characterStyle(const QTextCharFormat &format, int *adjustment)
    {
        QString style;
        // A font name that could escape its quotes is dropped and noted as cut, and the rest of
        // the look is still written.
        if (format.hasProperty(QTextFormat::FontFamily) && !isPlainName(format.fontFamily()))
            cut = true;
        else if (format.hasProperty(QTextFormat::FontFamily))
            style += QStringLiteral("font-family:") + quotedName(format.fontFamily()) +
                     QStringLiteral("; ");
        // A point size wins over a pixel size when both are set; a pixel size is written as a
        // whole number.
        if (format.hasProperty(QTextFormat::FontPointSize))
            style += QStringLiteral("font-size:") +
                     number(limited(format.fontPointSize(), 1, maxPointSize)) +
                     QStringLiteral("pt; ");
        else if (format.hasProperty(QTextFormat::FontPixelSize))
            style += QStringLiteral("font-size:") +
                     QString::number(limitedCount(format.intProperty(QTextFormat::FontPixelSize), 1,
                                                  maxPixelSize)) +
                     QStringLiteral("px; ");
        if (format.hasProperty(QTextFormat::FontSizeAdjustment)) {
            const int value = limitedCount(format.intProperty(QTextFormat::FontSizeAdjustment),
                                           minSizeAdjustment, maxSizeAdjustment);
            // With an `adjustment` pointer, the clamped value goes out so that `runs` can wrap the
            // span in a font element. Without one, as for a paragraph, values −1 to 3 map to
            // "small" up to "xx-large", 1 giving "large", and other values are dropped without
            // being noted.
            if (adjustment) {
                *adjustment = value;
            } else if (value >= -1 && value <= 3) {
                static const char *const names[] = {"small", "medium", "large", "x-large",
                                                    "xx-large"};
                style += QStringLiteral("font-size:") + QLatin1String(names[value + 1]) +
                         QStringLiteral("; ");
            }
        }
        // Weights are held to 0–99 and scaled by 8: QFont::Normal, 50, gives 400, and QFont::Bold,
        // 75, gives 600.
        if (format.hasProperty(QTextFormat::FontWeight))
            style += QStringLiteral("font-weight:") +
                     QString::number(limitedCount(format.fontWeight(), 0, 99) * 8) +
                     QStringLiteral("; ");
        // Italic is written whether on or off, so an upright piece in an italic paragraph states
        // that it is upright.
        if (format.hasProperty(QTextFormat::FontItalic))
            style += format.fontItalic() ? QStringLiteral("font-style:italic; ")
                                         : QStringLiteral("font-style:normal; ");
        // Underline together with strike-out gives "text-decoration:none underline line-through".
        if (format.hasProperty(QTextFormat::TextUnderlineStyle) ||
            format.hasProperty(QTextFormat::FontUnderline) ||
            format.hasProperty(QTextFormat::FontOverline) ||
            format.hasProperty(QTextFormat::FontStrikeOut)) {
            // "none" first: the lines not named go, whatever the text around
            // has.
            QStringList lines{QStringLiteral("none")};
            if (format.fontUnderline())
                lines.append(QStringLiteral("underline"));
            if (format.fontOverline())
                lines.append(QStringLiteral("overline"));
            if (format.fontStrikeOut())
                lines.append(QStringLiteral("line-through"));
            style += QStringLiteral("text-decoration:") + lines.join(QLatin1Char(' ')) +
                     QStringLiteral("; ");
        }
        if (format.hasProperty(QTextFormat::ForegroundBrush) && solid(format.foreground()))
            style += QStringLiteral("color:") + colourName(format.foreground().color()) +
                     QStringLiteral("; ");
        if (format.hasProperty(QTextFormat::BackgroundBrush) && solid(format.background()))
            style += QStringLiteral("background-color:") + colourName(format.background().color()) +
                     QStringLiteral("; ");
        if (format.hasProperty(QTextFormat::TextVerticalAlignment)) {
            // Indexed by QTextCharFormat's vertical alignment, from AlignNormal at 0 to
            // AlignBaseline at 6. Both ends read "baseline", and 1 and 2 give "super" and "sub".
            static const char *const names[] = {"baseline", "super",  "sub",     "middle",
                                                "top",      "bottom", "baseline"};
            const int value = format.intProperty(QTextFormat::TextVerticalAlignment);
            if (value >= 0 && value <= 6)
                style += QStringLiteral("vertical-align:") + QLatin1String(names[value]) +
                         QStringLiteral("; ");
        }
        if (format.hasProperty(QTextFormat::FontCapitalization)) {
            switch (format.fontCapitalization()) {
            // MixedCase resets both properties, so a piece can undo the small caps or upper case
            // of its paragraph.
            case QFont::MixedCase:
                style += QStringLiteral("font-variant:normal; text-transform:none; ");
                break;
            case QFont::AllUppercase:
                style += QStringLiteral("text-transform:uppercase; ");
                break;
            case QFont::AllLowercase:
                style += QStringLiteral("text-transform:lowercase; ");
                break;
            case QFont::SmallCaps:
                style += QStringLiteral("font-variant:small-caps; ");
                break;
            case QFont::Capitalize:
                style += QStringLiteral("text-transform:capitalize; ");
                break;
            }
        }
        // Spacings are written in pixels, held to ±maxSpacing.
        if (format.hasProperty(QTextFormat::FontLetterSpacing))
            style += QStringLiteral("letter-spacing:") +
                     number(limited(format.fontLetterSpacing(), -maxSpacing, maxSpacing)) +
                     QStringLiteral("px; ");
        if (format.hasProperty(QTextFormat::FontWordSpacing))
            style += QStringLiteral("word-spacing:") +
                     number(limited(format.fontWordSpacing(), -maxSpacing, maxSpacing)) +
                     QStringLiteral("px; ");
        return style;
    }

    // Whether the brush is a colour; a picture or a gradient is left out.
    bool solid(const QBrush &brush) const
    {
        // A solid brush gives true, and no brush gives false with nothing lost. Any other pattern,
        // such as a gradient or a texture, gives false and is noted as cut; this is why `cut` is
        // mutable.
        if (brush.style() == Qt::SolidPattern)
            return true;
        if (brush.style() != Qt::NoBrush)
            cut = true;
        return false;
    }

    // The value within [low, high], noting when it was not.
    qreal limited(qreal value, qreal low, qreal high) const
    {
        const qreal within = bounded(value, low, high);
        // NaN compares unequal to every value, so a NaN becomes `low` and is noted as cut.
        if (within != value)
            cut = true;
        return within;
    }

    int limitedCount(int value, int low, int high) const
    {
        const int within = std::max(low, std::min(value, high));
        if (within != value)
            cut = true;
        return within;
    }

    // The writer only reads the document, and the document must outlive the writer.
    const QTextDocument &document;
    QString out;
    // End tags of the lists still open, with the innermost last.
    QStringList lists;
    // Budgets, counted down by runs, paragraphs and table rows.
    int characters = maxCharacters;
    int lines = maxLines;
    // Mutable so that the const helpers can note a loss.
    mutable bool cut = false;
};

} // namespace

QString inertMarkup(const QString &text, bool *limited)
{
    // `limited` may be null. When it is given, it is cleared first and then set if either stage
    // cut or bounded anything.
    if (limited)
        *limited = false;
    // Text without markup or entities is shown as it is.
    if (text.size() <= maxCharacters && !text.contains(QLatin1Char('<')) &&
        !text.contains(QLatin1Char('&')))
        return text;
    // The bounded source goes to a document that loads nothing, and the writer reads that
    // document. Both live only until the markup is returned.
    SourceBounds source(text);
    SealedDocument document;
    document.setHtml(source.result());
    MarkupWriter writer(document);
    const QString markup = writer.result();
    if (limited)
        *limited = source.limited() || writer.limitedAny();
    return markup;
}
