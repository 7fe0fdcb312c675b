#include "lessonfile.h"

#include "pngchunkfilter.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LessonFile
{

int openRegular(const QString &path, int checks, struct stat *info)
{
    return openRegularAt(AT_FDCWD, path, checks, info);
}

int openRegularAt(int folder, const QString &path, int checks, struct stat *info)
{
    if (path.isEmpty())
        return -1;
    const QByteArray name = QFile::encodeName(path);
    const int follow = (checks & NoFollow) ? O_NOFOLLOW : 0;
    int fd;
    do {
        fd = ::openat(folder, name.constData(),
                      O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | follow);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    struct stat own;
    struct stat *found = info ? info : &own;
    if (::fstat(fd, found) != 0 || !S_ISREG(found->st_mode) ||
        ((checks & OwnFile) && found->st_uid != ::geteuid())) {
        ::close(fd);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

bool open(QFile &file, const QString &path, QIODevice::OpenMode mode)
{
    if (file.isOpen())
        file.close();
    const int fd = openRegular(path);
    if (fd < 0)
        return false;
    file.setFileName(path);
    if (!file.open(fd, mode | QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool isRegular(const QString &path)
{
    if (path.isEmpty())
        return false;
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

bool read(const QString &path, QByteArray *contents, qint64 limit)
{
    contents->clear();
    QFile file;
    if (!open(file, path))
        return false;
    // The size is known before the first byte is read: a huge file is
    // refused at once rather than after seconds and gigabytes.
    const qint64 expected = file.size();
    if (expected > limit)
        return false;
    // readAll() cannot tell an error from the end, so the file is read in
    // pieces and each one is checked. A file that grows while it is read
    // is cut off at the limit like one that was too large from the start.
    QByteArray data;
    data.reserve(int(expected));
    char buffer[65536];
    for (;;) {
        const qint64 got = file.read(buffer, sizeof buffer);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        if (data.size() + got > limit)
            return false;
        data.append(buffer, int(got));
    }
    *contents = data;
    return true;
}

namespace
{

bool isMark(uint character)
{
    const QChar::Category category = QChar::category(character);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

} // namespace

QString text(const char *data, int size)
{
    return keepMarks(QString::fromUtf8(data, size));
}

QString keepMarks(const QString &decoded)
{
    QString kept;
    int run = 0;
    bool cut = false;
    for (int i = 0; i < decoded.size(); ++i) {
        uint character = decoded.at(i).unicode();
        int units = 1;
        if (QChar::isHighSurrogate(character) && i + 1 < decoded.size() &&
            decoded.at(i + 1).isLowSurrogate()) {
            character = QChar::surrogateToUcs4(decoded.at(i), decoded.at(i + 1));
            units = 2;
        }
        run = isMark(character) ? run + 1 : 0;
        if (run > maxMarksInRow && !cut) {
            // Only a text with such a run is copied.
            cut = true;
            kept = decoded.left(i);
        }
        if (cut && run <= maxMarksInRow)
            kept.append(decoded.constData() + i, units);
        i += units - 1;
    }
    return cut ? kept : decoded;
}

QString text(const QByteArray &bytes)
{
    return text(bytes.constData(), bytes.size());
}

QImage readImage(const QString &path)
{
    QFile file;
    if (!open(file, path, QIODevice::ReadOnly | QIODevice::Unbuffered) ||
        file.size() > maxPictureBytes)
        return QImage();
    PngChunkFilter png(&file, maxPictureBytes);
    if (!png.open(QIODevice::ReadOnly))
        return QImage();
    // Every lesson picture is a PNG. The format is fixed, not guessed from
    // the content: other decoders can be made to open further files (a
    // vector picture names others) or to take minutes (a GIF whose screen is
    // far larger than its frames, a JPEG of thousands of scans).
    QImageReader reader(&png, "png");
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > maxPicturePixels)
        return QImage();
    return reader.read();
}

QPixmap readPixmap(const QString &path)
{
    const QImage image = readImage(path);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

} // namespace LessonFile
