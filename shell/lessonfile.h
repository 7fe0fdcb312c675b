#ifndef KAVELU_LESSONFILE_H
#define KAVELU_LESSONFILE_H

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <sys/stat.h>

class QFile;
class QImage;
class QPixmap;

// The one way the program opens a file of a lessons folder. Only a regular
// file is opened (a symbolic link to one counts), and opening never blocks:
// a pipe, a device, a socket or a folder in its place, an empty path or a
// file that cannot be opened all read as unreadable at once. The readers
// then show their own boxes.
namespace LessonFile
{

// A picture larger than this is never decoded: a small file can describe a
// huge one, whose decoding would take seconds and gigabytes. As many pixels
// as 2048 x 1024 hold a full-HD slide, nearly eight times the largest a
// course shows (680 x 400); written the costliest way, at 16 bits a channel
// and interlaced, each decodes into 16 MiB in a sixth of a second, so that
// the menu's ten stay well within the three seconds its start may take.
constexpr qint64 maxPicturePixels = 2048 * 1024;

// A picture file larger than this is never read: the largest picture above,
// written without any compression, takes half of it.
constexpr qint64 maxPictureBytes = 32 * 1024 * 1024;

// A lesson text larger than this is never read. The longest text of a
// course, a word list or a dialogue script, takes a few kilobytes; at 32 KiB
// the costliest text still opens its window within a second, where laying
// out a few megabytes in a label or an editor takes many.
constexpr qint64 maxTextBytes = 32 * 1024;

// The most combining marks in a row that a lesson text keeps; the rest of a
// longer run is left out. No writing stacks more on one letter, and a run
// of thousands costs a label seconds to lay out.
constexpr int maxMarksInRow = 30;

// A translation catalogue larger than this is never read. One holds every
// text of the program once, about 40 KiB in each language.
constexpr qint64 maxCatalogueBytes = 256 * 1024;

// Opens `path` into `file` for reading with `mode` (ReadOnly, optionally with
// Text or Unbuffered). Returns false, and leaves `file` closed, unless the
// path names a regular file that opened.
bool open(QFile &file, const QString &path, QIODevice::OpenMode mode = QIODevice::ReadOnly);

// What openRegular asks beyond a regular file.
enum OpenCheck {
    NoFollow = 0x1, // the name itself is the file, not a link to one
    OwnFile = 0x2,  // the file belongs to this user
};

// A read-only descriptor (close-on-exec) of the regular file at `path`, or
// -1. O_NONBLOCK keeps open(2) from waiting for a writer on a FIFO or for a
// device; it is cleared again, so reads behave as usual. `checks` are
// OpenCheck values or'ed; `info`, when given, gets the file's fstat.
int openRegular(const QString &path, int checks = 0, struct stat *info = nullptr);

// The same for `path` seen from the folder open as the descriptor `folder`,
// as openat(2) looks it up: a relative path counts from that folder,
// wherever it has been moved since it was opened.
int openRegularAt(int folder, const QString &path, int checks = 0, struct stat *info = nullptr);

// True when `path` names a regular file (after links); never blocks.
bool isRegular(const QString &path);

// The whole file. False, with `contents` empty, when the file cannot be
// opened as above, is larger than `limit` bytes or a read fails before its
// end.
bool read(const QString &path, QByteArray *contents, qint64 limit = maxTextBytes);

// A lesson text's bytes as text: UTF-8, a NUL byte no end of it, each run of
// combining marks cut to maxMarksInRow.
QString text(const char *data, int size);
QString text(const QByteArray &bytes);

// `text` with each run of combining marks cut to maxMarksInRow.
QString keepMarks(const QString &text);

// A lesson picture, decoded only when it opens as above, is a PNG of at
// most maxPictureBytes and its header gives a size of at most
// maxPicturePixels; otherwise a null image. Only the chunks that make the
// pixels reach the decoder (PngChunkFilter): text, colour profiles and
// whatever else a file holds cost nothing.
QImage readImage(const QString &path);

// The same picture as a pixmap; a null pixmap when readImage gives none.
QPixmap readPixmap(const QString &path);

} // namespace LessonFile

#endif
