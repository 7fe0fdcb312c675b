#include "videowindow.h"

#include "lessondatafailure.h"
#include "videopane.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QRandomGenerator>
#include <QUrl>

#include <climits>
#include <cstdio>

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

// Opens a new file beside base under a random name that nobody holds yet.
// The file is created by this call alone (never through an existing link).
void openFreshFile(QFile *file, const QString &base)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 16; ++attempt) {
        QString name = base + QLatin1Char('.');
        for (int i = 0; i < 8; ++i)
            name += QLatin1Char(letters[QRandomGenerator::global()->bounded(36)]);
        file->setFileName(name);
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return;
    }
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

QString temporaryCopyPath(const QString &lessonVideo, const QString &suffix)
{
    // Without a temporary folder (TMPDIR naming none) there is no place for
    // a copy; it must not fall back to the working folder.
    const QString folder = QDir::tempPath();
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
    if (!target.isEmpty() && QFileInfo::exists(target))
        return true;

    // The final name can be foreseen by anyone, so the copy is written under
    // a fresh name created exclusively and renamed into place when complete:
    // rename replaces whatever link sits at the final name instead of
    // following it, and no later window ever plays a half-written copy.
    QFile source(lessonVideo);
    source.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    QFile copy;
    if (!target.isEmpty())
        openFreshFile(&copy, target);

    const qint64 size = source.size();
    const int shift = progressShift(size);
    QProgressDialog progress(QStringLiteral("Transcoding for Windows Media Player..."), QString(),
                             0, int(size >> shift), window, Qt::WindowFlags());
    progress.setWindowModality(Qt::WindowModal);
    progress.setCancelButton(nullptr);
    // Starts the dialog's clock: it shows itself once the copy looks long.
    progress.setValue(0);

    char buffer[blockSize];
    while (!source.atEnd()) {
        const qint64 got = source.read(buffer, blockSize);
        if (got <= 0)
            break;
        // A short write is as much a failure as none: the copy would be cut.
        if (!copy.isOpen() || copy.write(buffer, got) != got) {
            std::fprintf(stderr, "Write failed at offsets %lld, %lld\n",
                         static_cast<long long>(source.pos()), static_cast<long long>(copy.pos()));
            std::fflush(stderr);
            if (copy.isOpen())
                copy.remove();
            return false;
        }
        progress.setValue(int(source.pos() >> shift));
    }
    progress.setValue(int(size >> shift));
    const bool created = copy.isOpen();
    copy.close();
    source.close();
    if (!created)
        return false;

    if (std::rename(QFile::encodeName(copy.fileName()).constData(),
                    QFile::encodeName(target).constData()) != 0) {
        copy.remove();
        // Another program put a copy in place meanwhile: that one is used.
        return QFileInfo::exists(target);
    }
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

void releaseVideo(VideoPane *pane, const QStringList &copies)
{
    pane->stop();
    pane->clear();
    for (const QString &copy : copies)
        QFile::remove(copy);
}

} // namespace VideoWindow
