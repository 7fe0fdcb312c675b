#include "pngchunkfilter.h"

#include <cstring>
#include <zlib.h>

namespace
{

constexpr char signature[] = "\x89PNG\r\n\x1a\n";
// The end chunk of a file that ends before its checksum, which the toolkit
// reads all the same.
constexpr char endChunk[] = "\0\0\0\0IEND\xae\x42\x60\x82";

constexpr quint32 chunkType(const char (&name)[5])
{
    return quint32(quint8(name[0])) << 24 | quint32(quint8(name[1])) << 16 |
           quint32(quint8(name[2])) << 8 | quint32(quint8(name[3]));
}

constexpr quint32 IHDR = chunkType("IHDR");
constexpr quint32 PLTE = chunkType("PLTE");
constexpr quint32 IDAT = chunkType("IDAT");
constexpr quint32 IEND = chunkType("IEND");

// What the toolkit takes from a file besides the pixels, each a few bytes:
// transparency, gamma, primaries, the colour space's name, resolution and
// offset. Each counts once and only before the picture's data, as for the
// decoder.
bool isKept(quint32 type)
{
    return type == chunkType("tRNS") || type == chunkType("gAMA") || type == chunkType("cHRM") ||
           type == chunkType("sRGB") || type == chunkType("pHYs") || type == chunkType("oFFs");
}

constexpr int readAhead = 64 * 1024;
constexpr int mergedSize = 64 * 1024;
// Beyond the picture's rows a stream may hold this much, as some writers
// leave a few bytes; a bomb is stopped here.
constexpr qint64 extraAllowed = 1024 * 1024;

quint32 bigEndian(const char *bytes)
{
    return quint32(quint8(bytes[0])) << 24 | quint32(quint8(bytes[1])) << 16 |
           quint32(quint8(bytes[2])) << 8 | quint32(quint8(bytes[3]));
}

void appendBigEndian(QByteArray &bytes, quint32 value)
{
    const char four[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    bytes.append(four, 4);
}

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The bytes of the rows before inflating: a filter byte and the packed
// pixels of each row, pass by pass when the picture is interlaced.
qint64 rowBytes(qint64 width, qint64 height, int bitsPerPixel, bool interlaced)
{
    struct Pass {
        int x, y, dx, dy;
    };
    static const Pass whole[] = {{0, 0, 1, 1}};
    static const Pass adam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                 {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    const Pass *passes = interlaced ? adam7 : whole;
    const int count = interlaced ? 7 : 1;
    const qint64 most = qint64(1) << 60;
    qint64 total = 0;
    for (int i = 0; i < count; ++i) {
        const Pass &p = passes[i];
        const qint64 w = width > p.x ? (width - p.x + p.dx - 1) / p.dx : 0;
        const qint64 h = height > p.y ? (height - p.y + p.dy - 1) / p.dy : 0;
        if (w == 0 || h == 0)
            continue;
        const qint64 row = 1 + (w * bitsPerPixel + 7) / 8;
        if (h > (most - total) / row)
            return most;
        total += row * h;
    }
    return total;
}

} // namespace

PngChunkFilter::PngChunkFilter(QIODevice *source, qint64 maxBytes)
    : source(source), maxBytes(maxBytes), stream(std::make_unique<z_stream_s>())
{
    std::memset(stream.get(), 0, sizeof(z_stream_s));
    // Raw deflate: the stream's own two-byte header is passed over, and its
    // window size is taken as the largest, as the toolkit has the decoder do.
    streamReady = inflateInit2(stream.get(), -MAX_WBITS) == Z_OK;
    in.reserve(2 * readAhead);
    out.reserve(mergedSize + 12);
    merged.reserve(mergedSize);
    scratch.resize(32 * 1024);
}

PngChunkFilter::~PngChunkFilter()
{
    if (streamReady)
        inflateEnd(stream.get());
}

bool PngChunkFilter::isSequential() const
{
    return true;
}

qint64 PngChunkFilter::readData(char *data, qint64 maxSize)
{
    qint64 done = 0;
    while (done < maxSize) {
        if (outPos == out.size() && !next())
            break;
        const qint64 n = qMin<qint64>(maxSize - done, out.size() - outPos);
        std::memcpy(data + done, out.constData() + outPos, size_t(n));
        outPos += int(n);
        done += n;
    }
    return done > 0 ? done : -1;
}

qint64 PngChunkFilter::writeData(const char *, qint64)
{
    return -1;
}

bool PngChunkFilter::next()
{
    out.resize(0);
    outPos = 0;
    while (!ended) {
        if (!signatureDone) {
            if (!ahead(8) || std::memcmp(in.constData() + inPos, signature, 8) != 0)
                break;
            out.append(signature, 8);
            inPos += 8;
            signatureDone = true;
            return true;
        }
        if (passLeft > 0) {
            const int n = int(qMin<qint64>(passLeft, readAhead));
            if (!ahead(n))
                break;
            out.append(in.constData() + inPos, n);
            inPos += n;
            passLeft -= n;
            ended = passLeft == 0 && lastChunk;
            return true;
        }
        const Step step = dataLeft >= 0 ? pictureData() : nextChunk();
        if (step == Step::Produced)
            return true;
        if (step == Step::End)
            break;
    }
    ended = true;
    return false;
}

PngChunkFilter::Step PngChunkFilter::nextChunk()
{
    if (!ahead(8)) {
        // The file ends inside the picture's data: what came is handed on,
        // and the decoder tells that the rest is missing.
        if (!merged.isEmpty())
            return flushPictureData();
        return Step::End;
    }
    const char *header = in.constData() + inPos;
    const quint32 length = bigEndian(header);
    const quint32 type = bigEndian(header + 4);
    if (length > 0x7fffffffu || !isLetter(header[4]) || !isLetter(header[5]) ||
        !isLetter(header[6]) || !isLetter(header[7]))
        return Step::End;

    if (type == IDAT && !dataDone) {
        if (!headerSeen)
            return Step::End;
        dataSeen = true;
        inPos += 8;
        dataLeft = length;
        dataCrc = quint32(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>("IDAT"), 4));
        return Step::Again;
    }
    if (dataSeen && !dataDone) {
        // The picture's data end here; the decoder reads no more of them.
        dataDone = true;
        if (!merged.isEmpty())
            return flushPictureData();
    }
    if (type == IEND) {
        if (length == 0 && !ahead(12)) {
            out.append(endChunk, 12);
            ended = true;
            return Step::Produced;
        }
        passLeft = 12 + qint64(length);
        lastChunk = true;
        return Step::Again;
    }
    const bool critical = (header[4] & 0x20) == 0;
    if (critical && type != IDAT) {
        if (type == IHDR && !headerSeen) {
            if (length != 13 || !ahead(8 + 13) || !readHeader(in.constData() + inPos + 8))
                return Step::End;
            headerSeen = true;
        } else if (type != IHDR && type != PLTE) {
            // A critical chunk that the decoder does not know: it refuses the file.
            return Step::End;
        }
        passLeft = 12 + qint64(length);
        return Step::Again;
    }
    if (!critical && !dataSeen && isKept(type) && !kept.contains(type)) {
        kept.insert(type);
        passLeft = 12 + qint64(length);
        return Step::Again;
    }
    // Passed over unread: text, colour profiles, anything unknown, and data
    // that come after the picture's.
    return skip(12 + qint64(length)) ? Step::Again : Step::End;
}

PngChunkFilter::Step PngChunkFilter::pictureData()
{
    if (dataLeft == 0) {
        if (!ahead(4) || bigEndian(in.constData() + inPos) != dataCrc)
            return Step::End;
        inPos += 4;
        dataLeft = -1;
        return Step::Again;
    }
    const int n = int(qMin<qint64>(qMin<qint64>(dataLeft, mergedSize - merged.size()), readAhead));
    if (!ahead(n))
        return merged.isEmpty() ? Step::End : flushPictureData();
    const char *piece = in.constData() + inPos;
    dataCrc = quint32(crc32(dataCrc, reinterpret_cast<const Bytef *>(piece), uInt(n)));
    if (!count(piece, n))
        return Step::End;
    merged.append(piece, n);
    inPos += n;
    dataLeft -= n;
    return merged.size() >= mergedSize ? flushPictureData() : Step::Again;
}

PngChunkFilter::Step PngChunkFilter::flushPictureData()
{
    appendBigEndian(out, quint32(merged.size()));
    out.append("IDAT", 4);
    out.append(merged);
    quint32 crc = quint32(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>("IDAT"), 4));
    crc = quint32(
        crc32(crc, reinterpret_cast<const Bytef *>(merged.constData()), uInt(merged.size())));
    appendBigEndian(out, crc);
    merged.resize(0);
    return Step::Produced;
}

bool PngChunkFilter::readHeader(const char *data)
{
    const quint32 width = bigEndian(data);
    const quint32 height = bigEndian(data + 4);
    const int depth = quint8(data[8]);
    const int colour = quint8(data[9]);
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu || data[10] != 0 ||
        data[11] != 0 || quint8(data[12]) > 1)
        return false;
    int channels;
    bool depthValid;
    switch (colour) {
    case 0: // grey
        channels = 1;
        depthValid = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        break;
    case 3: // palette
        channels = 1;
        depthValid = depth == 1 || depth == 2 || depth == 4 || depth == 8;
        break;
    case 2: // RGB
    case 4: // grey and alpha
    case 6: // RGBA
        channels = colour == 2 ? 3 : colour == 4 ? 2 : 4;
        depthValid = depth == 8 || depth == 16;
        break;
    default:
        return false;
    }
    if (!depthValid)
        return false;
    allowed = rowBytes(width, height, channels * depth, data[12] == 1) + extraAllowed;
    return true;
}

bool PngChunkFilter::count(const char *data, int size)
{
    if (!counting)
        return true;
    if (!streamReady)
        return false;
    while (zlibHeaderLeft > 0 && size > 0) {
        --zlibHeaderLeft;
        ++data;
        --size;
    }
    stream->next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
    stream->avail_in = uInt(size);
    while (stream->avail_in > 0) {
        stream->next_out = reinterpret_cast<Bytef *>(scratch.data());
        stream->avail_out = uInt(scratch.size());
        const int result = inflate(stream.get(), Z_NO_FLUSH);
        inflated += scratch.size() - int(stream->avail_out);
        if (inflated > allowed)
            return false;
        if (result == Z_STREAM_END || result == Z_DATA_ERROR) {
            // The decoder inflates no further than its stream's end or the
            // fault it meets at the same place: what follows is only read.
            counting = false;
            break;
        }
        if (result != Z_OK)
            return false;
    }
    return true;
}

bool PngChunkFilter::ahead(int size)
{
    int have = in.size() - inPos;
    if (have >= size)
        return true;
    in.remove(0, inPos);
    inPos = 0;
    while (have < size) {
        const qint64 want = qMin<qint64>(qMax(size - have, readAhead), maxBytes - sourcePos);
        if (want < size - have)
            return false;
        in.resize(have + int(want));
        const qint64 got = source->read(in.data() + have, want);
        in.resize(have + int(qMax<qint64>(got, 0)));
        if (got <= 0)
            return false;
        sourcePos += got;
        have += int(got);
    }
    return true;
}

bool PngChunkFilter::skip(qint64 size)
{
    const int have = in.size() - inPos;
    if (size <= have) {
        inPos += int(size);
        return true;
    }
    const qint64 beyond = sourcePos + size - have;
    in.resize(0);
    inPos = 0;
    if (beyond > maxBytes || !source->seek(beyond))
        return false;
    sourcePos = beyond;
    return true;
}
