/*
 * Paints the images the lecture material uses: title panels or cards with an optional motif, word
 * flags, word-and-meaning slides and tone diagrams of hyphenated words. Each public function
 * creates its own QImage and painter, sizes everything in proportion to the image height, and
 * returns the image. Text is sized by fittingFont, or by the slide's own shrinking loop, against a
 * readable minimum from readableFit. Texts that cannot be shown at that size are appended to the
 * caller's overflow list, so overflow must not be null. Motifs are drawn in a 100 by 100 unit box
 * that drawPicture scales onto its disc.
 */
#include "drawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVector>
#include <QtMath>

namespace
{

const QString fontFamily = QStringLiteral("DejaVu Sans");

QFont fontOfPixelSize(qreal pixels, bool bold)
{
    QFont font(fontFamily);
    // Pixel sizes are rounded to whole pixels and kept at least 1, as QFont accepts only positive
    // pixel sizes.
    font.setPixelSize(qMax(1, qRound(pixels)));
    font.setBold(bold);
    return font;
}

// How small the text of one picture may become, and where the texts go that
// do not fit even so.
struct TextFit {
    // Sizes at or above this are tried before a text is given up as overflow.
    qreal minimumPixels;
    // Belongs to the caller and is only appended to.
    QStringList *overflow;
};

// Text smaller than a 25th of the picture's height is no longer readable
// where the picture is shown: on a slide in the lecture window, that is
// 16 of its 400 pixels.
TextFit readableFit(int pictureHeight, QStringList *overflow)
{
    // At 1080 pixels high the minimum is 43.2 pixels.
    return TextFit{pictureHeight / 25.0, overflow};
}

// The largest font, up to maxPixels, in which text fits one line of width.
// When no readable font fits, the text is added to the overflow.
QFont fittingFont(const QString &text, qreal width, qreal maxPixels, bool bold, const TextFit &fit)
{
    // Tries sizes one pixel apart, from maxPixels down to the minimum; with a maximum of 40 and a
    // minimum of 16 that is up to 25 sizes. The first size whose single-line width fits is
    // returned.
    for (qreal pixels = maxPixels; pixels >= fit.minimumPixels; pixels -= 1) {
        const QFont font = fontOfPixelSize(pixels, bold);
        if (QFontMetricsF(font).horizontalAdvance(text) <= width)
            return font;
    }
    // Also reached without any attempt when maxPixels is already below the minimum. The text is
    // then drawn at maxPixels, otherwise at the minimum, and may run past width.
    fit.overflow->append(text);
    return fontOfPixelSize(qMin(maxPixels, fit.minimumPixels), bold);
}

QImage blankImage(int width, int height, const QColor &fill)
{
    // Premultiplied ARGB keeps transparency, which drawPicture and drawFlag need for their rounded
    // corners.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

void startPainter(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

// All motifs are drawn in a unit box (0,0)-(100,100) onto a light disc, in the
// picture's own colour, so one function serves every size.
void drawMotif(QPainter &p, const QString &motif, const QColor &ink)
{
    const QColor light = ink.lighter(170);
    QPen pen(ink, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);

    if (motif == QLatin1String("hello")) {
        // a speech bubble with an exclamation mark
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(12, 18, 76, 52), 16, 16);
        QPainterPath tail;
        tail.moveTo(30, 66);
        tail.lineTo(24, 86);
        tail.lineTo(48, 68);
        p.setBrush(ink);
        p.setPen(Qt::NoPen);
        // united merges bubble and tail into a single outline, so they fill as one shape.
        p.drawPath(bubble.united(tail));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(46, 26, 9, 26), 4, 4);
        p.drawEllipse(QRectF(45.5, 56, 10, 10));
    } else if (motif == QLatin1String("sound")) {
        // a loudspeaker with three waves
        QPainterPath speaker;
        speaker.moveTo(14, 40);
        speaker.lineTo(28, 40);
        speaker.lineTo(46, 24);
        speaker.lineTo(46, 76);
        speaker.lineTo(28, 60);
        speaker.lineTo(14, 60);
        speaker.closeSubpath();
        p.setBrush(ink);
        p.drawPath(speaker);
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 3; ++i) {
            const qreal r = 12 + i * 11;
            // Angles are in sixteenths of a degree. Each wave starts at −45° and spans 90°, the
            // right-hand quarter of a circle centred on (50,50), with radii 12, 23 and 34.
            p.drawArc(QRectF(50 - r, 50 - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
        }
    } else if (motif == QLatin1String("check")) {
        // wrong and right: a cross and a tick
        p.setPen(QPen(QColor(190, 40, 40), 9, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 22), QPointF(40, 50));
        p.drawLine(QPointF(40, 22), QPointF(12, 50));
        p.setPen(QPen(QColor(30, 140, 60), 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(44, 62);
        tick.lineTo(60, 80);
        tick.lineTo(90, 36);
        p.drawPath(tick);
    } else if (motif == QLatin1String("tones")) {
        // high - low - high notes joined by a line
        const QPointF notes[] = {{20, 34}, {50, 68}, {80, 30}};
        p.setPen(QPen(light.darker(130), 3));
        for (int y : {30, 50, 70})
            p.drawLine(QPointF(6, y), QPointF(94, y));
        p.setPen(QPen(ink, 5, Qt::SolidLine, Qt::RoundCap));
        QPainterPath melody;
        melody.moveTo(notes[0]);
        melody.cubicTo(QPointF(32, 34), QPointF(38, 68), notes[1]);
        melody.cubicTo(QPointF(62, 68), QPointF(68, 30), notes[2]);
        p.drawPath(melody);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        for (const QPointF &n : notes)
            p.drawEllipse(n, 10, 8);
    } else if (motif == QLatin1String("repeat")) {
        // two arrows chasing each other round a circle
        p.drawArc(QRectF(18, 18, 64, 64), 20 * 16, 140 * 16);
        p.drawArc(QRectF(18, 18, 64, 64), 200 * 16, 140 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        const qreal r = 32;
        for (int angle : {160, 340}) {
            const qreal a = qDegreesToRadians(qreal(angle));
            // Angles count anticlockwise, but y grows downward, so the sine is subtracted.
            const QPointF tip(50 + r * qCos(a), 50 - r * qSin(a));
            const QPointF dir(-qSin(a), -qCos(a)); // onward, anticlockwise
            const QPointF out(qCos(a), -qSin(a));  // away from the centre
            QPolygonF head;
            head << tip + dir * 14 << tip + out * 10 << tip - out * 10;
            p.drawPolygon(head);
        }
    } else if (motif == QLatin1String("words")) {
        // a stack of word cards
        p.setPen(QPen(ink, 4));
        // Drawn back to front, i = 2 first, so the white front card at i = 0 covers the two
        // lighter ones.
        for (int i = 2; i >= 0; --i) {
            p.setBrush(i == 0 ? QColor(Qt::white) : light);
            p.drawRoundedRect(QRectF(16 + i * 8, 24 + i * 8, 56, 40), 6, 6);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(24, 36, 40, 6), 3, 3);
        p.drawRoundedRect(QRectF(24, 48, 28, 6), 3, 3);
    } else if (motif == QLatin1String("grammar") || motif == QLatin1String("blocks")) {
        // building blocks joined by plus signs; grammar stacks them
        p.setPen(QPen(ink.darker(120), 3));
        const bool stacked = motif == QLatin1String("grammar");
        // grammar puts two blocks at the bottom and one centred on top; blocks puts three in a row
        // and marks the second and third with plus signs.
        const QRectF blocks[] = {stacked ? QRectF(16, 56, 30, 26) : QRectF(4, 38, 26, 26),
                                 stacked ? QRectF(54, 56, 30, 26) : QRectF(38, 38, 24, 26),
                                 stacked ? QRectF(35, 22, 30, 26) : QRectF(70, 38, 26, 26)};
        const QColor fills[] = {ink, ink.lighter(135), ink.lighter(160)};
        for (int i = 0; i < 3; ++i) {
            p.setBrush(fills[i]);
            p.drawRoundedRect(blocks[i], 4, 4);
        }
        if (!stacked) {
            p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
            for (const QRectF &b : {blocks[1], blocks[2]}) {
                const QPointF c = b.center();
                p.drawLine(c - QPointF(5, 0), c + QPointF(5, 0));
                p.drawLine(c - QPointF(0, 5), c + QPointF(0, 5));
            }
        }
    } else if (motif == QLatin1String("pdf")) {
        // a page with a folded corner and three lines of text
        QPainterPath page;
        page.moveTo(24, 10);
        page.lineTo(62, 10);
        page.lineTo(78, 26);
        page.lineTo(78, 90);
        page.lineTo(24, 90);
        page.closeSubpath();
        p.setPen(QPen(ink, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::white);
        p.drawPath(page);
        p.setBrush(light);
        QPolygonF fold;
        fold << QPointF(62, 10) << QPointF(62, 26) << QPointF(78, 26);
        p.drawPolygon(fold);
        p.setPen(QPen(ink, 4, Qt::SolidLine, Qt::RoundCap));
        for (int y : {40, 52, 64})
            p.drawLine(QPointF(34, y), QPointF(68, y));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(190, 40, 40));
        p.drawRoundedRect(QRectF(30, 70, 42, 14), 3, 3);
    } else if (motif == QLatin1String("play")) {
        QPolygonF triangle;
        triangle << QPointF(34, 22) << QPointF(80, 50) << QPointF(34, 78);
        p.setPen(QPen(ink, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(ink);
        p.drawPolygon(triangle);
    }
}

void drawPanel(QPainter &p, const QRectF &rect, const QColor &color, bool rounded)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, color.lighter(125));
    gradient.setColorAt(1, color.darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    // Only rounded panels get corners, with a radius of 8% of the panel height.
    const qreal radius = rounded ? rect.height() * 0.08 : 0;
    p.drawRoundedRect(rect, radius, radius);
}

// One line of text, as large as fits, centred vertically in box.
void drawFittedLine(QPainter &p, const QRectF &box, const QString &text, qreal maxPixels, bool bold,
                    const QColor &color, const TextFit &fit, Qt::Alignment align = Qt::AlignLeft)
{
    // The font may be at most 80% of the box height, whatever maxPixels allows.
    const QFont font =
        fittingFont(text, box.width(), qMin(maxPixels, box.height() * 0.8), bold, fit);
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, align | Qt::AlignVCenter, text);
}

struct Syllables {
    QStringList parts;
    QVector<int> levels; // 0 low, 1 middle, 2 high
};

// Tone levels of a word: the last three syllables fall and rise (high, low,
// high); every syllable before them stays on the middle line. A shorter word
// keeps the end of that pattern.
Syllables tonesOf(const QString &hyphenatedWord)
{
    // Examples: "qa-jaq" gives low, high; "a-b-c-d" gives middle, high, low, high; a single
    // syllable is high. Empty parts from doubled or edge hyphens are dropped, so "a--b" has two
    // syllables.
    Syllables s;
    s.parts = hyphenatedWord.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    const int n = s.parts.size();
    static const int tail[] = {2, 0, 2};
    for (int i = 0; i < n; ++i) {
        const int fromEnd = n - i; // 3, 2, 1 for the last three
        // tail[3 − fromEnd] picks 2, 0, 2 for fromEnd 3, 2, 1.
        s.levels.append(fromEnd <= 3 ? tail[3 - fromEnd] : 1);
    }
    return s;
}

const QString meaningSeparator = QStringLiteral(" = ");

// Where a slide's lines go at one font size: plain lines and the bold words
// start at textLeft, the meanings share one column right of the longest word;
// ends holds the right end of each line.
struct SlideColumns {
    qreal textLeft = 0;
    qreal meaningLeft = 0;
    QVector<qreal> ends;

    qreal widest() const
    {
        qreal widest = 0;
        for (qreal end : ends)
            widest = qMax(widest, end);
        return widest;
    }
};

// words and meanings must have the same length, and an empty meaning marks a plain line. Meanings
// are measured at 90% of the size, as drawSlide draws them.
SlideColumns slideColumns(const QStringList &words, const QStringList &meanings, qreal left,
                          qreal width, qreal pixels)
{
    const QFontMetricsF plain(fontOfPixelSize(pixels, false));
    const QFontMetricsF bold(fontOfPixelSize(pixels, true));
    const QFontMetricsF meaning(fontOfPixelSize(pixels * 0.9, false));
    SlideColumns columns;
    columns.textLeft = left + pixels * 0.8;
    // The meaning column starts at 40% of the width or later: it moves right until the widest bold
    // word that has a meaning, plus a gap of 0.8 × pixels, fits before it. Plain lines do not push
    // it.
    columns.meaningLeft = left + width * 0.40;
    for (int i = 0; i < words.size(); ++i) {
        if (!meanings[i].isEmpty())
            columns.meaningLeft =
                qMax(columns.meaningLeft,
                     columns.textLeft + bold.horizontalAdvance(words[i]) + pixels * 0.8);
    }
    for (int i = 0; i < words.size(); ++i) {
        // A plain line ends after its own text, and a word line ends after its meaning, the last
        // thing on it.
        columns.ends.append(meanings[i].isEmpty()
                                ? columns.textLeft + plain.horizontalAdvance(words[i])
                                : columns.meaningLeft + meaning.horizontalAdvance(meanings[i]));
    }
    return columns;
}

} // namespace

QImage drawPicture(int width, int height, const QString &title, const QString &subtitle,
                   const QColor &color, const QString &motif, QStringList *overflow)
{
    const TextFit fit = readableFit(height, overflow);
    QImage image = blankImage(width, height, Qt::transparent);
    QPainter p(&image);
    startPainter(p);

    // Wide pictures (the menu's) are rounded panels with the motif left of the
    // text; squarer ones (video title cards) fill the whole frame and put the
    // motif above the text.
    const QRectF whole(0, 0, width, height);
    // For example, 300 by 200 (ratio 1.5) is wide, while 640 by 480 (1.33) is not.
    const bool wide = width >= height * 1.4;
    drawPanel(p, wide ? whole.adjusted(1, 1, -1, -1) : whole, color, wide);

    // With no motif there is no disc, and the text keeps the whole text area.
    const qreal side = motif.isEmpty() ? 0 : (wide ? height * 0.68 : height * 0.44);
    QRectF textArea =
        wide ? whole.adjusted(height * 0.10, height * 0.10, -height * 0.07, -height * 0.10)
             : whole.adjusted(width * 0.07, height * 0.08, -width * 0.07, -height * 0.06);
    if (!motif.isEmpty()) {
        const QRectF disc = wide ? QRectF(height * 0.09, (height - side) / 2, side, side)
                                 : QRectF((width - side) / 2, height * 0.07, side, side);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 235));
        p.drawEllipse(disc);
        p.save();
        // The motif fills 78% of the disc's side. In a wide picture 200 high the disc is 136
        // pixels and the unit box is scaled by 1.0608, to about 106 pixels.
        const qreal inner = side * 0.78;
        p.translate(disc.center() - QPointF(inner / 2, inner / 2));
        p.scale(inner / 100, inner / 100);
        drawMotif(p, motif, color.darker(130));
        p.restore();
        if (wide)
            textArea.setLeft(disc.right() + height * 0.07);
        else
            textArea.setTop(disc.bottom() + height * 0.05);
    }

    const Qt::Alignment align = wide ? Qt::AlignLeft : Qt::AlignHCenter;
    const qreal h = textArea.height();
    // Without a subtitle, the title may use the whole text area. With one, the title gets the
    // upper 58% and the subtitle the lower 42%; each is fitted on its own, so either can end in
    // overflow.
    if (subtitle.isEmpty()) {
        drawFittedLine(p, textArea, title, height * 0.42, true, Qt::white, fit, align);
    } else {
        const QRectF top(textArea.left(), textArea.top(), textArea.width(), h * 0.58);
        const QRectF bottom(textArea.left(), top.bottom(), textArea.width(), h * 0.42);
        drawFittedLine(p, top, title, height * 0.40, true, Qt::white, fit, align);
        drawFittedLine(p, bottom, subtitle, height * 0.22, false, QColor(255, 255, 255, 230), fit,
                       align);
    }
    return image;
}

QImage drawFlag(int width, int height, const QString &flag, const QString &word,
                QStringList *overflow)
{
    const TextFit fit = readableFit(height, overflow);
    QImage image = blankImage(width, height, Qt::transparent);
    QPainter p(&image);
    startPainter(p);

    const QRectF whole(0, 0, width, height);
    QPainterPath clip;
    // Everything drawn below, the white band included, is clipped to this rounded rectangle, which
    // gives the flag its rounded corners.
    clip.addRoundedRect(whole.adjusted(1, 1, -1, -1), height * 0.08, height * 0.08);
    p.setClipPath(clip);

    if (flag == QLatin1String("en")) {
        // a union flag, simplified: blue field, white and red saltires and crosses
        const QColor blue(1, 33, 105), red(200, 16, 46);
        p.fillRect(whole, blue);
        // Stripe widths are in thirtieths of the height: white diagonals 6, red diagonals 2, white
        // cross 10, red cross 6.
        const qreal w = width, h = height, unit = h / 30.0;
        p.setPen(QPen(Qt::white, unit * 6));
        p.drawLine(QPointF(0, 0), QPointF(w, h));
        p.drawLine(QPointF(w, 0), QPointF(0, h));
        p.setPen(QPen(red, unit * 2));
        p.drawLine(QPointF(0, 0), QPointF(w, h));
        p.drawLine(QPointF(w, 0), QPointF(0, h));
        p.setPen(Qt::NoPen);
        p.fillRect(QRectF(0, h / 2 - unit * 5, w, unit * 10), Qt::white);
        p.fillRect(QRectF(w / 2 - unit * 5, 0, unit * 10, h), Qt::white);
        p.fillRect(QRectF(0, h / 2 - unit * 3, w, unit * 6), red);
        p.fillRect(QRectF(w / 2 - unit * 3, 0, unit * 6, h), red);
    } else {
        // a Danish flag: white cross on red, the upright nearer the hoist
        const QColor red(198, 12, 48);
        // Any flag name other than "en" gets this flag.
        p.fillRect(whole, red);
        // The bar is a seventh of the height thick, and the upright starts a third of the way
        // across.
        const qreal bar = height / 7.0;
        p.fillRect(QRectF(0, height / 2 - bar / 2, width, bar), Qt::white);
        p.fillRect(QRectF(width * 0.33, 0, bar, height), Qt::white);
    }

    // the word on a white band across the middle, readable at 85 pixels
    const QRectF band(width * 0.08, height * 0.28, width * 0.84, height * 0.44);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(band, height * 0.06, height * 0.06);
    // The word may take 88% of the band's width and up to 78% of its height.
    const QFont font = fittingFont(word, band.width() * 0.88, band.height() * 0.78, true, fit);
    p.setFont(font);
    p.setPen(QColor(20, 20, 40));
    p.drawText(band, Qt::AlignCenter, word);
    return image;
}

QImage drawSlide(int width, int height, const QColor &color, const QString &heading,
                 const QStringList &lines, QStringList *overflow)
{
    const TextFit fit = readableFit(height, overflow);
    QImage image = blankImage(width, height, QColor(250, 248, 242));
    QPainter p(&image);
    startPainter(p);

    const qreal bandHeight = height * 0.22;
    p.fillRect(QRectF(0, 0, width, bandHeight), color);
    const qreal margin = height * 0.07;
    drawFittedLine(p, QRectF(margin, 0, width - 2 * margin, bandHeight), heading, bandHeight * 0.55,
                   true, Qt::white, fit);

    QStringList words, meanings;
    for (const QString &line : lines) {
        // Each line splits at the first " = " into a bold word and its meaning; a line without one
        // is plain text.
        const int split = line.indexOf(meaningSeparator);
        words.append(split < 0 ? line : line.left(split));
        meanings.append(split < 0 ? QString() : line.mid(split + meaningSeparator.size()));
    }

    // qMax keeps the division valid for an empty list, in which case only the heading is drawn.
    const int count = qMax(1, lines.size());
    const qreal top = bandHeight + margin * 0.7;
    // Rows share the space below the band equally, but none is taller than 16% of the picture. At
    // height 400 the band is 88, the margin 28 and top 107.6, leaving 272.8; four lines give 68.2,
    // capped at 64, so the starting size is 39.68 pixels.
    const qreal step = qMin((height - top - margin * 0.7) / count, height * 0.16);
    const qreal right = width - margin;
    // A line too long for the slide makes all lines smaller rather than being
    // cut off at the edge; so many lines that they are too small to read do
    // not fit either.
    qreal pixels = step * 0.62;
    SlideColumns columns = slideColumns(words, meanings, margin, width - 2 * margin, pixels);
    // Shrinks one pixel at a time until every line ends within right, but never below the readable
    // minimum.
    while (pixels - 1 >= fit.minimumPixels && columns.widest() > right) {
        pixels -= 1;
        columns = slideColumns(words, meanings, margin, width - 2 * margin, pixels);
    }
    for (int i = 0; i < lines.size(); ++i) {
        // Lines still too long become overflow, and so do all lines when even the starting size
        // was below the minimum: 20 lines at height 400 start at about 8.5 pixels against a
        // minimum of 16.
        if (columns.ends[i] > right || pixels < fit.minimumPixels)
            fit.overflow->append(lines[i]);
    }

    const QFont plainFont = fontOfPixelSize(pixels, false);
    const QFont wordFont = fontOfPixelSize(pixels, true);
    const QFont meaningFont = fontOfPixelSize(pixels * 0.9, false);
    for (int i = 0; i < lines.size(); ++i) {
        const QRectF row(margin, top + i * step, width - 2 * margin, step);
        const QString &word = words[i];
        const QString &meaning = meanings[i];

        p.setPen(Qt::NoPen);
        p.setBrush(color);
        // The bullet dot scales with the text, with a radius of 0.16 of the font size.
        p.drawEllipse(QPointF(row.left() + pixels * 0.3, row.center().y()), pixels * 0.16,
                      pixels * 0.16);

        p.setFont(meaning.isEmpty() ? plainFont : wordFont);
        p.setPen(color.darker(150));
        p.drawText(
            QRectF(columns.textLeft, row.top(), row.right() - columns.textLeft, row.height()),
            Qt::AlignLeft | Qt::AlignVCenter, word);
        if (!meaning.isEmpty()) {
            p.setFont(meaningFont);
            p.setPen(QColor(60, 60, 60));
            p.drawText(QRectF(columns.meaningLeft, row.top(), row.right() - columns.meaningLeft,
                              row.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, meaning);
        }
    }
    return image;
}

QImage drawTones(int height, const QString &hyphenatedWord, bool labels, QStringList *overflow)
{
    const TextFit fit = readableFit(height, overflow);
    const Syllables s = tonesOf(hyphenatedWord);
    const int n = qMax(1, s.parts.size());
    const qreal noteStep = height * 0.40;
    // The width grows with the syllable count: 0.45 × height plus 0.40 × height per syllable, so
    // height 200 with three syllables gives 330 pixels. An empty word still gets one syllable's
    // width, but no notes or labels.
    const int width = qRound(height * 0.45 + noteStep * n);

    QImage image = blankImage(width, height, Qt::white);
    QPainter p(&image);
    startPainter(p);

    // The three staff lines lie at 14%, 31% and 48% of the height; the top one is level 2 and the
    // bottom one level 0.
    const qreal staffTop = height * 0.14, lineGap = height * 0.17;
    p.setPen(QPen(QColor(190, 200, 215), height * 0.012));
    for (int i = 0; i < 3; ++i) {
        const qreal y = staffTop + i * lineGap;
        p.drawLine(QPointF(height * 0.08, y), QPointF(width - height * 0.08, y));
    }

    QVector<QPointF> notes;
    for (int i = 0; i < s.parts.size(); ++i) {
        // Each note sits in the middle of its column, which is noteStep wide, after 0.225 × height
        // of space on the left.
        const qreal x = height * 0.225 + noteStep * (i + 0.5);
        const qreal y = staffTop + (2 - s.levels[i]) * lineGap;
        notes.append(QPointF(x, y));
    }

    const QColor ink(25, 70, 130);
    // A single note gets no connecting line.
    if (notes.size() > 1) {
        QPainterPath melody(notes.first());
        for (int i = 1; i < notes.size(); ++i) {
            const qreal dx = (notes[i].x() - notes[i - 1].x()) / 2;
            // The control points lie halfway across, level with their notes, so each note is a
            // flat turning point and the line rises and falls smoothly between them.
            melody.cubicTo(notes[i - 1] + QPointF(dx, 0), notes[i] - QPointF(dx, 0), notes[i]);
        }
        p.setPen(QPen(ink.lighter(160), height * 0.02, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(melody);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    for (const QPointF &note : notes)
        p.drawEllipse(note, height * 0.075, height * 0.058);

    const QRectF textRow(0, height * 0.62, width, height * 0.30);
    p.setPen(QColor(30, 30, 30));
    if (labels) {
        const QFont font = fontOfPixelSize(height * 0.16, true);
        p.setFont(font);
        for (int i = 0; i < notes.size(); ++i) {
            const QRectF cell(notes[i].x() - noteStep / 2, textRow.top(), noteStep,
                              textRow.height());
            // Each syllable must fit 96% of its column, at up to 16% of the height; a syllable
            // that cannot goes to overflow.
            const QFont fitted = fittingFont(s.parts[i], noteStep * 0.96, height * 0.16, true, fit);
            p.setFont(fitted);
            p.drawText(cell, Qt::AlignCenter, s.parts[i]);
        }
    } else {
        QString plain = hyphenatedWord;
        plain.remove(QLatin1Char('-'));
        // Without labels, the word with its hyphens removed may span 90% of the width, at up to
        // 20% of the height.
        const QFont font = fittingFont(plain, width * 0.9, height * 0.20, true, fit);
        p.setFont(font);
        p.drawText(textRow, Qt::AlignCenter, plain);
    }
    return image;
}
