#ifndef KAVELU_LESSONMARKUP_H
#define KAVELU_LESSONMARKUP_H

#include <QSize>
#include <QString>

// Markup that a lesson may write in its texts, for the tables of the tests
// of the windows that show such texts as rich text: formatting that renders
// as written, and tags that would open the pipe of a PipeTag.
namespace LessonMarkup
{

// How long a window or box on lesson markup may take to open: against a
// hang, not a measure of speed (other builds and the sanitizers share the
// machine). What the markup cost before its limits took minutes.
constexpr qint64 openBoundMs = 5000;

// The columns "text" (QString, as the lesson holds it), "shown" (QString,
// what the student reads of it), "italic" (bool, whether its "x" is in
// italics), "opens" (bool, whether the text as written would open the
// pipe) and "cutsWhatFollows" (bool, whether what follows the text in the
// same markup is left out, past the most lines a piece shows), and one row
// a case.
void addRows();

// Whether the markup is the lesson's text between `before` and `after`, the
// markup that the window puts around it.
bool wraps(const QString &markup, const QString &before, const QString &after);

// Whether a window or box of this size, frame included, fits the screen.
bool fitsScreen(const QSize &size);

// The plain text that the student reads of a label's or a box's markup,
// white space left out: where blanks and line breaks go around a table is
// the toolkit's affair.
QString shown(const QString &markup);

// The text without its white space.
QString unspaced(const QString &text);

// Whether the first "x" that the student reads in the markup is in italics.
bool italicX(const QString &markup);

} // namespace LessonMarkup

#endif
