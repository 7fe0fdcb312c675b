#include "videowindow.h"

#include "copyfolder.h"
#include "copyhold.h"
#include "lessondatafailure.h"
#include "lessonfile.h"
#include "videopane.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QRandomGenerator>
#include <QUrl>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VideoWindow
{

namespace
{

constexpr qint64 blockSize = 32768;

// The progress range is an int: a video beyond 2 GiB counts in larger units.
int progressShift(qint64 size)
{
    int shift = 0;
    while ((size >> shift) > INT_MAX)
        ++shift;
    return shift;
}

bool sameTime(const struct timespec &a, const struct timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Takes hold of the copy `name` in folder when it is provably a complete
// copy of the video: a regular file of this user with the video's size and
// modification time (a finished copy gets the video's time). Only with the
// names locked.
bool holdExistingCopy(CopyHold *hold, const std::shared_ptr<CopyFolder> &folder,
                      const QString &name, const struct stat &video)
{
    struct stat info;
    const int fd = LessonFile::openRegularAt(folder->descriptor(), name,
                                             LessonFile::NoFollow | LessonFile::OwnFile, &info);
    if (fd < 0)
        return false;
    if (info.st_size != video.st_size || !sameTime(info.st_mtim, video.st_mtim) ||
        ::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    hold->take(folder, name, fd);
    return true;
}

// True when nothing is under `name` in folder, or only a file of this user
// (an older or a cut copy) that a fresh copy may replace. Whatever else is
// there was put there by someone else, and is neither used nor removed.
bool mayPlaceAt(const CopyFolder &folder, const QString &name)
{
    struct stat info;
    if (::fstatat(folder.descriptor(), QFile::encodeName(name).constData(), &info,
                  AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    return S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

// The entry of the descriptor in /proc: linking it gives an unnamed file a
// name without privileges (AT_EMPTY_PATH needs some).
QByteArray procEntry(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

// A name of its own beside the copy `name`, as a half copy gets one.
QString randomName(const QString &name)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString random = name + QLatin1Char('.');
    for (int i = 0; i < 8; ++i)
        random += QLatin1Char(letters[QRandomGenerator::global()->bounded(36)]);
    return random;
}

// Whether an unnamed file in folder can be given a name once it is
// complete: not where /proc is missing. Tried on an empty one of its own:
// an unnamed file that has had a name and lost it can never get one again.
bool unnamedFilesCanBeNamed(const CopyFolder &folder, const QString &name)
{
    const int trial = ::openat(folder.descriptor(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (trial < 0)
        return false;
    bool named = false;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray random = QFile::encodeName(randomName(name));
        if (::linkat(AT_FDCWD, procEntry(trial).constData(), folder.descriptor(),
                     random.constData(), AT_SYMLINK_FOLLOW) == 0) {
            ::unlinkat(folder.descriptor(), random.constData(), 0);
            named = true;
            break;
        }
        if (errno != EEXIST)
            break;
    }
    ::close(trial);
    return named;
}

// The shared lock of the hold, and the owner's own rights, which a umask
// may have taken: without them no player could open the copy.
int readyForCopy(int fd)
{
    ::flock(fd, LOCK_SH);
    struct stat info;
    if (::fstat(fd, &info) == 0 && (info.st_mode & 0600) != 0600)
        ::fchmod(fd, (info.st_mode & 0777) | 0600);
    return fd;
}

// The file that a copy is written to, with the hold's shared lock on it
// before anybody else can see it: an unnamed file in the folder, or where
// the file system has none or it could not be given its name, a new file
// under a random name beside the copy `name` (*named), made with the names
// locked. -1 when neither can be made.
int openCopyFile(const CopyFolder &folder, const QString &name, QString *named)
{
    int fd = -1;
    if (unnamedFilesCanBeNamed(folder, name))
        fd = ::openat(folder.descriptor(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0)
        return readyForCopy(fd);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString random = randomName(name);
        fd = ::openat(folder.descriptor(), QFile::encodeName(random).constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            *named = random;
            return readyForCopy(fd);
        }
        if (errno != EEXIST)
            break;
    }
    return -1;
}

// Gives the finished copy in fd the name `name` and holds it. Where another
// Kavelu has put a complete copy there meanwhile, that one is held and fd
// closed. False, with fd left open, when the name holds anything else that
// is not an older or cut copy of this user. Only with the names locked.
bool placeCopy(CopyHold *hold, const std::shared_ptr<CopyFolder> &folder, int fd,
               const QString &named, const QString &name, const struct stat &video)
{
    const int at = folder->descriptor();
    if (holdExistingCopy(hold, folder, name, video)) {
        if (!named.isEmpty())
            ::unlinkat(at, QFile::encodeName(named).constData(), 0);
        ::close(fd);
        return true;
    }
    const QByteArray to = QFile::encodeName(name);
    if (!mayPlaceAt(*folder, name) || (::unlinkat(at, to.constData(), 0) != 0 && errno != ENOENT))
        return false;
    // A window that still plays the older copy keeps the file it holds.
    const bool placed = named.isEmpty() ? ::linkat(AT_FDCWD, procEntry(fd).constData(), at,
                                                   to.constData(), AT_SYMLINK_FOLLOW) == 0
                                        : ::renameat(at, QFile::encodeName(named).constData(), at,
                                                     to.constData()) == 0;
    if (!placed)
        return false;
    // Held through a descriptor of the name it now has, which follows it
    // wherever it is moved; the one it was written through may have none.
    if (holdExistingCopy(hold, folder, name, video))
        ::close(fd);
    else
        hold->take(folder, name, fd);
    return true;
}

// The folder for a copy, with *names locking its names: the one at hand, or
// where another Kavelu keeps those locked, a fresh one. Null when the
// temporary folder takes none.
std::shared_ptr<CopyFolder> lockedFolder(std::optional<CopyFolder::NameLock> *names)
{
    std::shared_ptr<CopyFolder> folder = CopyFolder::forCopies(copyFolder());
    if (folder) {
        names->emplace(*folder);
        if ((*names)->isHeld())
            return folder;
        names->reset();
        folder = CopyFolder::freshBeside(copyFolder());
    }
    if (folder)
        names->emplace(*folder);
    return folder;
}

bool copyFailed(QFile *source, QFile *copy, int fd, const std::shared_ptr<CopyFolder> &folder,
                const QString &named)
{
    std::fprintf(stderr, "Write failed at offsets %lld, %lld\n",
                 static_cast<long long>(source->pos()), static_cast<long long>(copy->pos()));
    std::fflush(stderr);
    copy->close();
    if (!named.isEmpty())
        ::unlinkat(folder->descriptor(), QFile::encodeName(named).constData(), 0);
    if (fd >= 0)
        ::close(fd);
    return false;
}

} // namespace

Qt::WindowFlags playerFlags()
{
    return Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
           Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
}

Qt::WindowFlags dialogFlags()
{
    return Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
}

void refuse(const QString &title, const QString &text)
{
    QMessageBox::critical(nullptr, title, text);
    throw LessonDataFailure();
}

QString copyFolder()
{
    // Without a temporary folder (TMPDIR naming none) there is no place for
    // copies; they must not fall back to the working folder.
    const QString temp = QDir::tempPath();
    if (temp.isEmpty())
        return QString();
    return QDir(temp).absoluteFilePath(QStringLiteral("kavelu-") + QString::number(::geteuid()));
}

QString temporaryCopyPath(const QString &lessonVideo, const QString &suffix)
{
    const QString folder = copyFolder();
    if (folder.isEmpty())
        return QString();
    const QByteArray digest =
        QCryptographicHash::hash(lessonVideo.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(folder).absoluteFilePath(QString::fromLatin1(digest) + suffix);
}

bool stageVideoFile(QWidget *window, const QString &lessonVideo, const QString &suffix,
                    QString *tempFile, CopyHold *hold)
{
    hold->release();
    *tempFile = temporaryCopyPath(lessonVideo, suffix);

    QFile source;
    QFile copy;
    int fd = -1;
    std::shared_ptr<CopyFolder> folder;
    QString named;
    struct stat video;
    if (!LessonFile::open(source, lessonVideo, QIODevice::ReadOnly | QIODevice::Unbuffered) ||
        ::fstat(source.handle(), &video) != 0)
        return copyFailed(&source, &copy, fd, folder, named);

    const QString name = QFileInfo(*tempFile).fileName();
    if (!tempFile->isEmpty()) {
        std::optional<CopyFolder::NameLock> names;
        folder = lockedFolder(&names);
        if (folder) {
            *tempFile = folder->filePath(name);
            folder->removeLeftovers(name);
            if (holdExistingCopy(hold, folder, name, video))
                return true;
            if (mayPlaceAt(*folder, name))
                fd = openCopyFile(*folder, name, &named);
            if (fd >= 0)
                copy.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                          QFileDevice::DontCloseHandle);
        }
    }

    const qint64 size = video.st_size;
    const int shift = progressShift(size);
    QProgressDialog progress(QStringLiteral("Transcoding for Windows Media Player..."), QString(),
                             0, int(size >> shift), window, Qt::WindowFlags());
    progress.setWindowModality(Qt::WindowModal);
    progress.setCancelButton(nullptr);
    // Starts the dialog's clock: it shows itself once the copy looks long.
    progress.setValue(0);

    char buffer[blockSize];
    while (source.pos() < size) {
        const qint64 got = source.read(buffer, qMin(blockSize, size - source.pos()));
        // A read error, or an end before the video's size: the copy would be
        // cut. A short write is as much a failure as none.
        if (got <= 0 || !copy.isOpen() || copy.write(buffer, got) != got)
            return copyFailed(&source, &copy, fd, folder, named);
        progress.setValue(int(source.pos() >> shift));
    }
    progress.setValue(int(size >> shift));

    // The video's time on the copy tells a later window that it is complete.
    const struct timespec times[2] = {{0, UTIME_OMIT}, video.st_mtim};
    if (!copy.isOpen() || ::futimens(fd, times) != 0)
        return copyFailed(&source, &copy, fd, folder, named);
    const CopyFolder::NameLock names(*folder);
    if (!names.isHeld()) {
        // Another Kavelu has stopped with the names locked: this window plays
        // its copy as it is, unnamed or under its own name, which a later
        // copy sweeps.
        hold->take(folder, named, fd);
        return true;
    }
    if (!placeCopy(hold, folder, fd, named, name, video))
        return copyFailed(&source, &copy, fd, folder, named);
    return true;
}

void preparePane(VideoPane *pane, const QString &uiMode, const QString &videoFile, bool contextMenu)
{
    pane->setMinimumSize(400, 225);
    pane->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    pane->setContentsMargins(0, 0, 0, 0);
    pane->setUiMode(uiMode);
    pane->setEnabled(true);
    if (!contextMenu)
        pane->setEnableContextMenu(false);
    pane->SetURL(QUrl::fromLocalFile(videoFile));
}

void releaseVideo(VideoPane *pane, std::initializer_list<CopyHold *> holds)
{
    pane->stop();
    pane->clear();
    for (CopyHold *hold : holds)
        hold->release();
}

} // namespace VideoWindow
