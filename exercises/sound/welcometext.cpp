/*
 * Locates the welcome lesson folder and reads its texts, turning a missing folder or an unreadable
 * file into Drill's lesson-data failure with its own title.
 */
#include "welcometext.h"

#include "drill.h"
#include "lessonfile.h"

#include <QFileInfo>

namespace WelcomeText
{

QString folder(const LessonPathSet &paths)
{
    const QString missing = QStringLiteral("Could not change working folder to lessons/welcome/");
    const QString folder =
        Drill::folderByMarker(paths, QStringLiteral("./welcome/input.txt"), missing);
    // The folder from folderByMarker is checked again for input.txt, so one that lacks it fails
    // under the "Missing Data Folder!" title with the same message.
    if (!QFileInfo::exists(folder + QStringLiteral("input.txt")))
        Drill::failLessonData(QStringLiteral("Missing Data Folder!"), missing);
    return folder;
}

QString read(const QString &folder, const QString &name)
{
    QByteArray bytes;
    if (!LessonFile::read(folder + name, &bytes))
        Drill::failLessonData(QStringLiteral("Read Error!"),
                              QStringLiteral("Could not open ") + name +
                                  QStringLiteral(" from data folder!"));
    return textOf(bytes);
}

QString textOf(const QByteArray &bytes)
{
    // read() decodes through this function, so both give the same text for the same bytes.
    return LessonFile::text(bytes);
}

} // namespace WelcomeText
