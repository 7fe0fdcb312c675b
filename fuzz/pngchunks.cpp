// The chunks of a lesson picture that reach the decoder. The input is the
// picture file. What the filter hands on is a PNG signature and whole
// chunks, only of the kinds that make the pixels and what the toolkit keeps
// beside them, no ancillary chunk after the picture's data, each kind of
// those at most once; the data chunks that it makes carry their checksums.
// Decoded through the filter, a picture is the one that the toolkit decodes
// from the whole file, or none.

#include "fuzzcheck.h"
#include "pngchunkfilter.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSet>

#include <cstdint>
#include <zlib.h>

namespace
{

quint32 bigEndian(const char *bytes)
{
    return quint32(quint8(bytes[0])) << 24 | quint32(quint8(bytes[1])) << 16 |
           quint32(quint8(bytes[2])) << 8 | quint32(quint8(bytes[3]));
}

QImage decoded(QIODevice *device)
{
    QImageReader reader(device, "png");
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    return reader.read();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const qint64 maxBytes = 1 << 20;

    QBuffer source(&bytes);
    source.open(QIODevice::ReadOnly);
    PngChunkFilter filter(&source, maxBytes);
    filter.open(QIODevice::ReadOnly);
    const QByteArray out = filter.readAll();

    if (!out.isEmpty()) {
        FUZZ_CHECK(out.startsWith("\x89PNG\r\n\x1a\n"));
        const QSet<QByteArray> kinds = {"IHDR", "PLTE", "IDAT", "IEND", "tRNS",
                                        "gAMA", "cHRM", "sRGB", "pHYs", "oFFs"};
        QSet<QByteArray> ancillary;
        bool data = false;
        int at = 8;
        while (at + 8 <= out.size()) {
            const qint64 length = bigEndian(out.constData() + at);
            const QByteArray type = out.mid(at + 4, 4);
            FUZZ_CHECK(kinds.contains(type));
            if (type == "IDAT") {
                data = true;
                // Its own, or the file's where the file's was right.
                if (at + 12 + length <= out.size()) {
                    const uLong crc =
                        crc32(crc32(0, nullptr, 0),
                              reinterpret_cast<const Bytef *>(out.constData() + at + 4),
                              uInt(4 + length));
                    FUZZ_CHECK(crc == bigEndian(out.constData() + at + 8 + length));
                }
            } else if (type.at(0) >= 'a') {
                FUZZ_CHECK(!data);
                FUZZ_CHECK(!ancillary.contains(type));
                ancillary.insert(type);
            }
            if (type == "IEND")
                FUZZ_CHECK(at + 12 + length == out.size());
            at += 12 + int(qMin<qint64>(length, out.size()));
        }
    }
    // No more than the file, an end chunk and the frames of its data, at
    // least a 64th of which fill a chunk of their own.
    FUZZ_CHECK(out.size() <=
               qMin<qint64>(bytes.size(), maxBytes) + 12 + 12 * (out.size() / 65536 + 2));

    // The toolkit's decoder is asked only of files that hold nothing the
    // filter passes over, which may cost it dearly, and whose pixels it
    // fills: of a 16-bit RGB picture with a transparent colour it leaves a
    // quarter of every row unset.
    bool comparable = bytes.size() > 33;
    for (int at = 8; comparable && at + 8 <= bytes.size();) {
        const QByteArray type = bytes.mid(at + 4, 4);
        comparable = type == "IHDR" || type == "PLTE" || type == "IDAT" || type == "IEND" ||
                     type == "gAMA" || type == "cHRM" || type == "sRGB" || type == "pHYs" ||
                     type == "oFFs" ||
                     (type == "tRNS" && !(bytes.at(24) == 16 && bytes.at(25) == 2));
        at += 12 + int(qMin<qint64>(bigEndian(bytes.constData() + at), bytes.size()));
    }

    source.seek(0);
    PngChunkFilter again(&source, maxBytes);
    again.open(QIODevice::ReadOnly);
    const QImage filtered = decoded(&again);
    if (comparable && !filtered.isNull()) {
        source.seek(0);
        const QImage whole = decoded(&source);
        FUZZ_CHECK(!whole.isNull());
        FUZZ_CHECK(filtered.format() == whole.format());
        FUZZ_CHECK(filtered == whole);
    }
    return 0;
}
