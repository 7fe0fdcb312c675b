#ifndef KAVELU_PNGCHUNKFILTER_H
#define KAVELU_PNGCHUNKFILTER_H

#include <QByteArray>
#include <QIODevice>
#include <QSet>

#include <memory>

struct z_stream_s;

// A PNG file as its decoder should see it: only what makes the picture's
// pixels and the few small facts the toolkit keeps with them (the
// palette, transparency, resolution, offset, gamma and primaries). The
// decoder inflates every text chunk and the colour profile, thousands of
// them if a file holds them, before it looks at a single pixel; here they
// are passed over unread, like every other ancillary chunk.
//
// The picture's data reach the decoder in chunks of 64 KiB, whatever size
// the file gives them, so that a million tiny ones cost it little. They are
// inflated alongside to count them: a stream that inflates to more than
// the picture's rows (a bomb after the last row, which the decoder would
// inflate whole to check its end) ends the file there, and the decoder
// gives no picture.
//
// Anything the decoder would refuse (a damaged chunk, an unknown critical
// chunk, the data's checksum) ends the file too. At most `maxBytes` of the
// source are read.
class PngChunkFilter : public QIODevice
{
public:
    // `source` is open for reading and at the start of the file.
    PngChunkFilter(QIODevice *source, qint64 maxBytes);
    ~PngChunkFilter() override;

    bool isSequential() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    enum class Step { Produced, Again, End };

    // Fills `out` with the next bytes to hand on; false at the end.
    bool next();
    Step nextChunk();
    Step pictureData();
    Step flushPictureData();
    bool readHeader(const char *data);
    bool count(const char *data, int size);
    // Makes the next `size` bytes of the source readable at `inPos`.
    bool ahead(int size);
    bool skip(qint64 size);

    QIODevice *source;
    qint64 maxBytes;
    qint64 sourcePos = 0;
    QByteArray in;
    int inPos = 0;
    QByteArray out;
    int outPos = 0;
    bool ended = false;
    bool signatureDone = false;
    bool headerSeen = false;
    bool dataSeen = false;
    bool dataDone = false;
    QSet<quint32> kept;
    // The chunk being passed on unchanged: what is left of it, and whether
    // it is the last.
    qint64 passLeft = 0;
    bool lastChunk = false;
    // The data chunk being read: what is left of it, and its checksum.
    qint64 dataLeft = -1;
    quint32 dataCrc = 0;
    QByteArray merged;
    // Counting the inflated data.
    std::unique_ptr<z_stream_s> stream;
    bool streamReady = false;
    QByteArray scratch;
    int zlibHeaderLeft = 2;
    bool counting = true;
    qint64 inflated = 0;
    qint64 allowed = 0;
};

#endif
