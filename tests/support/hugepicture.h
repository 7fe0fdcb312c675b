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
