/*
 * Tests the Xvid test dialog, a modal window that plays a given video and, about six seconds in,
 * asks through a message box whether picture and sound worked, keeping a yes in the "has_xvid"
 * setting. The 2 and 10 second clips are made once for all tests, while each test gets its own
 * isolated folders from init and drops them in cleanup. A BoxAnswerer answers each message box
 * with the button text queued by then() and records its title, text and buttons in seen. The data
 * functions supply the kinds of missing path, and for each question case the catalogue, clip,
 * stored value before, answer, expected value after and expected texts.
 */
#include "boxanswerer.h"
#include "isolatedfolders.h"
#include "lessondatafailure.h"
#include "lessonfifo.h"
#include "lessonfixture.h"
#include "scopedcatalogue.h"
#include "videobackend.h"
#include "videopane.h"
#include "videowindow.h"
#include "xvidtest.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QtTest>

#include <phonon/SeekSlider>

#include <memory>

class TestXvidTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void missingVideo_data();
    void missingVideo();
    void dialog();
    void question_data();
    void question();
    void escapeEndsTheTest();

private:
    QTemporaryDir clips;
    std::unique_ptr<IsolatedFolders> folders;
};

void TestXvidTest::initTestCase()
{
    // Without a display the backend runs headless; closing the dialog must not quit the
    // application between tests.
    VideoBackend::useHeadless();
    qApp->setQuitOnLastWindowClosed(false);
    // The 10 second clip outlasts the six seconds before the question, and the 2 second clip ends
    // well before it.
    QVERIFY(LessonFixture::makeVideo(clips.filePath("2s.avi"), 2));
    QVERIFY(LessonFixture::makeVideo(clips.filePath("10s.avi"), 10));
}

void TestXvidTest::init()
{
    // A new set per test, so the lessons folder and temporary entries of one test never reach the
    // next.
    folders = std::make_unique<IsolatedFolders>();
    QVERIFY(folders->isValid());
}

void TestXvidTest::cleanup()
{
    folders.reset();
}

void TestXvidTest::missingVideo_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("no path") << "none";
    // The player would wait for ever on a pipe, and the test would never
    // end: anything but a regular file counts as missing.
    QTest::newRow("a pipe") << "fifo";
    QTest::newRow("a folder") << "folder";
}

void TestXvidTest::missingVideo()
{
    QFETCH(QString, kind);
    // The name that the missing-data box reports as "testxvid.avi".
    const QString path = folders->lessons() + "/testxvid.avi";
    std::unique_ptr<LessonFifo> fifo;
    if (kind == "fifo") {
        fifo = std::make_unique<LessonFifo>(path);
        QVERIFY(fifo->isValid());
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    }
    BoxAnswerer boxes;
    boxes.then("OK");
    QElapsedTimer clock;
    clock.start();
    // The constructor shows exactly one box, answered "OK", then throws; the "none" row passes an
    // empty path instead.
    QVERIFY_EXCEPTION_THROWN(XvidTest test{kind == "none" ? QString() : path}, LessonDataFailure);
    // Against a hang, not a measure of speed.
    QVERIFY2(clock.elapsed() < 4000, qPrintable(QString("%1 ms").arg(clock.elapsed())));
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].title, QString("Missing Welcome Data!"));
    QCOMPARE(boxes.seen[0].text, QString("Could not locate testxvid.avi!"));
}

void TestXvidTest::dialog()
{
    XvidTest test(clips.filePath("2s.avi"));
    QCOMPARE(test.windowTitle(), QString("Xvid test"));
    QCOMPARE(test.windowFlags() & VideoWindow::dialogFlags(), VideoWindow::dialogFlags());
    QVERIFY(!(test.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(test.windowModality(), Qt::ApplicationModal);
    QCOMPARE(test.parentWidget(), nullptr);

    // Playing before it is shown, with the player's own controls.
    auto *pane = test.findChild<VideoPane *>();
    QVERIFY(pane);
    // Playback starts in the constructor, before show; playbackSlack bounds the wait for it.
    QTRY_VERIFY_WITH_TIMEOUT(pane->currentPosition() > 0.1, VideoBackend::playbackSlack);
    test.show();
    QVERIFY(pane->findChild<Phonon::SeekSlider *>()->isVisible());
    // Nothing of the test is copied.
    QCOMPARE(folders->tempEntries(), QStringList());
}

void TestXvidTest::question_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("video");
    QTest::addColumn<QVariant>("before");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QVariant>("after");
    // The dialog's title, the question's title, text and buttons.
    QTest::addColumn<QStringList>("texts");
    const QStringList danish{"Xvid test", "Virkede det?",
                             "Kunne du både se billede og høre lyd på testfilmen?",
                             "Ja, det virkede", "Nej, noget var galt"};
    QTest::newRow("short video confirmed")
        << ""
        << "2s.avi" << QVariant() << "Ja, det virkede" << QVariant(true) << danish;
    QTest::newRow("long video not confirmed")
        << ""
        << "10s.avi" << QVariant() << "Nej, noget var galt" << QVariant() << danish;
    QTest::newRow("confirmed again")
        << ""
        << "2s.avi" << QVariant(true) << "Ja, det virkede" << QVariant(true) << danish;
    QTest::newRow("not confirmed after a confirmation")
        << ""
        << "2s.avi" << QVariant(true) << "Nej, noget var galt" << QVariant(true) << danish;
    QTest::newRow("in English, confirmed")
        << KAVELU_DEMO_LESSONS "/i18n/texts_en.qm"
        << "2s.avi" << QVariant(false) << "Yes, it worked" << QVariant(true)
        << QStringList{"Xvid test", "Did it work?",
                       "Could you both see the picture and hear the sound of the test video?",
                       "Yes, it worked", "No, something was wrong"};
}

void TestXvidTest::question()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, video);
    QFETCH(QVariant, before);
    QFETCH(QString, answer);
    QFETCH(QVariant, after);
    QFETCH(QStringList, texts);
    // The row's translation catalogue, held for the whole test.
    ScopedCatalogue language(catalogue);
    QVERIFY(language.isValid());
    // An invalid before leaves the setting unset, as in the first two rows.
    if (before.isValid())
        QSettings().setValue("has_xvid", before);

    QElapsedTimer clock;
    qint64 askedAt = -1;
    bool shownWhenAsked = false;
    int endsWhenAsked = -1;
    XvidTest *dialog = nullptr;
    QList<int> states;
    BoxAnswerer boxes;
    // Runs as the box appears, taking the time, whether the dialog shows and how many MediaEnded
    // states came by then.
    boxes.onSeen = [&](const BoxAnswerer::Seen &) {
        askedAt = clock.elapsed();
        shownWhenAsked = dialog->isVisible();
        endsWhenAsked = states.count(VideoPane::MediaEnded);
    };
    boxes.then(answer);

    clock.start();
    XvidTest test(clips.filePath(video));
    // Set before exec, since onSeen dereferences it.
    dialog = &test;
    auto *pane = test.findChild<VideoPane *>();
    connect(pane, &VideoPane::PlayStateChange, [&](int state) { states.append(state); });
    // Blocks until the answer closes the dialog.
    test.exec();

    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE((QStringList{test.windowTitle(), boxes.seen[0].title, boxes.seen[0].text} +
              boxes.seen[0].buttons),
             texts);
    // Six seconds in, whatever the video's length (a loaded machine may ask
    // late, never early), with the dialog still there behind the question.
    QVERIFY2(askedAt >= 5700 && askedAt < 20000, qPrintable(QString::number(askedAt)));
    QVERIFY(shownWhenAsked);
    // A video longer than that has not ended: it plays on behind the question.
    if (video == "10s.avi")
        QCOMPARE(endsWhenAsked, 0);

    // The answer closed the dialog and stopped its video.
    QVERIFY(!test.isVisible());
    QCOMPARE(pane->currentPosition(), 0.0);
    // A "No" leaves the value as it was (unset stays unset, true stays true); a "Yes" stores true,
    // even over a stored false.
    QCOMPARE(QSettings().value("has_xvid"), after);
}

void TestXvidTest::escapeEndsTheTest()
{
    QElapsedTimer clock;
    clock.start();
    BoxAnswerer boxes;
    boxes.then("Ja, det virkede");
    XvidTest test(clips.filePath("10s.avi"));
    auto *pane = test.findChild<VideoPane *>();
    // Escape one second in, long before the question is due at six seconds.
    QTimer::singleShot(1000, &test, [&] { QTest::keyClick(&test, Qt::Key_Escape); });
    test.exec();
    // Ended by Escape, not by an answer to the question.
    QCOMPARE(boxes.seen.size(), 0);
    QCOMPARE(pane->currentPosition(), 0.0);

    // Its question never comes afterwards, and nothing is stored.
    QTest::qWait(qMax(0, int(7000 - clock.elapsed())));
    QCOMPARE(boxes.seen.size(), 0);
    QVERIFY(!QSettings().contains("has_xvid"));
}

// Runs the slots in order, with init and cleanup around each test.
QTEST_MAIN(TestXvidTest)
#include "tst_xvidtest.moc"
