/*
 * Checks inertMarkup, which rewrites markup so that a text document shows it much as written while
 * loading nothing and costing little. ResourceRecorder reads a text as markup and lists what it
 * asks to load, and it also serves as the resulting document. MarkupLayout::describe and
 * difference compare how two texts lay out. rendersAsWritten holds markup that loads nothing to an
 * unchanged look, even when it is made inert twice, and loadsNothing holds markup that names files
 * to loading nothing while keeping its plain text. costsLittle bounds huge or deeply nested input
 * by lines, table depth and width, table spacing, characters and laid-out size, using the limits
 * InertMarkup declares.
 */
#include "inertmarkup.h"
#include "markuplayout.h"
#include "resourcerecorder.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

#include <algorithm>

// Each slot with a _data partner runs once for every row that partner adds, fetching that row's
// columns by name.
class TestInertMarkup : public QObject
{
    Q_OBJECT

private slots:
    void rendersAsWritten_data();
    void rendersAsWritten();
    void loadsNothing_data();
    void loadsNothing();
    void costsLittle_data();
    void costsLittle();
    void readsSoManyTags();
    void styleSheetsGo();
};

void TestInertMarkup::rendersAsWritten_data()
{
    // Every row's markup loads nothing as written, so inertMarkup may change only how it is spelt,
    // never how it looks.
    QTest::addColumn<QString>("text");

    // Each pair is a row name and its markup, held as UTF-8 byte strings. The groups cover text
    // and entities, character formats, paragraphs, lists, tables, and markup the toolkit reads
    // loosely, such as unknown tags, capitals and elements left open.
    const char *const cases[][2] = {
        // Text and entities.
        {"plain text", "Nuuk"},
        {"entities", "k &gt; mm &amp; &#62; &#x3E; &lt;b&gt; &copy; &quot;x&quot;"},
        {"a space that does not break", "a&nbsp;b"},
        {"an entity without its semicolon", "Nuuk&nbsp"},
        {"a bare ampersand", "R&D; & co &amp"},
        {"a bare <", "a < b"},
        {"a bare >", "k > mm"},
        {"blanks and line ends", "  a \n\t b  "},
        // What characters look like.
        {"italics", "<i>x</i> y"},
        {"bold, underlined, struck", "<b>b</b> <u>u</u> <s>s</s> <strong>g</strong> <em>e</em>"},
        {"sizes", "<big>b</big> <small>s</small> <font size=1>1</font> <font size=7>7</font> "
                  "<font size=+2>p</font> <font size=-1>m</font>"},
        {"raised and lowered", "x<sup>2</sup> y<sub>i</sub>"},
        {"fixed pitch", "<tt>t</tt> <code>c</code> <kbd>k</kbd> <samp>s</samp> <var>v</var>"},
        {"quotes and definitions", "<cite>c</cite> <dfn>d</dfn> <address>a</address>"},
        {"a font", "<font color=red size=+1 face='Times'>x</font> <font color=#00ff00>g</font>"},
        {"a style of colours and fonts",
         "<span style=\"color: blue; font-weight:bold; font-style:italic\">x</span>"},
        {"a background colour", "<span style='background: yellow'>y</span> "
                                "<span style='background-color:#ff000080'>r</span>"},
        {"decorations", "<span style='text-decoration: underline overline line-through'>d</span>"
                        "<u><span style='text-decoration:none'>n</span></u>"},
        {"point and pixel sizes", "<span style='font-size:14pt'>p</span> "
                                  "<span style='font-size:20px'>x</span> "
                                  "<span style='font-size:x-large'>l</span>"},
        {"letter case and spacing",
         "<span style='font-variant:small-caps; letter-spacing:2px; word-spacing:3px'>a b</span> "
         "<span style='text-transform:uppercase'>u</span>"},
        {"vertical alignment", "<span style='vertical-align:middle'>m</span>"},
        {"a font family", "<span style=\"font-family:'DejaVu Serif'\">f</span>"},
        {"weights", "<span style='font-weight:300'>l</span><span style='font-weight:900'>h</span>"},
        {"a line that does not break", "<nobr>a b c</nobr>"},
        // Paragraphs.
        {"line breaks", "a<br>b<br/>c"},
        {"paragraphs", "<p>a</p><p>b</p>"},
        {"headings", "<h1>1</h1><h2>2</h2><h3>3</h3><h4>4</h4><h5>5</h5><h6>6</h6>"},
        {"centred", "<center>x</center>"},
        {"aligned", "<div align=right>r</div><p align=justify>j</p><p align=center>c</p>"},
        {"a quotation", "<blockquote>q</blockquote>"},
        {"preformatted", "<pre>a  b\n  c</pre>"},
        {"margins and indents",
         "<p style='margin-left:20px; margin-top:5px; text-indent:10px; line-height:150%'>p</p>"},
        {"right to left", "<p dir=rtl>r</p>"},
        {"rules", "a<hr>b<hr width=50%>c"},
        {"italics across a rule", "<dfn>a<hr>b</dfn> c"},
        {"lines across a rule", "<u>a<hr>b</u> <s>c</s>"},
        {"an empty paragraph", "<p>a</p><p></p><p>b</p>"},
        // Lists.
        {"a list", "<ul><li>a<li>b</ul>"},
        {"an ordered list", "<ol type=a><li>x<li>y</ol><ol style='list-style-type:upper-roman'><li>"
                            "z</ol>"},
        {"a list in a list", "<ul><li>a<ul><li>b</li></ul></li><li>c</li></ul>"},
        {"a definition list", "<dl><dt>t<dd>d</dl>"},
        // Tables.
        {"a table", "<table border=1><tr><td>a<td>b</table>"},
        {"a table's spacing and padding",
         "<table border=2 cellspacing=3 cellpadding=4 width=50% bgcolor=#eeeeee>"
         "<tr><th>h</th><td bgcolor=yellow valign=top>v</td></tr></table>"},
        {"spans", "<table border=1><tr><td colspan=2>ab</td><td rowspan=2>c</td></tr>"
                  "<tr><td>d</td><td>e</td></tr></table>"},
        {"cell widths", "<table><tr><td width=20>a</td><td width=50%>b</td></tr></table>"},
        {"parts of a table", "<table><caption>c</caption><thead><tr><th>h</thead>"
                             "<tbody><tr><td>b</tbody><tfoot><tr><td>f</tfoot></table>"},
        {"text around a table", "a<table><tr><td>x</td></tr></table>b"},
        {"paragraphs around a table", "<p>a</p><table><tr><td>x</td></tr></table><p>b</p>"},
        {"two tables", "<table><tr><td>x</td></tr></table><table><tr><td>y</td></tr></table>"},
        {"a gloss table", "<font size='+2'><table><tr><td>ab</td><td width='20'>&nbsp;</td>"
                          "<td>X</td></tr>\n<tr><td>-cd</td><td width='20'>&nbsp;</td>"
                          "<td><i>Y</i></td></tr></table></font>"},
        {"a cell outside a table", "<td>x"},
        // Markup as the toolkit reads it.
        {"upper case", "<B>x</B> <FONT COLOR=RED>r</FONT>"},
        {"an unknown tag", "<blink>x</blink> <strike>s</strike> <Next word>"},
        {"a document's frame", "<html><head><title>t</title></head><body>x</body></html>"},
        {"qt", "<qt>x</qt>"},
        {"an anchor", "<a name=n>x</a>"},
        {"a comment", "a<!-- <b>x</b> -->b"},
        {"an element left open", "<i>x"},
        {"an end tag of nothing open", "x</b>"},
        {"a paragraph closes bold", "<p><b>a<p>b"},
        {"an entity in a value", "<font color=&#114;ed>x</font>"},
        {"a quote in a value", "<font face='a\"b'>x</font>"},
        {"an unknown colour", "<font color=reddish>x</font>"},
    };
    // Each name labels its row in the test output.
    for (const auto &row : cases)
        QTest::newRow(row[0]) << QString::fromUtf8(row[1]);
}

// The written text is first shown to load nothing, so that any failure below lies in the rewrite.
// Then the inert text must load nothing too and lay out as the written one does.
void TestInertMarkup::rendersAsWritten()
{
    QFETCH(QString, text);

    ResourceRecorder written;
    QCOMPARE(written.loadsOf(text), QStringList());

    const QString inert = inertMarkup(text);
    ResourceRecorder document;
    QCOMPARE(document.loadsOf(inert), QStringList());
    // The written text's description is taken once and serves both comparisons.
    const QStringList expected = MarkupLayout::describe(text);
    const QString difference = MarkupLayout::difference(expected, MarkupLayout::describe(inert));
    // On failure the message carries the inert text after the difference, to show which rewrite
    // changed the look.
    QVERIFY2(difference.isEmpty(), qPrintable(difference + "\ninert: " + inert));
    // Made inert again, it still renders the same.
    const QString twice =
        MarkupLayout::difference(expected, MarkupLayout::describe(inertMarkup(inert)));
    // Comparing with the written text, not with the first inert one, keeps small changes from
    // adding up unseen over two passes.
    QVERIFY2(twice.isEmpty(), qPrintable(twice));
}

// Each row names something a reader would fetch: a picture, a background, a url() in a style, an
// imported or linked style sheet, or a file link. Some are hidden behind an entity, a style
// escape, capitals, an attribute value or a comment left open.
void TestInertMarkup::loadsNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // the text as the student reads it

    QTest::newRow("a picture") << "a<img src=\"pipe\">b"
                               << "ab";
    QTest::newRow("a picture in capitals") << "<IMG SRC=pipe>"
                                           << "";
    QTest::newRow("a picture left unclosed") << "x<img src=pipe"
                                             << "x";
    QTest::newRow("a picture behind an entity") << "<img src=&quot;pipe&quot;>x"
                                                << "x";
    // A table stands in a frame of its own, so the plain text of a one-cell table is its cell
    // between two line ends.
    QTest::newRow("a table's background") << "<table background=pipe><tr><td>a</td></tr></table>"
                                          << "\na\n";
    QTest::newRow("a cell's background") << "<table><tr><TD BACKGROUND='pipe'>a</td></tr></table>"
                                         << "\na\n";
    QTest::newRow("the body's background") << "<body background=pipe>a</body>"
                                           << "a";
    QTest::newRow("a style with url()") << "<span style=\"background-image:url(pipe)\">a</span>"
                                        << "a";
    QTest::newRow("a background in capitals, among colours")
        << "<p STYLE='color:red; BACKGROUND: url(pipe)'>a</p>"
        << "a";
    QTest::newRow("url() spelt with an entity")
        << "<span style=\"background-image:&#117;rl(pipe)\">a</span>"
        << "a";
    QTest::newRow("url() spelt with a style's escape")
        << "<span style=\"background-image:\\75rl(pipe)\">a</span>"
        << "a";
    QTest::newRow("a style sheet that imports") << "<style>@import \"pipe.css\";</style>a"
                                                << "a";
    QTest::newRow("a style sheet with a background")
        << "<style>b { background-image: url(pipe) }</style><b>a</b>"
        << "a";
    // The text inside the link element goes with it, leaving only what follows its end tag.
    QTest::newRow("a link to a style sheet")
        << "<link rel=stylesheet type=\"text/css\" href=\"pipe.css\">a</link>b"
        << "b";
    QTest::newRow("a link to a file") << "<a href=file:///etc/passwd>a</a>"
                                      << "a";
    QTest::newRow("a tool tip with a picture") << "<span title='<img src=pipe>'>a</span>"
                                               << "a";
    // Its written text may load nothing, which loadsNothing allows for any text that holds a
    // comment opener.
    QTest::newRow("a picture inside a comment left open") << "a<!-- x <img src=pipe>"
                                                          << "a";
}

// Plain text is compared rather than layout, because taking out a resource may change how the rest
// looks.
void TestInertMarkup::loadsNothing()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);

    ResourceRecorder written;
    // Keeps each row meaningful: its written markup must ask to load something, or else hold a
    // comment opener, as the open-comment row does.
    QVERIFY(!written.loadsOf(text).isEmpty() || text.contains("<!--"));

    const QString inert = inertMarkup(text);
    ResourceRecorder document;
    QCOMPARE(document.loadsOf(inert), QStringList());
    QCOMPARE(document.toPlainText(), shown);
}

namespace
{

// The lines a document shows: its paragraphs and line breaks, and a line
// for each row of a table.
int linesOf(QTextFrame *frame)
{
    int lines = 0;
    // Walks the frame's own children only. A table counts its rows whatever its cells hold, so a
    // table nested in a cell adds nothing. Any other child frame is counted through. A block
    // counts one line plus one for each line separator in it, so "a<br>b<br/>c" counts 3.
    for (QTextFrame::iterator it = frame->begin(); !it.atEnd(); ++it) {
        if (auto *table = qobject_cast<QTextTable *>(it.currentFrame()))
            lines += table->rows();
        else if (it.currentFrame())
            lines += linesOf(it.currentFrame());
        else
            lines += 1 + it.currentBlock().text().count(QChar::LineSeparator);
    }
    return lines;
}

} // namespace

// costsLittle takes lines as an upper bound, but tables and columns must match exactly.
void TestInertMarkup::costsLittle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");   // the most lines it may show
    QTest::addColumn<int>("tables");  // how deep its tables may nest
    QTest::addColumn<int>("columns"); // the most columns of its widest table

    const QString cell = "<td>x</td>";
    // Three cells in the first row and one in each of three more rows make 4 rows and 3 columns.
    // The bound of 6 lines covers those rows and the blocks before and after the table. The
    // table's border, spacing and padding must come down to InertMarkup's limits.
    const QString wide = "<table cellpadding=9999 cellspacing=9999 border=9999><tr>" +
                         cell.repeated(3) + "</tr>" + ("<tr>" + cell + "</tr>").repeated(3) +
                         "</table>\tqimmeq";
    QTest::newRow("a table of huge spacing") << wide << 6 << 1 << 3;
    // Every <br> would be a line of its own, 400,000 of them in one block.
    QTest::newRow("many line breaks")
        << QString("<br>").repeated(400000) << InertMarkup::maxLines << 0 << 0;
    QTest::newRow("many paragraphs")
        << QString("<p>x</p>").repeated(100000) << InertMarkup::maxLines << 0 << 0;
    // Thirty tables, each opened inside the last one's cell and never closed; one level of one
    // column may remain.
    QTest::newRow("nested tables")
        << QString("<table><tr><td>").repeated(30) + "x" << InertMarkup::maxLines << 1 << 1;
    // 90,000 open inline elements around a single letter, which must stay one line with no table.
    QTest::newRow("deep nesting") << QString("<b><i><u>").repeated(30000) + "x" << 1 << 0 << 0;
    // 2001 rows: one of 2000 cells, then 2000 of one cell each. The widest table must keep exactly
    // maxTableColumns columns, and the lines may be maxTableRows plus the two blocks around the
    // table.
    QTest::newRow("a grid of cells")
        << "<table><tr>" + cell.repeated(2000) + ("<tr>" + cell).repeated(2000) + "</table>"
        << InertMarkup::maxTableRows + 2 << 1 << InertMarkup::maxTableColumns;
    // The spans alone ask for 20,000 columns and rows, on top of 50 rows of one cell. The columns
    // must again come down to exactly maxTableColumns.
    QTest::newRow("huge spans") << "<table><tr><td colspan=20000 rowspan=20000>x</td></tr>" +
                                       ("<tr>" + cell).repeated(50) + "</table>"
                                << InertMarkup::maxTableRows + 2 << 1
                                << InertMarkup::maxTableColumns;
    // 5000 rules with selectors over nested elements, matched against 3000 nestings of four
    // elements; the result is one line.
    QString rules;
    for (int i = 0; i < 5000; ++i)
        rules += QString("b i u span.c%1 { color: red }\n").arg(i);
    QTest::newRow("a large style sheet")
        << "<style>" + rules + "</style>" +
               QString("<b><i><u><span class=c1>x</span></u></i></b>").repeated(3000)
        << 1 << 0 << 0;
    // Letters and spacing far larger than a window; the laid-out size check in costsLittle bounds
    // what they may take.
    QTest::newRow("huge letters")
        << "<span style='font-size:9999pt; letter-spacing:9999px'>x</span>"
           "<font size=+99>y</font><span style='font-size:9999px'>z</span>"
        << 1 << 0 << 0;
    // The paragraph and the list item give the 2 lines.
    QTest::newRow("huge margins and indents")
        << "<p style='margin:9999px; text-indent:9999px; -qt-block-indent:9999'>x</p>"
           "<ul style='-qt-list-indent:9999'><li>y</li></ul>"
        << 2 << 0 << 0;
    // A single word of 4 MiB letters with no place to break. It must fit maxCharacters and lay out
    // within the same width and height as the rest.
    QTest::newRow("a long word") << QString("a").repeated(4 * 1024 * 1024) << 1 << 0 << 0;
}

// The clock covers both the rewrite and the reading of its result. The document the recorder then
// holds is checked for table depth, the columns and format of each top-level table, the lines it
// shows, its characters and its laid-out size.
void TestInertMarkup::costsLittle()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    QFETCH(int, tables);
    QFETCH(int, columns);

    // A hang guard only: the benchmark tells what it costs.
    QElapsedTimer clock;
    clock.start();
    const QString inert = inertMarkup(text);
    ResourceRecorder document;
    // The 800 passed here is the width the size check below relies on.
    QCOMPARE(document.loadsOf(inert, 800), QStringList());
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString("%1 ms").arg(clock.elapsed())));

    QCOMPARE(document.tableDepth(), tables);
    int widest = 0;
    // Only tables straight under the root frame are looked at here; deeper ones are held down by
    // the depth check above.
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(frame)) {
            widest = std::max(widest, table->columns());
            const QTextTableFormat format = table->format();
            QVERIFY(format.border() <= InertMarkup::maxTableBorder);
            QVERIFY(format.cellSpacing() <= InertMarkup::maxTableSpacing);
            QVERIFY(format.cellPadding() <= InertMarkup::maxTablePadding);
        }
    }
    QCOMPARE(widest, columns);
    const int shownLines = linesOf(document.rootFrame());
    QVERIFY2(shownLines <= lines, qPrintable(QString::number(shownLines)));
    // Each shown line may add one line end to the plain text, so the character bound is
    // maxCharacters plus one per line.
    QVERIFY(document.toPlainText().size() <= InertMarkup::maxCharacters + shownLines);
    // Laid out 800 pixels wide, as in a window: a few screens at the most.
    const QSizeF size = document.documentLayout()->documentSize();
    QVERIFY2(size.width() <= 800 && size.height() <= 3000,
             qPrintable(QString("%1 x %2").arg(size.width()).arg(size.height())));
}

void TestInertMarkup::readsSoManyTags()
{
    // The toolkit reads nested markup in time that grows with the square of
    // its depth: what comes after the last tag it may read is left out.
    const QString tags = QString("<b>").repeated(InertMarkup::maxTags);
    QTextDocument document;
    // With exactly maxTags opening tags, the trailing "b" is kept. The <i> is one tag more, so it
    // and everything after it, "b" included, is dropped, while the leading "a" stays.
    document.setHtml(inertMarkup("a" + tags + "b"));
    QCOMPARE(document.toPlainText(), QString("ab"));
    document.setHtml(inertMarkup("a" + tags + "<i>b"));
    QCOMPARE(document.toPlainText(), QString("a"));
}

void TestInertMarkup::styleSheetsGo()
{
    // A style sheet's rules are matched against every element, and it may
    // import others: its text stays hidden, as the toolkit hides it, and its
    // rules go.
    const QString inert = inertMarkup("<style>b { color: red }</style><b>x</b>");
    // The inert text is compared with the same markup written without any style sheet, so a rule
    // left in force, here turning the b red, would show as a difference.
    const QString difference =
        MarkupLayout::difference(MarkupLayout::describe("<b>x</b>"), MarkupLayout::describe(inert));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QTEST_MAIN(TestInertMarkup)
#include "tst_inertmarkup.moc"
