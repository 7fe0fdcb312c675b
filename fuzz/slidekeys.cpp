// The slide keys of the lecture player: a picture's base name, the part of
// its file name before the first dot, as a plain decimal number of 32 bits
// (leading zeros allowed), and 0 for any other name. The input is the file
// name in UTF-8.

#include "fuzzcheck.h"
#include "lectureplayer.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QString name = FuzzCheck::decoded(bytes);
    const quint32 key = LecturePlayer::slideKey(name);

    const QString base = name.section(QLatin1Char('.'), 0, 0);
    quint32 expected = 0;
    bool plain = !base.isEmpty();
    for (const QChar c : base)
        plain = plain && c.unicode() >= '0' && c.unicode() <= '9';
    if (plain) {
        QString digits = base;
        while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
            digits.remove(0, 1);
        bool fits = false;
        const quint32 value = digits.toUInt(&fits);
        if (fits && digits.size() <= 10)
            expected = value;
    }
    FUZZ_CHECK(key == expected);
    // The name a slide of that second would have gives the key back.
    FUZZ_CHECK(LecturePlayer::slideKey(QString::number(key) + QStringLiteral(".png")) == key);
    return 0;
}
