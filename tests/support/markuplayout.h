#ifndef KAVELU_MARKUPLAYOUT_H
#define KAVELU_MARKUPLAYOUT_H

#include <QString>
#include <QStringList>

// What a student sees of rich text, in a form two texts can be compared by:
// the markup laid out in a document of its own (one that loads nothing), as
// one line for the size of the whole, then one for each paragraph (where it
// stands and how large it is, its text, its alignment and list) and for
// each run of characters of one look (font, size, weight, style,
// decorations, colours, vertical alignment, letter case, spacing), and one
// for each table and cell (rows, columns, spans, where it stands). Two
// markups that give equal lines render alike.
namespace MarkupLayout
{

enum Detail {
    Layout,  // all of the above
    Content, // without where things stand and their sizes, and without empty paragraphs
};

QStringList describe(const QString &markup, int width = 400, Detail detail = Layout);

// The first line where the two descriptions differ, with a few lines of
// each around it; empty when they are equal.
QString difference(const QStringList &expected, const QStringList &actual);

} // namespace MarkupLayout

#endif
