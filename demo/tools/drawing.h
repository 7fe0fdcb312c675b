#ifndef KAVELU_DEMO_DRAWING_H
#define KAVELU_DEMO_DRAWING_H

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

// The pictures of the demo lessons folder. Every function returns a finished
// image; the caller saves it. Each text is drawn as large as fits its place;
// a text that does not fit even in the smallest readable font (a 25th of the
// picture's height) is added to overflow, so that the caller can refuse the
// picture.

// A menu picture or title card: a coloured panel with a large motif on the
// left and one or two large lines of text on the right. The motifs are
// listed in drawMotif(); an unknown name draws none.
QImage drawPicture(int width, int height, const QString &title, const QString &subtitle,
                   const QColor &color, const QString &motif, QStringList *overflow);

// A flag-like picture for the language entry: "en" or "da", with a word
// written across it.
QImage drawFlag(int width, int height, const QString &flag, const QString &word,
                QStringList *overflow);

// A lecture slide: a heading band and a few lines below it. A line of the form
// "word = meaning" shows the word bold (a Greenlandic example) and its meaning
// plain beside it; any other line is drawn as it stands. All lines share one
// font size, the largest in which every line fits.
QImage drawSlide(int width, int height, const QColor &color, const QString &heading,
                 const QStringList &lines, QStringList *overflow);

// A word in the course's tone notation: one note for each syllable of the
// hyphenated word, on a staff of three lines. With labels each note carries
// its syllable; without, the plain word stands under the staff, so the
// picture helps with the syllables without giving them away.
QImage drawTones(int height, const QString &hyphenatedWord, bool labels, QStringList *overflow);

#endif
