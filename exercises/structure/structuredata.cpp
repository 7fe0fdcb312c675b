#include "structuredata.h"

#include "drill.h"
#include "lessonfile.h"
#include "tablist.h"

#include <QFileInfo>
#include <QSet>

StructureData::StructureData(const LessonPathSet &paths, const QString &folder) : folder(folder)
{
    const QString listName = QStringLiteral("pairs.txt");
    dataDir.setPath(Drill::markerFolder(
        findLessonFile(paths, QStringLiteral("./structure/") + folder + listName), listName));
    Drill::requireFolder(dataDir.path(),
                         QStringLiteral("Could not change working folder to lessons/structure/") +
                             folder);
    if (!dataDir.exists(listName))
        Drill::failLessonData(QStringLiteral("Missing Data!"),
                              QStringLiteral("Data files missing from lessons/structure/"));

    // A list that cannot be read reads as empty and is reported below.
    QByteArray text;
    LessonFile::read(dataDir.filePath(listName), &text);
    // A list may name one word on thousands of rows: each recording is
    // looked up once.
    QSet<QString> recorded;
    for (const QStringList &fields : TabList::records(text)) {
        for (int f = 0; f < 2; ++f) {
            if (recorded.contains(fields.at(f)))
                continue;
            if (!QFileInfo(soundFile(fields.at(f))).isFile())
                Drill::failLessonData(QStringLiteral("Missing Data!"),
                                      QStringLiteral("Sound file ") + fields.at(f) +
                                          QStringLiteral(".wav missing from data folder."));
            recorded.insert(fields.at(f));
        }
        rows.append(fields);
    }
    if (rows.isEmpty())
        Drill::failNoItems();
    Drill::shuffle(rows);
}

QString StructureData::soundFile(const QString &field) const
{
    return soundFileIn(dataDir, field);
}

QString StructureData::soundFileIn(const QDir &folder, const QString &field)
{
    // A field with a NUL names no file at all.
    if (field.contains(QChar(0)))
        return QString();
    // "./" in front: QDir would take a field that begins with ":" for the
    // name of a built-in resource.
    const QString path =
        QDir::cleanPath(QFileInfo(folder, QStringLiteral("./") + field + QStringLiteral(".wav"))
                            .absoluteFilePath());
    // A field with ".." in it may name a file outside the set's folder: such
    // a row has no recording.
    const QString inside = QFileInfo(folder, QStringLiteral(".")).absoluteFilePath();
    if (QDir(inside).relativeFilePath(path).startsWith(QLatin1String("../")))
        return QString();
    return path;
}
