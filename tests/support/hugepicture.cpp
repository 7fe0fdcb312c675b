#include "hugepicture.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QRegularExpression>

#include <zlib.h>

namespace HugePicture
{

namespace
{

quint32 crc32(const QByteArray &bytes)
{
    static quint32 table[256];
    static bool filled = false;
    if (!filled) {
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        filled = true;
    }
    quint32 crc = 0xffffffffu;
    for (const char c : bytes)
        crc = table[(crc ^ quint8(c)) & 0xff] ^ (crc >> 8);
    return ~crc;
}

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(value >> (24 - 8 * i));
    return bytes;
}

QByteArray chunk(const char *type, const QByteArray &data)
{
    const QByteArray body = QByteArray(type) + data;
    return bigEndian(quint32(data.size())) + body + bigEndian(crc32(body));
}

// Deflate's bit order: values from their lowest bit, Huffman codes from
// their highest.
class BitWriter
{
public:
    void value(quint32 bits, int count)
    {
        for (int i = 0; i < count; ++i)
            bit((bits >> i) & 1);
    }
    void code(quint32 bits, int length)
    {
        for (int i = length - 1; i >= 0; --i)
            bit((bits >> i) & 1);
    }
    // `count` zero bits, a byte at a time where it can.
    void zeros(qint64 count)
    {
        while (count > 0 && used != 0) {
            bit(0);
            --count;
        }
        bytes.append(int(count / 8), '\0');
        for (qint64 i = 0; i < count % 8; ++i)
            bit(0);
    }
    QByteArray finish()
    {
        if (used != 0)
            bytes.append(char(current));
        return bytes;
    }

private:
    void bit(quint32 b)
    {
        current |= quint8(b << used);
        if (++used == 8) {
            bytes.append(char(current));
            current = 0;
            used = 0;
        }
    }

    QByteArray bytes;
    quint8 current = 0;
    int used = 0;
};

// The last deflate block of a stream, `length` bytes of value `byte` (0,
// or from 11 to 244): one literal, then copies of 258 bytes at distance 1,
// then the rest as literals. A dynamic block whose codes are: length 258
// "0", the literal "10", end of block "11"; distances 1 and 2 "0" and "1".
QByteArray deflatedRun(qint64 length, quint8 byte = 0)
{
    BitWriter out;
    out.value(1, 1); // the last block
    out.value(2, 2); // dynamic codes
    out.value(286 - 257, 5);
    out.value(2 - 1, 5);
    out.value(18 - 4, 4);
    // Code lengths of the code-length alphabet, in deflate's order
    // 16 17 18 0 8 7 9 6 10 5 11 4 12 3 13 2 14 1: symbol 18 one bit,
    // symbols 1 and 2 two bits.
    const int order[18] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1};
    for (const int symbol : order)
        out.value(symbol == 18 ? 1 : symbol == 1 || symbol == 2 ? 2 : 0, 3);
    // Their codes: 18 "0", 1 "10", 2 "11".
    auto length1 = [&out] { out.code(2, 2); };
    auto length2 = [&out] { out.code(3, 2); };
    auto zeroRun = [&out](int run) { // 11 to 138 zero lengths
        while (run > 0) {
            const int part = run > 138 ? 138 : run;
            out.code(0, 1);
            out.value(quint32(part - 11), 7);
            run -= part;
        }
    };
    zeroRun(byte);       // the literals below the byte
    length2();           // the byte
    zeroRun(255 - byte); // the literals above it
    length2();           // end of block
    zeroRun(28);         // lengths 257 to 284
    length1();           // length 285: 258 bytes
    length1();           // distance 1
    length1();           // distance 2

    out.code(2, 2); // the literal that the copies repeat
    const qint64 copies = (length - 1) / 258;
    out.zeros(2 * copies); // each copy: length "0", distance "0"
    for (qint64 i = 0; i < (length - 1) % 258; ++i)
        out.code(2, 2);
    out.code(3, 2); // end of block
    return out.finish();
}

// Adler-32 of `length` bytes of value `byte`: a grows by the byte, b by a.
quint32 adlerOfRun(qint64 length, quint8 byte = 0)
{
    const quint64 p = 65521;
    const quint64 n = quint64(length);
    const quint64 a = (1 + byte * (n % p)) % p;
    // b = n + byte * n (n + 1) / 2
    const quint64 half =
        n % 2 == 0 ? (n / 2) % p * ((n + 1) % p) % p : n % p * (((n + 1) / 2) % p) % p;
    const quint64 b = (n % p + byte * half) % p;
    return quint32(b << 16 | a);
}

// A zlib stream of `length` bytes of value `byte`.
QByteArray zlibRun(qint64 length, quint8 byte = 0)
{
    return QByteArray::fromHex("7801") + deflatedRun(length, byte) +
           bigEndian(adlerOfRun(length, byte));
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile out(path);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

QByteArray littleEndian16(quint16 value)
{
    return QByteArray(1, char(value & 0xff)) + char(value >> 8);
}

QByteArray bigEndian16(quint16 value)
{
    return QByteArray(1, char(value >> 8)) + char(value & 0xff);
}

// A JPEG marker segment: the marker, then its length (which counts itself).
QByteArray segment(quint8 marker, const QByteArray &data)
{
    return QByteArray(1, char(0xff)) + char(marker) + bigEndian16(quint16(data.size() + 2)) + data;
}

// A GIF of width x height with the given screen, black and white colours,
// and one pixel of colour 0 as its frame's image data.
QByteArray gif(quint16 screenWidth, quint16 screenHeight)
{
    return QByteArray("GIF89a") + littleEndian16(screenWidth) + littleEndian16(screenHeight) +
           QByteArray::fromHex("800000") + QByteArray::fromHex("000000ffffff") +
           QByteArray::fromHex("2c00000000010001000002024401003b");
}

qint64 statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+) kB").arg(QLatin1String(field)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

} // namespace

bool writeBlackPng(const QString &path, quint32 width, quint32 height)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QByteArray header = bigEndian(width) + bigEndian(height);
    header += QByteArray::fromHex("0802000000"); // 8 bits, RGB, no interlace
    // Each row: filter byte 0, then three zero bytes a pixel.
    const qint64 rows = qint64(height) * (1 + 3 * qint64(width));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a") + chunk("IHDR", header) +
                           chunk("IDAT", zlibRun(rows)) + chunk("IEND", QByteArray());
    return out.write(png) == png.size();
}

namespace
{

int channelsOf(int colourType)
{
    switch (colourType) {
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 1;
    }
}

QByteArray noiseBytes()
{
    QByteArray bytes(4093, '\0');
    quint32 x = 2463534242u;
    for (char &byte : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        byte = char(x >> 24);
    }
    return bytes;
}

// Raw deflate of the rows, handed on piece by piece.
class RowDeflater
{
public:
    explicit RowDeflater(int level)
    {
        ok = deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) == Z_OK;
        adler = quint32(adler32(0, nullptr, 0));
    }
    ~RowDeflater() { deflateEnd(&stream); }

    void add(const QByteArray &bytes, int flush = Z_NO_FLUSH)
    {
        adler = quint32(
            adler32(adler, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())));
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
        stream.avail_in = uInt(bytes.size());
        int result;
        do {
            char buffer[65536];
            stream.next_out = reinterpret_cast<Bytef *>(buffer);
            stream.avail_out = sizeof buffer;
            result = deflate(&stream, flush);
            if (result == Z_STREAM_ERROR)
                ok = false;
            out.append(buffer, int(sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END && ok));
    }

    bool ok = false;
    quint32 adler;
    QByteArray out;

private:
    z_stream stream = {};
};

} // namespace

bool writePng(const QString &path, const PngPicture &picture)
{
    const int channels = channelsOf(picture.colourType);
    const int bitsPerPixel = channels * picture.bitDepth;
    struct Pass {
        quint32 x, y, dx, dy;
    };
    const QList<Pass> passes =
        picture.interlaced ? QList<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                         {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                           : QList<Pass>{{0, 0, 1, 1}};
    const QByteArray noise = noiseBytes();

    RowDeflater rows(picture.compression);
    if (!rows.ok)
        return false;
    for (int p = 0; p < passes.size(); ++p) {
        const Pass &pass = passes.at(p);
        const quint32 width =
            picture.width > pass.x ? (picture.width - pass.x + pass.dx - 1) / pass.dx : 0;
        const quint32 height =
            picture.height > pass.y ? (picture.height - pass.y + pass.dy - 1) / pass.dy : 0;
        if (width == 0 || height == 0)
            continue;
        const int bytes = int((qint64(width) * bitsPerPixel + 7) / 8);
        QByteArray row(1 + bytes, '\0');
        char *at = row.data();
        for (quint32 y = 0; y < height; ++y) {
            at[0] = char(picture.filter);
            if (picture.noise) {
                int from = int((qint64(y) * 977 + p * 31) % 4093);
                for (int i = 0; i < bytes; ++i) {
                    at[1 + i] = noise.constData()[from];
                    from = from == 4092 ? 0 : from + 1;
                }
            } else {
                for (int i = 0; i < bytes; ++i)
                    at[1 + i] = char(i * 3 + y * 5 + p * 17);
            }
            rows.add(row);
        }
    }
    quint32 adler;
    if (picture.trailingZeros > 0) {
        // The rows' blocks end on a byte, and the zeros' block closes the stream.
        rows.add(QByteArray(), Z_SYNC_FLUSH);
        rows.out += deflatedRun(picture.trailingZeros);
        adler = quint32(adler32_combine64(rows.adler, adlerOfRun(picture.trailingZeros),
                                          picture.trailingZeros));
    } else {
        rows.add(QByteArray(), Z_FINISH);
        adler = rows.adler;
    }
    if (!rows.ok)
        return false;
    const QByteArray data = QByteArray::fromHex("789c") + rows.out + bigEndian(adler);

    QByteArray header = bigEndian(picture.width) + bigEndian(picture.height);
    header += char(picture.bitDepth);
    header += char(picture.colourType);
    header += QByteArray(2, '\0');
    header += char(picture.interlaced ? 1 : 0);
    QByteArray png = QByteArray::fromHex("89504e470d0a1a0a") + chunk("IHDR", header);
    if (picture.colourType == 3) {
        QByteArray palette;
        for (int i = 0; i < (1 << picture.bitDepth); ++i) {
            palette += char(i * 37);
            palette += char(255 - i);
            palette += char(i * 91 + 40);
        }
        png += chunk("PLTE", palette);
    }
    for (const PngChunk &extra : picture.before)
        png += chunk(extra.type.constData(), extra.data);
    const int size = picture.dataChunkSize > 0 ? picture.dataChunkSize : data.size();
    for (int at = 0; at < data.size(); at += size)
        png += chunk("IDAT", data.mid(at, size));
    for (int i = 0; i < picture.emptyDataChunks; ++i)
        png += chunk("IDAT", QByteArray());
    for (const PngChunk &extra : picture.after)
        png += chunk(extra.type.constData(), extra.data);
    png += chunk("IEND", QByteArray());
    return writeBytes(path, png);
}

PngPicture costliestPicture(quint32 width, quint32 height)
{
    PngPicture picture;
    picture.width = width;
    picture.height = height;
    picture.bitDepth = 16;
    picture.colourType = 6;
    picture.interlaced = true;
    picture.filter = 4;
    picture.noise = true;
    return picture;
}

PngChunk zTxtBomb(qint64 inflated)
{
    return {"zTXt", QByteArray("Comment") + '\0' + '\0' + zlibRun(inflated, 'x')};
}

PngChunk iTxtBomb(qint64 inflated)
{
    // Compressed, deflate, no language, no translated keyword.
    return {"iTXt",
            QByteArray("Comment") + '\0' + '\1' + '\0' + '\0' + '\0' + zlibRun(inflated, 'x')};
}

PngChunk iccpBomb(qint64 inflated)
{
    // A display profile of RGB against XYZ under D50, of no tags: what the
    // decoder checks before it inflates the rest.
    const qint64 length = qMax<qint64>(132, inflated & ~qint64(3));
    QByteArray profile(int(length), '\0');
    auto put = [&profile](int at, const QByteArray &bytes) {
        profile.replace(at, bytes.size(), bytes);
    };
    put(0, bigEndian(quint32(length)));
    put(8, bigEndian(0x02100000));
    put(12, "mntr");
    put(16, "RGB ");
    put(20, "XYZ ");
    put(36, "acsp");
    put(68, bigEndian(0xf6d6) + bigEndian(0x10000) + bigEndian(0xd32d));
    uLongf size = compressBound(uLong(profile.size()));
    QByteArray packed(int(size), '\0');
    if (compress2(reinterpret_cast<Bytef *>(packed.data()), &size,
                  reinterpret_cast<const Bytef *>(profile.constData()), uLong(profile.size()),
                  9) != Z_OK)
        return {};
    packed.resize(int(size));
    return {"iCCP", QByteArray("Profile") + '\0' + '\0' + packed};
}

bool writeSvg(const QString &path, const QString &embedded)
{
    const QString svg =
        QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                       "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"200\" "
                       "height=\"100\"><image x=\"0\" y=\"0\" width=\"200\" height=\"100\" "
                       "xlink:href=\"%1\"/></svg>\n")
            .arg(QFileInfo(embedded).absoluteFilePath().toHtmlEscaped());
    return writeBytes(path, svg.toUtf8());
}

bool writeGifWithScreen(const QString &path, quint16 width, quint16 height)
{
    return writeBytes(path, gif(width, height));
}

bool writeProgressiveJpeg(const QString &path, quint16 width, quint16 height, int scans)
{
    QByteArray jpeg = QByteArray::fromHex("ffd8");
    jpeg += segment(0xdb, QByteArray(1, '\0') + QByteArray(64, '\1')); // all quantisers 1
    // Progressive, 8 bits, one grey component sampled 1 x 1 with table 0.
    jpeg += segment(0xc2, QByteArray(1, char(8)) + bigEndian16(height) + bigEndian16(width) +
                              QByteArray::fromHex("01011100"));
    // A DC table of one code, "0": no difference.
    QByteArray counts(16, '\0');
    counts[0] = 1;
    jpeg += segment(0xc4, QByteArray(1, '\0') + counts + QByteArray(1, '\0'));
    // Scans of the DC coefficients alone, each without data: the decoder
    // takes the missing data for zeros, block by block.
    const QByteArray scan = segment(0xda, QByteArray::fromHex("010100000000"));
    for (int i = 0; i < scans; ++i)
        jpeg += scan;
    jpeg += QByteArray::fromHex("ffd9");
    return writeBytes(path, jpeg);
}

bool writeSmallJpeg(const QString &path)
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QImageWriter writer(path, "jpeg");
    return writer.write(image);
}

bool writeSmallGif(const QString &path)
{
    return writeBytes(path, gif(1, 1));
}

MemoryGrowth::MemoryGrowth() : startKiB(statusKiB("VmRSS"))
{
    // Writing 5 resets the peak to what is resident now.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

qint64 MemoryGrowth::peakMiB() const
{
    const qint64 peak = statusKiB("VmHWM");
    if (peak < 0 || startKiB < 0)
        return -1;
    return (peak - startKiB) / 1024;
}

} // namespace HugePicture
