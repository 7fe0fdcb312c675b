#ifndef KAVELU_INERTMARKUP_H
#define KAVELU_INERTMARKUP_H

#include <QString>

// Lesson text as rich text that loads nothing and costs little. The text is
// read as the toolkit reads rich text (by the toolkit itself, into a document
// that hands out no file or URL), and written out again from what the
// document holds: its paragraphs, line breaks, lists and tables with their
// spans, and the look of every character (fonts, sizes, weights, styles,
// colours, decorations). So it renders as the toolkit renders the text as
// written, but pictures, links, tool tips, style sheets and backgrounds that
// name a file go, and sizes are kept to what a label needs. The result is a
// piece that closes all it opens, so it may stand inside other markup, and
// applied again it renders the same. `limited`, when given, tells whether a
// limit below left something out or cut a value down.
QString inertMarkup(const QString &text, bool *limited = nullptr);

// What one piece of lesson markup may cost. Nothing a lesson writes comes
// near these; beyond them the rest is left out or the value is cut down.
namespace InertMarkup
{

// Of the text as written: what the toolkit reads at most. Its reading time
// grows with the square of the nesting, and with rows times columns.
constexpr int maxSourceLength = 64 * 1024;
constexpr int maxTags = 1024;
constexpr int maxSourceCells = 256;
constexpr int maxSourceRows = 64;

// Of what is shown.
constexpr int maxCharacters = 4000;
constexpr int maxLines = 40; // paragraphs, list items and line breaks
constexpr int maxTableRows = 32;
constexpr int maxTableColumns = 16;
constexpr int maxTableDepth = 1; // a table in a table shows its text alone
constexpr qreal maxTableBorder = 2;
constexpr qreal maxTableSpacing = 4;
constexpr qreal maxTablePadding = 4;
constexpr qreal maxLength = 600; // widths, heights, in pixels
constexpr qreal maxMargin = 40;  // margins and indents of paragraphs, in pixels
constexpr int maxIndentLevels = 8;
constexpr qreal maxPointSize = 48;
constexpr int maxPixelSize = 64;
constexpr int maxSizeAdjustment = 4; // as <font size=7>
constexpr int minSizeAdjustment = -2;
constexpr qreal maxSpacing = 10; // between letters and words, in pixels

} // namespace InertMarkup

#endif
