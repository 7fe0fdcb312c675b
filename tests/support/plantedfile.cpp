/*
 * Builds, at a path where the program expects a file of its own, an object of a chosen kind, and
 * renders whatever lies at a path as one line of text that can be compared. plant first makes the
 * parent folders and then writes a regular file, a file given to otherUser, a symbolic link to a
 * ".pointee" file beside the path, a FIFO or a folder; takeTime copies another file's access and
 * modification times onto the result. state uses lstat, so a link is described and not followed,
 * and then recurses into the link's target. Two state strings taken before and after a run are
 * equal only when type, owner, mode, and for a file its inode, size, time and bytes, are all
 * unchanged.
 */
#include "plantedfile.h"

#include "lessonfixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PlantedFile
{

namespace
{

// An empty timeOf means there is no time to copy, and that counts as success. Otherwise the source
// is read with stat and both times are set in one utimensat call. Flag 0 follows a link at path,
// so for a link the pointee's times would change.
bool takeTime(const QString &path, const QString &timeOf)
{
    if (timeOf.isEmpty())
        return true;
    struct stat source;
    if (::stat(QFile::encodeName(timeOf).constData(), &source) != 0)
        return false;
    // utimensat takes the access time first and the modification time second.
    const struct timespec times[2] = {source.st_atim, source.st_mtim};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

} // namespace

bool plant(const QString &path, const QString &kind, const QByteArray &bytes, const QString &timeOf)
{
    const QByteArray name = QFile::encodeName(path);
    // mkpath also succeeds when the folder already exists; only a failure to create it stops the
    // plant.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    if (kind == QLatin1String("own file"))
        return LessonFixture::writeFile(path, bytes) && takeTime(path, timeOf);
    // The file is written and timed while it is still the caller's, and given away last. Without
    // root the chown fails and plant returns false.
    if (kind == QLatin1String("foreign file"))
        return LessonFixture::writeFile(path, bytes) && takeTime(path, timeOf) &&
               ::chown(name.constData(), otherUser, otherUser) == 0;
    if (kind == QLatin1String("link")) {
        // The bytes go to "<path>.pointee" and path becomes a link to it, so a reader that follows
        // the link finds the lecture's bytes under the copy's name.
        const QString pointee = path + QStringLiteral(".pointee");
        return LessonFixture::writeFile(pointee, bytes) && takeTime(pointee, timeOf) &&
               QFile::link(pointee, path);
    }
    // A FIFO and a folder ignore bytes and timeOf. The mode 0666 is still reduced by the process
    // umask.
    if (kind == QLatin1String("fifo"))
        return ::mkfifo(name.constData(), 0666) == 0;
    if (kind == QLatin1String("folder"))
        return QDir().mkdir(path);
    // An unknown kind returns false, with only the parent folders made.
    return false;
}

QString state(const QString &path)
{
    struct stat info;
    // A path that cannot be lstat'ed, most often because nothing is there, reads as "nothing".
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("nothing");
    // The low twelve mode bits are printed as four octal digits, so a mode of rw-r--r-- gives "
    // mode 0644".
    const QString owner = QStringLiteral(" uid %1 mode %2")
                              .arg(info.st_uid)
                              .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
    if (S_ISLNK(info.st_mode)) {
        // The target string is passed back into state, so a link to a link is described through
        // every hop.
        const QString pointee = QFile::symLinkTarget(path);
        return QStringLiteral("link") + owner + QStringLiteral(" to ") + pointee +
               QStringLiteral(": ") + state(pointee);
    }
    // A FIFO is named but never opened, because opening one for reading would wait for a writer.
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("fifo") + owner;
    // Hidden and system entries are included, so any leftover inside the folder changes its state
    // string.
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("folder") + owner + QStringLiteral(" holding ") +
               QDir(path)
                   .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                   .join(QLatin1Char(','));
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("other") + owner;
    // An unreadable file gets the digest text "unreadable" rather than failing the whole state.
    QFile file(path);
    const QByteArray digest =
        file.open(QIODevice::ReadOnly)
            ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex()
            : QByteArray("unreadable");
    // The inode and the nanosecond time are included, so a file replaced by one with the same
    // bytes still reads as changed.
    return QStringLiteral("file") + owner +
           QStringLiteral(" inode %1 size %2 time %3.%4 sha1 ")
               .arg(info.st_ino)
               .arg(info.st_size)
               .arg(info.st_mtim.tv_sec)
               .arg(info.st_mtim.tv_nsec) +
           QString::fromLatin1(digest);
}

} // namespace PlantedFile
