// readRevision on the bytes of a "revision.txt": the first line is a plain
// unsigned decimal number, or the revision is 0.

#include "fuzzcheck.h"
#include "lessonpathset.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>

namespace
{

// The first line as the toolkit's text mode reads it: up to the first LF,
// without any CR (text mode drops every one, not only those before a LF).
QByteArray firstLine(const QByteArray &bytes)
{
    const int end = bytes.indexOf('\n');
    QByteArray line = end < 0 ? bytes : bytes.left(end);
    return line.replace('\r', QByteArray());
}

bool isPlainNumber(const QByteArray &line)
{
    if (line.isEmpty())
        return false;
    for (char c : line)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    const quint32 revision = readRevision(buffer);

    const QByteArray line = firstLine(bytes);
    quint32 expected = 0;
    if (isPlainNumber(line)) {
        // Leading zeros change no number; one of more than ten digits, or
        // above 4294967295, does not fit in 32 bits and is no revision.
        QByteArray digits = line;
        while (digits.startsWith('0'))
            digits.remove(0, 1);
        if (digits.size() <= 10) {
            const qulonglong value = digits.isEmpty() ? 0 : digits.toULongLong();
            if (value <= 0xffffffffULL)
                expected = quint32(value);
        }
    }
    FUZZ_CHECK(revision == expected);
    return 0;
}
