#ifndef KAVELU_INERTMARKUP_H
#define KAVELU_INERTMARKUP_H

#include <QString>

// Lesson text as rich text that loads nothing. The toolkit's rich text opens
// the file or URL of a picture, a background, a style sheet or a link; the
// lesson's formatting (bold, italics, fonts and colours, headings, lists,
// simple tables, a style of colours and fonts) stays and is written out again
// in one plain form, and every other "<" becomes "&lt;", so that the text
// holds no tag that was not written here. Entities stay as they are written.
// Elements left open are closed at the end, so the text cannot reach into
// the markup around it. Applied twice, it gives the same text.
QString inertMarkup(const QString &text);

#endif
