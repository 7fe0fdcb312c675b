// PronounceData on a pronunciation folder whose file names are the input's
// lines, beside the marker "alla.wav": one word for each recording listed,
// each word its file name up to the first dot, never empty, and the sound of
// every word a recording of that word in the folder.

#include "pronouncedata.h"
#include "fuzzcheck.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QTextCodec>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace
{

std::unique_ptr<QTemporaryDir> lessons;

QString folder()
{
    return lessons->filePath(QStringLiteral("pronounce"));
}

bool isRecordingName(const QString &name)
{
    return !name.startsWith(QLatin1Char('.')) &&
           name.endsWith(QStringLiteral(".wav"), Qt::CaseInsensitive);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // File names are UTF-8, as the program itself sets at start.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    const QString shm = QStringLiteral("/dev/shm");
    lessons.reset(QDir(shm).exists()
                      ? new QTemporaryDir(shm + QStringLiteral("/kavelu-fuzz-XXXXXX"))
                      : new QTemporaryDir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QDir(folder()).removeRecursively();
    FUZZ_CHECK(QDir().mkpath(folder()));

    // The names the folder ends up with: the marker and every line that
    // makes a plain file name.
    QStringList names{QStringLiteral("alla.wav")};
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    for (const QByteArray &line : bytes.split('\n').mid(0, 24)) {
        if (line.isEmpty() || line.size() > 200 || line.contains('/') || line.contains('\0') ||
            line == "." || line == "..")
            continue;
        const QString name = QString::fromUtf8(line);
        // Names that are not UTF-8 do not come back as written.
        if (name.toUtf8() != line || names.contains(name))
            continue;
        names.append(name);
    }
    for (const QString &name : names) {
        // Joined by hand: QDir takes a name that begins with ":" for a resource path.
        QFile file(folder() + QLatin1Char('/') + name);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly));
    }

    LessonPathSet paths{LessonFolder(programRevision, lessons->path())};
    const PronounceData pronounce(paths);

    QStringList expected;
    for (const QString &name : names)
        if (isRecordingName(name))
            expected.append(name.section(QLatin1Char('.'), 0, 0));

    QStringList words = pronounce.words.toList();
    FUZZ_CHECK(!words.isEmpty());
    FUZZ_CHECK(words.contains(QStringLiteral("alla")));
    std::sort(words.begin(), words.end());
    std::sort(expected.begin(), expected.end());
    FUZZ_CHECK(words == expected);

    const QString canonicalFolder = QFileInfo(folder()).canonicalFilePath();
    for (const QString &word : words) {
        FUZZ_CHECK(!word.isEmpty());
        FUZZ_CHECK(!word.contains(QLatin1Char('.')) && !word.contains(QLatin1Char('/')));
        FUZZ_CHECK(pronounce.soundFiles.contains(word));
    }
    FUZZ_CHECK(pronounce.soundFiles.size() == QSet<QString>(words.begin(), words.end()).size());
    for (auto sound = pronounce.soundFiles.cbegin(); sound != pronounce.soundFiles.cend();
         ++sound) {
        const QFileInfo file(sound.value());
        FUZZ_CHECK(file.isAbsolute() && file.isFile());
        FUZZ_CHECK(file.absolutePath() == canonicalFolder);
        FUZZ_CHECK(isRecordingName(file.fileName()));
        FUZZ_CHECK(file.fileName().section(QLatin1Char('.'), 0, 0) == sound.key());
    }
    return 0;
}
