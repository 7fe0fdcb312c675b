#ifndef KAVELU_DEMO_DRAWING_H
#define KAVELU_DEMO_DRAWING_H

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

// The pictures of the demo lessons folder. Every function returns a finished
// image; the caller saves it.

// A menu picture or title card: a coloured panel with a large motif on the
// left and one or two large lines of text on the right. The motifs are
// listed in drawMotif(); an unknown name draws none.
QImage drawPicture(int width, int height, const QString &title, const QString &subtitle,
                   const QColor &color, const QString &motif);

// A flag-like picture for the language entry: "en" or "da", with a word
// written across it.
QImage drawFlag(int width, int height, const QString &flag, const QString &word);

// A lecture slide: a heading band and a few lines below it. A line of the form
// "word = meaning" shows the word bold (a Greenlandic example) and its meaning
// plain beside it; any other line is drawn as it stands.
QImage drawSlide(int width, int height, const QColor &color, const QString &heading,
                 const QStringList &lines);

// A word in the course's tone notation: one note for each syllable of the
// hyphenated word, on a staff of three lines. With labels each note carries
// its syllable; without, the plain word stands under the staff, so the
// picture helps with the syllables without giving them away.
QImage drawTones(int height, const QString &hyphenatedWord, bool labels);

#endif
