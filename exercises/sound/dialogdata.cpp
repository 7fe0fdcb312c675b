#include "dialogdata.h"

#include "drill.h"
#include "lessonfile.h"

#include <QHash>
#include <QMap>

namespace
{

QByteArray readScript(const QString &path)
{
    // A script that exists but cannot be read contributes no lines.
    QByteArray text;
    LessonFile::read(path, &text);
    return text;
}

void failMissing(const QString &text)
{
    Drill::failLessonData(QStringLiteral("Missing Data!"), text);
}

QString findRecording(const LessonPathSet &paths, const QString &name)
{
    // Only a regular file is a recording: the sound library would wait for
    // ever on a pipe of that name.
    const QString path = findLessonFile(paths, QStringLiteral("./dialogue/") + name);
    if (!LessonFile::isRegular(path))
        failMissing(QStringLiteral("Sound file '") + name +
                    QStringLiteral("' missing from data folder."));
    return path;
}

} // namespace

QVector<DialogData::Line> DialogData::readLines(const QByteArray &text)
{
    QVector<Line> lines;
    QString all = LessonFile::text(text);
    if (all.startsWith(QChar(0xFEFF)))
        all.remove(0, 1);

    int start = 0;
    while (start < all.size()) {
        int end = all.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = all.size();
        // Trimming also takes the CR of a CR LF line end.
        const QString line = all.mid(start, end - start).trimmed();
        start = end + 1;

        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) ||
            !line.contains(QLatin1Char('\t')))
            continue;
        QStringList fields = line.split(QLatin1Char('\t'));
        bool isNumber = false;
        const quint32 number = fields.first().toUInt(&isNumber, 10);
        if (!isNumber || number == 0 || fields.size() < 3)
            continue;
        const QString numberField = fields.takeFirst();
        lines.append({number, numberField, fields});
    }
    return lines;
}

DialogData::DialogData(const LessonPathSet &lessonPaths, const QString &translationFile)
{
    const QString scriptPath =
        findLessonFile(lessonPaths, QStringLiteral("./dialogue/greenlandic.txt"));
    if (scriptPath.isEmpty())
        failMissing(QStringLiteral("Could not find ./dialogue/greenlandic.txt"));
    const QString translationPath =
        findLessonFile(lessonPaths, QStringLiteral("./dialogue/") + translationFile);
    if (translationPath.isEmpty())
        failMissing(QStringLiteral("Could not find ./dialogue/") + translationFile);

    // A script may name one dialogue on thousands of lines: each recording
    // is looked up once.
    QHash<QString, QString> recordings;
    dialogues = dialoguesOf(readScript(scriptPath), readScript(translationPath),
                            [&lessonPaths, &recordings](const QString &name) {
                                auto found = recordings.constFind(name);
                                if (found == recordings.constEnd())
                                    found =
                                        recordings.insert(name, findRecording(lessonPaths, name));
                                return *found;
                            });
    if (dialogues.isEmpty())
        Drill::failNoItems();
    Drill::shuffle(dialogues);
}

QVector<QStringList>
DialogData::dialoguesOf(const QByteArray &script, const QByteArray &translation,
                        const std::function<QString(const QString &name)> &recording)
{
    QVector<QStringList> dialogues;
    // Held by number, so that a number as large as 4294967295 costs one
    // entry, not a list of that length. A later line with the same number
    // replaces the dialogue of an earlier one.
    QMap<quint32, QStringList> byNumber;
    for (const Line &line : readLines(script)) {
        QStringList entry;
        entry.append(recording(line.numberField + QStringLiteral(" Q.wav")));
        entry.append(recording(line.numberField + QStringLiteral(" A.wav")));
        entry.append(line.texts);
        byNumber.insert(line.number, entry);
    }

    // Translations only add to dialogues of the script; several lines with
    // one number add their texts one after the other.
    for (const Line &line : readLines(translation)) {
        auto entry = byNumber.find(line.number);
        if (entry != byNumber.end())
            entry->append(line.texts);
    }

    // The windows show columns 0 to 5: a shorter entry, such as a dialogue
    // left without its translation, is dropped.
    for (const QStringList &entry : qAsConst(byNumber))
        if (entry.size() >= 6)
            dialogues.append(entry);
    return dialogues;
}
