#ifndef KAVELU_FUZZCHECK_H
#define KAVELU_FUZZCHECK_H

#include <QString>

#include <cstdio>
#include <cstdlib>

// A promise of a reader that an input broke: the input is kept by libFuzzer
// (or named by the replay driver), so the message only says which promise.
[[noreturn]] inline void fuzzCheckFailed(const char *condition, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: promise broken: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}

#define FUZZ_CHECK(condition)                                                                      \
    ((condition) ? void(0) : fuzzCheckFailed(#condition, __FILE__, __LINE__))

namespace FuzzCheck
{

// UTF-8 bytes as a text, NUL bytes included (QString::fromUtf8 of a whole
// QByteArray stops at the first).
inline QString decoded(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

// A field as the tab-separated lists promise it: no TAB and no line feed.
inline bool isOneField(const QString &text)
{
    return !text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char('\n'));
}

// Nothing for trimming to take away.
inline bool isTrimmed(const QString &text)
{
    return text == text.trimmed();
}

} // namespace FuzzCheck

#endif
