#include "pronouncedata.h"

#include "drill.h"

PronounceData::PronounceData(const LessonPathSet &paths)
{
    const QString folder = Drill::folderByMarker(
        paths, QStringLiteral("./pronounce/alla.wav"),
        QStringLiteral("Could not change working folder to lessons/pronounce/"));
    // Two recordings of one word both ask it, with the later recording.
    for (const QString &path : Drill::listFolder(folder, QStringLiteral("*.wav"))) {
        const QString word = Drill::wordOf(path);
        words.append(word);
        soundFiles.insert(word, path);
    }
    if (words.isEmpty() || soundFiles.isEmpty())
        Drill::failNoItems();
    Drill::shuffle(words);
}
