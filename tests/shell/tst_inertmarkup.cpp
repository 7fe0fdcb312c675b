#include "inertmarkup.h"
#include "resourcerecorder.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

class TestInertMarkup : public QObject
{
    Q_OBJECT

private slots:
    void markup_data();
    void markup();
    void formattingStays();
    void nestedTablesStayFlat();
};

void TestInertMarkup::markup_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("inert");
    QTest::addColumn<QString>("shown"); // the text as the student reads it
    QTest::addColumn<bool>("loads");    // whether the text as written loads or opens something

    // Formatting stays as it is written, in one plain form.
    QTest::newRow("plain text") << "Nuuk"
                                << "Nuuk"
                                << "Nuuk" << false;
    QTest::newRow("italics") << "<i>x</i>"
                             << "<i>x</i>"
                             << "x" << false;
    QTest::newRow("entities stay") << "k &gt; mm &amp; &#62;"
                                   << "k &gt; mm &amp; &#62;"
                                   << "k > mm & >" << false;
    QTest::newRow("a bare >") << "k > mm"
                              << "k > mm"
                              << "k > mm" << false;
    QTest::newRow("a bare <") << "a < b"
                              << "a &lt; b"
                              << "a < b" << false;
    QTest::newRow("a bare &") << "R&D; & co"
                              << "R&D; &amp; co"
                              << "R&D; & co" << false;
    QTest::newRow("upper case tags") << "<B>x</B>"
                                     << "<b>x</b>"
                                     << "x" << false;
    QTest::newRow("font") << "<font color=red size=+1 face='Times'>x</font>"
                          << "<font color=\"red\" size=\"+1\" face=\"Times\">x</font>"
                          << "x" << false;
    QTest::newRow("a style of colours and fonts")
        << "<span style=\"color: blue; font-weight:bold\">x</span>"
        << "<span style=\"color: blue; font-weight: bold\">x</span>"
        << "x" << false;
    QTest::newRow("a table without background")
        << "<table border=1><tr><td>a<td>b</table>"
        << "<table border=\"1\"><tr><td>a</td><td>b</td></tr></table>"
        << "\na\nb\n"
        << false;
    QTest::newRow("a list") << "<ul><li>a<li>b</ul>"
                            << "<ul><li>a</li><li>b</li></ul>"
                            << "a\nb" << false;
    QTest::newRow("line breaks") << "a<br>b<br/>c"
                                 << "a<br>b<br/>c"
                                 << "a\nb\nc" << false;
    QTest::newRow("an element left open is closed") << "<i>x"
                                                    << "<i>x</i>"
                                                    << "x" << false;
    QTest::newRow("an end tag of nothing open goes") << "x</b>"
                                                     << "x"
                                                     << "x" << false;
    QTest::newRow("a comment goes") << "a<!-- <img src=x> -->b"
                                    << "ab"
                                    << "ab" << false;
    QTest::newRow("an unknown tag is text") << "<blink>x</blink>"
                                            << "&lt;blink>x&lt;/blink>"
                                            << "<blink>x</blink>" << false;
    QTest::newRow("an entity in a value is read") << "<font color=&#114;ed>x</font>"
                                                  << "<font color=\"red\">x</font>"
                                                  << "x" << false;
    QTest::newRow("a quote in a value") << "<font face='a\"b'>x</font>"
                                        << "<font face=\"a&quot;b\">x</font>"
                                        << "x" << false;
    QTest::newRow("an unknown colour goes") << "<font color=reddish>x</font>"
                                            << "<font>x</font>"
                                            << "x" << false;
    // Large spacing or margins in a table make the toolkit's layout run for ever.
    QTest::newRow("a table's spacing beyond any label")
        << "<table cellspacing=100000000 cellpadding=3><tr><td>a</td></tr></table>"
        << "<table cellpadding=\"3\"><tr><td>a</td></tr></table>"
        << "\na\n"
        << false;
    QTest::newRow("a table's margins")
        << "<table style=\"margin:100000000px; color: red\"><tr><td>a</td></tr></table>"
        << "<table style=\"color: red\"><tr><td>a</td></tr></table>"
        << "\na\n"
        << false;

    // Whatever would load a file or a URL, or open a link, shows as text or goes.
    QTest::newRow("a picture") << "<img src=\"pipe\">"
                               << "&lt;img src=\"pipe\">"
                               << "<img src=\"pipe\">" << true;
    QTest::newRow("a picture in capitals") << "<IMG SRC=pipe>"
                                           << "&lt;IMG SRC=pipe>"
                                           << "<IMG SRC=pipe>" << true;
    QTest::newRow("a picture with a slash for a blank") << "<img/src=pipe>"
                                                        << "&lt;img/src=pipe>"
                                                        << "<img/src=pipe>" << false;
    QTest::newRow("a picture left unclosed") << "x<img src=pipe"
                                             << "x&lt;img src=pipe"
                                             << "x<img src=pipe" << true;
    QTest::newRow("a picture behind an entity") << "<img src=&quot;pipe&quot;>"
                                                << "&lt;img src=&quot;pipe&quot;>"
                                                << "<img src=\"pipe\">" << true;
    QTest::newRow("a table's background") << "<table background=pipe><tr><td>a</td></tr></table>"
                                          << "<table><tr><td>a</td></tr></table>"
                                          << "\na\n"
                                          << true;
    QTest::newRow("a cell's background") << "<table><tr><TD BACKGROUND='pipe'>a</td></tr></table>"
                                         << "<table><tr><td>a</td></tr></table>"
                                         << "\na\n"
                                         << true;
    QTest::newRow("a row's background") << "<table><tr background=\"pipe\"><td>a</td></tr></table>"
                                        << "<table><tr><td>a</td></tr></table>"
                                        << "\na\n"
                                        << true;
    QTest::newRow("the body's background") << "<body background=pipe>a</body>"
                                           << "&lt;body background=pipe>a&lt;/body>"
                                           << "<body background=pipe>a</body>" << true;
    QTest::newRow("a style with url()") << "<span style=\"background-image:url(pipe)\">a</span>"
                                        << "<span>a</span>"
                                        << "a" << true;
    QTest::newRow("a background in capitals, among colours")
        << "<p STYLE='color:red; BACKGROUND: url(pipe)'>a</p>"
        << "<p style=\"color: red\">a</p>"
        << "a" << true;
    QTest::newRow("url() spelt with an entity")
        << "<span style=\"background-image:&#117;rl(pipe)\">a</span>"
        << "<span>a</span>"
        << "a" << true;
    QTest::newRow("url() spelt with a hexadecimal entity, unquoted")
        << "<span style=background-image:&#x75;rl(pipe)>a</span>"
        << "<span>a</span>"
        << "a" << true;
    QTest::newRow("url() spelt with a style's escape")
        << "<span style=\"background-image:\\75rl(pipe)\">a</span>"
        << "<span>a</span>"
        << "a" << true;
    QTest::newRow("a style sheet that imports") << "<style>@import \"pipe.css\";</style>a"
                                                << "&lt;style>@import \"pipe.css\";&lt;/style>a"
                                                << "<style>@import \"pipe.css\";</style>a" << true;
    QTest::newRow("a link to a style sheet")
        << "<link rel=stylesheet type=\"text/css\" href=\"pipe.css\">a"
        << "&lt;link rel=stylesheet type=\"text/css\" href=\"pipe.css\">a"
        << "<link rel=stylesheet type=\"text/css\" href=\"pipe.css\">a" << true;
    QTest::newRow("a link to a file") << "<a href=file:///etc/passwd>a</a>"
                                      << "&lt;a href=file:///etc/passwd>a&lt;/a>"
                                      << "<a href=file:///etc/passwd>a</a>" << true;
    QTest::newRow("a comment left open") << "a<!-- x <img src=pipe>"
                                         << "a&lt;!-- x &lt;img src=pipe>"
                                         << "a<!-- x <img src=pipe>" << false;
    QTest::newRow("a picture inside an attribute") << "<font face=\"<img src=pipe>\">a</font>"
                                                   << "<font face=\"&lt;img src=pipe&gt;\">a</font>"
                                                   << "a" << false;
}

void TestInertMarkup::markup()
{
    QFETCH(QString, text);
    QFETCH(QString, inert);
    QFETCH(QString, shown);
    QFETCH(bool, loads);

    // A case of its kind: as written, the text loads something. (Laid out
    // as written, some of the others would take for ever.)
    if (loads) {
        ResourceRecorder written;
        QVERIFY(!written.loadsOf(text).isEmpty());
    }

    const QString result = inertMarkup(text);
    QCOMPARE(result, inert);
    ResourceRecorder document;
    QCOMPARE(document.loadsOf(result), QStringList());
    QCOMPARE(document.toPlainText(), shown);
    QCOMPARE(inertMarkup(result), result);
}

void TestInertMarkup::formattingStays()
{
    // The markup of the result renders as the lesson wrote it.
    QTextDocument document;
    document.setHtml(inertMarkup("a <i>x</i> <b>y</b> <font color=\"red\">z</font> &gt;"));
    QCOMPARE(document.toPlainText(), QString("a x y z >"));
    const auto formatAt = [&document](const QString &part) {
        QTextCursor cursor(&document);
        cursor.setPosition(document.toPlainText().indexOf(part) + 1);
        return cursor.charFormat();
    };
    QVERIFY(formatAt("x").fontItalic());
    QVERIFY(!formatAt("a").fontItalic());
    QCOMPARE(formatAt("y").fontWeight(), int(QFont::Bold));
    QCOMPARE(formatAt("z").foreground().color(), QColor(Qt::red));
}

void TestInertMarkup::nestedTablesStayFlat()
{
    // Each level of nested tables doubles the toolkit's layout time: twenty
    // levels would take minutes. A text's tables nest one deep, its
    // elements sixteen deep, and nothing it opens stays open after it.
    const QString nested = QString("<table><tr><td>").repeated(20) + "x";
    const QString result = inertMarkup(nested);
    QElapsedTimer clock;
    clock.start();
    ResourceRecorder document;
    QCOMPARE(document.loadsOf(result), QStringList());
    QCOMPARE(document.tableDepth(), 1);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString("%1 ms").arg(clock.elapsed())));
    QVERIFY(result.endsWith("</td></tr></table>"));
    QCOMPARE(inertMarkup(result), result);

    // Texts put side by side nest no deeper than one of them.
    QCOMPARE(document.loadsOf("<table><tr><td>" + result + result + "</td></tr></table>"),
             QStringList());
    QCOMPARE(document.tableDepth(), 2);

    const QString deep = QString("<b>").repeated(20) + "x";
    QCOMPARE(inertMarkup(deep), QString("<b>").repeated(16) + QString("&lt;b>").repeated(4) + "x" +
                                    QString("</b>").repeated(16));
}

QTEST_MAIN(TestInertMarkup)
#include "tst_inertmarkup.moc"
