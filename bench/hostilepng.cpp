/*
 * Builds PNG files byte by byte for the HostilePng functions. Each chunk is its data length, type,
 * data and a zlib CRC-32 over type plus data; the IHDR header and a 16 x 16 black RGB picture are
 * built from these chunks. The text and profile files put their compressed chunks between the
 * 25-byte IHDR chunk and the picture's IDAT, then close with IEND. Compressed data comes from
 * deflate fed a megabyte at a time, so the inflated length never sits in memory. The deep picture
 * writes each block of deflate output as its own IDAT chunk straight to the file.
 */
#include "hostilepng.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zlib.h>

namespace HostilePng
{

namespace
{

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    // Most significant byte first, so 0x01020304 becomes 01 02 03 04.
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(value >> (24 - 8 * i));
    return bytes;
}

QByteArray chunk(const char *type, const QByteArray &data)
{
    const QByteArray body = QByteArray(type) + data;
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size()));
    // The length counts only the data, while the CRC also covers the four type bytes.
    return bigEndian(quint32(data.size())) + body + bigEndian(quint32(crc));
}

QByteArray header(quint32 width, quint32 height, char depth, char colourType, char interlace)
{
    // Width and height, then five one-byte fields: 13 bytes of data, 25 bytes as a chunk.
    QByteArray data = bigEndian(width) + bigEndian(height);
    data += depth;
    data += colourType;
    data += '\0'; // deflate
    data += '\0'; // adaptive filters
    data += interlace;
    return chunk("IHDR", data);
}

const QByteArray signature = QByteArray::fromHex("89504e470d0a1a0a");

// A zlib stream of `length` copies of `byte`, made a megabyte at a time and
// handed to `out` as it comes.
template <typename Out> bool deflateRepeated(qint64 length, char byte, Out out)
{
    z_stream z{};
    if (deflateInit(&z, Z_BEST_COMPRESSION) != Z_OK)
        return false;
    // One megabyte of `byte` is reused for every piece, so memory stays near two megabytes
    // whatever `length` is.
    const QByteArray input(1 << 20, byte);
    QByteArray output(1 << 20, '\0');
    qint64 left = length;
    int flush = Z_NO_FLUSH;
    do {
        const qint64 piece = qMin<qint64>(left, input.size());
        left -= piece;
        // Z_FINISH goes only with the last piece; a `length` of 0 finishes at once and gives an
        // empty zlib stream.
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
        z.avail_in = uInt(piece);
        // A full output buffer may mean deflate has more to hand out, so it is called again until
        // a call leaves room.
        do {
            z.next_out = reinterpret_cast<Bytef *>(output.data());
            z.avail_out = uInt(output.size());
            if (deflate(&z, flush) == Z_STREAM_ERROR) {
                deflateEnd(&z);
                return false;
            }
            const int made = output.size() - int(z.avail_out);
            // When `out` refuses a piece, deflate stops and the call returns false.
            if (made > 0 && !out(output.left(made))) {
                deflateEnd(&z);
                return false;
            }
        } while (z.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&z);
    return true;
}

QByteArray deflated(qint64 length, char byte)
{
    QByteArray all;
    // A failure is not reported here; whatever was collected is returned.
    deflateRepeated(length, byte, [&all](const QByteArray &piece) {
        all += piece;
        return true;
    });
    return all;
}

// The image data of a small black RGB picture.
QByteArray smallPicture()
{
    const int side = 16;
    // Each row is a filter byte plus 3 bytes for each of 16 pixels, 49 bytes, so 16 rows give 784
    // zero bytes: filter 0 and black samples.
    return header(side, side, 8, 2, 0) + chunk("IDAT", deflated(qint64(side) * (1 + 3 * side), 0));
}

bool write(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile::remove(path);
    QFile out(path);
    // True only when the file opens and every byte is written.
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

} // namespace

bool writeTextBomb(const QString &path, const char *type, int chunks, qint64 inflatedBytes)
{
    // Compressed once and reused in every chunk, so the file grows by the compressed size per
    // chunk.
    const QByteArray text = deflated(inflatedBytes, 'a');
    QByteArray data("Comment");
    data += '\0';
    // The keyword ends at its null byte. iTXt then needs a compression flag, a method and two
    // empty null-terminated fields; zTXt needs only the method.
    if (qstrcmp(type, "iTXt") == 0) {
        data += '\1'; // compressed
        data += '\0'; // deflate
        data += '\0'; // no language
        data += '\0'; // no translated keyword
    } else {
        data += '\0'; // deflate
    }
    const QByteArray one = chunk(type, data + text);
    QByteArray file = signature + smallPicture().left(25); // the header chunk
    for (int i = 0; i < chunks; ++i)
        file += one;
    file += smallPicture().mid(25) + chunk("IEND", QByteArray());
    return write(path, file);
}

bool writeProfileBomb(const QString &path, qint64 inflatedBytes)
{
    // A display profile of RGB data against XYZ, illuminant D50, no tags;
    // the rest of its length is zeros.
    QByteArray profile(132, '\0');
    // The profile's size field declares the full inflated length, matching the zeros that follow.
    profile.replace(0, 4, bigEndian(quint32(inflatedBytes)));
    profile.replace(8, 4, bigEndian(0x02100000));
    profile.replace(12, 4, "mntr");
    profile.replace(16, 4, "RGB ");
    profile.replace(20, 4, "XYZ ");
    profile.replace(36, 4, "acsp");
    profile.replace(68, 12, QByteArray::fromHex("0000f6d6000100000000d32d"));
    QByteArray stream;
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    QByteArray output(1 << 20, '\0');
    const QByteArray zeros(1 << 20, '\0');
    // Zeros fill the profile out to `inflatedBytes` after its 132-byte header.
    qint64 left = inflatedBytes - profile.size();
    // Drains deflate the same way as deflateRepeated, appending every block to `stream`.
    auto feed = [&](const QByteArray &input, qint64 size, int flush) {
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
        z.avail_in = uInt(size);
        do {
            z.next_out = reinterpret_cast<Bytef *>(output.data());
            z.avail_out = uInt(output.size());
            deflate(&z, flush);
            stream += output.left(output.size() - int(z.avail_out));
        } while (z.avail_out == 0);
    };
    feed(profile, profile.size(), Z_NO_FLUSH);
    while (left > 0) {
        const qint64 piece = qMin<qint64>(left, zeros.size());
        left -= piece;
        feed(zeros, piece, left == 0 ? Z_FINISH : Z_NO_FLUSH);
    }
    deflateEnd(&z);

    QByteArray data("icc");
    data += '\0';
    data += '\0'; // deflate
    const QByteArray picture = smallPicture();
    return write(path, signature + picture.left(25) + chunk("iCCP", data + stream) +
                           picture.mid(25) + chunk("IEND", QByteArray()));
}

bool writeDeepPicture(const QString &path, quint32 width, quint32 height, bool interlaced)
{
    // Every row of every pass: filter byte 0, then zeros (8 bytes a pixel).
    qint64 bytes = 0;
    if (interlaced) {
        // Each Adam7 pass as start column, start row, column step and row step.
        const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                  {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto &p : passes) {
            // Rounds up: width 10 on the first pass gives (10 + 7) / 8 = 2 columns; width 1 on the
            // second gives (1 - 4 + 7) / 8 = 0.
            const qint64 columns = (qint64(width) - p[0] + p[2] - 1) / p[2];
            const qint64 rows = (qint64(height) - p[1] + p[3] - 1) / p[3];
            // A pass with no columns or rows has no rows in the data, not even filter bytes.
            if (columns > 0 && rows > 0)
                bytes += rows * (1 + 8 * columns);
        }
    } else {
        // For example, 2 x 2 gives 2 * (1 + 16) = 34 bytes.
        bytes = qint64(height) * (1 + 8 * qint64(width));
    }

    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile::remove(path);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // Bit depth 16 with colour type 6 (RGBA) gives 8 bytes a pixel; interlace method 1 is Adam7.
    out.write(signature + header(width, height, 16, 6, interlaced ? 1 : 0));
    const bool written = deflateRepeated(
        bytes, 0, [&out](const QByteArray &piece) { return out.write(chunk("IDAT", piece)) > 0; });
    return written && out.write(chunk("IEND", QByteArray())) > 0;
}

} // namespace HostilePng
