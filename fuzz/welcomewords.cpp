// The words of the welcome dictation, read from the bytes of "welcome.txt"
// as the window reads the file (a UTF-8 text stream): every word non-empty
// and free of white space, and the words in order hold every other
// character of the text.

#include "welcomewords.h"
#include "fuzzcheck.h"

#include <QBuffer>
#include <QByteArray>
#include <QTextStream>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    QTextStream in(&file);
    in.setCodec("UTF-8");
    const QString text = in.readAll();
    const QStringList words = WelcomeWords::wordsOf(text);

    QString rest;
    for (const QChar c : text)
        if (!c.isSpace())
            rest.append(c);
    for (const QString &word : words) {
        FUZZ_CHECK(!word.isEmpty());
        for (const QChar c : word)
            FUZZ_CHECK(!c.isSpace());
    }
    FUZZ_CHECK(words.join(QString()) == rest);
    return 0;
}
