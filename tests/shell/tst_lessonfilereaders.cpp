// Every reader of a lessons folder, through the real windows, on a folder in
// which one file is no regular file or a picture too large to decode: the
// reader's own box (or an empty picture) comes at once, and the program goes
// on. A pipe left in place of a file would keep a careless reader waiting
// for ever; LessonFifo frees such a reader only after several seconds, so it
// fails the time bound here instead of hanging the suite. A text at the
// limit, in the form that costs its window most, opens the window in
// moments, and the window stays within the screen.
#include "addresssanitizer.h"
#include "boxanswerer.h"
#include "drillprobe.h"
#include "hugepicture.h"
#include "isolatedfolders.h"
#include "lectureplayer.h"
#include "lessonfifo.h"
#include "lessonfile.h"
#include "lessonfixture.h"
#include "scalinggraphicsview.h"
#include "structurefixture.h"
#include "taskchooser.h"
#include "videobackend.h"

#include <QElapsedTimer>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QtTest>

#include <memory>

namespace
{

// Against a hang, not a measure of speed: other builds share the machine.
constexpr qint64 timeBound = 4000;

// Under the address sanitizer every allocation records its whole call
// stack, and laying out a text of many changes of script, which allocates
// for each, takes some twenty times as long.
#ifdef KAVELU_ADDRESS_SANITIZER
constexpr qint64 costliestTextBound = 20 * timeBound;
#else
constexpr qint64 costliestTextBound = timeBound;
#endif
// A decoded 20000 x 20000 picture takes 1.6 GB.
constexpr qint64 memoryBound = 400;

QStringList warnings;

void keepWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings.append(message);
}

bool copyFile(const QString &from, const QString &to)
{
    return QDir().mkpath(QFileInfo(to).absolutePath()) && QFile::copy(from, to);
}

QWidget *visibleWindow(const QString &className)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && className == widget->metaObject()->className())
            return widget;
    return nullptr;
}

// `head`, then `unit` as often as it fits, then `tail`: a text of at most
// the text limit, and within one unit of it.
QByteArray atLimit(const QByteArray &head, const QByteArray &unit, const QByteArray &tail)
{
    const qint64 room = LessonFile::maxTextBytes - head.size() - tail.size();
    return head + unit.repeated(int(room / unit.size())) + tail;
}

// The window and its frame within the screen's free area; a window that is
// larger with the lesson's own short texts (the screen under test is small)
// no larger than that.
bool fitsScreen(const QWidget *window, const QSize &regular)
{
    const QSize room = window->screen()->availableGeometry().size().expandedTo(regular);
    const QSize frame = window->frameGeometry().size();
    return frame.width() <= room.width() && frame.height() <= room.height();
}

// The one pixmap item of the window's scaling view.
QGraphicsPixmapItem *shownPicture(QWidget *window)
{
    auto *view = window->findChild<ScalingGraphicsView *>();
    if (!view)
        return nullptr;
    for (QGraphicsItem *item : view->scene()->items())
        if (auto *picture = dynamic_cast<QGraphicsPixmapItem *>(item))
            return picture;
    return nullptr;
}

} // namespace

class TestLessonFileReaders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void texts_data();
    void texts();
    void recordings_data();
    void recordings();
    void boxesShowLessonTextAsWritten_data();
    void boxesShowLessonTextAsWritten();
    void pictures_data();
    void pictures();
    void tonePicturesFitTheScreen_data();
    void tonePicturesFitTheScreen();
    void slidesAtTheLimit();

private:
    // A lessons folder in which every window of the tables opens.
    void makeLessons();
    // Puts a pipe ("fifo"), a folder ("folder"), a link to a pipe ("link"),
    // a link to a file whose reading fails ("unreadable"), a 20000 x 20000
    // picture ("huge"), a sparse text just over the text limit ("over
    // limit") or of 2 GiB, a picture of another format under the PNG's
    // name, a 40 x 20 PNG whose other chunks would cost the decoder dearly,
    // the costliest PNG at the picture limit or one column over it, or
    // nothing ("regular") in place of the lesson file `relative`; or pads
    // it to the text limit ("at limit").
    void breakFile(const QString &relative, const QString &kind);
    // Opens the window through the slot of the menu that makeLessons()
    // made; the boxes it shows are answered with OK and kept.
    void openThroughMenu(const QString &slot);
    // The frame of the window that the slot opens on the lessons of
    // makeLessons(), nothing broken; the window is closed again.
    QSize regularFrame(const QString &slot, const QString &window);

    QTemporaryDir clips;
    QString video;
    std::unique_ptr<IsolatedFolders> folders;
    std::unique_ptr<TaskChooser> menu;
    std::unique_ptr<LessonFifo> fifo;
    std::unique_ptr<BoxAnswerer> boxes;
    QHash<QString, QSize> regularFrames;
    qint64 elapsed = 0;
    const QString workingFolder = QDir::currentPath();
};

void TestLessonFileReaders::initTestCase()
{
    VideoBackend::useHeadless();
    QStandardPaths::setTestModeEnabled(true);
    qApp->setQuitOnLastWindowClosed(false);
    video = clips.filePath("lecture.avi");
    QVERIFY(LessonFixture::makeVideo(video, 2));

    // The picture writer's deflate stream is sound: a small one decodes.
    const QString small = clips.filePath("small.png");
    QVERIFY(HugePicture::writeBlackPng(small, 300, 200));
    const QImage decoded(small);
    QCOMPARE(decoded.size(), QSize(300, 200));
    QCOMPARE(decoded.pixelColor(299, 199), QColor(Qt::black));
    QVERIFY(HugePicture::writeBlackPng(clips.filePath("huge.png"), 20000, 20000));
    QVERIFY(QFileInfo(clips.filePath("huge.png")).size() < 2 * 1024 * 1024);
    QCOMPARE(QImageReader(clips.filePath("huge.png")).size(), QSize(20000, 20000));

    // Costly beside its pixels, each would cost the toolkit's decoder
    // seconds or hundreds of megabytes; the picture itself is 40 x 20.
    const qint64 most = 7900000; // what the decoder inflates of one chunk
    HugePicture::PngPicture costly;
    costly.width = 40;
    costly.height = 20;
    for (const char *kind :
         {"ztxt bomb", "itxt bomb", "iccp bomb", "empty data chunks", "bomb after the last row"}) {
        HugePicture::PngPicture picture = costly;
        const QString name = kind;
        if (name == "ztxt bomb")
            for (int i = 0; i < 10; ++i)
                picture.before.append(HugePicture::zTxtBomb(most));
        else if (name == "itxt bomb")
            for (int i = 0; i < 10; ++i)
                picture.before.append(HugePicture::iTxtBomb(most));
        else if (name == "iccp bomb")
            picture.before.append(HugePicture::iccpBomb(most));
        else if (name == "empty data chunks")
            picture.emptyDataChunks = 2000000;
        else
            picture.trailingZeros = qint64(4) << 30;
        QVERIFY(HugePicture::writePng(clips.filePath(name + ".png"), picture));
    }
    QVERIFY(HugePicture::writePng(clips.filePath("at the limit.png"),
                                  HugePicture::costliestPicture(2048, 1024)));
    QVERIFY(HugePicture::writePng(clips.filePath("over the limit.png"),
                                  HugePicture::costliestPicture(2049, 1024)));
}

void TestLessonFileReaders::init()
{
    folders = std::make_unique<IsolatedFolders>();
    QVERIFY(folders->isValid());
    QSettings().setValue("language", "danish");
    boxes = std::make_unique<BoxAnswerer>();
    warnings.clear();
    elapsed = 0;
}

void TestLessonFileReaders::cleanup()
{
    QDir::setCurrent(workingFolder);
    DrillProbe::closeAll();
    menu.reset();
    boxes.reset();
    fifo.reset();
    folders.reset();
}

void TestLessonFileReaders::makeLessons()
{
    const QString lessons = folders->lessons();
    QVERIFY(LessonFixture::writeFile(lessons + "/welcome/input.txt", "Tikilluarit Kavelumut!"));
    QVERIFY(LessonFixture::writeFile(lessons + "/welcome/hyphenated.txt",
                                     "Ti-kil-lu-a-rit Ka-ve-lu-mut!"));
    QVERIFY(LessonFixture::writePicture(lessons + "/welcome/1.png", 40, 20));
    QVERIFY(LessonFixture::writePicture(lessons + "/hyphenate/Nuuk.png", 40, 20));
    QVERIFY(LessonFixture::writeDialogues(lessons, 1));
    QVERIFY(LessonFixture::writeWav(lessons + "/listening/1/ima.wav"));
    QVERIFY(LessonFixture::writeWav(lessons + "/pronounce/alla.wav"));
    QVERIFY(LessonFixture::writeFile(lessons + "/listening/1/words.txt", "m\tima\n"));
    QVERIFY(StructureFixture::writeUpdown(lessons, "illorsuaq\tillu+rsuaq\n",
                                          "illu\thus\n+rsuaq\tstor\n", "illu\thouse\n"));
    QVERIFY(StructureFixture::writeSet(lessons, "./1/", "Nuuk\tNuummiu\n", {"Nuuk", "Nuummiu"}));
    QVERIFY(copyFile(video, lessons + "/welcome.dat"));
    QVERIFY(LessonFixture::writeFile(lessons + "/welcome.txt", "Tikilluarit Kavelumut!\n"));
    QVERIFY(copyFile(video, lessons + "/1/danish/lecture.dat"));
    QVERIFY(LessonFixture::writePicture(lessons + "/1/danish/0.png", 40, 20));
    QVERIFY(LessonFixture::writePicture(lessons + "/images/welcome.png", 40, 20));
    // The menu shows some of these pictures: it is made before a file is
    // broken, so that only the window under test meets the broken file.
    menu = std::make_unique<TaskChooser>(LessonPathSet{{8358, lessons}}, nullptr);
}

void TestLessonFileReaders::breakFile(const QString &relative, const QString &kind)
{
    const QString path = folders->lessons() + '/' + relative;
    if (kind == "regular")
        return;
    if (kind == "at limit") {
        // The lesson's own text, then a line that every reader passes over
        // (no TAB; blanks only in welcome.txt), to exactly the limit.
        QFile text(path);
        QVERIFY(text.open(QIODevice::Append));
        const qint64 rest = LessonFile::maxTextBytes - text.size() - 1;
        const char filler = relative == "welcome.txt" ? ' ' : 'x';
        QVERIFY(text.write('\n' + QByteArray(int(rest), filler)) == rest + 1);
        return;
    }
    QVERIFY(!QFileInfo::exists(path) || QFile::remove(path));
    if (kind == "fifo") {
        fifo = std::make_unique<LessonFifo>(path);
        QVERIFY(fifo->isValid());
    } else if (kind == "link") {
        fifo = std::make_unique<LessonFifo>(folders->lessons() + "/elsewhere/pipe");
        QVERIFY(fifo->isValid());
        QVERIFY(QFile::link(fifo->path(), path));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "huge" || QFileInfo::exists(clips.filePath(kind + ".png"))) {
        QVERIFY(copyFile(clips.filePath(kind + ".png"), path));
    } else if (kind == "unreadable") {
        const QString failing = LessonFixture::unreadableFile();
        QVERIFY(!failing.isEmpty());
        QVERIFY(QFile::link(failing, path));
    } else if (kind == "over limit" || kind == "2 GiB") {
        // Sparse: the size costs no disk.
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        QVERIFY(text.resize(kind == "2 GiB" ? qint64(2) << 30 : LessonFile::maxTextBytes + 1));
    } else if (kind == "svg naming a pipe") {
        fifo = std::make_unique<LessonFifo>(folders->lessons() + "/elsewhere/pipe");
        QVERIFY(fifo->isValid());
        QVERIFY(HugePicture::writeSvg(path, fifo->path()));
    } else if (kind == "svg naming a huge picture") {
        QVERIFY(HugePicture::writeSvg(path, clips.filePath("huge.png")));
    } else if (kind == "gif of a huge screen") {
        QVERIFY(HugePicture::writeGifWithScreen(path, 16000, 16000));
    } else if (kind == "jpeg of 2000 scans") {
        QVERIFY(HugePicture::writeProgressiveJpeg(path, 8000, 7999, 2000));
    } else if (kind == "jpeg") {
        QVERIFY(HugePicture::writeSmallJpeg(path));
    } else if (kind == "gif") {
        QVERIFY(HugePicture::writeSmallGif(path));
    } else {
        QFAIL(qPrintable("no such kind: " + kind));
    }
}

void TestLessonFileReaders::openThroughMenu(const QString &slot)
{
    boxes->then("OK").then("OK");
    const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(QMetaObject::invokeMethod(menu.get(), slot.toLatin1().constData()));
    elapsed = clock.elapsed();
    qInstallMessageHandler(previous);
}

QSize TestLessonFileReaders::regularFrame(const QString &slot, const QString &window)
{
    if (!regularFrames.contains(slot)) {
        openThroughMenu(slot);
        QWidget *opened = visibleWindow(window);
        if (!opened)
            return QSize();
        regularFrames.insert(slot, opened->frameGeometry().size());
        opened->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return regularFrames.value(slot);
}

void TestLessonFileReaders::texts_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("window"); // opened when nothing is wrong
    QTest::addColumn<QString>("title");  // of the box; none when the window opens
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("contents"); // of the file, for "at the limit, costliest"

    struct Reader {
        const char *slot;
        const char *file;
        const char *window;
        const char *title;
        const char *text;
    };
    const Reader readers[] = {
        {"showWelcomeOne", "welcome/input.txt", "WelcomeOne", "Read Error!",
         "Could not open input.txt from data folder!"},
        {"showWelcomeOne", "welcome/hyphenated.txt", "WelcomeOne", "Read Error!",
         "Could not open hyphenated.txt from data folder!"},
        {"showWelcomeTwo", "welcome/input.txt", "WelcomeTwo", "Read Error!",
         "Could not open input.txt from data folder!"},
        // A script that cannot be read contributes no lines.
        {"showDialogOne", "dialogue/greenlandic.txt", "DialogOne", "Data Error!",
         "Failed to read data files!"},
        {"showDialogOne", "dialogue/danish.txt", "DialogOne", "Data Error!",
         "Failed to read data files!"},
        {"showListenOne", "listening/1/words.txt", "ListenOne", "Bad Data!",
         "Could not open words.txt for reading!"},
        {"showUpdownOne", "updown/updown.txt", "UpdownOne", "Data Error!",
         "Failed to read data files!"},
        {"showUpdownTwo", "updown/danish_gloss.txt", "UpdownTwo", "Data Error!",
         "Failed to read data files!"},
        {"showStructureOne", "structure/1/pairs.txt", "StructureOne", "Data Error!",
         "Failed to read data files!"},
        {"showStructureTwo", "structure/1/pairs.txt", "StructureTwo", "Data Error!",
         "Failed to read data files!"},
        {"showWelcomeWords", "welcome.txt", "WelcomeWords", "Read Error!",
         "Could not open welcome.txt from data folder!"},
    };
    for (const Reader &r : readers) {
        const QString name = QString("%1, %2: ").arg(r.window, r.file);
        QTest::newRow(qPrintable(name + "regular"))
            << r.slot << r.file << "regular" << r.window << ""
            << "" << QByteArray();
        QTest::newRow(qPrintable(name + "padded to the limit"))
            << r.slot << r.file << "at limit" << r.window << ""
            << "" << QByteArray();
        for (const char *kind : {"fifo", "folder", "unreadable", "over limit", "2 GiB"})
            QTest::newRow(qPrintable(name + kind))
                << r.slot << r.file << kind << r.window << r.title << r.text << QByteArray();
    }

    // Each reader's text at the limit in the form that costs its window
    // most: the longest line the window lays out, the most items, the most
    // changes of script. Several of them would make the window tens of
    // thousands of pixels wide.
    const struct {
        const char *slot;
        const char *file;
        const char *window;
        const char *form;
        QByteArray contents;
    } costliest[] = {
        {"showWelcomeOne", "welcome/input.txt", "WelcomeOne", "one line without a blank",
         atLimit("", "a", "")},
        {"showWelcomeOne", "welcome/hyphenated.txt", "WelcomeOne", "words",
         atLimit("", "a-a ", "")},
        {"showWelcomeTwo", "welcome/input.txt", "WelcomeTwo", "Latin and Hebrew in turn",
         atLimit("", "a\xd7\x90", "")},
        {"showDialogOne", "dialogue/greenlandic.txt", "DialogOne", "one answer",
         atLimit("1\tQ1\t", "a", "\n")},
        {"showDialogOne", "dialogue/danish.txt", "DialogOne", "one dialogue on every line",
         atLimit("", "1\tDq1\tDa1\n", "")},
        {"showListenOne", "listening/1/words.txt", "ListenOne", "one word over and over",
         atLimit("m\t", "ima ", "ima\n")},
        {"showUpdownOne", "updown/updown.txt", "UpdownOne", "one word",
         atLimit("", "a", "\tillu+rsuaq\n")},
        {"showUpdownThree", "updown/danish_gloss.txt", "UpdownThree", "one gloss",
         atLimit("illu\t", "h", "\n+rsuaq\tstor\n")},
        {"showStructureOne", "structure/1/pairs.txt", "StructureOne", "one row over and over",
         atLimit("", "Nuuk\tNuummiu\n", "")},
        {"showStructureTwo", "structure/1/pairs.txt", "StructureTwo", "one note",
         atLimit("Nuuk\tNuummiu\t", "n", "\n")},
        {"showWelcomeWords", "welcome.txt", "WelcomeWords", "words of one letter",
         atLimit("", "a ", "")},
    };
    for (const auto &c : costliest)
        QTest::newRow(qPrintable(QString("%1, %2: at the limit, %3").arg(c.window, c.file, c.form)))
            << c.slot << c.file << "costliest" << c.window << ""
            << "" << c.contents;
}

void TestLessonFileReaders::texts()
{
    QFETCH(QString, slot);
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, window);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QByteArray, contents);
    if (kind == "unreadable" && LessonFixture::unreadableFile().isEmpty())
        QSKIP("no file here whose reading fails");
    makeLessons();
    const QSize regular = title.isEmpty() ? regularFrame(slot, window) : QSize();
    if (kind == "costliest") {
        const QString path = folders->lessons() + '/' + file;
        QVERIFY(QFile::remove(path));
        QVERIFY(LessonFixture::writeFile(path, contents));
    } else {
        breakFile(file, kind);
    }
    if (QTest::currentTestFailed())
        return;
    const HugePicture::MemoryGrowth memory;
    openThroughMenu(slot);

    if (title.isEmpty()) {
        QWidget *opened = visibleWindow(window);
        QVERIFY(opened);
        QCOMPARE(boxes->seen.size(), 0);
        QVERIFY2(elapsed < (kind == "costliest" ? costliestTextBound : timeBound),
                 qPrintable(QString("%1 ms").arg(elapsed)));
        QVERIFY2(memory.peakMiB() < memoryBound,
                 qPrintable(QString("%1 MiB").arg(memory.peakMiB())));
        QVERIFY2(fitsScreen(opened, regular),
                 qPrintable(QString("%1 x %2").arg(opened->width()).arg(opened->height())));
        return;
    }
    QVERIFY2(elapsed < timeBound, qPrintable(QString("%1 ms").arg(elapsed)));
    QVERIFY2(memory.peakMiB() < memoryBound, qPrintable(QString("%1 MiB").arg(memory.peakMiB())));
    QCOMPARE(boxes->seen.size(), 1);
    QCOMPARE(boxes->seen[0].title, title);
    QCOMPARE(boxes->seen[0].text, text);
    QVERIFY(!visibleWindow(window));
    QCOMPARE(warnings.filter("No file name specified"), QStringList());
}

void TestLessonFileReaders::recordings_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // The sound library would wait for ever on a pipe: it counts as missing.
    for (const char *kind : {"fifo", "link", "folder"}) {
        QTest::newRow(qPrintable(QString("ListenOne: ima.wav a ") + kind))
            << "showListenOne"
            << "listening/1/ima.wav" << kind << "Bad Data!"
            << "Missing audio file ima.wav!";
        QTest::newRow(qPrintable(QString("DialogOne: 1 Q.wav a ") + kind))
            << "showDialogOne"
            << "dialogue/1 Q.wav" << kind << "Missing Data!"
            << "Sound file '1 Q.wav' missing from data folder.";
        QTest::newRow(qPrintable(QString("DialogOne: 1 A.wav a ") + kind))
            << "showDialogOne"
            << "dialogue/1 A.wav" << kind << "Missing Data!"
            << "Sound file '1 A.wav' missing from data folder.";
        // A drill that lists its folder plays every recording it lists.
        if (QString(kind) != "folder")
            QTest::newRow(qPrintable(QString("PronounceOne: alla.wav a ") + kind))
                << "showPronounceOne"
                << "pronounce/alla.wav" << kind << "Data Error!"
                << "Failed to read data files!";
        QTest::newRow(qPrintable(QString("StructureOne: Nuummiu.wav a ") + kind))
            << "showStructureOne"
            << "structure/1/Nuummiu.wav" << kind << "Missing Data!"
            << "Sound file Nuummiu.wav missing from data folder.";
    }
}

void TestLessonFileReaders::recordings()
{
    QFETCH(QString, slot);
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QString, text);
    makeLessons();
    breakFile(file, kind);
    if (QTest::currentTestFailed())
        return;
    openThroughMenu(slot);
    QVERIFY2(elapsed < timeBound, qPrintable(QString("%1 ms").arg(elapsed)));
    QCOMPARE(boxes->seen.size(), 1);
    QCOMPARE(boxes->seen[0].title, title);
    QCOMPARE(boxes->seen[0].text, text);
}

void TestLessonFileReaders::boxesShowLessonTextAsWritten_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("line"); // %1: a pipe
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // A word of the lesson data in a box is no markup: read as such, the
    // picture tag would open the pipe. Blanks part the words of "words.txt",
    // a no-break space does not.
    QTest::newRow("ListenOne") << "showListenOne"
                               << "listening/1/words.txt"
                               << QString::fromUtf8("m\t<img\u00a0src=\"%1\">\n") << "Bad Data!"
                               << QString::fromUtf8(
                                      "Missing audio file <img\u00a0src=\"%1\">.wav!");
    QTest::newRow("StructureOne") << "showStructureOne"
                                  << "structure/1/pairs.txt"
                                  << "<img src=\"%1\">\tNuummiu\n"
                                  << "Missing Data!"
                                  << "Sound file <img src=\"%1\">.wav missing from data folder.";
}

void TestLessonFileReaders::boxesShowLessonTextAsWritten()
{
    QFETCH(QString, slot);
    QFETCH(QString, list);
    QFETCH(QString, line);
    QFETCH(QString, title);
    QFETCH(QString, text);
    makeLessons();
    fifo = std::make_unique<LessonFifo>(folders->lessons() + "/elsewhere/pipe");
    QVERIFY(fifo->isValid());
    // Rich text looks for a picture of a relative name in the working
    // folder: the name stays short, as ListenOne cuts a word of more than
    // 80 characters short in its box.
    QVERIFY(QDir::setCurrent(folders->lessons() + "/elsewhere"));
    QVERIFY(LessonFixture::writeFile(folders->lessons() + '/' + list, line.arg("pipe").toUtf8()));
    openThroughMenu(slot);
    QVERIFY2(elapsed < timeBound, qPrintable(QString("%1 ms").arg(elapsed)));
    QCOMPARE(boxes->seen.size(), 1);
    QCOMPARE(boxes->seen[0].title, title);
    QCOMPARE(boxes->seen[0].text, text.arg("pipe"));
}

void TestLessonFileReaders::pictures_data()
{
    QTest::addColumn<QString>("where"); // "menu", or the slot that opens the window
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("shown");    // the picture's size; invalid: an empty picture
    QTest::addColumn<QString>("box");    // the title of the box instead of a window, if any
    QTest::addColumn<qint64>("mostMiB"); // the growth of memory allowed
    const struct {
        const char *where;
        const char *file;
        QSize shown;
        // A drill's folder listing leaves out a pipe and a link to one: a
        // drill folder whose only picture is a pipe holds no picture.
        const char *pipeBox;
        // The picture at the limit, as shown.
        QSize limit;
    } pictures[] = {
        {"menu", "images/welcome.png", QSize(85, 42), "", QSize(85, 42)},
        {"showLectureOne", "1/danish/0.png", QSize(40, 20), "", QSize(2048, 1024)},
        {"showWelcomeTwo", "welcome/1.png", QSize(40, 20), "Data Error!", QSize(2048, 1024)},
        {"showHyphenOne", "hyphenate/Nuuk.png", QSize(40, 20), "Data Error!", QSize(2048, 1024)},
    };
    for (const auto &p : pictures) {
        const QString name = QString("%1, %2: ").arg(p.where, p.file);
        QTest::newRow(qPrintable(name + "regular"))
            << p.where << p.file << "regular" << p.shown << "" << memoryBound;
        for (const char *kind : {"fifo", "link"})
            QTest::newRow(qPrintable(name + kind))
                << p.where << p.file << kind << QSize() << p.pipeBox << memoryBound;
        // Every lesson picture is a PNG: a picture of another format under
        // its name is no picture, however its decoder would take it.
        for (const char *kind : {"folder", "huge", "svg naming a pipe", "svg naming a huge picture",
                                 "gif of a huge screen", "jpeg of 2000 scans", "jpeg", "gif"})
            QTest::newRow(qPrintable(name + kind))
                << p.where << p.file << kind << QSize() << "" << memoryBound;
        // What lies beside the pixels costs nothing, shown or not.
        for (const char *kind : {"ztxt bomb", "itxt bomb", "iccp bomb", "empty data chunks"})
            QTest::newRow(qPrintable(name + kind))
                << p.where << p.file << kind << p.shown << "" << qint64(8);
        QTest::newRow(qPrintable(name + "bomb after the last row"))
            << p.where << p.file << "bomb after the last row" << QSize() << "" << qint64(8);
        // Decoded at 16 bits a channel: 16 MiB, and the pixmap's 8.
        QTest::newRow(qPrintable(name + "at the limit"))
            << p.where << p.file << "at the limit" << p.limit << "" << qint64(100);
        QTest::newRow(qPrintable(name + "over the limit"))
            << p.where << p.file << "over the limit" << QSize() << "" << qint64(8);
    }
}

void TestLessonFileReaders::pictures()
{
    QFETCH(QString, where);
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QSize, shown);
    QFETCH(QString, box);
    QFETCH(qint64, mostMiB);
    makeLessons();
    breakFile(file, kind);
    if (QTest::currentTestFailed())
        return;

    QPixmap picture;
    const HugePicture::MemoryGrowth memory;
    if (where == "menu") {
        const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
        QElapsedTimer clock;
        clock.start();
        menu = std::make_unique<TaskChooser>(LessonPathSet{{8358, folders->lessons()}}, nullptr);
        elapsed = clock.elapsed();
        qInstallMessageHandler(previous);
        QList<QLabel *> labels;
        for (QLabel *label : menu->findChildren<QLabel *>())
            if (label->text().isEmpty())
                labels.append(label);
        // The rows' picture labels in row order: the welcome row comes first.
        QCOMPARE(labels.size(), 10);
        picture = labels.first()->pixmap(Qt::ReturnByValue);
    } else {
        openThroughMenu(where);
        if (!box.isEmpty()) {
            QVERIFY2(elapsed < timeBound, qPrintable(QString("%1 ms").arg(elapsed)));
            QCOMPARE(boxes->seen.size(), 1);
            QCOMPARE(boxes->seen[0].title, box);
            return;
        }
        QCOMPARE(boxes->seen.size(), 0);
        QWidget *window = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget != menu.get() && shownPicture(widget))
                window = widget;
        QVERIFY(window);
        picture = shownPicture(window)->pixmap();
    }
    QVERIFY2(elapsed < timeBound, qPrintable(QString("%1 ms").arg(elapsed)));
    QVERIFY2(memory.peakMiB() < mostMiB, qPrintable(QString("%1 MiB").arg(memory.peakMiB())));
    QCOMPARE(picture.isNull(), !shown.isValid());
    if (shown.isValid())
        QCOMPARE(picture.size(), shown);
    QCOMPARE(warnings.filter("No file name specified"), QStringList());
}

void TestLessonFileReaders::tonePicturesFitTheScreen_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("picture"); // invalid: the picture at the limit, too large to show
    for (const auto &w : {std::make_pair("showHyphenOne", "hyphenate/Nuuk.png"),
                          std::make_pair("showWelcomeTwo", "welcome/1.png")}) {
        const QString name = QString("%1: ").arg(w.first);
        // Each as many pixels as a picture may have, in the shapes that are
        // wider or higher than the screen at half their size.
        QTest::newRow(qPrintable(name + "8192 x 256")) << w.first << w.second << QSize(8192, 256);
        QTest::newRow(qPrintable(name + "256 x 8192")) << w.first << w.second << QSize(256, 8192);
        QTest::newRow(qPrintable(name + "1448 x 1448")) << w.first << w.second << QSize(1448, 1448);
        QTest::newRow(qPrintable(name + "2048 x 1024")) << w.first << w.second << QSize(2048, 1024);
        // A town's picture as the course draws it stays at half its size.
        QTest::newRow(qPrintable(name + "588 x 240")) << w.first << w.second << QSize(588, 240);
        QTest::newRow(qPrintable(name + "8000 x 8000")) << w.first << w.second << QSize();
    }
}

void TestLessonFileReaders::tonePicturesFitTheScreen()
{
    QFETCH(QString, slot);
    QFETCH(QString, file);
    QFETCH(QSize, picture);
    makeLessons();
    const QString path = folders->lessons() + '/' + file;
    HugePicture::PngPicture png;
    png.width = picture.isValid() ? picture.width() : 8000;
    png.height = picture.isValid() ? picture.height() : 8000;
    png.noise = true;
    QVERIFY(HugePicture::writePng(path, png));

    const HugePicture::MemoryGrowth memory;
    openThroughMenu(slot);
    QVERIFY2(elapsed < timeBound, qPrintable(QString("%1 ms").arg(elapsed)));
    QCOMPARE(boxes->seen.size(), 0);
    QWidget *window = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget != menu.get() && shownPicture(widget))
            window = widget;
    QVERIFY(window);
    QVERIFY2(memory.peakMiB() < 100, qPrintable(QString("%1 MiB").arg(memory.peakMiB())));
    auto *view = window->findChild<ScalingGraphicsView *>();
    QCOMPARE(view->minimumSize(), view->maximumSize());
    const QSize shown = view->minimumSize();

    const QRect screen = window->screen()->availableGeometry();
    auto fits = [&] {
        return window->frameGeometry().width() <= screen.width() &&
               window->frameGeometry().height() <= screen.height();
    };
    QVERIFY2(fits(), qPrintable(QString("%1 x %2 on a screen of %3 x %4")
                                    .arg(window->frameGeometry().width())
                                    .arg(window->frameGeometry().height())
                                    .arg(screen.width())
                                    .arg(screen.height())));
    if (!picture.isValid()) {
        QVERIFY(shownPicture(window)->pixmap().isNull());
        QCOMPARE(shown, QSize(0, 0));
        return;
    }
    // The whole picture, undistorted: at half its size where that fits,
    // smaller in proportion where it would not.
    QCOMPARE(shownPicture(window)->pixmap().size(), picture);
    const QSize half = picture / 2;
    if (picture == QSize(588, 240))
        QCOMPARE(shown, half);
    QVERIFY(shown.width() <= half.width() && shown.height() <= half.height());
    QVERIFY(shown.width() >= screen.width() / 4 || shown.height() >= screen.height() / 4 ||
            shown == half);
    const qreal ratio = qreal(picture.width()) / picture.height();
    QVERIFY2(qAbs(qreal(shown.width()) / shown.height() - ratio) <=
                 ratio * 0.05 + 1.0 / shown.height(),
             qPrintable(QString("%1 x %2").arg(shown.width()).arg(shown.height())));
    QCOMPARE(view->sceneRect().size(), QSizeF(picture));

    // A wrong answer brings the verdict and the give-up button, which take
    // room of their own: the window still fits.
    if (auto *answer = window->findChild<QLineEdit *>()) {
        answer->setText("Nu-uk");
        for (QPushButton *button : window->findChildren<QPushButton *>())
            if (button->text() == "Check")
                button->click();
        QVERIFY(DrillProbe::verdictLabel(window)->isVisible());
        QVERIFY(fits());
    }
}

void TestLessonFileReaders::slidesAtTheLimit()
{
    makeLessons();
    // Two slides at the picture limit, the costliest way to write them,
    // each of its own shape so that the change can be seen.
    const QString folder = folders->lessons() + "/1/danish/";
    QVERIFY(HugePicture::writePng(folder + "0.png", HugePicture::costliestPicture(2048, 1024)));
    QVERIFY(HugePicture::writePng(folder + "1.png", HugePicture::costliestPicture(1024, 2048)));

    const HugePicture::MemoryGrowth memory;
    openThroughMenu("showLectureOne");
    QVERIFY2(elapsed < timeBound, qPrintable(QString("%1 ms").arg(elapsed)));
    QCOMPARE(boxes->seen.size(), 0);
    auto *window = qobject_cast<LecturePlayer *>(visibleWindow("LecturePlayer"));
    QVERIFY(window);
    QCOMPARE(shownPicture(window)->pixmap().size(), QSize(2048, 1024));
    QTRY_COMPARE_WITH_TIMEOUT(shownPicture(window)->pixmap().size(), QSize(1024, 2048),
                              VideoBackend::playbackSlack);
    QVERIFY2(memory.peakMiB() < 100, qPrintable(QString("%1 MiB").arg(memory.peakMiB())));
    // The window keeps its own size, whatever the slide's.
    QCOMPARE(window->size(), QSize(1010, 335));
    window->close();
}

QTEST_MAIN(TestLessonFileReaders)
#include "tst_lessonfilereaders.moc"
