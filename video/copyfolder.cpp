#include "copyfolder.h"

#include "lessonfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <climits>
#include <dirent.h>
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

QByteArray freshPrefix()
{
    return "kavelu-" + QByteArray::number(::geteuid()) + '-';
}

// A descriptor of the folder `name` in `at` when it is a real folder (no
// link) of this user that nobody else may enter, or -1. The owner gets all
// of its own rights on it: a umask may have taken some when it was made.
int openPrivateFolder(int at, const QByteArray &name, bool followLink = false)
{
    const int fd = ::openat(at, name.constData(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
    struct stat info;
    if (fd >= 0 &&
        (::fstat(fd, &info) != 0 || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0)) {
        ::close(fd);
        return -1;
    }
    if (fd >= 0 && (info.st_mode & 0700) != 0700)
        ::fchmod(fd, 0700);
    return fd;
}

// Whether `name` in `at` is the file or folder open as `fd`.
bool namedAt(int at, const QByteArray &name, int fd)
{
    struct stat opened, named;
    return ::fstat(fd, &opened) == 0 &&
           ::fstatat(at, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// The names in the folder open as `fd`.
QList<QByteArray> namesIn(int fd)
{
    QList<QByteArray> names;
    const int listed = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!dir) {
        if (listed >= 0)
            ::close(listed);
        return names;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(dir);
    return names;
}

void removeUnlessHeldAt(int folder, const QByteArray &name, int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && namedAt(folder, name, fd))
        ::unlinkat(folder, name.constData(), 0);
    ::close(fd);
}

// Removes the copies in the folder open as `folder` that nobody holds, all
// but `keep`.
void removeUnheldCopies(int folder, const QByteArray &keep)
{
    static const QRegularExpression copyName(
        QStringLiteral("^[0-9a-f]{40}-[a-z]+\\.avi(\\.[0-9a-z]{8})?$"));
    for (const QByteArray &name : namesIn(folder)) {
        if (!copyName.match(QString::fromLatin1(name)).hasMatch() || name == keep)
            continue;
        const int fd = LessonFile::openRegularAt(folder, QString::fromLatin1(name),
                                                 LessonFile::NoFollow | LessonFile::OwnFile);
        if (fd >= 0)
            removeUnlessHeldAt(folder, name, fd);
    }
}

// The user's notes of fresh folders, or -1 when there are none (made when
// `make`) or the user has no runtime folder of his own: "kavelu" in it,
// holding for each fresh folder a symbolic link to it, named by the SHA-1 of
// its path. Only read, never followed.
int openNotes(bool make = false)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.startsWith('/'))
        return -1;
    const int base = openPrivateFolder(AT_FDCWD, runtime, true);
    if (base < 0)
        return -1;
    if (make)
        ::mkdirat(base, "kavelu", 0700);
    const int notes = openPrivateFolder(base, "kavelu");
    ::close(base);
    return notes;
}

QByteArray noteName(const QByteArray &path)
{
    return QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex();
}

void note(const QByteArray &path)
{
    const int notes = openNotes(true);
    if (notes < 0)
        return;
    // A note that stands already names the same path.
    ::symlinkat(path.constData(), notes, noteName(path).constData());
    ::close(notes);
}

void dropNote(const QByteArray &path)
{
    const int notes = openNotes();
    if (notes < 0)
        return;
    ::unlinkat(notes, noteName(path).constData(), 0);
    ::close(notes);
}

// Removes the fresh folder `name` in `temp` with its copies, unless its
// program still locks it. True when nothing of this user's is left under
// the name: a folder removed, or none there that is this user's alone.
bool removeFreshLeftover(int temp, const QByteArray &name)
{
    const int folder = openPrivateFolder(temp, name);
    if (folder < 0)
        return true;
    bool gone = false;
    if (::flock(folder, LOCK_EX | LOCK_NB) == 0) {
        removeUnheldCopies(folder, QByteArray());
        gone =
            !namedAt(temp, name, folder) || ::unlinkat(temp, name.constData(), AT_REMOVEDIR) == 0;
    }
    ::close(folder);
    return gone;
}

// The fresh folders of killed programs in `temp` (the folder at tempPath),
// as the notes name them; all but `skip`. Each note goes with its folder;
// so does a note under whose name there is no folder of this user's any
// more. The notes of other temporary folders stay.
void removeNotedLeftovers(int temp, const QByteArray &tempPath, const QByteArray &skip)
{
    const int notes = openNotes();
    if (notes < 0)
        return;
    static const QRegularExpression noteShape(QStringLiteral("^[0-9a-f]{40}$"));
    const QByteArray prefix = freshPrefix();
    for (const QByteArray &entry : namesIn(notes)) {
        if (!noteShape.match(QString::fromLatin1(entry)).hasMatch())
            continue;
        char target[PATH_MAX];
        const ssize_t length = ::readlinkat(notes, entry.constData(), target, sizeof target);
        if (length <= 0 || size_t(length) >= sizeof target)
            continue;
        const QByteArray path(target, int(length));
        const int slash = path.lastIndexOf('/');
        if (slash < 0 || path.left(slash) != tempPath || noteName(path) != entry)
            continue;
        const QByteArray name = path.mid(slash + 1);
        if (name == skip)
            continue;
        if (!name.startsWith(prefix) || name.size() != prefix.size() + 6 ||
            removeFreshLeftover(temp, name))
            ::unlinkat(notes, entry.constData(), 0);
    }
    ::close(notes);
}

// A fresh folder in `temp` (the folder at tempPath), locked and noted
// before anyone else may take it for a leftover, or -1; *name gets its
// name. A folder made in vain goes again at once.
int makeFreshFolder(int temp, const QByteArray &tempPath, QByteArray *name)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 16; ++attempt) {
        *name = freshPrefix();
        for (int i = 0; i < 6; ++i)
            *name += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
        if (::mkdirat(temp, name->constData(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        const int fd = openPrivateFolder(temp, *name);
        // Where the file system has no such locks, nobody else can lock it
        // either.
        if (fd >= 0 && namedAt(temp, *name, fd) &&
            (::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK)) {
            note(tempPath + '/' + *name);
            return fd;
        }
        // A umask that takes the owner's reading leaves a folder that cannot
        // be opened; it is the one just made, empty.
        if (fd < 0 || namedAt(temp, *name, fd))
            ::unlinkat(temp, name->constData(), AT_REMOVEDIR);
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return -1;
}

} // namespace

std::shared_ptr<CopyFolder> CopyFolder::forCopies(const QString &ownFolder)
{
    if (std::shared_ptr<CopyFolder> live = current().lock())
        return live;
    return open(ownFolder, false);
}

std::shared_ptr<CopyFolder> CopyFolder::freshBeside(const QString &ownFolder)
{
    return open(ownFolder, true);
}

std::shared_ptr<CopyFolder> CopyFolder::open(const QString &ownFolder, bool freshOnly)
{
    if (ownFolder.isEmpty())
        return nullptr;
    const QFileInfo own(ownFolder);
    const QByteArray tempPath = QFile::encodeName(own.path());
    // Only names are looked up in the temporary folder; it is never listed.
    const int temp = ::open(tempPath.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (temp < 0)
        return nullptr;
    std::shared_ptr<CopyFolder> folder;
    const QByteArray ownName = QFile::encodeName(own.fileName());
    int fd = -1;
    if (!freshOnly) {
        const bool made = ::mkdirat(temp, ownName.constData(), 0700) == 0;
        fd = openPrivateFolder(temp, ownName);
        if (fd < 0 && made)
            ::unlinkat(temp, ownName.constData(), AT_REMOVEDIR);
    }
    if (fd >= 0) {
        folder.reset(new CopyFolder(ownFolder, temp, ownName, fd, false));
    } else {
        // Somebody else's folder, a link, a file, a folder open to others,
        // one whose names another Kavelu keeps locked: the copies go to a
        // folder that nobody can have taken.
        QByteArray name;
        fd = makeFreshFolder(temp, tempPath, &name);
        if (fd < 0) {
            ::close(temp);
            return nullptr;
        }
        folder.reset(
            new CopyFolder(QFile::decodeName(tempPath + '/' + name), temp, name, fd, true));
    }
    current() = folder;
    return folder;
}

CopyFolder::CopyFolder(const QString &path, int temp, const QByteArray &name, int fd, bool fresh)
    : folderPath(path), temp(temp), name(name), fd(fd), fresh(fresh)
{
}

CopyFolder::~CopyFolder()
{
    // Its copies are gone with their holds; an emptied fresh folder goes
    // too, and its note with it. One that was renamed away is no longer
    // under the noted name.
    if (fresh &&
        (!namedAt(temp, name, fd) || ::unlinkat(temp, name.constData(), AT_REMOVEDIR) == 0))
        dropNote(QFile::encodeName(folderPath));
    ::close(fd);
    ::close(temp);
}

QString CopyFolder::filePath(const QString &name) const
{
    return QDir(folderPath).absoluteFilePath(name);
}

void CopyFolder::removeLeftovers(const QString &keep) const
{
    removeUnheldCopies(fd, QFile::encodeName(keep));
    removeNotedLeftovers(temp, QFile::encodeName(QFileInfo(folderPath).path()),
                         fresh ? name : QByteArray());
}

void CopyFolder::removeUnlessHeld(const QString &name, int held) const
{
    removeUnlessHeldAt(fd, QFile::encodeName(name), held);
}

CopyFolder::NameLock::NameLock(const CopyFolder &folder) : folder(folder)
{
    // A fresh folder is locked by this program alone from the start.
    if (folder.fresh)
        return;
    QElapsedTimer clock;
    clock.start();
    int pause = 1;
    for (;;) {
        if (::flock(folder.fd, LOCK_EX | LOCK_NB) == 0) {
            locked = true;
            return;
        }
        // Where the file system has no such locks, the names go unlocked.
        if (errno != EWOULDBLOCK && errno != EINTR)
            return;
        const qint64 left = lockWaitMs - clock.elapsed();
        if (left <= 0) {
            held = false;
            return;
        }
        ::usleep(useconds_t(qMin<qint64>(pause, left)) * 1000);
        pause = qMin(pause * 2, 20);
    }
}

CopyFolder::NameLock::~NameLock()
{
    if (locked)
        ::flock(folder.fd, LOCK_UN);
}
