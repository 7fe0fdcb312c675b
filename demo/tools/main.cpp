// kavelu-demo-draw: draws the pictures and writes the booklets of the demo
// lessons folder. One command per call, or many through "batch":
//
//   picture OUT.png W H TITLE SUBTITLE COLOR [MOTIF]
//   flag    OUT.png W H en|da WORD
//   slide   OUT.png W H COLOR HEADING [LINE...]
//   tones   OUT.png HEIGHT HYPHENATED-WORD labels|plain
//   pdf     OUT.pdf SOURCE.txt
//   batch   FILE        one command a line, its arguments separated by TABs
//
// Runs without a display (QT_QPA_PLATFORM=offscreen).

#include "booklet.h"
#include "drawing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QTextStream>

#include <cstdio>

namespace
{

bool fail(const QString &message)
{
    std::fprintf(stderr, "kavelu-demo-draw: %s\n", qPrintable(message));
    return false;
}

bool toSize(const QString &text, int *value)
{
    bool ok = false;
    *value = text.toInt(&ok);
    return ok && *value > 0 && *value <= 4000;
}

// A picture with a text that does not fit is not written: the build stops
// and names the text.
bool saveImage(const QImage &image, const QStringList &overflow, const QString &path)
{
    if (!overflow.isEmpty())
        return fail(QStringLiteral("%1: does not fit: \"%2\"")
                        .arg(path, overflow.join(QStringLiteral("\", \""))));
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (image.isNull() || !image.save(path, "PNG"))
        return fail(QStringLiteral("cannot write %1").arg(path));
    return true;
}

bool run(const QStringList &args)
{
    if (args.isEmpty())
        return fail(QStringLiteral("no command"));
    const QString command = args.first();
    const int count = args.size() - 1;
    int width = 0, height = 0;
    QStringList overflow;

    if (command == QLatin1String("picture") && (count == 6 || count == 7)) {
        const QColor color(args[6]);
        if (!toSize(args[2], &width) || !toSize(args[3], &height) || !color.isValid())
            return fail(QStringLiteral("picture: bad size or colour for %1").arg(args[1]));
        const QImage image =
            drawPicture(width, height, args[4], args[5], color, args.value(7), &overflow);
        return saveImage(image, overflow, args[1]);
    }
    if (command == QLatin1String("flag") && count == 5) {
        if (!toSize(args[2], &width) || !toSize(args[3], &height))
            return fail(QStringLiteral("flag: bad size for %1").arg(args[1]));
        if (args[4] != QLatin1String("en") && args[4] != QLatin1String("da"))
            return fail(QStringLiteral("flag: unknown flag %1").arg(args[4]));
        const QImage image = drawFlag(width, height, args[4], args[5], &overflow);
        return saveImage(image, overflow, args[1]);
    }
    if (command == QLatin1String("slide") && count >= 5) {
        const QColor color(args[4]);
        if (!toSize(args[2], &width) || !toSize(args[3], &height) || !color.isValid())
            return fail(QStringLiteral("slide: bad size or colour for %1").arg(args[1]));
        const QImage image = drawSlide(width, height, color, args[5], args.mid(6), &overflow);
        return saveImage(image, overflow, args[1]);
    }
    if (command == QLatin1String("tones") && count == 4) {
        if (!toSize(args[2], &height))
            return fail(QStringLiteral("tones: bad height for %1").arg(args[1]));
        if (args[4] != QLatin1String("labels") && args[4] != QLatin1String("plain"))
            return fail(QStringLiteral("tones: expected labels or plain, not %1").arg(args[4]));
        const QImage image =
            drawTones(height, args[3], args[4] == QLatin1String("labels"), &overflow);
        return saveImage(image, overflow, args[1]);
    }
    if (command == QLatin1String("pdf") && count == 2) {
        QDir().mkpath(QFileInfo(args[1]).absolutePath());
        QString error;
        if (!writeBooklet(args[2], args[1], &error))
            return fail(error);
        return true;
    }
    if (command == QLatin1String("batch") && count == 1) {
        QFile file(args[1]);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return fail(QStringLiteral("cannot read %1").arg(args[1]));
        QTextStream in(&file);
        in.setCodec("UTF-8");
        int lineNumber = 0;
        while (!in.atEnd()) {
            const QString line = in.readLine();
            ++lineNumber;
            if (line.isEmpty())
                continue;
            const QStringList lineArgs = line.split(QLatin1Char('\t'));
            if (lineArgs.first() == QLatin1String("batch") || !run(lineArgs))
                return fail(QStringLiteral("%1:%2: command failed").arg(args[1]).arg(lineNumber));
        }
        return true;
    }
    return fail(QStringLiteral("bad command line: %1").arg(args.join(QLatin1Char(' '))));
}

} // namespace

int main(int argc, char *argv[])
{
    // The PDF writer keeps its fonts in a hash and embeds them in its order:
    // a fixed seed, set before any hash exists, makes that order the same at
    // every run.
    qSetGlobalQHashSeed(0);
    QGuiApplication app(argc, argv);
    return run(app.arguments().mid(1)) ? 0 : 1;
}
