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

// Takes hold of the file at target when it is provably a complete copy of
// the video: a regular file of this user with the video's size and
// modification time (a finished copy gets the video's time). Only with the
// names locked.
bool holdExistingCopy(CopyHold *hold, const std::shared_ptr<CopyFolder> &folder,
                      const QString &target, const struct stat &video)
{
    struct stat info;
    const int fd =
        LessonFile::openRegular(target, LessonFile::NoFollow | LessonFile::OwnFile, &info);
    if (fd < 0)
        return false;
    if (info.st_size != video.st_size || !sameTime(info.st_mtim, video.st_mtim) ||
        ::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    hold->take(folder, target, fd);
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

// The file that a copy is written to, with the hold's shared lock on it
// before anybody else can see it: an unnamed file in the folder, or where
// the file system has none, a new file under a random name beside target
// (*named), made with the names locked. -1 when neither can be made.
int openCopyFile(const CopyFolder &folder, const QString &target, QString *named)
{
    int fd = ::open(QFile::encodeName(folder.path()).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC,
                    0666);
    if (fd >= 0) {
        ::flock(fd, LOCK_SH);
        return fd;
    }
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 16; ++attempt) {
        QString name = target + QLatin1Char('.');
        for (int i = 0; i < 8; ++i)
            name += QLatin1Char(letters[QRandomGenerator::global()->bounded(36)]);
        fd = ::open(QFile::encodeName(name).constData(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_SH);
            *named = name;
            return fd;
        }
        if (errno != EEXIST)
            break;
    }
    return -1;
}

// Gives the finished copy in fd the name target and holds it. Where another
// Kavelu has put a complete copy there meanwhile, that one is held and fd
// closed. False, with fd left open, when target holds anything else that is
// not an older or cut copy of this user. Only with the names locked.
bool placeCopy(CopyHold *hold, const std::shared_ptr<CopyFolder> &folder, int fd,
               const QString &named, const QString &target, const struct stat &video)
{
    if (holdExistingCopy(hold, folder, target, video)) {
        if (!named.isEmpty())
            ::unlink(QFile::encodeName(named).constData());
        ::close(fd);
        return true;
    }
    const QByteArray to = QFile::encodeName(target);
    if (!mayPlaceAt(target) || (::unlink(to.constData()) != 0 && errno != ENOENT))
        return false;
    // A window that still plays the older copy keeps its open file. That is
    // the one race between two Kavelus of this user that no lock closes: a
    // player loads its copy by name, so a window that loads it again after
    // another Kavelu has replaced it (the lesson video changed meanwhile)
    // plays the newer copy. An unnamed file is linked through its entry in
    // /proc, which needs no privilege (AT_EMPTY_PATH does).
    const QByteArray from =
        named.isEmpty() ? "/proc/self/fd/" + QByteArray::number(fd) : QFile::encodeName(named);
    const bool placed = named.isEmpty() ? ::linkat(AT_FDCWD, from.constData(), AT_FDCWD,
                                                   to.constData(), AT_SYMLINK_FOLLOW) == 0
                                        : ::rename(from.constData(), to.constData()) == 0;
    if (!placed)
        return false;
    hold->take(folder, target, fd);
    return true;
}

bool copyFailed(QFile *source, QFile *copy, int fd, const QString &named)
{
    std::fprintf(stderr, "Write failed at offsets %lld, %lld\n",
                 static_cast<long long>(source->pos()), static_cast<long long>(copy->pos()));
    std::fflush(stderr);
    copy->close();
    if (!named.isEmpty())
        ::unlink(QFile::encodeName(named).constData());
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
    QString named;
    struct stat video;
    if (!LessonFile::open(source, lessonVideo, QIODevice::ReadOnly | QIODevice::Unbuffered) ||
        ::fstat(source.handle(), &video) != 0)
        return copyFailed(&source, &copy, fd, named);

    const std::shared_ptr<CopyFolder> folder =
        tempFile->isEmpty() ? nullptr : CopyFolder::forCopies(copyFolder());
    if (folder) {
        const QString name = QFileInfo(*tempFile).fileName();
        *tempFile = folder->filePath(name);
        const CopyFolder::NameLock names(*folder);
        folder->removeLeftovers(name);
        if (holdExistingCopy(hold, folder, *tempFile, video))
            return true;
        if (mayPlaceAt(*tempFile))
            fd = openCopyFile(*folder, *tempFile, &named);
        if (fd >= 0)
            copy.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                      QFileDevice::DontCloseHandle);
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
            return copyFailed(&source, &copy, fd, named);
        progress.setValue(int(source.pos() >> shift));
    }
    progress.setValue(int(size >> shift));

    // The video's time on the copy tells a later window that it is complete.
    const struct timespec times[2] = {{0, UTIME_OMIT}, video.st_mtim};
    if (!copy.isOpen() || ::futimens(fd, times) != 0)
        return copyFailed(&source, &copy, fd, named);
    const CopyFolder::NameLock names(*folder);
    if (!placeCopy(hold, folder, fd, named, *tempFile, video))
        return copyFailed(&source, &copy, fd, named);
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
