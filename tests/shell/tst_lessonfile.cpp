/*
 * Checks LessonFile, through which lesson texts, catalogues and pictures are opened and read.
 * initTestCase fills a temporary folder with a text file, an empty file, a FIFO, a folder and
 * links. The picture tests write PNG files through HugePicture and hold LessonFile::readImage to
 * the toolkit's own PNG decoder reading the whole file: the same pixels, format, colour table,
 * resolution and offset. Each read is also bounded in time and, through HugePicture::MemoryGrowth,
 * in peak memory. Files that hold another format, exceed the byte or pixel limit, or cannot be
 * opened as regular files give a null image. Text reading is checked for its size limit, for files
 * that give more than their size says, and for the cut of long runs of combining marks.
 */
#include "hugepicture.h"
#include "lessonfifo.h"
#include "lessonfile.h"
#include "lessonfixture.h"

#include <QBuffer>
#include <QColorSpace>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// Lets a PngPicture be a column of the data tables.
Q_DECLARE_METATYPE(HugePicture::PngPicture)

namespace
{

// The picture as the toolkit's own decoder gives it, from the whole file.
QImage toolkitsImage(const QString &path)
{
    QImageReader reader(path, "png");
    return reader.read();
}

// Writes the value most significant byte first, as PNG stores its numbers: 0x01020304 gives the
// bytes 01 02 03 04.
QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    // i = 0 shifts by 24 to take the top byte, and i = 3 shifts by 0 to take the lowest; the char
    // cast keeps only the low 8 bits.
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(value >> (24 - 8 * i));
    return bytes;
}

} // namespace

// Every lesson file goes through this opener, so a pipe or a folder under a
// lesson file's name must read as unreadable at once, never block.
class TestLessonFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void opensOnlyRegularFiles_data();
    void opensOnlyRegularFiles();
    void readsTextModeAndWholeFiles();
    void readErrorIsNoEnd();
    void pictures_data();
    void pictures();
    void picturesAreReadAsPngOnly_data();
    void picturesAreReadAsPngOnly();
    void demoPicturesStillShow();
    void picturesDecodeAsTheToolkitDoes_data();
    void picturesDecodeAsTheToolkitDoes();
    void damagedAsTheToolkitTakesThem_data();
    void damagedAsTheToolkitTakesThem();
    void writtenByTheToolkit_data();
    void writtenByTheToolkit();
    void chunksBesideThePixelsCostNothing_data();
    void chunksBesideThePixelsCostNothing();
    void textSizeLimit_data();
    void textSizeLimit();
    void textLongerThanItsSize();
    void textKeepsShortRunsOfMarks_data();
    void textKeepsShortRunsOfMarks();

private:
    // Holds every fixture for the whole run; path() names a file in it.
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

// Sets up each kind of path that opensOnlyRegularFiles expects, plus the text that
// readsTextModeAndWholeFiles reads.
void TestLessonFile::initTestCase()
{
    QVERIFY(dir.isValid());
    QFile text(path("text.txt"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    // A CRLF line, then an LF line, so text mode and whole-file reading can be told apart.
    text.write("first\r\nsecond\n");
    text.close();
    QFile(path("empty.txt")).open(QIODevice::WriteOnly);
    // A named pipe: opening it to read would block until a writer came, which the opener must not
    // do.
    QVERIFY(::mkfifo(QFile::encodeName(path("fifo.txt")).constData(), 0600) == 0);
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.txt")));
    // link.txt leads to the text, fifolink.txt to the FIFO, and dangling.txt to a file that is
    // never made.
    QVERIFY(QFile::link(path("text.txt"), path("link.txt")));
    QVERIFY(QFile::link(path("fifo.txt"), path("fifolink.txt")));
    QVERIFY(QFile::link(path("nothing.txt"), path("dangling.txt")));
}

void TestLessonFile::opensOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("opens");
    QTest::newRow("regular file") << "text.txt" << true;
    QTest::newRow("empty regular file") << "empty.txt" << true;
    QTest::newRow("link to a regular file") << "link.txt" << true;
    QTest::newRow("FIFO") << "fifo.txt" << false;
    QTest::newRow("link to a FIFO") << "fifolink.txt" << false;
    QTest::newRow("folder") << "folder.txt" << false;
    QTest::newRow("dangling link") << "dangling.txt" << false;
    QTest::newRow("missing") << "missing.txt" << false;
    QTest::newRow("empty path") << "" << false;
    // /dev/zero is a device, never a regular file, and gives zeros without end when read.
    QTest::newRow("device") << "/dev/zero" << false;
}

// The opener, isRegular and read must agree on every path: all succeed or all fail, and within a
// second.
void TestLessonFile::opensOnlyRegularFiles()
{
    QFETCH(QString, name);
    QFETCH(bool, opens);
    // An empty name stays an empty path rather than being resolved to the folder itself.
    const QString file = name.isEmpty() ? QString() : QDir(dir.path()).absoluteFilePath(name);
    QElapsedTimer clock;
    clock.start();
    QFile handle;
    QCOMPARE(LessonFile::open(handle, file), opens);
    QCOMPARE(handle.isOpen(), opens);
    QCOMPARE(LessonFile::isRegular(file), opens);
    // The stale content shows that a failed read empties the buffer instead of leaving what was
    // there.
    QByteArray contents("stale");
    QCOMPARE(LessonFile::read(file, &contents), opens);
    if (!opens)
        QVERIFY(contents.isEmpty());
    QVERIFY2(clock.elapsed() < 1000, "opening must never wait");
}

void TestLessonFile::readsTextModeAndWholeFiles()
{
    QFile handle;
    // The mode is passed through, so text mode turns CRLF into LF on reading, while read gives the
    // bytes unchanged.
    QVERIFY(LessonFile::open(handle, path("text.txt"), QIODevice::ReadOnly | QIODevice::Text));
    QCOMPARE(handle.readLine(), QByteArray("first\n"));
    QByteArray contents;
    QVERIFY(LessonFile::read(path("text.txt"), &contents));
    QCOMPARE(contents, QByteArray("first\r\nsecond\n"));
}

void TestLessonFile::readErrorIsNoEnd()
{
    // A file that is regular yet fails while it is read must count as a failure, not as a short
    // file that has ended.
    const QString failing = LessonFixture::unreadableFile();
    // Where no such file can be had, the test is skipped.
    if (failing.isEmpty())
        QSKIP("no file here whose reading fails");
    QVERIFY(LessonFile::isRegular(failing));
    QByteArray contents("stale");
    QVERIFY(!LessonFile::read(failing, &contents));
    QVERIFY(contents.isEmpty());
}

void TestLessonFile::pictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size"); // invalid: no picture
    QVERIFY(HugePicture::writeBlackPng(path("slide.png"), 170, 100));
    // Just above 64 megapixels, so that a decoder without the limit would
    // give a picture here; 20000 x 20000 would be refused the same way.
    QVERIFY(HugePicture::writeBlackPng(path("huge.png"), 8200, 8200));
    // At the limit, the costliest way to write it; one row or column more.
    QVERIFY(HugePicture::writePng(path("limit.png"), HugePicture::costliestPicture(2048, 1024)));
    // 2048 × 1024 and 4 × 524288 both come to 2,097,152 pixels, and both are expected to read,
    // while a single row or column more is refused.
    QVERIFY(
        HugePicture::writePng(path("limit-tall.png"), HugePicture::costliestPicture(4, 524288)));
    QVERIFY(HugePicture::writePng(path("row-over.png"), HugePicture::costliestPicture(2048, 1025)));
    QVERIFY(
        HugePicture::writePng(path("column-over.png"), HugePicture::costliestPicture(2049, 1024)));
    QTest::newRow("ordinary picture") << "slide.png" << QSize(170, 100);
    QTest::newRow("more than 64 megapixels") << "huge.png" << QSize();
    QTest::newRow("2048 x 1024, 16 bits a channel, interlaced, noise")
        << "limit.png" << QSize(2048, 1024);
    QTest::newRow("4 x 524288") << "limit-tall.png" << QSize(4, 524288);
    QTest::newRow("2048 x 1025") << "row-over.png" << QSize();
    QTest::newRow("2049 x 1024") << "column-over.png" << QSize();
    // A file of the largest size read, and one byte more: sparse, after the
    // end of an ordinary picture.
    for (const qint64 size : {LessonFile::maxPictureBytes, LessonFile::maxPictureBytes + 1}) {
        const QString name = QString("bytes-%1.png").arg(size);
        QVERIFY(QFile::copy(path("slide.png"), path(name.toLatin1().constData())));
        QVERIFY(QFile(path(name.toLatin1().constData())).resize(size));
    }
    QTest::newRow("a file of 32 MiB")
        << QString("bytes-%1.png").arg(LessonFile::maxPictureBytes) << QSize(170, 100);
    QTest::newRow("a file of 32 MiB and a byte")
        << QString("bytes-%1.png").arg(LessonFile::maxPictureBytes + 1) << QSize();
    QTest::newRow("FIFO") << "fifo.txt" << QSize();
    QTest::newRow("text") << "text.txt" << QSize();
    QTest::newRow("missing") << "missing.png" << QSize();
}

// Refusing a picture must take under a second, as must reading one, however large the picture
// claims to be.
void TestLessonFile::pictures()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QElapsedTimer clock;
    clock.start();
    const QImage image = LessonFile::readImage(path(name.toLatin1().constData()));
    QCOMPARE(image.isNull(), !size.isValid());
    if (size.isValid())
        QCOMPARE(image.size(), size);
    QVERIFY(clock.elapsed() < 1000);
}

void TestLessonFile::picturesAreReadAsPngOnly_data()
{
    QTest::addColumn<QString>("name");
    // Each is a picture that a decoder guessing the format from the content
    // would read: opening the pipe it names, or taking seconds and gigabytes.
    QVERIFY(HugePicture::writeBlackPng(path("big.png"), 16000, 16000));
    // The first SVG names the pipe that picturesAreReadAsPngOnly makes anew for each row; the
    // second names the 16000 × 16000 PNG.
    QVERIFY(HugePicture::writeSvg(path("svg-pipe.png"), path("svg.fifo")));
    QVERIFY(HugePicture::writeSvg(path("svg-big.png"), path("big.png")));
    QVERIFY(HugePicture::writeGifWithScreen(path("gif-screen.png"), 16000, 16000));
    QVERIFY(HugePicture::writeProgressiveJpeg(path("scans.png"), 8000, 7999, 2000));
    // The small JPEG and GIF cost little to decode, yet they must be refused too, since only PNG
    // is read.
    QVERIFY(HugePicture::writeSmallJpeg(path("jpeg.png")));
    QVERIFY(HugePicture::writeSmallGif(path("gif.png")));
    QTest::newRow("SVG that embeds a pipe") << "svg-pipe.png";
    QTest::newRow("SVG that embeds a 16000 x 16000 PNG") << "svg-big.png";
    QTest::newRow("GIF of a 16000 x 16000 screen and a 1 x 1 frame") << "gif-screen.png";
    QTest::newRow("progressive JPEG of 8000 x 7999 in 2000 scans") << "scans.png";
    QTest::newRow("small JPEG") << "jpeg.png";
    QTest::newRow("small GIF") << "gif.png";
}

void TestLessonFile::picturesAreReadAsPngOnly()
{
    QFETCH(QString, name);
    // A reader of the pipe waits until the pipe lets it go, long after the
    // time bound.
    QFile::remove(path("svg.fifo"));
    const LessonFifo pipe(path("svg.fifo"));
    QVERIFY(pipe.isValid());
    // Decodable as what it is, the picture would be more than nothing.
    QVERIFY(QImageReader(path(name.toLatin1().constData())).canRead());
    // Made just before the read, so the peak it measures covers what readImage costs.
    const HugePicture::MemoryGrowth memory;
    QElapsedTimer clock;
    clock.start();
    const QImage image = LessonFile::readImage(path(name.toLatin1().constData()));
    const qint64 elapsed = clock.elapsed();
    // Each must give no picture, within a second and under 50 MiB.
    QVERIFY(image.isNull());
    QVERIFY2(elapsed < 1000, qPrintable(QString("%1 ms").arg(elapsed)));
    QVERIFY2(memory.peakMiB() < 50, qPrintable(QString("%1 MiB").arg(memory.peakMiB())));
}

void TestLessonFile::demoPicturesStillShow()
{
    // The demo's pictures are what the menu, the slides and the drills show.
    QStringList failed;
    int pictures = 0;
    // Every PNG under the demo lessons folder, down through its subfolders.
    QDirIterator it(QStringLiteral(KAVELU_DEMO_LESSONS), {QStringLiteral("*.png")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        ++pictures;
        const QImage image = LessonFile::readImage(file);
        const QImage toolkits = toolkitsImage(file);
        // A picture fails if it is null or differs from the toolkit's in pixels, format or either
        // resolution.
        if (image.isNull() || image != toolkits || image.format() != toolkits.format() ||
            image.dotsPerMeterX() != toolkits.dotsPerMeterX() ||
            image.dotsPerMeterY() != toolkits.dotsPerMeterY())
            failed.append(file);
    }
    // Requiring more than 30 pictures keeps a wrong or empty folder from passing with nothing
    // compared.
    QVERIFY(pictures > 30);
    QCOMPARE(failed, QStringList());
}

void TestLessonFile::picturesDecodeAsTheToolkitDoes_data()
{
    QTest::addColumn<HugePicture::PngPicture>("picture");
    QTest::addColumn<bool>("profileKept"); // the colour space of an iCCP chunk

    // Every kind of pixel the format has, at every depth it allows, plain
    // and interlaced; each filter once.
    const struct {
        int colourType;
        QList<int> depths;
        const char *name;
    } kinds[] = {{0, {1, 2, 4, 8, 16}, "grey"},
                 {2, {8, 16}, "RGB"},
                 {3, {1, 2, 4, 8}, "palette"},
                 {4, {8, 16}, "grey and alpha"},
                 {6, {8, 16}, "RGBA"}};
    // filter++ % 5 cycles through 0 to 4 over the 30 rows of 37 × 23 noise, so each of PNG's five
    // row filters is used.
    int filter = 0;
    for (const auto &kind : kinds) {
        for (const int depth : kind.depths) {
            for (const bool interlaced : {false, true}) {
                HugePicture::PngPicture picture;
                picture.width = 37;
                picture.height = 23;
                picture.colourType = kind.colourType;
                picture.bitDepth = depth;
                picture.interlaced = interlaced;
                picture.filter = filter++ % 5;
                picture.noise = true;
                QTest::newRow(qPrintable(QString("%1, %2 bits%3")
                                             .arg(kind.name)
                                             .arg(depth)
                                             .arg(interlaced ? ", interlaced" : "")))
                    << picture << true;
            }
        }
    }

    // Transparency, gamma, primaries, the colour space's name, resolution and
    // offset: what the toolkit keeps beside the pixels.
    auto with = [](int colourType, int depth, const QList<HugePicture::PngChunk> &chunks) {
        HugePicture::PngPicture picture;
        picture.width = 40;
        picture.height = 30;
        picture.colourType = colourType;
        picture.bitDepth = depth;
        picture.before = chunks;
        return picture;
    };
    const QByteArray gamma = bigEndian32(45455);
    const QByteArray primaries = bigEndian32(31270) + bigEndian32(32900) + bigEndian32(64000) +
                                 bigEndian32(33000) + bigEndian32(30000) + bigEndian32(60000) +
                                 bigEndian32(15000) + bigEndian32(6000);
    // tRNS holds, as PNG lays it out, one 16-bit grey for a grey picture, three 16-bit samples for
    // RGB, and one alpha byte per entry for a palette.
    QTest::newRow("grey, 8 bits, one grey transparent")
        << with(0, 8, {{"tRNS", QByteArray::fromHex("0030")}}) << true;
    QTest::newRow("grey, 16 bits, one grey transparent")
        << with(0, 16, {{"tRNS", QByteArray::fromHex("0130")}}) << true;
    QTest::newRow("grey, 2 bits, one grey transparent")
        << with(0, 2, {{"tRNS", QByteArray::fromHex("0002")}}) << true;
    QTest::newRow("RGB, 8 bits, one colour transparent")
        << with(2, 8, {{"tRNS", QByteArray::fromHex("000300060009")}}) << true;
    // Of a 16-bit RGB picture with a transparent colour the toolkit leaves a
    // quarter of every row unset, so there is nothing to compare.
    QTest::newRow("palette, 8 bits, 100 colours of their own alpha")
        << with(3, 8, {{"tRNS", QByteArray(100, char(0x80))}}) << true;
    QTest::newRow("palette, 1 bit, one colour transparent")
        << with(3, 1, {{"tRNS", QByteArray(1, '\0')}}) << true;
    QTest::newRow("gamma") << with(6, 8, {{"gAMA", gamma}}) << true;
    QTest::newRow("gamma and primaries")
        << with(2, 8, {{"gAMA", gamma}, {"cHRM", primaries}}) << true;
    QTest::newRow("sRGB") << with(6, 8, {{"sRGB", QByteArray(1, '\0')}}) << true;
    QTest::newRow("sRGB and gamma")
        << with(6, 16, {{"sRGB", QByteArray(1, '\1')}, {"gAMA", gamma}}) << true;
    QTest::newRow("resolution") << with(6, 8,
                                        {{"pHYs", bigEndian32(3780) + bigEndian32(2835) + '\1'}})
                                << true;
    QTest::newRow("offset") << with(6, 8, {{"oFFs", bigEndian32(12) + bigEndian32(34) + '\0'}})
                            << true;
    // Each text chunk starts with a keyword and a NUL. zTXt then has a compression method byte and
    // a zlib stream, and iTXt has flag and method bytes, a language tag and a translated keyword.
    // qCompress puts four bytes of length before its zlib stream, which mid(4) drops.
    QTest::newRow("texts") << with(6, 8,
                                   {{"tEXt", QByteArray("Title") + '\0' + "Nuuk"},
                                    {"zTXt", QByteArray("Comment") + '\0' + '\0' +
                                                 qCompress(QByteArray(200, 'x')).mid(4)},
                                    {"iTXt", QByteArray("Author") + '\0' + '\0' + '\0' + "da" +
                                                 '\0' + "Forfatter" + '\0' + "Kavelu"}})
                           << true;
    // A colour profile is not read: the pixels are the same, the profile's
    // colour space is not kept, and gamma and sRGB stand where given.
    const QByteArray profile = QColorSpace(QColorSpace::AdobeRgb).iccProfile();
    QVERIFY(!profile.isEmpty());
    const QByteArray iccp = QByteArray("Adobe RGB") + '\0' + '\0' + qCompress(profile).mid(4);
    QTest::newRow("colour profile") << with(2, 8, {{"iCCP", iccp}}) << false;
    QTest::newRow("colour profile and sRGB")
        << with(6, 8, {{"iCCP", iccp}, {"sRGB", QByteArray(1, '\0')}}) << false;
    // Two ancillary chunks the decoder does not know, one of them 5000 bytes, must be passed over
    // with no effect on the pixels.
    QTest::newRow("unknown ancillary chunks")
        << with(6, 8, {{"prVt", QByteArray(5000, 'p')}, {"eXIf", QByteArray(100, 'e')}}) << true;

    // 16-bit RGBA noise whose image data comes first in IDAT chunks of one byte each.
    HugePicture::PngPicture split = with(6, 16, {});
    split.noise = true;
    split.dataChunkSize = 1;
    QTest::newRow("data in one-byte chunks") << split << true;
    // Then the data comes in chunks of 100000 bytes, with 1000 empty ones among them and a text
    // chunk after the data.
    split.dataChunkSize = 100000;
    split.emptyDataChunks = 1000;
    split.after = {{"tEXt", QByteArray("After") + '\0' + "the data"}};
    QTest::newRow("empty data chunks and a text after the data") << split << true;
}

void TestLessonFile::picturesDecodeAsTheToolkitDoes()
{
    QFETCH(HugePicture::PngPicture, picture);
    QFETCH(bool, profileKept);
    const QString file = path("kind.png");
    QVERIFY(HugePicture::writePng(file, picture));
    // The toolkit must read each written picture, or the row would have nothing to compare.
    const QImage toolkits = toolkitsImage(file);
    QVERIFY(!toolkits.isNull());

    const QImage image = LessonFile::readImage(file);
    QCOMPARE(image.format(), toolkits.format());
    QCOMPARE(image.size(), toolkits.size());
    // Colour tables are compared separately from the pixels, so an indexed picture must keep the
    // toolkit's palette too.
    QCOMPARE(image.colorTable(), toolkits.colorTable());
    QVERIFY(image == toolkits);
    QCOMPARE(image.dotsPerMeterX(), toolkits.dotsPerMeterX());
    QCOMPARE(image.dotsPerMeterY(), toolkits.dotsPerMeterY());
    QCOMPARE(image.offset(), toolkits.offset());
    // Where an iCCP chunk is given, the colour spaces must differ, since the profile is not read.
    if (profileKept)
        QCOMPARE(image.colorSpace(), toolkits.colorSpace());
    else
        QVERIFY(image.colorSpace() != toolkits.colorSpace());
    // Texts are passed over.
    QCOMPARE(image.textKeys(), QStringList());
}

// Each damage is expected to be taken alike by both decoders: both show the picture, or neither
// does.
void TestLessonFile::damagedAsTheToolkitTakesThem_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("shown"); // by the toolkit's decoder, as by the lesson's reader
    QTest::newRow("undamaged") << "" << true;
    QTest::newRow("a wrong checksum of the data") << "data checksum" << false;
    QTest::newRow("a wrong checksum of the header") << "header checksum" << false;
    QTest::newRow("an unknown critical chunk") << "critical chunk" << false;
    QTest::newRow("the data cut short") << "data cut" << false;
    QTest::newRow("no end chunk") << "no end" << false;
    QTest::newRow("the end chunk without its checksum") << "end checksum" << true;
    QTest::newRow("a wrong checksum of the end chunk") << "wrong end checksum" << false;
    QTest::newRow("an end chunk that claims data") << "end length" << false;
}

void TestLessonFile::damagedAsTheToolkitTakesThem()
{
    QFETCH(QString, damage);
    QFETCH(bool, shown);
    HugePicture::PngPicture picture;
    picture.width = 30;
    picture.height = 20;
    picture.noise = true;
    // A chunk type whose first letter is a capital is critical in PNG, so a decoder that does not
    // know ABCD must give up.
    if (damage == "critical chunk")
        picture.before.append({"ABCD", QByteArray(4, 'a')});
    const QString file = path("damaged.png");
    QVERIFY(HugePicture::writePng(file, picture));
    QFile png(file);
    QVERIFY(png.open(QIODevice::ReadWrite));
    // Offsets from the end: the end chunk fills the last 12 bytes, with its length at size-12 to
    // size-9 (so size-9 is the length's low byte) and its checksum in the last 4. size-13 is the
    // last byte of the data's checksum. Byte 32 is the last byte of the header's checksum, after 8
    // bytes of signature and 4 + 4 + 13 of the header chunk. "data cut" drops the end chunk, the
    // data's checksum and 10 data bytes.
    QByteArray bytes = png.readAll();
    // The file ends with the data's checksum and the end chunk (12 bytes).
    if (damage == "data checksum")
        bytes[bytes.size() - 13] = char(bytes.at(bytes.size() - 13) ^ 1);
    else if (damage == "header checksum")
        bytes[32] = char(bytes.at(32) ^ 1);
    else if (damage == "data cut")
        bytes.chop(12 + 4 + 10);
    else if (damage == "no end")
        bytes.chop(12);
    else if (damage == "end checksum")
        bytes.chop(4);
    else if (damage == "wrong end checksum")
        bytes[bytes.size() - 1] = char(bytes.at(bytes.size() - 1) ^ 1);
    else if (damage == "end length")
        bytes[bytes.size() - 9] = char(100);
    // The file is emptied and rewritten through the same handle it was read by.
    QVERIFY(png.resize(0));
    QCOMPARE(png.write(bytes), qint64(bytes.size()));
    png.close();

    const QImage toolkits = toolkitsImage(file);
    // The toolkit's verdict is checked first, so the row's expectation is known to hold for it
    // before readImage is held to the same.
    QCOMPARE(!toolkits.isNull(), shown);
    const QImage image = LessonFile::readImage(file);
    QCOMPARE(!image.isNull(), shown);
    if (shown)
        QVERIFY(image == toolkits);
}

// Row names are the numeric QImage::Format values.
void TestLessonFile::writtenByTheToolkit_data()
{
    QTest::addColumn<int>("format");
    for (const QImage::Format format :
         {QImage::Format_Mono, QImage::Format_Indexed8, QImage::Format_Grayscale8,
          QImage::Format_Grayscale16, QImage::Format_RGB32, QImage::Format_ARGB32,
          QImage::Format_RGB888, QImage::Format_RGBA64, QImage::Format_RGBX64})
        QTest::newRow(QByteArray::number(int(format))) << int(format);
}

void TestLessonFile::writtenByTheToolkit()
{
    QFETCH(int, format);
    // Starts from ARGB32, with red, green, blue and alpha each varying across the picture, then
    // converts, so each format is saved from content at its own depth.
    QImage image(53, 31, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 5, y * 8, (x * y) & 0xff, 255 - x * 4));
    image = image.convertToFormat(QImage::Format(format));
    // The text and the sRGB colour space are saved as chunks beside the pixels.
    image.setText("Title", "Nuuk");
    image.setColorSpace(QColorSpace::SRgb);
    const QString file = path("written.png");
    QVERIFY(image.save(file, "PNG"));
    const QImage toolkits = toolkitsImage(file);
    const QImage read = LessonFile::readImage(file);
    // The toolkit's own writing must read back alike through both decoders.
    QCOMPARE(read.format(), toolkits.format());
    QVERIFY(read == toolkits);
    QCOMPARE(read.dotsPerMeterX(), toolkits.dotsPerMeterX());
}

void TestLessonFile::chunksBesideThePixelsCostNothing_data()
{
    QTest::addColumn<HugePicture::PngPicture>("picture");
    QTest::addColumn<bool>("shown"); // or no picture at all

    // Each would cost the toolkit's decoder seconds or hundreds of
    // megabytes before the first pixel.
    HugePicture::PngPicture picture;
    picture.width = 64;
    picture.height = 32;
    const qint64 most = 7900000; // what the decoder inflates of one chunk
    HugePicture::PngPicture texts = picture;
    for (int i = 0; i < 10; ++i)
        texts.before.append(HugePicture::zTxtBomb(most));
    QTest::newRow("10 compressed texts of 7.9 MB each") << texts << true;
    HugePicture::PngPicture international = picture;
    for (int i = 0; i < 10; ++i)
        international.after.append(HugePicture::iTxtBomb(most));
    QTest::newRow("10 international texts of 7.9 MB each, after the data") << international << true;
    HugePicture::PngPicture profile = picture;
    profile.before.append(HugePicture::iccpBomb(most));
    QTest::newRow("a colour profile of 7.9 MB") << profile << true;
    HugePicture::PngPicture many = picture;
    // 400,000 tEXt chunks of three bytes each: a keyword, a NUL and a value.
    for (int i = 0; i < 400000; ++i)
        many.before.append({"tEXt", QByteArray("k") + '\0' + 'v'});
    QTest::newRow("400,000 short texts") << many << true;
    HugePicture::PngPicture empty = picture;
    // Two million IDAT chunks with nothing in them.
    empty.emptyDataChunks = 2000000;
    QTest::newRow("2,000,000 empty data chunks") << empty << true;
    HugePicture::PngPicture tail = picture;
    // The only row expected to give no picture: 4 GiB of zeros follow the last row.
    tail.trailingZeros = qint64(4) << 30;
    QTest::newRow("4 GiB of zeros after the last row") << tail << false;
    HugePicture::PngPicture big = picture;
    // One ancillary chunk of 20 MiB that the decoder does not know.
    big.before.append({"prVt", QByteArray(20 * 1024 * 1024, 'p')});
    QTest::newRow("an unknown chunk of 20 MiB") << big << true;
}

void TestLessonFile::chunksBesideThePixelsCostNothing()
{
    QFETCH(HugePicture::PngPicture, picture);
    QFETCH(bool, shown);
    const QString file = path("costly.png");
    QVERIFY(HugePicture::writePng(file, picture));
    // plain is the same picture without any of the extras; the toolkit's reading of it is what the
    // costly file must give.
    HugePicture::PngPicture plain = picture;
    plain.before.clear();
    plain.after.clear();
    plain.emptyDataChunks = 0;
    plain.dataChunkSize = 0;
    plain.trailingZeros = 0;
    QVERIFY(HugePicture::writePng(path("plain.png"), plain));
    const QImage expected = toolkitsImage(path("plain.png"));

    const HugePicture::MemoryGrowth memory;
    QElapsedTimer clock;
    clock.start();
    const QImage image = LessonFile::readImage(file);
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed < 1000, qPrintable(QString("%1 ms").arg(elapsed)));
    // Under 4 MiB of growth, while the 20 MiB chunk alone is larger: such a chunk must be passed
    // over, not held.
    QVERIFY2(memory.peakMiB() < 4, qPrintable(QString("%1 MiB").arg(memory.peakMiB())));
    if (shown)
        QVERIFY(image == expected);
    else
        QVERIFY(image.isNull());
}

void TestLessonFile::textSizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("read");
    // A file of exactly maxTextBytes is read and one byte more is refused; a 2 GiB file must be
    // refused just as cheaply.
    QTest::newRow("at the limit") << LessonFile::maxTextBytes << true;
    QTest::newRow("one byte over the limit") << LessonFile::maxTextBytes + 1 << false;
    QTest::newRow("2 GiB") << (qint64(2) << 30) << false;
}

void TestLessonFile::textSizeLimit()
{
    QFETCH(qint64, size);
    QFETCH(bool, read);
    // A sparse file: its size costs no disk.
    QFile file(path("sized.txt"));
    // Truncate clears the previous row's file before it is resized.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.resize(size));
    file.close();
    const HugePicture::MemoryGrowth memory;
    QElapsedTimer clock;
    clock.start();
    QByteArray contents("stale");
    QCOMPARE(LessonFile::read(file.fileName(), &contents), read);
    // A read holds exactly size bytes; a refused one holds none, its stale content cleared.
    QCOMPARE(contents.size(), read ? int(size) : 0);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString("%1 ms").arg(clock.elapsed())));
    // Under 50 MiB even for the 2 GiB row, so a refusal cannot have read the file whole.
    QVERIFY2(memory.peakMiB() < 50, qPrintable(QString("%1 MiB").arg(memory.peakMiB())));
}

void TestLessonFile::textLongerThanItsSize()
{
    // A file of /proc says it holds nothing and gives its text when read, as
    // a file that grows while it is read does: what it gives is read up to
    // the same limit.
    const QString small = "/proc/self/stat";
    const QString large = "/proc/self/smaps";
    if (!QFileInfo::exists(large))
        QSKIP("no /proc");
    // smaps reports a size of 0 yet gives its text when read, so the limit must apply to what is
    // read, not to the size reported.
    QCOMPARE(QFileInfo(large).size(), qint64(0));
    QByteArray contents;
    QVERIFY(LessonFile::read(small, &contents));
    // stat begins with the process id and " (", so its content was read though its size says
    // nothing.
    QVERIFY(contents.startsWith(QByteArray::number(QCoreApplication::applicationPid()) + " ("));
    QFile whole(large);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    // Read without a limit, smaps gives more than maxTextBytes, so the refusal that follows is the
    // limit at work and not an empty read.
    QVERIFY(whole.readAll().size() > LessonFile::maxTextBytes);
    QVERIFY(!LessonFile::read(large, &contents));
    QVERIFY(contents.isEmpty());
}

void TestLessonFile::textKeepsShortRunsOfMarks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("read");
    // A combining acute accent.
    const QString acute(1, QChar(0x301));
    // Musical combining stem, a mark beyond the 16-bit range.
    const QString stem = QString::fromUcs4(U"\U0001D165");
    QTest::newRow("Danish and Greenlandic")
        << QByteArray("\xc3\x86lling, qaaqqut, \xc3\x98-gruppen")
        << QString::fromUtf8("Ælling, qaaqqut, Ø-gruppen");
    QTest::newRow("one mark a letter")
        << QString("e%1a%1").arg(acute).toUtf8() << QString("e%1a%1").arg(acute);
    // A NUL is kept as a character, and a byte that is no UTF-8 becomes U+FFFD.
    QTest::newRow("a NUL, and a byte that is no UTF-8")
        << QByteArray("a\0b\xff", 4) << QString("a") + QChar(0) + "b" + QChar(0xfffd);
    QTest::newRow("30 marks on one letter")
        << ("a" + acute.repeated(30) + "b").toUtf8() << "a" + acute.repeated(30) + "b";
    // The 31st mark on one letter is dropped, so at most 30 marks follow any character.
    QTest::newRow("31 marks on one letter")
        << ("a" + acute.repeated(31) + "b").toUtf8() << "a" + acute.repeated(30) + "b";
    // The count starts anew at each letter: 5000 marks on a come down to 30, and 40 on b come down
    // to 30 as well.
    QTest::newRow("thousands on one letter, then more on the next")
        << ("a" + acute.repeated(5000) + "b" + acute.repeated(40)).toUtf8()
        << "a" + acute.repeated(30) + "b" + acute.repeated(30);
    // The stem takes two UTF-16 units, yet 15 pairs are kept: 30 marks counted as characters, not
    // the 45 units they fill.
    QTest::newRow("marks of two kinds count together")
        << ("a" + (acute + stem).repeated(20)).toUtf8() << "a" + (acute + stem).repeated(15);
    // A run of marks at the very start, with no letter before it, is cut at 30 the same way.
    QTest::newRow("marks with nothing under them")
        << acute.repeated(31).toUtf8() << acute.repeated(30);
}

void TestLessonFile::textKeepsShortRunsOfMarks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, read);
    // text() turns the bytes into a string, decoding UTF-8 and cutting runs of marks as the rows
    // show.
    QCOMPARE(LessonFile::text(bytes), read);
}

QTEST_MAIN(TestLessonFile)
#include "tst_lessonfile.moc"
