/*
 * Builds files on disk for lesson tests: raw files, a sine-tone WAV, PNG pictures, dialogue texts
 * with their recordings, AVI videos made by an ffmpeg child process, and a folder of placeholder
 * required files. Each writer creates the parent folders first and reports success as a bool, so a
 * test can check every step. unreadableFile tries a read itself before handing out its path.
 */
#include "lessonfixture.h"

#include "lessonpathset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QtEndian>

#include <cmath>
#include <fcntl.h>
#include <unistd.h>

namespace LessonFixture
{

// Any existing file is truncated. A short write also gives false, because success means every byte
// was written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

// The path is returned only when it opens but reading one byte fails. A test can therefore skip on
// a system where the read succeeds.
QString unreadableFile()
{
    const QString path = QStringLiteral("/proc/self/mem");
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QString();
    char byte;
    const bool fails = ::read(fd, &byte, 1) < 0;
    ::close(fd);
    return fails ? path : QString();
}

QByteArray wav(int milliseconds)
{
    const quint32 rate = 22050;
    // The sample count rounds down: 300 ms gives 22050 * 300 / 1000 = 6615 samples and 13230 data
    // bytes. The product is 32-bit and stays exact while milliseconds is below 194783.
    const quint32 samples = rate * quint32(milliseconds) / 1000;
    const quint32 dataBytes = samples * 2;

    QByteArray bytes;
    auto put32 = [&bytes](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        bytes.append(b, 4);
    };
    auto put16 = [&bytes](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        bytes.append(b, 2);
    };
    // This writes a 44-byte header. The RIFF size counts what follows its own field: 36 header
    // bytes plus the data. The 16-byte fmt chunk holds PCM, mono, the rate, bytes per second (rate
    // * 2), block align 2 and 16 bits per sample.
    bytes.append("RIFF");
    put32(36 + dataBytes);
    bytes.append("WAVEfmt ");
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    bytes.append("data");
    put32(dataBytes);
    for (quint32 i = 0; i < samples; ++i)
        put16(quint16(qint16(8000 * std::sin(2 * M_PI * 440 * i / rate))));
    return bytes;
}

bool writeWav(const QString &path, int milliseconds)
{
    return writeFile(path, wav(milliseconds));
}

bool makeLessonFolder(const QString &folder, const QByteArray &revisionLine,
                      const QStringList &without)
{
    // Each required file gets "x\n". Names in without are left out, and the first failed write
    // returns false.
    for (const char *relative : requiredLessonFiles) {
        const QString name = QString::fromLatin1(relative);
        if (without.contains(name))
            continue;
        if (!writeFile(folder + QLatin1Char('/') + name, "x\n"))
            return false;
    }
    // A null revisionLine writes no revision.txt, while an empty non-null one writes an empty
    // file.
    if (!revisionLine.isNull() &&
        !writeFile(folder + QStringLiteral("/revision.txt"), revisionLine))
        return false;
    return true;
}

bool writePicture(const QString &path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && image.save(path, "PNG");
}

bool writeDialogues(const QString &lessonsFolder, int count, int milliseconds)
{
    const QString folder = lessonsFolder + QStringLiteral("/dialogue/");
    QByteArray greenlandic, danish, english;
    // Line n of each text is n, tab, question, tab, answer; for example, n = 2 gives "2\tQ2\tA2"
    // in greenlandic.txt. The texts are written only after every recording, so a failed recording
    // leaves no texts.
    for (int n = 1; n <= count; ++n) {
        const QByteArray number = QByteArray::number(n);
        greenlandic += number + "\tQ" + number + "\tA" + number + "\n";
        danish += number + "\tDq" + number + "\tDa" + number + "\n";
        english += number + "\tEq" + number + "\tEa" + number + "\n";
        if (!writeWav(folder + QString::number(n) + QStringLiteral(" Q.wav"), milliseconds) ||
            !writeWav(folder + QString::number(n) + QStringLiteral(" A.wav"), milliseconds))
            return false;
    }
    return writeFile(folder + QStringLiteral("greenlandic.txt"), greenlandic) &&
           writeFile(folder + QStringLiteral("danish.txt"), danish) &&
           writeFile(folder + QStringLiteral("english.txt"), english);
}

bool makeVideo(const QString &path, double seconds, const QString &colour, const QSize &size)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    const QString length = QString::number(seconds);
    const QString frame = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    // The string is split at spaces, so colour, length and frame must hold none. Placeholder %3 is
    // frame: with 2.5 s, blue and 64x48 the source is color=c=blue:s=64x48:r=20:d=2.5. "-g 1"
    // makes every frame a key frame.
    QStringList args = QStringLiteral("-v error -y -f lavfi -i color=c=%1:s=%3:r=20:d=%2 "
                                      "-f lavfi -i sine=f=440:d=%2 -c:v mpeg4 -vtag XVID -g 1 "
                                      "-c:a libmp3lame -shortest -f avi")
                           .arg(colour, length, frame)
                           .split(QLatin1Char(' '));
    args << path;
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.start(QStringLiteral("ffmpeg"), args);
    // False when ffmpeg cannot start, runs past 60 s, crashes, exits non-zero or leaves an empty
    // file.
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitStatus() == QProcess::NormalExit &&
           ffmpeg.exitCode() == 0 && QFileInfo(path).size() > 0;
}

bool makePicture(const QString &path, const QString &colour)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // The format is named explicitly, so the file's extension does not choose it.
    QImage picture(32, 18, QImage::Format_RGB32);
    picture.fill(QColor(colour));
    return picture.save(path, "PNG");
}

} // namespace LessonFixture
