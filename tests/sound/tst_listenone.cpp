/*
 * Tests the one-or-two-consonants drill, ListenOne, which is opened from a TaskChooser whose
 * lessons point at a new temporary folder for each test. makeFolder fills listening/1 with
 * ima.wav, an optional words.txt and the named recordings. Each words.txt line holds letters, a
 * TAB and blank-separated words, and each word's recording is the word plus ".wav". Tests read the
 * current sound file and the verdict through DrillProbe and click the Nej/Jo buttons, whose labels
 * carry the line's letters written twice. A BoxAnswerer reply is queued before any action that
 * opens a box, because cleanup fails if the ModalGuard listed an unexpected dialog. Error rows
 * check the exact box and that the menu can still open the next drill.
 */
#include "boxanswerer.h"
#include "drillprobe.h"
#include "lessonfile.h"
#include "lessonfixture.h"
#include "listenone.h"
#include "listentwo.h"
#include "taskchooser.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <phonon/MediaObject>

#include <cstdlib>
#include <memory>

using DrillProbe::button;
using DrillProbe::openWindow;
using DrillProbe::openWindows;

namespace
{

// Builds the expected right verdict; the word shown is the text before the first dot, so the
// "ta.ta" row expects "ta".
QString rightVerdict(const QString &word)
{
    return "<center><span style='color: darkgreen;'><b>Korrekt!\nOrdet var: " + word +
           "</b></span></center>";
}

// The wrong verdict names no word, so the word is revealed only after a right answer.
const QString wrongVerdict =
    "<center><span style='color: darkred;'><b>Ikke korrekt.\nPrøv igen...</b></span></center>";

} // namespace

class TestListenOne : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsWindow_data();
    void showsWindow();
    void answers_data();
    void answers();
    void answerDoesNotMoveOn();
    void opens_data();
    void opens();
    void readsTheWorkingFolder();
    void failures_data();
    void failures();
    void twoWindowsTwoOrders();
    void demoLessons();
    void inEnglish();
    void endQuestion_data();
    void endQuestion();

private:
    // The drill folder with this words.txt (none when null) and these recordings.
    void makeFolder(const QByteArray &words, const QStringList &recordings);
    // The trailing slash lets a relative name be appended directly; names with "../" reach sibling
    // drill folders.
    QString folder() const { return tmp->filePath("listening/1/"); }

    std::unique_ptr<QTemporaryDir> tmp;
    std::unique_ptr<TaskChooser> menu;
    std::unique_ptr<DrillProbe::ModalGuard> guard;
};

void TestListenOne::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qApp->setQuitOnLastWindowClosed(false);
}

void TestListenOne::init()
{
    tmp.reset(new QTemporaryDir);
    menu.reset(new TaskChooser(LessonPathSet{{8358, tmp->path()}}, nullptr));
    guard.reset(new DrillProbe::ModalGuard);
}

void TestListenOne::cleanup()
{
    DrillProbe::closeAll();
    QCOMPARE(guard->unexpected, QStringList());
    menu.reset();
    tmp.reset();
}

// A null words means that no words.txt is written at all; an empty but non-null one writes an
// empty file.
void TestListenOne::makeFolder(const QByteArray &words, const QStringList &recordings)
{
    QVERIFY(LessonFixture::writeWav(folder() + "ima.wav"));
    if (!words.isNull())
        QVERIFY(LessonFixture::writeFile(folder() + "words.txt", words));
    for (const QString &recording : recordings)
        QVERIFY(LessonFixture::writeWav(folder() + recording));
}

void TestListenOne::showsWindow_data()
{
    QTest::addColumn<QString>("catalogue"); // empty: the source texts themselves
    QTest::addColumn<QStringList>("texts");
    // "kk" in the answer labels is the line's letter "k" written twice.
    const QStringList danish{"Lydøvelse  1.1: En eller to konsonanter",
                             "Lyt og svar om der er to konsonanter.",
                             "Lyt igen",
                             "Nej, har ikke kk",
                             "Jo, har kk",
                             "Gå til næste ord"};
    QTest::newRow("source texts") << "" << danish;
    QTest::newRow("Danish catalogue") << "texts_da.qm" << danish;
    QTest::newRow("English catalogue")
        << "texts_en.qm"
        << QStringList{"Listening drill 1.1: One or two consonants",
                       "Listen and answer whether there are two consonants.",
                       "Listen again",
                       "No, does not have kk",
                       "Yes, has kk",
                       "Go to the next word"};
}

void TestListenOne::showsWindow()
{
    QFETCH(QString, catalogue);
    QFETCH(QStringList, texts);
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(QString(KAVELU_DEMO_LESSONS) + "/i18n/" + catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    makeFolder("k\takka\n", {"akka.wav"});
    menu->showListenOne();
    ListenOne *window = openWindow<ListenOne>();
    QVERIFY(window);
    // The first labels of the answer buttons are replaced before the window
    // shows; no verdict and no way to give up.
    QCOMPARE(DrillProbe::visibleTexts(window), texts);
    QCOMPARE(window->minimumWidth(), 230);
    // Only one word exists, so the order cannot change; the path here is the folder path as given,
    // not resolved.
    QCOMPARE(DrillProbe::soundFile(window), folder() + "akka.wav");
}

void TestListenOne::answers_data()
{
    QTest::addColumn<QByteArray>("words");
    QTest::addColumn<QString>("recording");
    QTest::addColumn<QString>("noLabel");
    QTest::addColumn<QString>("yesLabel");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("verdict");

    // The labels and the judgement come from the line's letters: "k" gives "kk", and akka contains
    // "kk", so yes is right.
    QTest::newRow("akka has kk: yes") << QByteArray("k\takka\n") << "akka.wav"
                                      << "Nej, har ikke kk"
                                      << "Jo, har kk" << true << rightVerdict("akka");
    QTest::newRow("akka has kk: no") << QByteArray("k\takka\n") << "akka.wav"
                                     << "Nej, har ikke kk"
                                     << "Jo, har kk" << false << wrongVerdict;
    QTest::newRow("ima has no kk: no") << QByteArray("k\tima\n") << "ima.wav"
                                       << "Nej, har ikke kk"
                                       << "Jo, har kk" << false << rightVerdict("ima");
    QTest::newRow("ima has no kk: yes") << QByteArray("k\tima\n") << "ima.wav"
                                        << "Nej, har ikke kk"
                                        << "Jo, har kk" << true << wrongVerdict;
    // The search is case-sensitive: "aKKa" does not contain "kk", so no is right although KK is
    // doubled.
    QTest::newRow("letter case counts: aKKa: no") << QByteArray("k\taKKa\n") << "aKKa.wav"
                                                  << "Nej, har ikke kk"
                                                  << "Jo, har kk" << false << rightVerdict("aKKa");
    QTest::newRow("letter case counts: aKKa: yes") << QByteArray("k\taKKa\n") << "aKKa.wav"
                                                   << "Nej, har ikke kk"
                                                   << "Jo, har kk" << true << wrongVerdict;
    // Empty letters leave a trailing blank in both labels, and the empty string is found in any
    // word, so yes is right.
    QTest::newRow("no letters: yes") << QByteArray("\tima\n") << "ima.wav"
                                     << "Nej, har ikke "
                                     << "Jo, har " << true << rightVerdict("ima");
    QTest::newRow("no letters: no") << QByteArray("\tima\n") << "ima.wav"
                                    << "Nej, har ikke "
                                    << "Jo, har " << false << wrongVerdict;
    // "ta.ta" contains no "tt", so no is right, and the verdict shows only "ta".
    QTest::newRow("a dot in the word: ta.ta is ta") << QByteArray("t\tta.ta\n") << "ta.ta.wav"
                                                    << "Nej, har ikke tt"
                                                    << "Jo, har tt" << false << rightVerdict("ta");
    // Letters of more than one character are doubled whole: "ng" becomes "ngng", which "inngngi"
    // contains.
    QTest::newRow("two letters: ng") << QByteArray("ng\tinngngi\n") << "inngngi.wav"
                                     << "Nej, har ikke ngng"
                                     << "Jo, har ngng" << true << rightVerdict("inngngi");
    // The byte order mark and the CR are stripped, so the letters are "l" and the word is "illa".
    QTest::newRow("CR LF and a byte order mark")
        << QByteArray("\xEF\xBB\xBFl\tilla\r\n") << "illa.wav"
        << "Nej, har ikke ll"
        << "Jo, har ll" << true << rightVerdict("illa");
    QTest::newRow("Danish letters") << QByteArray("ø\tsøø\n") << "søø.wav"
                                    << "Nej, har ikke øø"
                                    << "Jo, har øø" << true << rightVerdict("søø");
}

void TestListenOne::answers()
{
    QFETCH(QByteArray, words);
    QFETCH(QString, recording);
    QFETCH(QString, noLabel);
    QFETCH(QString, yesLabel);
    QFETCH(bool, yes);
    QFETCH(QString, verdict);

    makeFolder(words, {recording});
    menu->showListenOne();
    ListenOne *window = openWindow<ListenOne>();
    QVERIFY(window);
    QCOMPARE(DrillProbe::soundFile(window), folder() + recording);
    // Both buttons must exist with exactly these labels before one of them is clicked.
    QPushButton *answer = button(window, yes ? yesLabel : noLabel);
    QVERIFY(answer);
    QVERIFY(button(window, yes ? noLabel : yesLabel));
    answer->click();
    QCOMPARE(DrillProbe::verdictLabel(window)->text(), verdict);
    QVERIFY(DrillProbe::verdictLabel(window)->isVisible());
}

void TestListenOne::answerDoesNotMoveOn()
{
    makeFolder("k\takka ima\n", {"akka.wav"});
    std::srand(1); // two items keep their order
    menu->showListenOne();
    ListenOne *window = openWindow<ListenOne>();
    QVERIFY(window);
    QLabel *verdict = DrillProbe::verdictLabel(window);

    // Each click judges afresh; only the next button moves on.
    button(window, "Nej, har ikke kk")->click();
    QCOMPARE(verdict->text(), wrongVerdict);
    button(window, "Jo, har kk")->click();
    QCOMPARE(verdict->text(), rightVerdict("akka"));
    QCOMPARE(DrillProbe::soundFile(window), folder() + "akka.wav");

    button(window, "Gå til næste ord")->click();
    QCOMPARE(DrillProbe::soundFile(window), folder() + "ima.wav");
    // Moving on hides the old verdict.
    QVERIFY(!verdict->isVisible());
    button(window, "Nej, har ikke kk")->click();
    // ima has no "kk", so no is right for it.
    QCOMPARE(verdict->text(), rightVerdict("ima"));
}

void TestListenOne::opens_data()
{
    QTest::addColumn<QByteArray>("words");
    QTest::addColumn<QStringList>("files"); // name=bytes, or a name for a short WAV
    QTest::addColumn<QStringList>("played");

    // Empty lines and the line without a TAB ("kk akka ima") are skipped, which leaves just akka.
    QTest::newRow("empty lines and a line without a TAB")
        << QByteArray("\nk\takka\n\nkk akka ima\r\n\n") << QStringList{"akka.wav"}
        << QStringList{"akka.wav"};
    // The double blank gives the words akka, "" and akka, so the empty word's recording is ".wav".
    // After srand(1) the order becomes akka, akka, "", and the text file still passes as a
    // recording.
    QTest::newRow("a text file named .wav stands for the empty word")
        << QByteArray("k\takka  akka\n") << QStringList{"akka.wav", ".wav=not a sound\n"}
        << QStringList{"akka.wav", "akka.wav", ".wav"};
    // A 0-byte recording counts as present and does not stop the drill.
    QTest::newRow("a recording of 0 bytes")
        << QByteArray("k\takka\n") << QStringList{"akka.wav="} << QStringList{"akka.wav"};
}

void TestListenOne::opens()
{
    QFETCH(QByteArray, words);
    QFETCH(QStringList, files);
    QFETCH(QStringList, played);

    makeFolder(words, {});
    for (const QString &file : files) {
        // Entries with "=" are written as raw text, so "akka.wav=" gives a file of 0 bytes.
        const int eq = file.indexOf('=');
        if (eq < 0)
            QVERIFY(LessonFixture::writeWav(folder() + file));
        else
            QVERIFY(LessonFixture::writeFile(folder() + file.left(eq), file.mid(eq + 1).toUtf8()));
    }

    // After srand(1) the second item stays and the third changes place with it.
    std::srand(1);
    menu->showListenOne();
    ListenOne *window = openWindow<ListenOne>();
    QVERIFY(window);

    // Every item can be heard (or not), answered and passed; nothing hangs.
    QElapsedTimer clock;
    clock.start();
    for (const QString &file : played) {
        QCOMPARE(DrillProbe::soundFile(window), folder() + file);
        // "Lyt igen" is clicked even for files that cannot play, to show that replaying them does
        // not block.
        button(window, "Lyt igen")->click();
        button(window, "Jo, har kk")->click();
        QVERIFY(DrillProbe::verdictLabel(window)->isVisible());
        // Addresses are compared rather than names because a name can repeat (akka twice); only
        // the true last entry skips the next click.
        if (&file != &played.last())
            button(window, "Gå til næste ord")->click();
    }
    // The click after the last item raises the end question, which is answered with no.
    BoxAnswerer boxes;
    boxes.then("Nej, tilbage til menuen");
    button(window, "Gå til næste ord")->click();
    QCOMPARE(boxes.seen.size(), 1);
    // The whole walk must finish within 5000 ms, so unplayable files must not stall it.
    QVERIFY(clock.elapsed() < 5000);
}

void TestListenOne::readsTheWorkingFolder()
{
    // The marker is in no lessons folder: words.txt is looked for in the working folder.
    QTemporaryDir work;
    QVERIFY(LessonFixture::writeFile(work.filePath("words.txt"), "q\tqaqqaq\n"));
    QVERIFY(LessonFixture::writeWav(work.filePath("qaqqaq.wav")));
    const QString start = QDir::currentPath();
    // The working folder is restored right after showListenOne returns, but the window keeps the
    // path it found there.
    QVERIFY(QDir::setCurrent(work.path()));
    menu->showListenOne();
    QDir::setCurrent(start);
    ListenOne *window = openWindow<ListenOne>();
    QVERIFY(window);
    QCOMPARE(DrillProbe::soundFile(window), work.path() + "/qaqqaq.wav");
    // The label comes from the working folder's words.txt, whose letters are "q".
    QVERIFY(button(window, "Jo, har qq"));
}

void TestListenOne::failures_data()
{
    QTest::addColumn<QByteArray>("words"); // null: no words.txt
    QTest::addColumn<QStringList>("recordings");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    // A folder named words.txt can be found but cannot be opened, which gives the second message.
    QTest::newRow("no words.txt") << QByteArray() << QStringList{} << "Missing Data!"
                                  << "Could not find words.txt!";
    QTest::newRow("words.txt is a folder")
        << QByteArray() << QStringList{"words.txt/"} << "Bad Data!"
        << "Could not open words.txt for reading!";
    // ima.wav exists, so the error names akka.wav.
    QTest::newRow("a recording missing")
        << QByteArray("k\tima akka\n") << QStringList{} << "Bad Data!"
        << "Missing audio file akka.wav!";
    // qaqqaq.wav is reported before illa.wav: recordings are checked in file order, not in the
    // shuffled order.
    QTest::newRow("the first missing in file order")
        << QByteArray("k\tima qaqqaq\nl\tilla\n") << QStringList{} << "Bad Data!"
        << "Missing audio file qaqqaq.wav!";
    // The empty word between two blanks names ".wav", which is missing.
    QTest::newRow("two blanks and no .wav")
        << QByteArray("k\tima  ima\n") << QStringList{} << "Bad Data!"
        << "Missing audio file .wav!";
    // Although a file is written at that relative path, the word is still reported missing.
    QTest::newRow("a word that names a file elsewhere")
        << QByteArray("l\t../2/alla\n") << QStringList{"../2/alla.wav"} << "Bad Data!"
        << "Missing audio file ../2/alla.wav!";
    // The byte that is not valid UTF-8 is shown as U+FFFD in the name.
    QTest::newRow("not UTF-8") << QByteArray("l\ts\xe6l\n") << QStringList{} << "Bad Data!"
                               << "Missing audio file s\uFFFDl.wav!";
    // "k\t", the maxTextBytes - 3 a's and "\n" fill maxTextBytes bytes exactly; the message cuts
    // the name to 80 characters followed by "...".
    QTest::newRow("a word as long as the text limit allows")
        << "k\t" + QByteArray(int(LessonFile::maxTextBytes) - 3, 'a') + "\n"
        << QStringList{} << "Bad Data!"
        << "Missing audio file " + QString(80, 'a') + "....wav!";
    // Files with no usable line give the generic data error instead of a missing-recording error.
    QTest::newRow("only empty lines") << QByteArray("\n\r\n\n") << QStringList{} << "Data Error!"
                                      << "Failed to read data files!";
    QTest::newRow("only lines without a TAB")
        << QByteArray("k akka\n") << QStringList{} << "Data Error!"
        << "Failed to read data files!";
}

void TestListenOne::failures()
{
    QFETCH(QByteArray, words);
    QFETCH(QStringList, recordings);
    QFETCH(QString, title);
    QFETCH(QString, text);

    makeFolder(words, {});
    for (const QString &recording : recordings) {
        // A trailing slash asks for a folder instead of a WAV file.
        if (recording.endsWith('/'))
            QVERIFY(QDir().mkpath(folder() + recording));
        else
            QVERIFY(LessonFixture::writeWav(folder() + recording));
    }
    // listening/2/alla.wav exists so that ListenTwo can open at the end, and so that the
    // "../2/alla" row has a real file at that path.
    QVERIFY(LessonFixture::writeFile(tmp->filePath("listening/2/alla.wav"), ""));

    QElapsedTimer clock;
    clock.start();
    BoxAnswerer boxes;
    boxes.then("OK");
    menu->showListenOne();
    // Exactly one box, offering only OK, and no drill window afterwards.
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, title);
    QCOMPARE(boxes.seen.first().text, text);
    QCOMPARE(boxes.seen.first().buttons, QStringList{"OK"});
    QCOMPARE(openWindows<ListenOne>().size(), 0);
    // The failure must be reported within 5000 ms.
    QVERIFY(clock.elapsed() < 5000);

    // The menu carries on and opens the next drill.
    menu->showListenTwo();
    QVERIFY(openWindow<ListenTwo>());
}

void TestListenOne::twoWindowsTwoOrders()
{
    makeFolder("k\takka ikki ukku\nl\tilla ila ulu\n",
               {"akka.wav", "ikki.wav", "ukku.wav", "illa.wav", "ila.wav", "ulu.wav"});
    // Both windows draw their shuffles from the same rand sequence one after the other, so with
    // this seed their orders differ.
    std::srand(7);
    menu->showListenOne();
    menu->showListenOne();
    const QList<ListenOne *> windows = openWindows<ListenOne>();
    QCOMPARE(windows.size(), 2);
    QList<QStringList> orders;
    for (ListenOne *window : windows) {
        QStringList order;
        for (int i = 0; i < 6; ++i) {
            if (i > 0)
                button(window, "Gå til næste ord")->click();
            // Each word keeps the letters of its line.
            const QString word = QFileInfo(DrillProbe::soundFile(window)).baseName();
            // Words with k come from the line whose letters are "k", the others from the "l" line,
            // so the label shows which line the word came from.
            QVERIFY(button(window, word.contains('k') ? "Jo, har kk" : "Jo, har ll"));
            order.append(word);
        }
        orders.append(order);
    }
    // Each window keeps its own order instead of sharing one.
    QVERIFY(orders.at(0) != orders.at(1));
}

void TestListenOne::inEnglish()
{
    QTranslator english;
    // With the English catalogue the labels, verdicts and end question are all translated.
    QVERIFY(english.load(QString(KAVELU_DEMO_LESSONS) + "/i18n/texts_en.qm"));
    QCoreApplication::installTranslator(&english);
    makeFolder("q\tqaqqaq\n", {"qaqqaq.wav"});
    menu->showListenOne();
    ListenOne *window = openWindow<ListenOne>();
    QVERIFY(window);

    // qaqqaq contains "qq", so no is wrong and yes is right.
    button(window, "No, does not have qq")->click();
    QCOMPARE(DrillProbe::verdictLabel(window)->text(),
             QString("<center><span style='color: darkred;'><b>Not correct.\nTry "
                     "again...</b></span></center>"));
    button(window, "Yes, has qq")->click();
    QCOMPARE(DrillProbe::verdictLabel(window)->text(),
             QString("<center><span style='color: darkgreen;'><b>Correct!\nThe word was: "
                     "qaqqaq</b></span></center>"));

    BoxAnswerer boxes;
    boxes.then("No, back to the menu");
    button(window, "Go to the next word")->click();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, QString("Done!"));
    QCOMPARE(boxes.seen.first().text,
             QString("There is no more in this drill. Do you want to go on with the next drill?"));
    QCOMPARE(boxes.seen.first().buttons, (QStringList{"Yes, next drill", "No, back to the menu"}));
}

void TestListenOne::demoLessons()
{
    // Every line of the demo's words.txt has words with its consonant
    // doubled and words without.
    TaskChooser demo(LessonPathSet{{8358, KAVELU_DEMO_LESSONS}}, nullptr);
    demo.showListenOne();
    QPointer<ListenOne> window = openWindow<ListenOne>();
    QVERIFY(window);
    // The first recording starts playing on its own once the window opens.
    QTRY_COMPARE(DrillProbe::media(window)->state(), Phonon::PlayingState);

    BoxAnswerer boxes;
    boxes.then("Nej, tilbage til menuen");
    QMap<QString, QPair<int, int>> doubledAndNot;
    int items = 0;
    // The cap of 100 ends the loop if the drill never reaches its end question.
    while (window && window->isVisible() && items < 100) {
        ++items;
        // The letters differ from line to line, so the yes button is found by its fixed prefix.
        QPushButton *yes = nullptr;
        for (QPushButton *candidate : window->findChildren<QPushButton *>())
            if (candidate->text().startsWith("Jo, har "))
                yes = candidate;
        QVERIFY(yes);
        // "Jo, har " is 8 characters long, so mid(8) leaves just the letters, e.g. "kk".
        const QString letters = yes->text().mid(8);
        yes->click();
        // A right yes means the word has the doubled letters, and a wrong one means it does not.
        if (DrillProbe::verdictLabel(window)->text().contains("Korrekt!"))
            ++doubledAndNot[letters].first;
        else
            ++doubledAndNot[letters].second;
        button(window, "Gå til næste ord")->click();
    }
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY(items >= 6);
    QVERIFY(doubledAndNot.size() >= 2);
    // Every letter group must have had at least one word of each kind.
    for (auto it = doubledAndNot.begin(); it != doubledAndNot.end(); ++it)
        QVERIFY2(it.value().first > 0 && it.value().second > 0, qPrintable(it.key()));
}

void TestListenOne::endQuestion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("next");
    QTest::newRow("yes") << "Ja, næste øvelse" << true;
    QTest::newRow("no") << "Nej, tilbage til menuen" << false;
    // Escape counts as no: no next drill opens.
    QTest::newRow("Escape") << BoxAnswerer::pressEscape << false;
}

void TestListenOne::endQuestion()
{
    QFETCH(QString, answer);
    QFETCH(bool, next);
    // words.txt holds just ima, so the first click on the next button ends the drill.
    makeFolder("k\tima\n", {});
    // Without this recording ListenTwo could not open after a yes.
    QVERIFY(LessonFixture::writeWav(tmp->filePath("listening/2/alla.wav")));
    menu->showListenOne();
    QPointer<ListenOne> window = openWindow<ListenOne>();
    QVERIFY(window);

    BoxAnswerer boxes;
    boxes.then(answer);
    button(window, "Gå til næste ord")->click();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, QString("Færdig!"));
    QCOMPARE(boxes.seen.first().text,
             QString("Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?"));
    QCOMPARE(boxes.seen.first().buttons,
             (QStringList{"Ja, næste øvelse", "Nej, tilbage til menuen"}));
    // The window may be deleted later in the event loop, so the test polls until the QPointer
    // clears.
    QTRY_VERIFY(window.isNull());
    // The next drill reads the lessons of the same menu.
    ListenTwo *listenTwo = openWindow<ListenTwo>();
    // A ListenTwo window appears only when the answer was yes.
    QCOMPARE(listenTwo != nullptr, next);
    if (listenTwo)
        QCOMPARE(DrillProbe::soundFile(listenTwo),
                 QDir(tmp->filePath("listening/2")).canonicalPath() + "/alla.wav");
}

QTEST_MAIN(TestListenOne)
#include "tst_listenone.moc"
