/*
 * Turns a small line-based text source into an A5 PDF booklet. parse reads the header lines into a
 * Booklet, then passes each body line to HtmlBuilder, which keeps at most one HTML block open and
 * closes it when a different kind of line arrives. writeBooklet lays that HTML out in a
 * QTextDocument sized to the page body. It then paints the document page by page, each page under
 * a coloured title band and above a page-number footer. Only after the painter has finished the
 * file does fixCreationDate rewrite the PDF's creation stamp in place.
 */
#include "booklet.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextStream>

namespace
{

// Serves both as the writer's resolution and as the unit for turning the page's paint rectangle
// into pixels, so the two agree; at 300 dots per inch one millimetre is about 11.8 pixels.
const int dpi = 300;

struct Booklet {
    QString title;
    QString subtitle;
    // Kept when the source has no color header line.
    QColor color = QColor(31, 111, 139);
    QString html;
};

// Appends to lines rather than replacing them, decoding the file as UTF-8; on failure only error
// is set.
bool readLines(const QString &path, QStringList *lines, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    QTextStream in(&file);
    in.setCodec("UTF-8");
    while (!in.atEnd())
        lines->append(in.readLine());
    return true;
}

// Escapes the text and shows *word* as a bold italic example word.
QString inlineMarkup(const QString &text)
{
    // Escaping comes first so the tags inserted next stay markup; toHtmlEscaped leaves asterisks
    // alone, so the pattern still matches. "*qajaq* is" becomes "<b><i>qajaq</i></b> is", while a
    // lone asterisk or an empty pair "**" stays as text.
    static const QRegularExpression example(QStringLiteral("\\*([^*]+)\\*"));
    QString html = text.toHtmlEscaped();
    html.replace(example, QStringLiteral("<b><i>\\1</i></b>"));
    return html;
}

// Builds the booklet body as HTML. kind records which block element is open (p, ul or table), so
// consecutive lines of the same kind join one element, and every other call first closes it.
// breakPending carries a requested page break to the next element that is opened.
class HtmlBuilder
{
public:
    explicit HtmlBuilder(const QColor &color) : color(color) {}

    void heading(const QString &text)
    {
        // A heading always closes the open block and is never continued, so the next line of any
        // kind opens a new element; its colour is a darker shade of the booklet colour.
        close();
        html += QStringLiteral("<h3%1 style='color: %2;'>%3</h3>\n")
                    .arg(breakStyle(), color.darker(120).name(), inlineMarkup(text));
    }
    void paragraphLine(const QString &text)
    {
        if (kind != Paragraph) {
            close();
            html += QStringLiteral("<p%1>").arg(breakStyle());
            kind = Paragraph;
        } else {
            // Lines of one paragraph are joined by a single space, so the source's line breaks
            // inside a paragraph do not show.
            html += QLatin1Char(' ');
        }
        html += inlineMarkup(text);
    }
    void bullet(const QString &text)
    {
        if (kind != List) {
            close();
            html += QStringLiteral("<ul%1>").arg(breakStyle());
            kind = List;
        }
        html += QStringLiteral("<li>%1</li>").arg(inlineMarkup(text));
    }
    void tableRow(const QString &word, const QString &meaning)
    {
        if (kind != Table) {
            close();
            // Only the row that opens the table can take a pending page break; later rows join the
            // open table.
            html += QStringLiteral("<table%1 cellspacing='0' cellpadding='3' "
                                   "style='margin-left: 18px;'>")
                        .arg(breakStyle());
            kind = Table;
        }
        html += QStringLiteral("<tr><td><b><i>%1</i></b></td><td width='20'></td>"
                               "<td>%2</td></tr>")
                    .arg(inlineMarkup(word), inlineMarkup(meaning));
    }
    void framedText(const QStringList &lines)
    {
        // Lines are escaped but not passed through inlineMarkup, so asterisks stay literal; they
        // are joined with <br> inside a one-cell, full-width table tinted a much lighter shade of
        // the booklet colour.
        close();
        QStringList escaped;
        for (const QString &line : lines)
            escaped.append(line.toHtmlEscaped());
        html +=
            QStringLiteral("<table%1 width='100%' cellpadding='8' "
                           "style='background-color: %2;'><tr><td>%3</td></tr></table>\n")
                .arg(breakStyle(), color.lighter(185).name(), escaped.join(QStringLiteral("<br>")));
    }
    void pageBreak()
    {
        // The break is not written here but attached to whichever element is opened next; two
        // breaks with nothing between them give a single break.
        close();
        breakPending = true;
    }
    // An empty line only ends the open block, so the next paragraph line starts a new <p>; several
    // empty lines in a row act as one.
    void blank() { close(); }
    QString finish()
    {
        close();
        return html;
    }

private:
    enum Kind { None, Paragraph, List, Table };

    // Consumes the pending break, so only the first element opened after pageBreak carries
    // page-break-before, which QTextDocument honours when it paginates.
    QString breakStyle()
    {
        if (!breakPending)
            return QString();
        breakPending = false;
        return QStringLiteral(" style='page-break-before: always;'");
    }
    // Writes the closing tag of the open block, if there is one, and resets kind, so calling it
    // again does nothing.
    void close()
    {
        switch (kind) {
        case Paragraph:
            html += QStringLiteral("</p>\n");
            break;
        case List:
            html += QStringLiteral("</ul>\n");
            break;
        case Table:
            html += QStringLiteral("</table>\n");
            break;
        case None:
            break;
        }
        kind = None;
    }

    QColor color;
    QString html;
    Kind kind = None;
    bool breakPending = false;
};

// Header lines run up to the first empty or whitespace-only line, and a source with no empty line
// is all header. Each header line splits at its first colon, and the error reports i + 1 as a
// one-based line number. On any error, booklet may already hold some header values.
bool parse(const QString &sourcePath, Booklet *booklet, QString *error)
{
    QStringList lines;
    if (!readLines(sourcePath, &lines, error))
        return false;

    int i = 0;
    for (; i < lines.size() && !lines[i].trimmed().isEmpty(); ++i) {
        const QString line = lines[i];
        const int colon = line.indexOf(QLatin1Char(':'));
        const QString key = line.left(colon).trimmed();
        const QString value = line.mid(colon + 1).trimmed();
        if (key == QLatin1String("title"))
            booklet->title = value;
        else if (key == QLatin1String("subtitle"))
            booklet->subtitle = value;
        else if (key == QLatin1String("color"))
            booklet->color = QColor(value);
        else {
            *error = QStringLiteral("%1:%2: unknown header line").arg(sourcePath).arg(i + 1);
            return false;
        }
    }
    // A color value that QColor cannot read leaves an invalid colour and fails the parse; with no
    // color line the default stays.
    if (!booklet->color.isValid()) {
        *error = QStringLiteral("%1: bad colour").arg(sourcePath);
        return false;
    }

    HtmlBuilder html(booklet->color);
    const QDir folder = QFileInfo(sourcePath).dir();
    // i starts at the empty line that ended the header, which reaches blank() with nothing open.
    // The checks run in order, so a "- " line containing a tab stays a bullet; only other lines
    // with a tab become table rows, split at the first tab.
    for (; i < lines.size(); ++i) {
        const QString line = lines[i];
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            html.blank();
        else if (trimmed == QLatin1String("----"))
            html.pageBreak();
        else if (trimmed.startsWith(QLatin1String("# ")))
            html.heading(trimmed.mid(2));
        else if (trimmed.startsWith(QLatin1String("- ")))
            html.bullet(trimmed.mid(2));
        else if (trimmed.startsWith(QLatin1String("@include "))) {
            QStringList included;
            // mid(9) drops "@include ". The name is resolved against the source file's folder, not
            // the working directory, and an unreadable file fails the whole parse.
            if (!readLines(folder.filePath(trimmed.mid(9).trimmed()), &included, error))
                return false;
            QStringList shown;
            for (const QString &text : included) {
                if (!text.trimmed().isEmpty() && !text.trimmed().startsWith(QLatin1Char('#')))
                    shown.append(text);
            }
            html.framedText(shown);
        } else if (line.contains(QLatin1Char('\t'))) {
            const int tab = line.indexOf(QLatin1Char('\t'));
            html.tableRow(line.left(tab).trimmed(), line.mid(tab + 1).trimmed());
        } else
            html.paragraphLine(trimmed);
    }
    booklet->html = html.finish();
    return true;
}

// QPdfWriter stamps each file with the moment it was written. With
// SOURCE_DATE_EPOCH set, that stamp is replaced by the given time, written
// in UTC with as many characters as the writer used, so that the offsets in
// the file's cross-reference table stay right and two builds of the same
// sources give the same file.
bool fixCreationDate(const QString &pdfPath, QString *error)
{
    // An unset or empty variable leaves the file exactly as the writer produced it.
    const QByteArray epoch = qgetenv("SOURCE_DATE_EPOCH");
    if (epoch.isEmpty())
        return true;
    bool ok = false;
    const qint64 seconds = epoch.toLongLong(&ok);
    // Anything other than a non-negative integer is an error.
    if (!ok || seconds < 0) {
        *error = QStringLiteral("SOURCE_DATE_EPOCH is not a number of seconds: %1")
                     .arg(QString::fromLatin1(epoch));
        return false;
    }

    QFile file(pdfPath);
    if (!file.open(QIODevice::ReadWrite)) {
        *error = QStringLiteral("cannot reopen %1").arg(pdfPath);
        return false;
    }
    QByteArray pdf = file.readAll();
    // D:YYYYMMDDHHmmSS, then Z or an offset +HH'mm' from UTC
    static const QRegularExpression stamp(
        QStringLiteral("/CreationDate \\(D:\\d{14}(Z|[+-]\\d\\d'\\d\\d')\\)"));
    // The whole file, binary streams and all: the title before the date is
    // UTF-16 and holds zero bytes.
    const QString latin = QString::fromLatin1(pdf.constData(), pdf.size());
    // Latin-1 maps every byte to exactly one character, so the match's character offsets are byte
    // offsets into pdf and can be passed straight to replace below.
    const QRegularExpressionMatch match = stamp.match(latin);
    // Both a missing stamp and a second stamp are errors, so the single replacement below has
    // exactly one target.
    if (!match.hasMatch() || stamp.match(latin, match.capturedEnd()).hasMatch()) {
        *error = QStringLiteral("%1: not one creation date where it was expected").arg(pdfPath);
        return false;
    }
    // For example, SOURCE_DATE_EPOCH=0 gives 19700101000000.
    const QString date =
        QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("yyyyMMddHHmmss"));
    // Keeping Z when the writer used Z, and otherwise writing a zero offset in the same +HH'mm'
    // shape, keeps the length unchanged: fourteen digits plus one or seven characters.
    const QString zone =
        match.captured(1) == QLatin1String("Z") ? QStringLiteral("Z") : QStringLiteral("+00'00'");
    const QByteArray fixed = QStringLiteral("/CreationDate (D:%1%2)").arg(date, zone).toLatin1();
    if (fixed.size() != match.capturedLength()) {
        *error = QStringLiteral("%1: the creation date cannot be replaced in place").arg(pdfPath);
        return false;
    }
    pdf.replace(match.capturedStart(), fixed.size(), fixed);
    // The new contents are exactly as long as the old, so writing from the start covers the whole
    // file and leaves no stale tail.
    if (!file.seek(0) || file.write(pdf) != pdf.size()) {
        *error = QStringLiteral("cannot rewrite %1").arg(pdfPath);
        return false;
    }
    return true;
}

} // namespace

// Returns false with error set when the source does not parse, the PDF cannot be started or
// finished, or the creation date cannot be patched.
bool writeBooklet(const QString &sourcePath, const QString &pdfPath, QString *error)
{
    Booklet booklet;
    if (!parse(sourcePath, &booklet, error))
        return false;

    QPdfWriter writer(pdfPath);
    writer.setResolution(dpi);
    writer.setCreator(QStringLiteral("Kavelu"));
    writer.setTitle(booklet.title);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait,
                                     QMarginsF(14, 12, 14, 12), QPageLayout::Millimeter));

    QPainter painter;
    if (!painter.begin(&writer)) {
        *error = QStringLiteral("cannot write %1").arg(pdfPath);
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);

    // In device pixels at dpi, with the origin at the top-left inside the margins. A5 is 148 by
    // 210 mm, and the 14 mm and 12 mm margins leave 120 by 186 mm, about 1417 by 2197 pixels.
    const QRectF page(QPointF(0, 0), writer.pageLayout().paintRectPixels(dpi).size());
    const qreal mm = dpi / 25.4;
    const qreal bandHeight = 20 * mm, footerHeight = 8 * mm, gap = 5 * mm;
    // The body is what remains between the band plus gap and the footer: 186 − 20 − 5 − 8 = 153
    // mm, about 1807 pixels high.
    const QRectF body(0, bandHeight + gap, page.width(),
                      page.height() - bandHeight - gap - footerHeight);

    QTextDocument document;
    // Laying out against the writer makes the font metrics match the 300 dpi device the text is
    // drawn on.
    document.documentLayout()->setPaintDevice(&writer);
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPointSizeF(10);
    document.setDefaultFont(base);
    document.setDocumentMargin(0);
    // Setting the page size makes the document paginate into body-sized pages, which gives
    // pageCount and lets page-break-before take effect.
    document.setPageSize(body.size());
    document.setHtml(booklet.html);

    const int pages = document.pageCount();
    for (int n = 0; n < pages; ++n) {
        if (n > 0)
            writer.newPage();

        // the band with the booklet's title: large on the first page
        const QRectF band(0, 0, page.width(), bandHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(booklet.color);
        painter.drawRoundedRect(band, 2 * mm, 2 * mm);
        QFont titleFont(QStringLiteral("DejaVu Sans"));
        titleFont.setBold(true);
        titleFont.setPointSizeF(n == 0 ? 15 : 11);
        painter.setFont(titleFont);
        painter.setPen(Qt::white);
        const QRectF inner = band.adjusted(4 * mm, 2 * mm, -4 * mm, -2 * mm);
        // On the first page with a subtitle, the title is bottom-aligned in the upper half of the
        // band and the subtitle is top-aligned one millimetre below the middle.
        if (n == 0 && !booklet.subtitle.isEmpty()) {
            painter.drawText(inner.adjusted(0, 0, 0, -inner.height() / 2),
                             Qt::AlignLeft | Qt::AlignBottom, booklet.title);
            QFont subtitleFont(QStringLiteral("DejaVu Sans"));
            subtitleFont.setPointSizeF(10);
            painter.setFont(subtitleFont);
            painter.drawText(inner.adjusted(0, inner.height() / 2 + mm, 0, 0),
                             Qt::AlignLeft | Qt::AlignTop, booklet.subtitle);
        } else {
            painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, booklet.title);
        }

        // this page's share of the text
        painter.save();
        // The document is one tall strip of pages, each body.height() high. Shifting it up by n
        // pages and clipping to page n's slice puts exactly that slice into the body rectangle;
        // for n = 1, document pixels from about 1807 to 3614 land at body.top().
        painter.translate(body.left(), body.top() - n * body.height());
        const QRectF clip(0, n * body.height(), body.width(), body.height());
        document.drawContents(&painter, clip);
        // Undoes the translation so the footer is drawn in page coordinates.
        painter.restore();

        QFont footerFont(QStringLiteral("DejaVu Sans"));
        footerFont.setPointSizeF(8);
        painter.setFont(footerFont);
        painter.setPen(QColor(110, 110, 110));
        const QRectF footer(0, page.height() - footerHeight, page.width(), footerHeight);
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Kavelu"));
        painter.drawText(footer, Qt::AlignRight | Qt::AlignBottom,
                         QStringLiteral("%1 / %2").arg(n + 1).arg(pages));
    }
    // The creation date can only be patched once end has written the complete file.
    if (!painter.end()) {
        *error = QStringLiteral("cannot finish %1").arg(pdfPath);
        return false;
    }
    return fixCreationDate(pdfPath, error);
}
