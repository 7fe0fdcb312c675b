#include "lessonfixture.h"

#include "lessonpathset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace LessonFixture
{

bool writeFile(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

bool makeLessonFolder(const QString &folder, const QByteArray &revisionLine,
                      const QStringList &without)
{
    for (const char *relative : requiredLessonFiles) {
        const QString name = QString::fromLatin1(relative);
        if (without.contains(name))
            continue;
        if (!writeFile(folder + QLatin1Char('/') + name, "x\n"))
            return false;
    }
    if (!revisionLine.isNull() &&
        !writeFile(folder + QStringLiteral("/revision.txt"), revisionLine))
        return false;
    return true;
}

} // namespace LessonFixture
