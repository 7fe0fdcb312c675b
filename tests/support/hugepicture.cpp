#include "hugepicture.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QRegularExpression>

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

// A zlib stream of `length` zero bytes: one literal zero, then copies of
// 258 bytes at distance 1, then the rest as literals. One dynamic block
// whose codes are: length 258 "0", literal zero "10", end of block "11";
// distances 1 and 2 "0" and "1".
QByteArray zlibZeros(qint64 length)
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
        out.code(0, 1);
        out.value(quint32(run - 11), 7);
    };
    length2();    // literal 0
    zeroRun(138); // literals 1 to 138
    zeroRun(117); // literals 139 to 255
    length2();    // end of block
    zeroRun(28);  // lengths 257 to 284
    length1();    // length 285: 258 bytes
    length1();    // distance 1
    length1();    // distance 2

    out.code(2, 2); // the literal zero that the copies repeat
    const qint64 copies = (length - 1) / 258;
    out.zeros(2 * copies); // each copy: length "0", distance "0"
    for (qint64 i = 0; i < (length - 1) % 258; ++i)
        out.code(2, 2);
    out.code(3, 2); // end of block

    // Adler-32 of zeros: a stays 1, b grows by one a byte.
    const quint32 adler = (quint32(length % 65521) << 16) | 1u;
    return QByteArray::fromHex("7801") + out.finish() + bigEndian(adler);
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
                           chunk("IDAT", zlibZeros(rows)) + chunk("IEND", QByteArray());
    return out.write(png) == png.size();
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
