// The "words.txt" of the consonant drill: every word of every line that has
// a TAB, each with its line's letters, in file order; no word holds a blank,
// a TAB or a line end, and no letters hold a TAB or a line end.

#include "wordlist.h"
#include "fuzzcheck.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QVector<WordList::Entry> entries = WordList::parse(bytes);

    for (const WordList::Entry &entry : entries) {
        FUZZ_CHECK(FuzzCheck::isOneField(entry.letters));
        FUZZ_CHECK(FuzzCheck::isOneField(entry.word));
        FUZZ_CHECK(!entry.word.contains(QLatin1Char(' ')));
    }

    // The same words, cut from the bytes one line at a time: each line
    // decoded as a lesson text, then cut at its first TAB's fields and at
    // every blank.
    QByteArray text = bytes;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    if (text.endsWith('\n'))
        text.chop(1);
    int index = 0;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QStringList fields = FuzzCheck::lessonText(line).split(QLatin1Char('\t'));
        if (line.isEmpty() || fields.size() < 2)
            continue;
        for (const QString &word : fields.at(1).split(QLatin1Char(' '))) {
            FUZZ_CHECK(index < entries.size());
            FUZZ_CHECK(entries.at(index).word == word);
            FUZZ_CHECK(entries.at(index).letters == fields.at(0));
            ++index;
        }
    }
    FUZZ_CHECK(index == entries.size());
    return 0;
}
