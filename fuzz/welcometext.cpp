// The texts of the welcome-text drills, "input.txt" and "hyphenated.txt":
// the whole file as a lesson text, every byte of it, line ends and hyphens
// exactly as they stand; only a run of more combining marks than any
// writing stacks is cut short.

#include "welcometext.h"
#include "fuzzcheck.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QString text = WelcomeText::textOf(bytes);

    FUZZ_CHECK(text == FuzzCheck::lessonText(bytes));
    // Nothing is translated: each of these bytes stands for itself.
    for (char c : {'\n', '\r', '-', ' ', '\t'})
        FUZZ_CHECK(text.count(QLatin1Char(c)) == bytes.count(c));
    // Text that is UTF-8 comes back as it was, bar a byte order mark in
    // front, unless a run of marks was cut.
    QByteArray plain = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    if (!text.contains(QChar::ReplacementCharacter) && text == FuzzCheck::decoded(bytes))
        FUZZ_CHECK(text.toUtf8() == plain);
    return 0;
}
