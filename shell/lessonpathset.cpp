#include "lessonpathset.h"

#include "lessonfile.h"
#include "progressfit.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>

const char *const requiredLessonFiles[28] = {
    "./1/danish/lecture.dat",
    "./1/english/lecture.dat",
    "./2/danish/lecture.dat",
    "./2/english/lecture.dat",
    "./3/danish/lecture.dat",
    "./3/english/lecture.dat",
    "./4/danish/lecture.dat",
    "./4/english/lecture.dat",
    "./5_1/danish/lecture.dat",
    "./5_1/english/lecture.dat",
    "./5_2/danish/lecture.dat",
    "./5_2/english/lecture.dat",
    "./dialogue/danish.txt",
    "./dialogue/english.txt",
    "./dialogue/greenlandic.txt",
    "./listening/1/words.txt",
    "./repeat/vimo.dat",
    "./repeat/sanuvek.dat",
    "./structure/1/pairs.txt",
    "./structure/2/pairs.txt",
    "./structure/3/pairs.txt",
    "./updown/danish_gloss.txt",
    "./updown/english_gloss.txt",
    "./updown/updown.txt",
    "./welcome/hyphenated.txt",
    "./welcome/input.txt",
    "./welcome.dat",
    "./welcome.txt",
};

namespace
{

bool isDigits(const QByteArray &text)
{
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Leading zeros change no number; a line of zeros keeps one.
QByteArray withoutLeadingZeros(const QByteArray &digits)
{
    int zeros = 0;
    while (zeros + 1 < digits.size() && digits.at(zeros) == '0')
        ++zeros;
    return digits.mid(zeros);
}

} // namespace

quint32 parseRevisionLine(const QByteArray &line)
{
    QByteArray digits = line;
    if (digits.endsWith('\n'))
        digits.chop(1);
    // Only plain decimal digits count: no sign, no blanks, nothing after them.
    if (digits.isEmpty() || !isDigits(digits))
        return 0;
    digits = withoutLeadingZeros(digits);
    if (digits.size() > 10)
        return 0;
    quint64 value = 0;
    for (char c : digits)
        value = value * 10 + quint64(c - '0');
    if (value > 0xffffffffULL)
        return 0;
    return quint32(value);
}

quint32 readRevision(const QString &path)
{
    // Only a regular file is read: a pipe or a device in its place would
    // block the start or never end.
    QFile file;
    if (!LessonFile::open(file, path, QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    return readRevision(file);
}

quint32 readRevision(QIODevice &file)
{
    if (file.atEnd())
        return 0;
    // The first line is read a little at a time and given up at the first
    // byte that is no digit, or once its digits are more than a revision
    // has: a huge or binary file is never read whole.
    QByteArray line;
    for (;;) {
        const QByteArray piece = file.readLine(64);
        if (piece.isEmpty())
            break;
        line += piece;
        if (line.endsWith('\n'))
            break;
        line = withoutLeadingZeros(line);
        if (!isDigits(line) || line.size() > 10)
            return 0;
    }
    return parseRevisionLine(line);
}

QString findLessonFile(const LessonPathSet &paths, const QString &relativePath)
{
    for (const LessonFolder &folder : paths) {
        const QString &dir = folder.second;
        // An empty folder text names no folder (and must not stand for the root).
        if (dir.isEmpty())
            continue;
        const QString candidate = dir.endsWith(QLatin1Char('/'))
                                      ? dir + relativePath
                                      : dir + QLatin1Char('/') + relativePath;
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return QString();
}

bool verifyLessonData(const LessonPathSet &paths)
{
    QProgressDialog progress(QStringLiteral("Verifying existence of KV1 data..."), QString(), 0, 28,
                             nullptr);
    progress.setWindowModality(Qt::WindowModal);
    progress.setCancelButton(nullptr);
    progress.setMinimumDuration(0);
    QStringList labels;
    for (const char *path : requiredLessonFiles)
        labels.append(QStringLiteral("Verifying ") + QLatin1String(path) + QStringLiteral(" ..."));
    usePlainLabel(progress);
    fitProgressLabels(progress, labels);
    progress.show();
    QApplication::processEvents();

    for (int i = 0; i < labels.size(); ++i) {
        progress.setLabelText(labels.at(i));
        progress.setValue(progress.value() + 1);
        if (findLessonFile(paths, QLatin1String(requiredLessonFiles[i])).isEmpty())
            return false;
    }
    return true;
}
