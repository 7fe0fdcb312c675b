#include "copyfolder.h"

#include "lessonfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

std::weak_ptr<CopyFolder> &current()
{
    static std::weak_ptr<CopyFolder> folder;
    return folder;
}

QString freshPrefix()
{
    return QStringLiteral("kavelu-%1-").arg(::geteuid());
}

// A descriptor of the folder at path when it is a real folder (no link) of
// this user that nobody else may enter, or -1.
int openPrivateFolder(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info;
    if (fd >= 0 &&
        (::fstat(fd, &info) != 0 || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool stillNamed(const QByteArray &path, int fd)
{
    struct stat opened, named;
    return ::fstat(fd, &opened) == 0 && ::lstat(path.constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// A fresh folder beside ownFolder, locked before anyone else may take it
// for a leftover, or -1; *path gets its name.
int makeFreshFolder(const QString &ownFolder, QByteArray *path)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        *path = QFile::encodeName(QFileInfo(ownFolder).path() + QLatin1Char('/') + freshPrefix() +
                                  QStringLiteral("XXXXXX"));
        if (!::mkdtemp(path->data()))
            return -1;
        // Until it is locked, another Kavelu may remove it as a leftover.
        const int fd = openPrivateFolder(*path);
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(*path, fd))
            return fd;
        if (fd >= 0)
            ::close(fd);
    }
    return -1;
}

// Removes the copies in folder that nobody holds, all but keep.
void removeUnheldCopies(const QString &folder, const QString &keep)
{
    static const QRegularExpression copyName(
        QStringLiteral("^[0-9a-f]{40}-[a-z]+\\.avi(\\.[0-9a-z]{8})?$"));
    const QDir dir(folder);
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (!copyName.match(name).hasMatch() || name == keep)
            continue;
        const QString path = dir.filePath(name);
        const int fd =
            LessonFile::openRegular(path, LessonFile::NoFollow | LessonFile::OwnFile, nullptr);
        if (fd >= 0)
            CopyFolder::removeUnlessHeld(path, fd);
    }
}

} // namespace

std::shared_ptr<CopyFolder> CopyFolder::forCopies(const QString &ownFolder)
{
    if (std::shared_ptr<CopyFolder> live = current().lock())
        return live;
    if (ownFolder.isEmpty())
        return nullptr;
    const QByteArray own = QFile::encodeName(ownFolder);
    ::mkdir(own.constData(), 0700);
    std::shared_ptr<CopyFolder> folder;
    int fd = openPrivateFolder(own);
    if (fd >= 0) {
        folder.reset(new CopyFolder(ownFolder, fd, false));
    } else {
        // Somebody else's folder, a link, a file, a folder open to others:
        // the copies go to a folder that nobody can have taken.
        QByteArray fresh;
        fd = makeFreshFolder(ownFolder, &fresh);
        if (fd < 0)
            return nullptr;
        folder.reset(new CopyFolder(QFile::decodeName(fresh), fd, true));
    }
    current() = folder;
    return folder;
}

CopyFolder::CopyFolder(const QString &path, int fd, bool fresh)
    : folderPath(path), fd(fd), fresh(fresh)
{
}

CopyFolder::~CopyFolder()
{
    // Its copies are gone with their holds; an emptied fresh folder goes too.
    const QByteArray path = QFile::encodeName(folderPath);
    if (fresh && stillNamed(path, fd))
        ::rmdir(path.constData());
    ::close(fd);
}

QString CopyFolder::filePath(const QString &name) const
{
    return QDir(folderPath).absoluteFilePath(name);
}

void CopyFolder::removeLeftovers(const QString &keep) const
{
    removeUnheldCopies(folderPath, keep);
    // The fresh folders of programs that are gone: no program locks them.
    const QDir temp(QFileInfo(folderPath).path());
    const QStringList names =
        temp.entryList({freshPrefix() + QStringLiteral("??????")},
                       QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QString path = temp.filePath(name);
        const QByteArray encoded = QFile::encodeName(path);
        if (path == folderPath)
            continue;
        const int folder = openPrivateFolder(encoded);
        if (folder < 0)
            continue;
        if (::flock(folder, LOCK_EX | LOCK_NB) == 0 && stillNamed(encoded, folder)) {
            removeUnheldCopies(path, QString());
            ::rmdir(encoded.constData());
        }
        ::close(folder);
    }
}

void CopyFolder::removeUnlessHeld(const QString &path, int fd)
{
    const QByteArray name = QFile::encodeName(path);
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(name, fd))
        ::unlink(name.constData());
    ::close(fd);
}

CopyFolder::NameLock::NameLock(const CopyFolder &folder) : folder(folder)
{
    // A fresh folder is locked by this program alone from the start. Where
    // the file system has no such locks, the names go unlocked.
    if (!folder.fresh)
        while (::flock(folder.fd, LOCK_EX) != 0 && errno == EINTR) {
        }
}

CopyFolder::NameLock::~NameLock()
{
    if (!folder.fresh)
        ::flock(folder.fd, LOCK_UN);
}
