#ifndef KAVELU_HUGEPICTURE_H
#define KAVELU_HUGEPICTURE_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

// Pictures that are small on disk but huge once decoded, and a measure of
// what decoding would cost the process.
namespace HugePicture
{

// Writes a valid PNG of width x height black RGB pixels (and the folders
// above it). Its image data are one deflate block made by hand, in which
// every 258 zero bytes cost two bits: 20000 x 20000 pixels take about
// 1.2 MB on disk and would take 1.6 GB decoded.
bool writeBlackPng(const QString &path, quint32 width, quint32 height);

// A chunk of a PNG file: its four-letter type and its data.
struct PngChunk {
    QByteArray type;
    QByteArray data;
};

// A PNG for writePng. Its pixels are a gradient, or noise: each row a run of
// 4093 pseudo-random bytes, shifted from row to row, which no predictor
// guesses and deflate still packs small. Every row gets the one filter
// type, so the decoded pixels are whatever that filter makes of the bytes.
struct PngPicture {
    quint32 width = 16;
    quint32 height = 16;
    int bitDepth = 8;
    // 0 grey, 2 RGB, 3 palette (a PLTE of 2^depth colours is added), 4 grey
    // and alpha, 6 RGBA.
    int colourType = 6;
    bool interlaced = false;
    int filter = 0;
    bool noise = false;
    // After IHDR (and PLTE) and before the picture's data; after the data.
    QList<PngChunk> before;
    QList<PngChunk> after;
    // Deflate's level, 0 (stored) to 9.
    int compression = 6;
    // The data in chunks of at most this many bytes; 0: one chunk.
    int dataChunkSize = 0;
    // Empty data chunks after the data.
    int emptyDataChunks = 0;
    // Zero bytes deflated after the last row, in the same stream: a decoder
    // that checks the stream's end inflates them all.
    qint64 trailingZeros = 0;
};

// Writes the picture (and the folders above it).
bool writePng(const QString &path, const PngPicture &picture);

// The costliest picture of width x height pixels to decode, for its size:
// 16 bits a channel, with alpha, interlaced, every row filtered by Paeth,
// noise. At 2048 x 1024 the file takes about 400 KB.
PngPicture costliestPicture(quint32 width, quint32 height);

// Chunks that the toolkit's decoder inflates whole before the first pixel,
// each to `inflated` bytes: a compressed text (zTXt), a compressed
// international text (iTXt), and a colour profile (iCCP) of an RGB picture
// whose header the decoder accepts. The decoder takes at most 8,000,000
// bytes of each, one profile a file and a thousand texts.
PngChunk zTxtBomb(qint64 inflated);
PngChunk iTxtBomb(qint64 inflated);
PngChunk iccpBomb(qint64 inflated);

// Pictures in other formats that a decoder that guesses the format from
// the content would read, each saved under whatever name the caller gives
// (a ".png" among them):
// - an SVG picture that embeds the picture file `embedded` (any file: a
//   decoder opens it, a pipe included);
// - a GIF whose screen is width x height while its one frame is 1 x 1: a
//   header reader says 1 x 1, the decoder makes the whole screen;
// - a progressive grey JPEG of width x height in `scans` scans that hold no
//   data: a few bytes a scan, each of which the decoder runs over every
//   block of the picture;
// - an ordinary small JPEG and GIF.
bool writeSvg(const QString &path, const QString &embedded);
bool writeGifWithScreen(const QString &path, quint16 width, quint16 height);
bool writeProgressiveJpeg(const QString &path, quint16 width, quint16 height, int scans);
bool writeSmallJpeg(const QString &path);
bool writeSmallGif(const QString &path);

// The growth of the process's resident memory from the moment it is made:
// its peak since then (VmHWM, which the constructor resets) over what it
// held then (VmRSS).
class MemoryGrowth
{
public:
    MemoryGrowth();
    // In MiB; -1 when /proc cannot tell.
    qint64 peakMiB() const;

private:
    qint64 startKiB;
};

} // namespace HugePicture

#endif
