#ifndef KAVELU_FUZZCHECK_H
#define KAVELU_FUZZCHECK_H

#include "lessonfile.h"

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

// Bytes as a lesson text, as its readers promise it: decoded as above, and
// of each run of combining marks no more than the first maxMarksInRow.
inline QString lessonText(const QByteArray &bytes)
{
    // Put together character by character: QString::fromUcs4 would take a
    // byte order mark in front for no character.
    QString kept;
    int run = 0;
    for (const uint c : decoded(bytes).toUcs4()) {
        const QChar::Category category = QChar::category(c);
        const bool mark = category == QChar::Mark_NonSpacing ||
                          category == QChar::Mark_SpacingCombining ||
                          category == QChar::Mark_Enclosing;
        run = mark ? run + 1 : 0;
        if (run > LessonFile::maxMarksInRow)
            continue;
        if (QChar::requiresSurrogates(c)) {
            kept.append(QChar(QChar::highSurrogate(c)));
            kept.append(QChar(QChar::lowSurrogate(c)));
        } else {
            kept.append(QChar(c));
        }
    }
    return kept;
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
