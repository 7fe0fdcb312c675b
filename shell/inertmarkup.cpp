#include "inertmarkup.h"

#include <QColor>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QVector>

namespace
{

// Where an element may stand. The structure of what is written out is
// explicit, each element closed where it ends, so that the toolkit has no
// element to move or close by rules of its own. Tables nest one deep at most:
// the toolkit lays out nested tables in time that doubles with each level.
enum class Kind {
    Formatting,
    Empty,     // br, hr: no content and no end tag
    Table,     // not inside another table of the same text
    TablePart, // thead, tbody, tfoot, caption: in a table
    Row,       // tr: in a table or one of its parts
    Cell,      // td, th: in a row
    Item,      // li: closes the item before it in the same list
    Term,      // dt, dd: in a definition list
};

// What an attribute's value must be for the attribute to stay.
enum class Value {
    Word,     // align, valign, dir, type
    Text,     // a font's face
    Colour,   // a colour name or number
    FontSize, // a font's relative or absolute size
    Size,     // a table's border, spacing or padding, in pixels
    Length,   // a width or height, in pixels or per cent
    Style,    // declarations of colours, fonts and text only
};

struct Element {
    Kind kind;
    QHash<QString, Value> attributes;
};

// The elements of the toolkit's rich text that only format, with the
// attributes that only format. Pictures, links, style sheets, scripts and the
// document's own frame (html, head, body, meta, title) are none of them, nor
// is a background picture. A table's sizes stay small: large spacing in a
// table makes the toolkit's layout run for ever.
const QHash<QString, Element> &elements()
{
    static const QHash<QString, Element> table = [] {
        const QHash<QString, Value> common = {{QStringLiteral("align"), Value::Word},
                                              {QStringLiteral("valign"), Value::Word},
                                              {QStringLiteral("dir"), Value::Word}};
        QHash<QString, Value> styled = common;
        styled.insert(QStringLiteral("style"), Value::Style);

        QHash<QString, Element> known;
        const char *const formatting[] = {
            "address", "b",    "big",    "blockquote", "center", "cite", "code", "dfn",
            "div",     "dl",   "em",     "h1",         "h2",     "h3",   "h4",   "h5",
            "h6",      "i",    "kbd",    "nobr",       "p",      "pre",  "s",    "samp",
            "small",   "span", "strong", "sub",        "sup",    "tt",   "u",    "var"};
        for (const char *name : formatting)
            known.insert(QLatin1String(name), {Kind::Formatting, styled});

        QHash<QString, Value> font = styled;
        font.insert(QStringLiteral("color"), Value::Colour);
        font.insert(QStringLiteral("size"), Value::FontSize);
        font.insert(QStringLiteral("face"), Value::Text);
        known.insert(QStringLiteral("font"), {Kind::Formatting, font});

        QHash<QString, Value> list = styled;
        list.insert(QStringLiteral("type"), Value::Word);
        known.insert(QStringLiteral("ul"), {Kind::Formatting, list});
        known.insert(QStringLiteral("ol"), {Kind::Formatting, list});
        known.insert(QStringLiteral("li"), {Kind::Item, styled});
        known.insert(QStringLiteral("dt"), {Kind::Term, styled});
        known.insert(QStringLiteral("dd"), {Kind::Term, styled});

        known.insert(QStringLiteral("br"), {Kind::Empty, styled});
        QHash<QString, Value> rule = styled;
        rule.insert(QStringLiteral("width"), Value::Length);
        known.insert(QStringLiteral("hr"), {Kind::Empty, rule});

        QHash<QString, Value> tableAttributes = styled;
        tableAttributes.insert(QStringLiteral("border"), Value::Size);
        tableAttributes.insert(QStringLiteral("cellspacing"), Value::Size);
        tableAttributes.insert(QStringLiteral("cellpadding"), Value::Size);
        tableAttributes.insert(QStringLiteral("width"), Value::Length);
        tableAttributes.insert(QStringLiteral("height"), Value::Length);
        tableAttributes.insert(QStringLiteral("bgcolor"), Value::Colour);
        tableAttributes.insert(QStringLiteral("bordercolor"), Value::Colour);
        known.insert(QStringLiteral("table"), {Kind::Table, tableAttributes});
        for (const char *name : {"thead", "tbody", "tfoot", "caption"})
            known.insert(QLatin1String(name), {Kind::TablePart, styled});
        QHash<QString, Value> row = styled;
        row.insert(QStringLiteral("bgcolor"), Value::Colour);
        known.insert(QStringLiteral("tr"), {Kind::Row, row});
        QHash<QString, Value> cell = row;
        cell.insert(QStringLiteral("width"), Value::Length);
        known.insert(QStringLiteral("td"), {Kind::Cell, cell});
        known.insert(QStringLiteral("th"), {Kind::Cell, cell});
        return known;
    }();
    return table;
}

// The blocks that a new paragraph looks back to: when the nearest is a
// paragraph, the new one ends it.
bool isBlock(const QString &name)
{
    static const QSet<QString> blocks = {
        QStringLiteral("blockquote"), QStringLiteral("caption"), QStringLiteral("center"),
        QStringLiteral("dd"),         QStringLiteral("div"),     QStringLiteral("dl"),
        QStringLiteral("dt"),         QStringLiteral("h1"),      QStringLiteral("h2"),
        QStringLiteral("h3"),         QStringLiteral("h4"),      QStringLiteral("h5"),
        QStringLiteral("h6"),         QStringLiteral("li"),      QStringLiteral("ol"),
        QStringLiteral("p"),          QStringLiteral("pre"),     QStringLiteral("td"),
        QStringLiteral("th"),         QStringLiteral("ul"),      QStringLiteral("table")};
    return blocks.contains(name);
}

// A style keeps its declarations of colours, fonts and text: a background
// may name a picture, and large margins or padding of a table make the
// layout run for ever. A value holds only letters, digits, blanks and the
// signs of numbers, colours and font names: no backslash that could spell
// "url" in escapes, no "@", braces or comments, and no url().
QString filteredStyle(const QString &style)
{
    static const QSet<QString> properties = {QStringLiteral("color"),
                                             QStringLiteral("background-color"),
                                             QStringLiteral("font"),
                                             QStringLiteral("font-family"),
                                             QStringLiteral("font-size"),
                                             QStringLiteral("font-style"),
                                             QStringLiteral("font-weight"),
                                             QStringLiteral("font-variant"),
                                             QStringLiteral("text-decoration"),
                                             QStringLiteral("text-transform"),
                                             QStringLiteral("text-align"),
                                             QStringLiteral("vertical-align"),
                                             QStringLiteral("white-space")};
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9 \\t\\n\\r#%.,'\"()+_!-]*$"));
    static const QRegularExpression link(QStringLiteral("url\\s*\\("),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList kept;
    for (const QString &declaration : style.split(QLatin1Char(';'))) {
        const int colon = declaration.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString name = declaration.left(colon).trimmed().toLower();
        const QString value = declaration.mid(colon + 1).trimmed();
        if (properties.contains(name) && !value.isEmpty() && plain.match(value).hasMatch() &&
            !link.match(value).hasMatch())
            kept.append(name + QStringLiteral(": ") + value);
    }
    return kept.join(QStringLiteral("; "));
}

// The value as it may stay, or an empty text when the attribute goes.
QString acceptedValue(Value kind, const QString &value)
{
    static const QRegularExpression word(QStringLiteral("^[A-Za-z0-9-]{1,16}$"));
    static const QRegularExpression fontSize(QStringLiteral("^[+-]?[0-9]{1,2}$"));
    // Up to 9999 pixels: far beyond any label, far below the sizes that
    // overflow the layout's fixed-point numbers.
    static const QRegularExpression size(QStringLiteral("^[0-9]{1,4}(\\.[0-9]{1,4})?$"));
    static const QRegularExpression length(QStringLiteral("^[0-9]{1,4}(\\.[0-9]{1,4})?%?$"));
    switch (kind) {
    case Value::Word:
        return word.match(value).hasMatch() ? value : QString();
    case Value::Text:
        return value;
    case Value::Colour:
        // A name the toolkit does not know would only earn a warning.
        return QColor::isValidColor(value) ? value : QString();
    case Value::FontSize:
        return fontSize.match(value).hasMatch() ? value : QString();
    case Value::Size:
        return size.match(value).hasMatch() ? value : QString();
    case Value::Length:
        return length.match(value).hasMatch() ? value : QString();
    case Value::Style:
        return filteredStyle(value);
    }
    return QString();
}

QString escapedValue(const QString &value)
{
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value) {
        if (c == QLatin1Char('&'))
            escaped += QStringLiteral("&amp;");
        else if (c == QLatin1Char('"'))
            escaped += QStringLiteral("&quot;");
        else if (c == QLatin1Char('<'))
            escaped += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            escaped += QStringLiteral("&gt;");
        else
            escaped += c;
    }
    return escaped;
}

bool isNameStart(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

bool isEntityChar(QChar c)
{
    return isNameChar(c) || c == QLatin1Char('#');
}

class Reader
{
public:
    explicit Reader(const QString &text) : text(text), size(text.size()) {}

    QString result()
    {
        out.reserve(size + size / 8);
        int i = 0;
        while (i < size) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('<'))
                i = readMarkup(i);
            else if (c == QLatin1Char('&'))
                i = appendAmpersand(i, size);
            else {
                out += c;
                ++i;
            }
        }
        while (!open.isEmpty())
            closeTop();
        return out;
    }

private:
    struct Attribute {
        QString name;
        QString value;
    };

    struct Tag {
        QString name;
        bool closing = false;
        bool selfClosed = false;
        QVector<Attribute> attributes;
        int end = 0;
    };

    // The length of an entity such as "&gt;" or "&#62;" at `from`, within
    // `to`, or 0. Only letters, digits and "#" before the ";": whatever the
    // toolkit makes of such an entity, the text after it stays text.
    int entityLength(int from, int to) const
    {
        int i = from + 1;
        while (i < to && i - from <= 8 && isEntityChar(text.at(i)))
            ++i;
        if (i > from + 1 && i < to && text.at(i) == QLatin1Char(';'))
            return i + 1 - from;
        return 0;
    }

    int appendAmpersand(int from, int to)
    {
        const int length = entityLength(from, to);
        if (length == 0) {
            out += QStringLiteral("&amp;");
            return from + 1;
        }
        out += text.midRef(from, length);
        return from + length;
    }

    // Text between `from` and `to` that looked like markup and is not.
    void appendText(int from, int to)
    {
        int i = from;
        while (i < to) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('<')) {
                out += QStringLiteral("&lt;");
                ++i;
            } else if (c == QLatin1Char('&')) {
                i = appendAmpersand(i, to);
            } else {
                out += c;
                ++i;
            }
        }
    }

    // At a "<": a comment, which is left out as the toolkit leaves it out; a
    // tag, written out again when it is one of ours; or text.
    int readMarkup(int from)
    {
        if (text.midRef(from, 4) == QLatin1String("<!--")) {
            // Once no comment ends, none after it does: no search again.
            const int end = commentsEnd ? text.indexOf(QLatin1String("-->"), from + 4) : -1;
            if (end >= 0)
                return end + 3;
            commentsEnd = false;
            out += QStringLiteral("&lt;");
            return from + 1;
        }
        Tag tag;
        int stop = from + 1;
        if (!readTag(from, &tag, &stop)) {
            appendText(from, stop);
            return stop;
        }
        const auto known = elements().constFind(tag.name);
        if (known == elements().constEnd()) {
            appendText(from, tag.end);
        } else if (tag.closing) {
            // An end tag of nothing open here is left out, as the toolkit
            // leaves it out when nothing around it is open either.
            const int at = open.lastIndexOf(tag.name);
            if (at >= 0)
                closeDownTo(at);
        } else if (!openElement(tag, known.value())) {
            appendText(from, tag.end);
        }
        return tag.end;
    }

    bool openElement(const Tag &tag, const Element &element)
    {
        // The toolkit reads deeply nested markup in time that grows with the
        // square of its depth; no lesson nests its formatting this deep.
        const int deepest = 16;
        const bool opens = !tag.selfClosed && element.kind != Kind::Empty;
        if (opens && open.size() >= deepest)
            return false;

        switch (element.kind) {
        case Kind::Formatting:
        case Kind::Empty:
            if (tag.name == QLatin1String("p")) {
                for (int i = open.size() - 1; i >= 0; --i) {
                    if (isBlock(open.at(i))) {
                        if (open.at(i) == QLatin1String("p"))
                            closeDownTo(i);
                        break;
                    }
                }
            }
            break;
        case Kind::Table:
            if (open.contains(QStringLiteral("table")))
                return false;
            break;
        case Kind::TablePart:
            if (!closeAbove({QStringLiteral("table")}, {}))
                return false;
            break;
        case Kind::Row:
            if (!closeAbove({QStringLiteral("table"), QStringLiteral("thead"),
                             QStringLiteral("tbody"), QStringLiteral("tfoot")},
                            {}))
                return false;
            break;
        case Kind::Cell:
            if (!closeAbove({QStringLiteral("tr")}, {QStringLiteral("table")}))
                return false;
            break;
        case Kind::Item:
            closeAbove({QStringLiteral("ul"), QStringLiteral("ol")},
                       {QStringLiteral("table"), QStringLiteral("td"), QStringLiteral("th")});
            break;
        case Kind::Term:
            if (!closeAbove({QStringLiteral("dl")},
                            {QStringLiteral("table"), QStringLiteral("td"), QStringLiteral("th")}))
                return false;
            break;
        }

        out += QLatin1Char('<') + tag.name;
        for (const Attribute &attribute : tag.attributes) {
            const auto kind = element.attributes.constFind(attribute.name);
            if (kind == element.attributes.constEnd())
                continue;
            const QString value = acceptedValue(kind.value(), attribute.value);
            if (!value.isEmpty())
                out += QLatin1Char(' ') + attribute.name + QStringLiteral("=\"") +
                       escapedValue(value) + QLatin1Char('"');
        }
        out += tag.selfClosed ? QStringLiteral("/>") : QStringLiteral(">");
        if (opens)
            open.append(tag.name);
        return true;
    }

    // Closes what is open above the nearest of `parents`; false when a
    // `boundary` or nothing comes first.
    bool closeAbove(const QSet<QString> &parents, const QSet<QString> &boundaries)
    {
        for (int i = open.size() - 1; i >= 0; --i) {
            if (parents.contains(open.at(i))) {
                if (i + 1 < open.size())
                    closeDownTo(i + 1);
                return true;
            }
            if (boundaries.contains(open.at(i)))
                return false;
        }
        return false;
    }

    void closeDownTo(int index)
    {
        while (open.size() > index)
            closeTop();
    }

    void closeTop() { out += QStringLiteral("</") + open.takeLast() + QLatin1Char('>'); }

    // A tag as the toolkit reads one, in a stricter form: "<", a name, white
    // space before each attribute, a value in double quotes (entities read),
    // in single quotes (as written) or bare (entities read). On anything
    // else it is no tag, and `stop` says how far the text looked like one.
    bool readTag(int from, Tag *tag, int *stop) const
    {
        int i = from + 1;
        if (i < size && text.at(i) == QLatin1Char('/')) {
            tag->closing = true;
            ++i;
        }
        const int nameStart = i;
        if (i < size && isNameStart(text.at(i))) {
            while (i < size && isNameChar(text.at(i)))
                ++i;
        }
        if (i == nameStart) {
            *stop = i;
            return false;
        }
        tag->name = text.mid(nameStart, i - nameStart).toLower();
        if (tag->closing) {
            skipSpace(i);
            if (i < size && text.at(i) == QLatin1Char('>')) {
                tag->end = i + 1;
                return true;
            }
            *stop = i;
            return false;
        }
        for (;;) {
            const int before = i;
            skipSpace(i);
            if (i >= size) {
                *stop = size;
                return false;
            }
            const QChar c = text.at(i);
            if (c == QLatin1Char('>')) {
                tag->end = i + 1;
                return true;
            }
            if (c == QLatin1Char('/') && i + 1 < size && text.at(i + 1) == QLatin1Char('>')) {
                tag->selfClosed = true;
                tag->end = i + 2;
                return true;
            }
            if (i == before || !isNameStart(c)) {
                *stop = i;
                return false;
            }
            Attribute attribute;
            const int attributeStart = i;
            while (i < size && (isNameChar(text.at(i)) || text.at(i) == QLatin1Char('-') ||
                                text.at(i) == QLatin1Char('_') || text.at(i) == QLatin1Char(':')))
                ++i;
            attribute.name = text.mid(attributeStart, i - attributeStart).toLower();
            int j = i;
            skipSpace(j);
            if (j < size && text.at(j) == QLatin1Char('=')) {
                ++j;
                skipSpace(j);
                if (!readValue(j, &attribute.value)) {
                    *stop = j;
                    return false;
                }
                i = j;
            } else {
                // An attribute without a value has the value "1" for the toolkit.
                attribute.value = QStringLiteral("1");
            }
            tag->attributes.append(attribute);
        }
    }

    bool readValue(int &i, QString *value) const
    {
        if (i >= size)
            return false;
        const QChar quote = text.at(i);
        if (quote == QLatin1Char('"')) {
            ++i;
            while (i < size && text.at(i) != quote)
                i = decodeInto(i, value);
            if (i >= size)
                return false;
            ++i;
            return true;
        }
        if (quote == QLatin1Char('\'')) {
            // As the toolkit reads it: no entities, and a quote after a
            // backslash does not end the value.
            ++i;
            while (i < size && !(text.at(i) == quote && text.at(i - 1) != QLatin1Char('\\')))
                *value += text.at(i++);
            if (i >= size)
                return false;
            ++i;
            return true;
        }
        while (i < size) {
            const QChar c = text.at(i);
            if (c.isSpace() || c == QLatin1Char('>') || c == QLatin1Char('<') ||
                c == QLatin1Char('=') || c == QLatin1Char('"') || c == QLatin1Char('\'') ||
                (c == QLatin1Char('/') && i + 1 < size && text.at(i + 1) == QLatin1Char('>')))
                break;
            i = decodeInto(i, value);
        }
        return true;
    }

    // One character of an attribute's value, an entity read as the
    // character it stands for. Named entities beyond the few of markup
    // itself stay as written: none of the others stands for a sign that
    // markup or a style reads.
    int decodeInto(int i, QString *value) const
    {
        if (text.at(i) != QLatin1Char('&')) {
            *value += text.at(i);
            return i + 1;
        }
        const int length = entityLength(i, size);
        if (length > 0) {
            const QString name = text.mid(i + 1, length - 2);
            QString decoded;
            if (name.startsWith(QLatin1Char('#'))) {
                const bool hex = name.size() > 1 &&
                                 (name.at(1) == QLatin1Char('x') || name.at(1) == QLatin1Char('X'));
                bool ok = false;
                const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
                if (ok)
                    decoded = code > 0x10ffff ? QString(QChar(QChar::ReplacementCharacter))
                                              : QString::fromUcs4(&code, 1);
            } else {
                static const QHash<QString, QChar> named = {
                    {QStringLiteral("amp"), QLatin1Char('&')},
                    {QStringLiteral("AMP"), QLatin1Char('&')},
                    {QStringLiteral("lt"), QLatin1Char('<')},
                    {QStringLiteral("LT"), QLatin1Char('<')},
                    {QStringLiteral("gt"), QLatin1Char('>')},
                    {QStringLiteral("GT"), QLatin1Char('>')},
                    {QStringLiteral("quot"), QLatin1Char('"')},
                    {QStringLiteral("QUOT"), QLatin1Char('"')},
                    {QStringLiteral("apos"), QLatin1Char('\'')},
                    {QStringLiteral("nbsp"), QChar(QChar::Nbsp)}};
                const auto found = named.constFind(name);
                if (found != named.constEnd())
                    decoded = found.value();
            }
            if (!decoded.isNull()) {
                *value += decoded;
                return i + length;
            }
        }
        *value += QLatin1Char('&');
        return i + 1;
    }

    void skipSpace(int &i) const
    {
        while (i < size && text.at(i).isSpace())
            ++i;
    }

    const QString &text;
    const int size;
    QString out;
    QStringList open;
    bool commentsEnd = true;
};

} // namespace

QString inertMarkup(const QString &text)
{
    return Reader(text).result();
}
