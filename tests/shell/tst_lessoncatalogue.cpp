/*
 * Checks LessonCatalogue, which loads catalogues compiled by lrelease and hands out their
 * translations. makeCatalogue writes a one-message .ts file into the shared temporary folder and
 * compiles it. translations checks that a translation holding markup comes back either as written
 * or made inert, loading nothing and never opening a pipe named in it. reading checks which kinds
 * of path load, all within LessonMarkup::openBoundMs. menuHeading installs a catalogue and builds
 * a TaskChooser whose heading must stay small and leave its pipe unopened, and pipes numbers the
 * pipes so each gets a fresh path in the one folder.
 */
#include "inertmarkup.h"
#include "lessoncatalogue.h"
#include "lessonfifo.h"
#include "lessonfile.h"
#include "lessonmarkup.h"
#include "markuplayout.h"
#include "resourcerecorder.h"
#include "taskchooser.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

class TestLessonCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void translations_data();
    void translations();
    void reading_data();
    void reading();
    void menuHeading_data();
    void menuHeading();

private:
    // A catalogue made by lrelease in `folder` that translates "Appendix og
    // andet" of the menu as `translation`.
    QString makeCatalogue(const QString &translation);

    // One folder serves every row: catalogue files are rewritten in place, and each pipe gets a
    // new name rather than an old path.
    QTemporaryDir folder;
    int pipes = 0;
};

// Returns an empty path when writing or compiling fails, so the caller's loadFile of it fails in
// turn.
QString TestLessonCatalogue::makeCatalogue(const QString &translation)
{
    const QString source = folder.filePath("texts_en.ts");
    const QString compiled = folder.filePath("texts_en.qm");
    // The previous row's .qm goes first, so a failed compile cannot leave it behind to be loaded
    // in this row's place.
    QFile::remove(compiled);
    QFile ts(source);
    if (!ts.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    // The translation is escaped for XML, so its markup reaches the catalogue as the message text,
    // not as elements of the .ts file.
    ts.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
             "<TS version=\"2.1\" language=\"en\"><context><name>TaskChooser</name><message>"
             "<source>Appendix og andet</source><translation>" +
             translation.toHtmlEscaped().toUtf8() + "</translation></message></context></TS>\n");
    ts.close();
    QProcess lrelease;
    lrelease.start(KAVELU_LRELEASE, {"-silent", source, "-qm", compiled});
    // A compile that takes over a minute or exits with a nonzero code gives the empty path.
    if (!lrelease.waitForFinished(60000) || lrelease.exitCode() != 0)
        return QString();
    return compiled;
}

void TestLessonCatalogue::translations_data()
{
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("shown");     // what a label shows of it, as the toolkit guesses
    QTest::addColumn<bool>("asWritten");    // whether it is given as the catalogue holds it
    QTest::addColumn<bool>("rendersAlike"); // whether made inert it renders as written

    const QString cell = "<td>x</td>";
    // asWritten rows need no change, and rendersAlike rows must look the same after the change.
    // Rows where both are false hold a picture, an import, a costly table or a length whose
    // removal is meant to alter the look.
    QTest::newRow("plain text") << "Appendix and more"
                                << "Appendix and more" << true << true;
    QTest::newRow("an entity, and no markup") << "Appendix &amp; more"
                                              << "Appendix &amp; more" << true << true;
    QTest::newRow("a < before no element") << "Press <Next word> now"
                                           << "Press <Next word> now" << true << true;
    QTest::newRow("formatting") << "<b>Appendix</b> and <i>more</i> &amp; so"
                                << "Appendix and more & so" << false << true;
    QTest::newRow("a picture that names a pipe") << "<img src=\"PIPE\">Appendix &amp; more"
                                                 << "Appendix & more" << false << false;
    QTest::newRow("a picture after a line end") << "Appendix\n<img src=\"PIPE\">"
                                                << "Appendix" << false << false;
    QTest::newRow("a style sheet that imports") << "<style>@import url(PIPE);</style>Appendix"
                                                << "Appendix" << false << false;
    QTest::newRow("a table of huge spacing")
        << "<table cellpadding=9999 cellspacing=9999 border=9999><tr>" + cell.repeated(3) +
               "</tr>" + ("<tr>" + cell + "</tr>").repeated(3) + "</table>Appendix"
        << "xxxxxxAppendix" << false << false;
    // The expected result shows only the first 2000 letters.
    QTest::newRow("a word of 10,000 letters")
        << QString(10000, 'x') << QString(2000, 'x') << false << false;
    // Of 5000 combining accents on the A, 30 are expected to remain, the same cut LessonFile::text
    // makes.
    QTest::newRow("a letter under 5,000 marks")
        << "A" + QString(5000, QChar(0x301)) + "ppendix"
        << "A" + QString(30, QChar(0x301)) + "ppendix" << false << false;
}

void TestLessonCatalogue::translations()
{
    QFETCH(QString, translation);
    QFETCH(QString, shown);
    QFETCH(bool, asWritten);
    QFETCH(bool, rendersAlike);
    // Each row gets a new pipe, and PIPE in the translation becomes its path, so any reading of
    // the picture or import would open it.
    const LessonFifo pipe(folder.filePath(QString("pipe-%1").arg(++pipes)), 0);
    QVERIFY(pipe.isValid());
    translation.replace("PIPE", pipe.path());

    LessonCatalogue catalogue;
    QVERIFY(catalogue.loadFile(makeCatalogue(translation)));
    const QString text = catalogue.translate("TaskChooser", "Appendix og andet");
    QVERIFY(!text.isEmpty());
    // The text is the translation itself exactly when the row says it is given as written.
    QCOMPARE(text == translation, asWritten);

    ResourceRecorder document;
    QCOMPARE(document.loadsOf(text), QStringList());
    // A label that takes the translation for rich text takes the result for
    // it too. One that took it for plain text shows it as it is, unless it
    // holds markup that would load or cost where it is read as markup.
    if (Qt::mightBeRichText(translation) || asWritten)
        QCOMPARE(Qt::mightBeRichText(text), Qt::mightBeRichText(translation));
    // Read as markup, the document's text after LessonMarkup::unspaced must match; read as plain
    // text, the string itself must.
    if (Qt::mightBeRichText(text))
        QCOMPARE(LessonMarkup::unspaced(document.toPlainText()), LessonMarkup::unspaced(shown));
    else
        QCOMPARE(text, shown);
    if (rendersAlike) {
        const QString difference = MarkupLayout::difference(MarkupLayout::describe(translation),
                                                            MarkupLayout::describe(text));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
    // The pipe must not have had a reader at any point in the row.
    QVERIFY(!pipe.sawReader());
}

// kind picks what reading() puts at read.qm; loaded tells whether loadFile must succeed.
void TestLessonCatalogue::reading_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("a catalogue") << "catalogue" << true;
    QTest::newRow("no file") << "missing" << false;
    QTest::newRow("an empty path") << "empty path" << false;
    QTest::newRow("a pipe") << "pipe" << false;
    QTest::newRow("a folder") << "folder" << false;
    QTest::newRow("no catalogue") << "text" << false;
    QTest::newRow("larger than a lesson text") << "long" << true;
    QTest::newRow("larger than a catalogue is") << "overlong" << false;
    QTest::newRow("a sparse file of 2 GiB") << "huge" << false;
}

void TestLessonCatalogue::reading()
{
    QFETCH(QString, kind);
    QFETCH(bool, loaded);
    QString path = folder.filePath("read.qm");
    // Whatever an earlier row left at read.qm, a file or a folder, is cleared first.
    QFile::remove(path);
    QDir(folder.path()).rmdir("read.qm");
    std::unique_ptr<LessonFifo> pipe;
    QString translation = "Appendix and more";
    if (kind == "catalogue") {
        path = makeCatalogue(translation);
    } else if (kind == "long" || kind == "overlong") {
        // Held in UTF-16: a catalogue of about 80 KiB, one of about 280 KiB.
        translation = QString(kind == "long" ? 40000 : 140000, 'x');
        path = makeCatalogue(translation);
        // The size check makes each row mean what it says: the long catalogue exceeds
        // LessonFile::maxTextBytes, and the overlong one exceeds LessonFile::maxCatalogueBytes.
        QVERIFY(QFileInfo(path).size() >
                (kind == "long" ? LessonFile::maxTextBytes : LessonFile::maxCatalogueBytes));
        // A loaded catalogue gives at most LessonCatalogue::maxCharacters of a translation, so the
        // expected text is cut to match.
        translation.truncate(LessonCatalogue::maxCharacters);
    } else if (kind == "empty path") {
        path.clear();
    } else if (kind == "pipe") {
        path = folder.filePath(QString("pipe-%1").arg(++pipes));
        pipe = std::make_unique<LessonFifo>(path, 0);
        QVERIFY(pipe->isValid());
    } else if (kind == "folder") {
        QVERIFY(QDir(folder.path()).mkdir("read.qm"));
    } else if (kind == "text" || kind == "huge") {
        // Both rows hold one line of text, which is no catalogue; the huge row then grows the file
        // sparsely to 2^31 bytes.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Appendix and more\n");
        if (kind == "huge")
            QVERIFY(file.resize(qint64(1) << 31));
    }

    LessonCatalogue catalogue;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(catalogue.loadFile(path), loaded);
    // Every kind, the pipe and the 2 GiB file included, must be settled within
    // LessonMarkup::openBoundMs.
    QVERIFY2(clock.elapsed() < LessonMarkup::openBoundMs,
             qPrintable(QString("%1 ms").arg(clock.elapsed())));
    // A failed load leaves the catalogue empty, and its lookup gives an empty string.
    QCOMPARE(catalogue.isEmpty(), !loaded);
    QCOMPARE(catalogue.translate("TaskChooser", "Appendix og andet"),
             loaded ? translation : QString());
    if (pipe)
        QVERIFY(!pipe->sawReader());
    // The file or folder is removed again, so the next row starts clear.
    QFile::remove(path);
    QDir(folder.path()).rmdir("read.qm");
}

void TestLessonCatalogue::menuHeading_data()
{
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("shown");
    const QString cell = "<td>x</td>";
    QTest::newRow("a picture that names a pipe") << "<img src=\"PIPE\">Appendix and more"
                                                 << "Appendix and more";
    QTest::newRow("a table of huge spacing")
        << "<table cellpadding=9999 cellspacing=9999 border=9999><tr>" + cell.repeated(3) +
               "</tr>" + ("<tr>" + cell + "</tr>").repeated(3) + "</table>Appendix"
        << "xxxxxxAppendix";
}

void TestLessonCatalogue::menuHeading()
{
    QFETCH(QString, translation);
    QFETCH(QString, shown);
    // Read as markup, the heading would open the pipe and wait for ever for
    // a writer; with no patience, the pipe frees a reader at once.
    const LessonFifo pipe(folder.filePath(QString("pipe-%1").arg(++pipes)), 0);
    QVERIFY(pipe.isValid());
    translation.replace("PIPE", pipe.path());

    LessonCatalogue english;
    QVERIFY(english.loadFile(makeCatalogue(translation)));
    // The catalogue is installed only while the menu is built and painted.
    QCoreApplication::installTranslator(&english);
    QElapsedTimer clock;
    clock.start();
    // show and grab lay out and paint the menu, so its labels have read their texts before the
    // clock is checked.
    TaskChooser menu(LessonPathSet{{8358, folder.path()}}, &english);
    menu.show();
    menu.grab();
    QVERIFY2(clock.elapsed() < LessonMarkup::openBoundMs,
             qPrintable(QString("%1 ms").arg(clock.elapsed())));
    QCoreApplication::removeTranslator(&english);
    QVERIFY(!pipe.sawReader());

    QLabel *heading = nullptr;
    // The last label whose text contains "Appendix" is taken as the heading.
    for (QLabel *label : menu.findChildren<QLabel *>()) {
        if (label->text().contains("Appendix"))
            heading = label;
    }
    QVERIFY(heading);
    QCOMPARE(LessonMarkup::shown(heading->text()), LessonMarkup::unspaced(shown));
    // The heading takes the room of a few lines of a label, not of a screen.
    QVERIFY2(
        heading->sizeHint().width() < 300 && heading->sizeHint().height() < 200,
        qPrintable(
            QString("%1 x %2").arg(heading->sizeHint().width()).arg(heading->sizeHint().height())));
}

QTEST_MAIN(TestLessonCatalogue)
#include "tst_lessoncatalogue.moc"
