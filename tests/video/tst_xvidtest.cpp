#include "boxanswerer.h"
#include "isolatedfolders.h"
#include "lessondatafailure.h"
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
    VideoBackend::useHeadless();
    qApp->setQuitOnLastWindowClosed(false);
    QVERIFY(LessonFixture::makeVideo(clips.filePath("2s.avi"), 2));
    QVERIFY(LessonFixture::makeVideo(clips.filePath("10s.avi"), 10));
}

void TestXvidTest::init()
{
    folders = std::make_unique<IsolatedFolders>();
    QVERIFY(folders->isValid());
}

void TestXvidTest::cleanup()
{
    folders.reset();
}

void TestXvidTest::missingVideo()
{
    BoxAnswerer boxes;
    boxes.then("OK");
    QVERIFY_EXCEPTION_THROWN(XvidTest test{QString()}, LessonDataFailure);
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
    QTRY_VERIFY(pane->currentPosition() > 0.1);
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
    ScopedCatalogue language(catalogue);
    QVERIFY(language.isValid());
    if (before.isValid())
        QSettings().setValue("has_xvid", before);

    QElapsedTimer clock;
    qint64 askedAt = -1;
    double positionAsked = -1;
    VideoPane *pane = nullptr;
    BoxAnswerer boxes;
    boxes.onSeen = [&](const BoxAnswerer::Seen &) {
        askedAt = clock.elapsed();
        positionAsked = pane->currentPosition();
    };
    boxes.then(answer);

    clock.start();
    XvidTest test(clips.filePath(video));
    pane = test.findChild<VideoPane *>();
    test.exec();

    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE((QStringList{test.windowTitle(), boxes.seen[0].title, boxes.seen[0].text} +
              boxes.seen[0].buttons),
             texts);
    // Six seconds in, whatever the video's length; a longer one plays on
    // behind the question.
    QVERIFY2(askedAt >= 5600 && askedAt < 7500, qPrintable(QString::number(askedAt)));
    if (video == "10s.avi")
        QVERIFY2(positionAsked > 5, qPrintable(QString::number(positionAsked)));

    // The answer closed the dialog and stopped its video.
    QVERIFY(!test.isVisible());
    QCOMPARE(pane->currentPosition(), 0.0);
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
    QTimer::singleShot(1000, &test, [&] { QTest::keyClick(&test, Qt::Key_Escape); });
    test.exec();
    QVERIFY(clock.elapsed() < 3000);
    QCOMPARE(pane->currentPosition(), 0.0);

    // Its question never comes afterwards, and nothing is stored.
    QTest::qWait(int(7000 - clock.elapsed()));
    QCOMPARE(boxes.seen.size(), 0);
    QVERIFY(!QSettings().contains("has_xvid"));
}

QTEST_MAIN(TestXvidTest)
#include "tst_xvidtest.moc"
