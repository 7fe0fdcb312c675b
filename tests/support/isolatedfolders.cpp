/*
 * Gives each test a fresh temporary root holding tmp, lessons and config folders, points TMPDIR
 * and both user-scope settings paths into it, and on destruction puts TMPDIR back as it was
 * before. The listing helpers read the same folders that the program writes into.
 */
#include "isolatedfolders.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <unistd.h>

IsolatedFolders::IsolatedFolders()
    : savedTmpdir(qgetenv("TMPDIR")), hadTmpdir(qEnvironmentVariableIsSet("TMPDIR"))
{
    QDir().mkpath(temp());
    QDir().mkpath(lessons());
    // Qt takes QDir::tempPath() from TMPDIR, so anything that asks for the temporary folder now
    // lands in temp().
    qputenv("TMPDIR", QFile::encodeName(temp()));
    const QString config = root.filePath(QStringLiteral("config"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
}

IsolatedFolders::~IsolatedFolders()
{
    if (hadTmpdir)
        qputenv("TMPDIR", savedTmpdir);
    else
        qunsetenv("TMPDIR");
}

QStringList IsolatedFolders::tempEntries() const
{
    return QDir(temp()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

QString IsolatedFolders::copyFolder() const
{
    // For example, effective user 1000 gives temp() + "/kavelu-1000".
    return temp() + QStringLiteral("/kavelu-") + QString::number(::geteuid());
}

QStringList IsolatedFolders::copies() const
{
    return QDir(copyFolder())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}
