#include "lessonmarkup.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace LessonMarkup
{

void addRows()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("opens");
    // Whether what follows the text in one piece of markup is left out, as
    // it is after the most lines that a piece shows.
    QTest::addColumn<bool>("cutsWhatFollows");
    QTest::newRow("italics") << "<i>x</i>"
                             << "x" << true << false << false;
    QTest::newRow("an entity") << "x &gt; y"
                               << "x > y" << false << false << false;
    QTest::newRow("a picture") << "<img src=\"pipe\">x"
                               << "x" << false << true << false;
    QTest::newRow("a table's background")
        << "<table background=\"pipe\"><tr><td>x</td></tr></table>"
        << "x" << false << true << false;
    QTest::newRow("a style's background picture")
        << "<span style=\"background-image:url(pipe)\">x</span>"
        << "x" << false << true << false;
    // What a lesson's markup may cost: a window or box that opens at once
    // and fits the screen.
    const QString cell = "<td>x</td>";
    QTest::newRow("a table of huge spacing")
        << "<table cellpadding=9999 cellspacing=9999 border=9999><tr>" + cell.repeated(3) +
               "</tr>" + ("<tr>" + cell + "</tr>").repeated(3) + "</table>"
        << "xxxxxx" << false << false << false;
    // As many as a lesson text holds twice, as the word-building lists do.
    QTest::newRow("a word of many line breaks")
        << "x" + QString("<br>").repeated(3500) << "x" << false << false << true;
}

bool fitsScreen(const QSize &size)
{
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
    return size.isValid() && size.width() <= room.width() && size.height() <= room.height();
}

bool wraps(const QString &markup, const QString &before, const QString &after)
{
    return markup.size() >= before.size() + after.size() && markup.startsWith(before) &&
           markup.endsWith(after);
}

QString shown(const QString &markup)
{
    QTextDocument document;
    document.setHtml(markup);
    return unspaced(document.toPlainText());
}

QString unspaced(const QString &text)
{
    QString rest;
    for (const QChar c : text)
        if (!c.isSpace())
            rest.append(c);
    return rest;
}

bool italicX(const QString &markup)
{
    QTextDocument document;
    document.setHtml(markup);
    const int at = document.toPlainText().indexOf(QLatin1Char('x'));
    if (at < 0)
        return false;
    QTextCursor cursor(&document);
    // The format of the character before the cursor.
    cursor.setPosition(at + 1);
    return cursor.charFormat().fontItalic();
}

} // namespace LessonMarkup
