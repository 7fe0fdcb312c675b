#ifndef KAVELU_DEMO_BOOKLET_H
#define KAVELU_DEMO_BOOKLET_H

#include <QString>

// Writes a booklet PDF (A5 pages) from a small text source:
//
//   title: Forelæsning 1          header lines, up to the first empty line
//   subtitle: De "sære" lyd
//   color: #1f6f8b
//
//   # A heading
//   Lines of a paragraph, ended by an empty line. *qajaq* is an example word.
//   - a bullet
//   qajaq<TAB>kajak               rows of a word table
//   @include other.txt            a file's lines, in a frame (without its
//                                 empty and "#" comment lines)
//   ----                          the next block starts a new page
//
// Returns false, with a reason in error, when the source cannot be read or
// the PDF cannot be written.
bool writeBooklet(const QString &sourcePath, const QString &pdfPath, QString *error);

#endif
