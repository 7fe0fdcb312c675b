#ifndef KAVELU_HUGEPICTURE_H
#define KAVELU_HUGEPICTURE_H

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
