// The settings array "paths" read from the bytes of an INI settings file:
// only entries really stored become lessons folders, a garbled size costs
// nothing, and what start-up writes back reads back as the same set.

#include "fuzzcheck.h"
#include "lessonpathset.h"
#include "lessonsearch.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

namespace
{

std::unique_ptr<QTemporaryDir> scratch;
qint64 round = 0;

QString settingsFile(const char *name)
{
    return scratch->filePath(QString::fromLatin1(name));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // A memory-backed folder keeps the many small writes cheap.
    const QString shm = QStringLiteral("/dev/shm");
    scratch.reset(QDir(shm).exists()
                      ? new QTemporaryDir(shm + QStringLiteral("/kavelu-fuzz-XXXXXX"))
                      : new QTemporaryDir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString stored = settingsFile("stored.ini");
    const QString written = settingsFile("written.ini");
    QFile::remove(written);
    {
        QFile file(stored);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
        // The settings store keeps what it read of a file until the file's
        // size or time changes: a time of its own for every input makes it
        // read each one afresh.
        FUZZ_CHECK(file.setFileTime(QDateTime::fromSecsSinceEpoch(++round),
                                    QFileDevice::FileModificationTime));
    }

    LessonPathSet paths;
    {
        QSettings settings(stored, QSettings::IniFormat);
        readStoredFolders(settings, paths);

        // Every folder comes from an entry that the file holds, numbered
        // within the array's size, with a path.
        const int arraySize = settings.beginReadArray(QStringLiteral("paths"));
        const QStringList groups = settings.childGroups();
        FUZZ_CHECK(int(paths.size()) <= groups.size());
        FUZZ_CHECK(int(paths.size()) <= qMax(arraySize, 0));
        for (const LessonFolder &folder : paths) {
            bool found = false;
            for (const QString &group : groups) {
                bool isNumber = false;
                const int number = group.toInt(&isNumber);
                if (!isNumber || number < 1 || number > arraySize)
                    continue;
                const QString prefix = group + QLatin1Char('/');
                if (settings.contains(prefix + QStringLiteral("path")) &&
                    settings.value(prefix + QStringLiteral("path")).toString() == folder.second &&
                    settings.value(prefix + QStringLiteral("revision")).toUInt() == folder.first)
                    found = true;
            }
            FUZZ_CHECK(found);
        }
        settings.endArray();
    }

    // Start-up writes the set back as it read it; the next start reads the
    // same folders again.
    {
        QSettings settings(written, QSettings::IniFormat);
        writeStoredFolders(settings, paths);
    }
    LessonPathSet again;
    {
        QSettings settings(written, QSettings::IniFormat);
        readStoredFolders(settings, again);
    }
    FUZZ_CHECK(again == paths);
    return 0;
}
