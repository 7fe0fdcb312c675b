#include "videowindow.h"

#include "lessondatafailure.h"
#include "lessonfile.h"
#include "videopane.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProgressDialog>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace VideoWindow
{

namespace
{

constexpr qint64 blockSize = 32768;

// A window's hold on one of its copies: a descriptor of the copy that keeps
// a shared lock on it, and the file that was verified. A copy is removed
// only by whoever can lock it alone, so no Kavelu of this user removes a
// copy that another window, of this program or another, still plays. No
// program started from here (the PDF viewer) gets these descriptors.
struct Hold {
    const QObject *window;
    QString path;
    int fd;
    dev_t device;
    ino_t inode;
};

std::vector<Hold> &holds()
{
    static std::vector<Hold> all;
    return all;
}

// The progress range is an int: a video beyond 2 GiB counts in larger units.
int progressShift(qint64 size)
{
    int shift = 0;
    while ((size >> shift) > INT_MAX)
        ++shift;
    return shift;
}

bool sameFile(const QString &path, dev_t device, ino_t inode)
{
    struct stat now;
    return ::lstat(QFile::encodeName(path).constData(), &now) == 0 && now.st_dev == device &&
           now.st_ino == inode;
}

// A descriptor of path when it is a regular file of this user, or -1. Links
// are not followed, and whatever else sits there is opened without waiting.
int openOwnFile(const QString &path, struct stat *info)
{
    int fd;
    do {
        fd = ::open(QFile::encodeName(path).constData(),
                    O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    if (::fstat(fd, info) != 0 || !S_ISREG(info->st_mode) || info->st_uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Removes path if fd, which opened it, can lock the file alone (no window
// and no copy in progress holds it) and the name still refers to that file;
// closes fd in any case.
void removeUnlessHeld(const QString &path, int fd, dev_t device, ino_t inode)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(path, device, inode))
        ::unlink(QFile::encodeName(path).constData());
    ::close(fd);
}

void releaseHolds(const QObject *window, const QStringList *only)
{
    std::vector<Hold> &all = holds();
    for (auto hold = all.begin(); hold != all.end();) {
        if (hold->window != window || (only && !only->contains(hold->path))) {
            ++hold;
            continue;
        }
        const Hold released = *hold;
        hold = all.erase(hold);
        removeUnlessHeld(released.path, released.fd, released.device, released.inode);
    }
}

void hold(const QObject *window, const QString &path, int fd, const struct stat &info)
{
    std::vector<Hold> &all = holds();
    bool first = true;
    for (const Hold &held : all)
        first = first && held.window != window;
    all.push_back({window, path, fd, info.st_dev, info.st_ino});
    // A window that goes without closing, such as one whose construction
    // fails after its first copy, gives up its copies as it goes.
    if (first && window)
        QObject::connect(window, &QObject::destroyed, [window] { releaseHolds(window, nullptr); });
}

// The folder of the copies when it is fit for them: made for this user
// alone, and a real folder of this user that nobody else can enter.
QString privateFolder()
{
    const QString folder = copyFolder();
    if (folder.isEmpty())
        return QString();
    const QByteArray name = QFile::encodeName(folder);
    ::mkdir(name.constData(), 0700);
    struct stat info;
    if (::lstat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::geteuid() || (info.st_mode & 077) != 0)
        return QString();
    return folder;
}

// What a killed program leaves behind: copies and half copies that nobody
// holds any more. Every window holds its copy and every copy in progress is
// locked by its writer, so only such leftovers can be locked here. The copy
// about to be used is left to the rule of reuse.
void removeLeftovers(const QString &folder, const QString &target)
{
    static const QRegularExpression copyName(
        QStringLiteral("^[0-9a-f]{40}-[a-z]+\\.avi(\\.[0-9a-z]{8})?$"));
    const QDir dir(folder);
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        if (!copyName.match(name).hasMatch() || path == target)
            continue;
        struct stat info;
        const int fd = openOwnFile(path, &info);
        if (fd >= 0)
            removeUnlessHeld(path, fd, info.st_dev, info.st_ino);
    }
}

bool sameTime(const struct timespec &a, const struct timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Takes hold of the file at target when it is provably a complete copy of
// the video: a regular file of this user with the video's size and
// modification time (a finished copy gets the video's time).
bool holdExistingCopy(const QObject *window, const QString &target, const struct stat &video)
{
    struct stat info;
    const int fd = openOwnFile(target, &info);
    if (fd < 0)
        return false;
    // A window that is removing the copy holds it alone; the copy is then
    // as good as gone.
    if (info.st_size != video.st_size || !sameTime(info.st_mtim, video.st_mtim) ||
        ::flock(fd, LOCK_SH | LOCK_NB) != 0 || !sameFile(target, info.st_dev, info.st_ino)) {
        ::close(fd);
        return false;
    }
    hold(window, target, fd, info);
    return true;
}

// True when nothing is at target, or only a file of this user (an older or
// a cut copy) that a fresh copy may replace. Whatever else is there was put
// there by someone else, and is neither used nor removed.
bool mayPlaceAt(const QString &target)
{
    struct stat info;
    if (::lstat(QFile::encodeName(target).constData(), &info) != 0)
        return errno == ENOENT;
    return S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

// Opens a new file beside base under a random name that nobody holds yet,
// locked while it is written so that no other Kavelu takes it for a
// leftover. The file is created by this call alone (never through an
// existing link).
void openFreshFile(QFile *file, const QString &base)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 16; ++attempt) {
        QString name = base + QLatin1Char('.');
        for (int i = 0; i < 8; ++i)
            name += QLatin1Char(letters[QRandomGenerator::global()->bounded(36)]);
        file->setFileName(name);
        if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            continue;
        // Until it is locked another Kavelu may have removed it as a leftover.
        struct stat info;
        if (::flock(file->handle(), LOCK_EX | LOCK_NB) == 0 &&
            ::fstat(file->handle(), &info) == 0 && sameFile(name, info.st_dev, info.st_ino))
            return;
        file->close();
    }
}

// Puts the finished copy under its final name and takes hold of it. Where
// another Kavelu has finished the same copy meanwhile, that one is used and
// this one dropped.
bool placeCopy(const QObject *window, QFile *copy, const QString &target, const struct stat &video)
{
    // The hold shares the writer's lock, from here on shared with readers.
    struct stat info;
    const int fd = ::fcntl(copy->handle(), F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return false;
    if (::fstat(fd, &info) != 0 || ::flock(fd, LOCK_SH) != 0) {
        ::close(fd);
        return false;
    }
    const QByteArray from = QFile::encodeName(copy->fileName());
    const QByteArray to = QFile::encodeName(target);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
        const int reason = errno;
        if (reason == EEXIST && holdExistingCopy(window, target, video)) {
            ::close(fd);
            copy->remove();
            return true;
        }
        // Without no-replace renames (some file systems) the check comes first.
        if ((reason != EEXIST && reason != EINVAL) || !mayPlaceAt(target) ||
            ::rename(from.constData(), to.constData()) != 0) {
            ::close(fd);
            return false;
        }
    }
    hold(window, target, fd, info);
    return true;
}

bool copyFailed(QFile *source, QFile *copy)
{
    std::fprintf(stderr, "Write failed at offsets %lld, %lld\n",
                 static_cast<long long>(source->pos()), static_cast<long long>(copy->pos()));
    std::fflush(stderr);
    if (copy->isOpen())
        copy->remove();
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
                    QString *tempFile)
{
    const QString target = temporaryCopyPath(lessonVideo, suffix);
    *tempFile = target;

    QFile source;
    QFile copy;
    struct stat video;
    if (!LessonFile::open(source, lessonVideo, QIODevice::ReadOnly | QIODevice::Unbuffered) ||
        ::fstat(source.handle(), &video) != 0)
        return copyFailed(&source, &copy);

    const QString folder = target.isEmpty() ? QString() : privateFolder();
    if (!folder.isEmpty()) {
        removeLeftovers(folder, target);
        if (holdExistingCopy(window, target, video))
            return true;
        // The copy is written under a fresh name and renamed into place only
        // when complete, so no window ever plays a half-written copy.
        if (mayPlaceAt(target))
            openFreshFile(&copy, target);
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
            return copyFailed(&source, &copy);
        progress.setValue(int(source.pos() >> shift));
    }
    progress.setValue(int(size >> shift));

    // The video's time on the copy tells a later window that it is complete.
    const struct timespec times[2] = {{0, UTIME_OMIT}, video.st_mtim};
    if (!copy.isOpen() || ::futimens(copy.handle(), times) != 0 ||
        !placeCopy(window, &copy, target, video))
        return copyFailed(&source, &copy);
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

void releaseCopies(const QObject *window, const QStringList &copies)
{
    releaseHolds(window, &copies);
}

void releaseVideo(VideoPane *pane, const QStringList &copies)
{
    pane->stop();
    pane->clear();
    releaseCopies(pane->window(), copies);
}

} // namespace VideoWindow
