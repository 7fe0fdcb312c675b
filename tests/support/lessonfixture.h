#ifndef KAVELU_LESSONFIXTURE_H
#define KAVELU_LESSONFIXTURE_H

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

// Small lessons folders made in a temporary folder for the tests.
namespace LessonFixture
{

// Writes a file (and the folders above it) with the given bytes.
bool writeFile(const QString &path, const QByteArray &bytes);

// A regular file whose every read fails, as on a failing disk: this
// process's memory at address 0, which the kernel refuses to read. Empty
// when reading it does not fail here.
QString unreadableFile();

// A mono 16-bit PCM WAV at 22050 Hz holding a tone of the given length.
QByteArray wav(int milliseconds);

// Writes such a WAV (and the folders above it).
bool writeWav(const QString &path, int milliseconds = 300);

// A lessons folder holding every required file but those in `without`, and a
// "revision.txt" with the given first line unless that is null.
bool makeLessonFolder(const QString &folder, const QByteArray &revisionLine = "8358\n",
                      const QStringList &without = {});

// Writes a PNG of the given size (and the folders above it).
bool writePicture(const QString &path, int width, int height);

// The dialogue folder of a lessons folder with `count` dialogues. Dialogue n
// is "Qn" and "An" in "greenlandic.txt", "Dqn" and "Dan" in "danish.txt",
// "Eqn" and "Ean" in "english.txt", and its recordings "n Q.wav" and
// "n A.wav" last the given time.
bool writeDialogues(const QString &lessonsFolder, int count, int milliseconds = 300);

// A short AVI (XVID picture of one colour, MP3 tone) of the given length,
// 64 x 48 pixels unless told otherwise, at 20 frames a second, every frame
// a key frame so that a seek lands where it was asked to. Made by ffmpeg.
bool makeVideo(const QString &path, double seconds, const QString &colour = QStringLiteral("blue"),
               const QSize &size = QSize(64, 48));

// A picture of one colour, saved as PNG whatever the file name says.
bool makePicture(const QString &path, const QString &colour);

} // namespace LessonFixture

#endif
