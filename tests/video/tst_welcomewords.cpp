/*
 * Tests the welcome dictation, a window that plays welcome.dat from a temporary copy while the
 * student types welcome.txt back one word at a time. open() rewrites welcome.txt and opens the
 * window from the menu; answer() types into the line edit and presses Return. The tests cover the
 * error boxes for missing or unreadable files and the window's texts in two languages. They also
 * cover how typed words are judged, stepping and giving up, and the closing question that can open
 * the fourth lecture's PDF. Further tests check sharing one video copy with the welcome player,
 * empty or oversized text, and escaping of markup in shown words.
 */
#include "boxanswerer.h"
#include "drillprobe.h"
#include "isolatedfolders.h"
#include "lessonfile.h"
#include "lessonfixture.h"
#include "lessonmarkup.h"
#include "scopedcatalogue.h"
#include "taskchooser.h"
#include "videobackend.h"
#include "videopane.h"
#include "videowindow.h"
#include "welcomeplayer.h"
#include "welcomewords.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <phonon/SeekSlider>

#include <memory>
#include <sys/stat.h>

using DrillProbe::button;
using DrillProbe::openWindow;

namespace
{

// The three verdicts, compared verbatim with the verdict label: right, right but for letter case,
// and wrong.
const char *const rightMarkup =
    "<center><span style='color: darkgreen;'><b>Korrekt!</b></span></center>";
const char *const nearlyRightMarkup =
    "<center><span style='color: #808000;'><b>Næsten korrekt.\nStore "
    "og små bogstaver gælder...</b></span></center>";
const char *const wrongMarkup =
    "<center><span style='color: darkred;'><b>Ikke korrekt.\nPrøv igen...</b></span></center>";

// Returns a named label's text, or a marker naming the missing label, so a failed comparison shows
// which label was absent.
QString labelText(QWidget *window, const char *name)
{
    auto *label = window->findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
}

} // namespace

class TestWelcomeWords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void failures_data();
    void failures();
    void window_data();
    void window();
    void judging_data();
    void judging();
    void stepsThroughTheText();
    void giveUp();
    void endQuestion_data();
    void endQuestion();
    void sharedCopy_data();
    void sharedCopy();
    void textWithoutWords_data();
    void textWithoutWords();
    void badText_data();
    void badText();
    void wordsAreShownAsWritten();
    void notAVideo();

private:
    QString lesson(const QString &name) const { return folders->lessons() + '/' + name; }
    QString copyPath() const
    {
        return VideoWindow::temporaryCopyPath(lesson("welcome.dat"),
                                              QStringLiteral("-welcome.avi"));
    }
    // Writes welcome.txt and opens the dictation from the menu.
    WelcomeWords *open(const QByteArray &text);
    // Types an answer and presses Return.
    static void answer(WelcomeWords *window, const QString &text);

    // Holds one two-second welcome clip made once for the run.
    QTemporaryDir clips;
    std::unique_ptr<IsolatedFolders> folders;
    std::unique_ptr<TaskChooser> menu;
    // Records the URLs the window asks to open; the tests compare them against the lecture PDF.
    std::unique_ptr<DrillProbe::UrlCatcher> desktop;
};

void TestWelcomeWords::initTestCase()
{
    VideoBackend::useHeadless();
    qApp->setQuitOnLastWindowClosed(false);
    QVERIFY(LessonFixture::makeVideo(clips.filePath("welcome.avi"), 2));
}

void TestWelcomeWords::init()
{
    folders = std::make_unique<IsolatedFolders>();
    QVERIFY(folders->isValid());
    QVERIFY(QFile::copy(clips.filePath("welcome.avi"), lesson("welcome.dat")));
    QVERIFY(LessonFixture::writeFile(lesson("welcome.txt"), "Aluu, tikilluarit!\n"));
    // The fourth lecture's PDF is what the end question offers to open.
    QVERIFY(LessonFixture::writeFile(lesson("4/danish/lecture.pdf"), "%PDF-1.4\n"));
    menu = std::make_unique<TaskChooser>(LessonPathSet{{8358, folders->lessons()}}, nullptr);
    desktop = std::make_unique<DrillProbe::UrlCatcher>();
}

void TestWelcomeWords::cleanup()
{
    DrillProbe::closeAll();
    desktop.reset();
    menu.reset();
    folders.reset();
}

WelcomeWords *TestWelcomeWords::open(const QByteArray &text)
{
    // The write's result is not checked; tests rely on open() returning null when no window
    // appears.
    LessonFixture::writeFile(lesson("welcome.txt"), text);
    menu->showWelcomeWords();
    return openWindow<WelcomeWords>();
}

void TestWelcomeWords::answer(WelcomeWords *window, const QString &text)
{
    auto *edit = window->findChild<QLineEdit *>();
    // setText and then Return, so the whole answer arrives at once rather than key by key.
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void TestWelcomeWords::failures_data()
{
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<bool>("textIsAFolder");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("no welcome video")
        << QStringList{"welcome.dat"} << false << "Missing Welcome Data!"
        << "Could not locate welcome.dat!";
    // When both files are missing, welcome.dat is the one reported.
    QTest::newRow("neither file") << QStringList{"welcome.dat", "welcome.txt"} << false
                                  << "Missing Welcome Data!"
                                  << "Could not locate welcome.dat!";
    QTest::newRow("no welcome text")
        << QStringList{"welcome.txt"} << false << "Missing Welcome Data!"
        << "Could not locate welcome.txt!";
    // Found, but nothing that can be read as a file.
    QTest::newRow("welcome text unreadable") << QStringList{"welcome.txt"} << true << "Read Error!"
                                             << "Could not open welcome.txt from data folder!";
}

void TestWelcomeWords::failures()
{
    QFETCH(QStringList, removed);
    QFETCH(bool, textIsAFolder);
    QFETCH(QString, title);
    QFETCH(QString, text);
    for (const QString &name : removed)
        QVERIFY(QFile::remove(lesson(name)));
    // Making welcome.txt a folder gives a path that exists but cannot be read as a file.
    if (textIsAFolder)
        QVERIFY(QDir().mkpath(lesson("welcome.txt")));

    BoxAnswerer boxes;
    boxes.then("OK");
    menu->showWelcomeWords();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].title, title);
    QCOMPARE(boxes.seen[0].text, text);
    QVERIFY(!openWindow<WelcomeWords>());
    // No temporary copy of the video is made when the window never opens.
    QCOMPARE(folders->tempEntries(), QStringList());
}

void TestWelcomeWords::window_data()
{
    QTest::addColumn<QString>("catalogue");
    // Title, instruction, prompt, the buttons "Check", "Giv op..." and
    // "Gå til næste ord", and the verdict on a wrong answer.
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("Danish") << ""
                            << QStringList{"Diktat af Sanu's velkomst",
                                           "Aflyt og nedkriv Sanu's velkomst ord for ord.",
                                           "Skriv ord nummer 1:",
                                           "Check",
                                           "Giv op...",
                                           "Gå til næste ord",
                                           QString::fromUtf8(wrongMarkup)};
    QTest::newRow("English") << KAVELU_DEMO_LESSONS "/i18n/texts_en.qm"
                             << QStringList{
                                    "Dictation of Sanu's welcome",
                                    "Listen to Sanu's welcome and write it down word by word.",
                                    "Write word number 1:",
                                    "Check",
                                    "Give up...",
                                    "Go to the next word",
                                    "<center><span style='color: darkred;'><b>Not correct.\nTry "
                                    "again...</b></span></center>"};
}

void TestWelcomeWords::window()
{
    QFETCH(QString, catalogue);
    QFETCH(QStringList, texts);
    ScopedCatalogue language(catalogue);
    QVERIFY(language.isValid());
    WelcomeWords *window = open("Aluu, tikilluarit!\n");
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), texts[0]);
    QCOMPARE(window->windowFlags() & VideoWindow::playerFlags(), VideoWindow::playerFlags());
    // Unlike the welcome player, the dictation is not modal.
    QCOMPARE(window->windowModality(), Qt::NonModal);
    QCOMPARE(window->sizeHint(), QSize(1010, 335));
    QCOMPARE(window->minimumSizeHint(), QSize(1010, 335));

    QStringList labels;
    for (QLabel *label : window->findChildren<QLabel *>())
        labels.append(label->text());
    QVERIFY(labels.contains(texts[1]));
    // Before any word is done, the words-so-far line holds only the ellipsis.
    QCOMPARE(labelText(window, "wordsSoFar"), QString("<i> ...</i>"));
    QCOMPARE(labelText(window, "promptLabel"), texts[2]);
    auto *edit = window->findChild<QLineEdit *>();
    QCOMPARE(window->focusWidget(), edit);
    QCOMPARE(edit->text(), QString());
    QVERIFY(!DrillProbe::verdictLabel(window)->isVisible());
    QVERIFY(button(window, texts[3])->isVisible());
    // Give up stays hidden until an answer has been judged wrong.
    QVERIFY(!button(window, texts[4])->isVisible());
    QVERIFY(button(window, texts[5])->isVisible());

    // The video plays with the player's own controls, from the copy.
    auto *pane = window->findChild<VideoPane *>();
    QVERIFY(pane->findChild<Phonon::SeekSlider *>()->isVisible());
    QCOMPARE(folders->copies(), QStringList{QFileInfo(copyPath()).fileName()});
    QTRY_VERIFY_WITH_TIMEOUT(pane->currentPosition() > 0.1, VideoBackend::playbackSlack);
    // Focus stays in the line edit after playback starts.
    QCOMPARE(window->focusWidget(), edit);

    // 'Alu' misses a letter of 'Aluu,', so the wrong verdict shows and Give up appears.
    answer(window, "Alu");
    QCOMPARE(DrillProbe::verdictLabel(window)->text(), texts[6]);
    QVERIFY(button(window, texts[4])->isVisible());
}

void TestWelcomeWords::judging_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("verdict");
    // Punctuation, hyphens and surrounding blanks are ignored, and blanks inside an answer are
    // dropped, so 'Al-uu' and 'tikil luarit' match. Letter case alone gives the nearly-right
    // verdict, while æ, ĸ, a combining accent, digits and underscore must all be typed.
    QTest::newRow("the word without its comma") << "Aluu,"
                                                << "Aluu" << rightMarkup;
    QTest::newRow("with its comma") << "Aluu,"
                                    << "Aluu," << rightMarkup;
    QTest::newRow("a hyphen inside") << "Aluu,"
                                     << "Al-uu" << rightMarkup;
    QTest::newRow("blanks and punctuation around") << "Aluu,"
                                                   << "  Aluu ! " << rightMarkup;
    QTest::newRow("capital first letter") << "aluu,"
                                          << "Aluu" << nearlyRightMarkup;
    QTest::newRow("one letter missing") << "Aluu,"
                                        << "Alu" << wrongMarkup;
    QTest::newRow("two words that make the word") << "tikilluarit!"
                                                  << "tikil luarit" << rightMarkup;
    QTest::newRow("Danish letters kept") << "Forelæsning"
                                         << "Forelsning" << wrongMarkup;
    QTest::newRow("Danish letters right") << "Forelæsning."
                                          << "Forelæsning" << rightMarkup;
    QTest::newRow("Danish capitals") << "ÆØÅ"
                                     << "æøå" << nearlyRightMarkup;
    QTest::newRow("Greenlandic kra kept") << "ĸavfik"
                                          << "kavfik" << wrongMarkup;
    QTest::newRow("Greenlandic kra right") << "ĸavfik"
                                           << "ĸavfik" << rightMarkup;
    QTest::newRow("a combining accent kept") << "qe\u0301qe"
                                             << "qeqe" << wrongMarkup;
    QTest::newRow("digits and underscore are letters") << "nr_2"
                                                       << "nr2" << wrongMarkup;
    // A word made only of punctuation is matched by an empty answer, while an empty answer to a
    // real word is wrong.
    QTest::newRow("punctuation only, empty answer") << "–!"
                                                    << "" << rightMarkup;
    QTest::newRow("empty answer") << "Aluu,"
                                  << "" << wrongMarkup;
}

void TestWelcomeWords::judging()
{
    QFETCH(QString, word);
    QFETCH(QString, typed);
    QFETCH(QString, verdict);
    // The tested word comes first, with a second word after it so the text goes on.
    WelcomeWords *window = open(word.toUtf8() + " Qujanaq!");
    QVERIFY(window);
    answer(window, typed);

    QLabel *feedback = DrillProbe::verdictLabel(window);
    QVERIFY(feedback->isVisible());
    QCOMPARE(feedback->text(), verdict);
    // Give up shows after any verdict but the fully right one, so a case-only slip also offers it.
    QCOMPARE(button(window, "Giv op...")->isVisible(), verdict != QString::fromUtf8(rightMarkup));
    auto *edit = window->findChild<QLineEdit *>();
    // The answer is left selected, ready to be typed over.
    QCOMPARE(edit->selectedText(), typed);
    QCOMPARE(window->focusWidget(), edit);
    // A right answer does not move on by itself.
    QCOMPARE(labelText(window, "promptLabel"), QString("Skriv ord nummer 1:"));
}

void TestWelcomeWords::stepsThroughTheText()
{
    // A non-breaking space separates words like a blank.
    WelcomeWords *window =
        open("  Aluu, tikilluarit!\n\tAteqarpunga\u00a0 Sanuvek.\r\n\r\nQujanaq!\n");
    QVERIFY(window);
    const QStringList words{"Aluu,", "tikilluarit!", "Ateqarpunga", "Sanuvek.", "Qujanaq!"};
    QPushButton *next = button(window, "Gå til næste ord");
    for (int i = 0; i < words.size(); ++i) {
        QCOMPARE(labelText(window, "promptLabel"), QString("Skriv ord nummer %1:").arg(i + 1));
        // Each finished word is followed by a blank, then ' ...' ends the line; at step 3 it reads
        // '<i>Aluu, tikilluarit!  ...</i>'.
        QString soFar = "<i>";
        for (int j = 0; j < i; ++j)
            soFar += words[j] + ' ';
        QCOMPARE(labelText(window, "wordsSoFar"), soFar + " ...</i>");
        // The verdict and the answer go with each step.
        answer(window, "x");
        QVERIFY(DrillProbe::verdictLabel(window)->isVisible());
        // Next is not clicked on the last word, because moving past it brings the end question;
        // the window stays open.
        if (i + 1 < words.size()) {
            next->click();
            QVERIFY(!DrillProbe::verdictLabel(window)->isVisible());
            QVERIFY(!button(window, "Giv op...")->isVisible());
            QCOMPARE(window->findChild<QLineEdit *>()->text(), QString());
        }
    }
    QVERIFY(window->isVisible());
}

void TestWelcomeWords::giveUp()
{
    WelcomeWords *window = open("Aluu, tikilluarit!");
    QVERIFY(window);
    answer(window, "Alu");
    QPushButton *giveUpButton = button(window, "Giv op...");
    QVERIFY(giveUpButton->isVisible());

    BoxAnswerer boxes;
    boxes.then("OK");
    // Give up shows the right word in a box, then moves on with that word added to the words so
    // far.
    giveUpButton->click();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].title, QString("Hrhm..."));
    QCOMPARE(boxes.seen[0].text, QString("<h1>Det korrekte ord var:</h1><br>Aluu,"));
    QCOMPARE(labelText(window, "promptLabel"), QString("Skriv ord nummer 2:"));
    QCOMPARE(labelText(window, "wordsSoFar"), QString("<i>Aluu,  ...</i>"));
    QVERIFY(!giveUpButton->isVisible());
}

void TestWelcomeWords::endQuestion_data()
{
    QTest::addColumn<bool>("byGivingUp");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("pdfOpened");
    QTest::newRow("next word, yes") << false << "Ja, åben PDF" << true;
    QTest::newRow("next word, no") << false << "Nej, tilbage til menuen" << false;
    QTest::newRow("next word, Escape") << false << BoxAnswerer::pressEscape << false;
    QTest::newRow("giving up the last word, yes") << true << "Ja, åben PDF" << true;
}

void TestWelcomeWords::endQuestion()
{
    QFETCH(bool, byGivingUp);
    QFETCH(QString, reply);
    QFETCH(bool, pdfOpened);
    // Closed, the window frees itself.
    QPointer<WelcomeWords> window = open("Aluu, Qujanaq!");
    QVERIFY(window);
    // Moves to the last word of the two-word text; moving past it brings the end question.
    button(window, "Gå til næste ord")->click();
    QCOMPARE(labelText(window, "promptLabel"), QString("Skriv ord nummer 2:"));

    BoxAnswerer boxes;
    // When giving up, a wrong answer first makes Give up visible, and its right-word box is
    // answered OK before the end question.
    if (byGivingUp) {
        boxes.then("OK");
        answer(window, "nope");
    }
    boxes.then(reply);
    if (byGivingUp)
        button(window, "Giv op...")->click();
    else
        button(window, "Gå til næste ord")->click();

    // The end question is the last box seen, whichever path led to it.
    const BoxAnswerer::Seen end = boxes.seen.last();
    QCOMPARE(end.title, QString("Færdig!"));
    QCOMPARE(end.text,
             QString("Der er ikke mere i denne øvelse. Vil du læse forelæsningen som PDF?"));
    QCOMPARE(end.buttons, (QStringList{"Ja, åben PDF", "Nej, tilbage til menuen"}));
    // Only a yes opens the PDF, and the expected URL is compared whole, its './' segment included.
    QCOMPARE(desktop->urls, pdfOpened
                                ? QList<QUrl>{QUrl::fromLocalFile(lesson("./4/danish/lecture.pdf"))}
                                : QList<QUrl>());
    // Whether freed or only hidden, the window is no longer shown, and its copy is gone.
    QVERIFY(!window || !window->isVisible());
    QCOMPARE(folders->copies(), QStringList());
}

void TestWelcomeWords::sharedCopy_data()
{
    QTest::addColumn<bool>("dictationFirst");
    QTest::newRow("dictation first, closed first") << true;
    QTest::newRow("player first, closed first") << false;
}

void TestWelcomeWords::sharedCopy()
{
    QFETCH(bool, dictationFirst);
    // Should the player reach its end, its question is answered.
    BoxAnswerer boxes;
    boxes.then("Nej, lær mig det").then("OK");
    // Returns the copy's inode, or 0 if it does not exist, to tell a rewritten copy from the same
    // file.
    auto inode = [this] {
        struct stat info;
        return ::stat(QFile::encodeName(copyPath()).constData(), &info) == 0 ? info.st_ino : 0;
    };
    if (dictationFirst)
        menu->showWelcomeWords();
    else
        menu->showWelcomePlayer();
    QCOMPARE(folders->copies(), QStringList{QFileInfo(copyPath()).fileName()});
    const ino_t made = inode();
    if (dictationFirst)
        menu->showWelcomePlayer();
    else
        menu->showWelcomeWords();
    WelcomeWords *words = openWindow<WelcomeWords>();
    WelcomePlayer *player = openWindow<WelcomePlayer>();
    QVERIFY(words && player);
    // The second plays the first one's copy unchanged.
    QCOMPARE(folders->copies(), QStringList{QFileInfo(copyPath()).fileName()});
    // The same inode means the second window reused the existing copy rather than writing it
    // again.
    QCOMPARE(inode(), made);

    // Closing either leaves the other its video: it plays it again.
    QWidget *closed = dictationFirst ? static_cast<QWidget *>(words) : player;
    QWidget *left = dictationFirst ? static_cast<QWidget *>(player) : words;
    QVERIFY(closed->close());
    QCOMPARE(folders->copies(), QStringList{QFileInfo(copyPath()).fileName()});
    auto *pane = left->findChild<VideoPane *>();
    // The remaining pane restarts from the copy's path, which could not play again if closing the
    // other window had deleted it.
    pane->stop();
    pane->SetURL(QUrl::fromLocalFile(copyPath()));
    pane->play();
    QTRY_VERIFY_WITH_TIMEOUT(pane->currentPosition() > 0.2, VideoBackend::playbackSlack);

    // Closing both leaves nothing.
    left->close();
    // The copy goes only when its last user closes.
    QCOMPARE(folders->copies(), QStringList());
}

void TestWelcomeWords::textWithoutWords_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("only white space") << QByteArray(" \n\t\r\n  ");
}

void TestWelcomeWords::textWithoutWords()
{
    QFETCH(QByteArray, text);
    // The exercise is over before it begins: its end question, and no window.
    BoxAnswerer boxes;
    boxes.then("Ja, åben PDF");
    // Empty or blank text gives no window, only the end question, and answering yes still opens
    // the PDF.
    QVERIFY(!open(text));
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].title, QString("Færdig!"));
    QCOMPARE(desktop->urls, QList<QUrl>{QUrl::fromLocalFile(lesson("./4/danish/lecture.pdf"))});
    QCOMPARE(folders->copies(), QStringList());
}

void TestWelcomeWords::badText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("firstWord");
    // The first word as the give-up box and the words so far show it.
    QTest::addColumn<QString>("shown");
    const QByteArray sentence = "Tikilluarit, qanorippit? ";
    // Repeats the 25-byte sentence as many whole times as fit in LessonFile::maxTextBytes, so the
    // text stays at or under the limit.
    const QByteArray words = sentence.repeated(int(LessonFile::maxTextBytes / sentence.size()));
    QTest::newRow("words to the text limit") << words << "Tikilluarit,"
                                             << "Tikilluarit,";
    // Typed whole, it is right (a line edit holds it); shown, it is cut to
    // a long word.
    const QByteArray one(int(LessonFile::maxTextBytes) - 9, 'a');
    QTest::newRow("one word at the text limit")
        << one + " Qujanaq!" << QString(one) << QString(200, 'a') + QChar(0x2026);
    // With only punctuation, the first word '...' is judged right for an empty answer and is shown
    // as written.
    QTest::newRow("only punctuation") << QByteArray("... , !") << ""
                                      << "...";
}

void TestWelcomeWords::badText()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, firstWord);
    QFETCH(QString, shown);
    QElapsedTimer clock;
    clock.start();
    WelcomeWords *window = open(text);
    QVERIFY(window);
    // Typing the first word whole must be judged right, whatever its length.
    answer(window, firstWord);
    QCOMPARE(DrillProbe::verdictLabel(window)->text(), QString::fromUtf8(rightMarkup));

    // A wrong answer brings up Give up, so the shown form can be checked both in its box and in
    // the words so far.
    answer(window, "x");
    BoxAnswerer boxes;
    boxes.then("OK");
    button(window, "Giv op...")->click();
    QCOMPARE(boxes.seen.value(0).text, "<h1>Det korrekte ord var:</h1><br>" + shown);
    QCOMPARE(labelText(window, "promptLabel"), QString("Skriv ord nummer 2:"));
    QCOMPARE(labelText(window, "wordsSoFar"), "<i>" + shown + "  ...</i>");
    // However long the text, the window answers in moments, not minutes.
    QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(window->close());
}

void TestWelcomeWords::wordsAreShownAsWritten()
{
    // Words are shown as plain text: markup and entities from the file are escaped before going
    // into the rich-text label, so '&amp;' becomes '&amp;amp;'.
    WelcomeWords *window = open("<b>fed</b> &amp; Qujanaq!");
    QVERIFY(window);
    button(window, "Gå til næste ord")->click();
    button(window, "Gå til næste ord")->click();
    QCOMPARE(labelText(window, "wordsSoFar"),
             QString("<i>&lt;b&gt;fed&lt;/b&gt; &amp;amp;  ...</i>"));

    QVERIFY(window->close());

    BoxAnswerer boxes;
    boxes.then("OK");
    // OK answers the right-word box, and the no reply answers the end question that follows, since
    // '<img src=x>' is the only word.
    boxes.then("Nej, tilbage til menuen");
    WelcomeWords *again = open("<img src=x>");
    QVERIFY(again);
    answer(again, "x");
    button(again, "Giv op...")->click();
    // The box shows the word as rich text, without its picture.
    const QString box = boxes.seen.value(0).text;
    // The box text must start with the heading, and its visible text must be the heading's letters
    // alone.
    QVERIFY2(LessonMarkup::wraps(box, "<h1>Det korrekte ord var:</h1><br>", ""), qPrintable(box));
    QCOMPARE(LessonMarkup::shown(box), QString("Detkorrekteordvar:"));
}

void TestWelcomeWords::notAVideo()
{
    QVERIFY(QFile::remove(lesson("welcome.dat")));
    // Even with text in place of a video, the dictation opens and judges answers, and closing it
    // leaves no copy.
    QVERIFY(LessonFixture::writeFile(lesson("welcome.dat"), "This is a letter, not a video.\n"));
    WelcomeWords *window = open("Aluu, tikilluarit!");
    QVERIFY(window);
    answer(window, "Aluu");
    QCOMPARE(DrillProbe::verdictLabel(window)->text(), QString::fromUtf8(rightMarkup));
    QVERIFY(window->close());
    QCOMPARE(folders->copies(), QStringList());
}

QTEST_MAIN(TestWelcomeWords)
#include "tst_welcomewords.moc"
