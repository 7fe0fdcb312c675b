#ifndef KAVELU_HOSTILEPNG_H
#define KAVELU_HOSTILEPNG_H

#include <QString>
#include <QtGlobal>

// PNG files that cost a decoder far more than their size, for the cases of
// a hostile lessons folder. Each is a valid 16 x 16 black picture unless it
// says otherwise.
namespace HostilePng
{

// `chunks` text chunks of type "zTXt" or "iTXt" (compressed), each of which
// inflates to `inflatedBytes` bytes of text.
bool writeTextBomb(const QString &path, const char *type, int chunks, qint64 inflatedBytes);

// One colour profile (iCCP) that inflates to `inflatedBytes` bytes, with a
// header a reader accepts before it inflates the rest.
bool writeProfileBomb(const QString &path, qint64 inflatedBytes);

// A black picture of width x height, 16 bits for each of red, green, blue
// and alpha, interlaced (Adam7) or not.
bool writeDeepPicture(const QString &path, quint32 width, quint32 height, bool interlaced);

} // namespace HostilePng

#endif
