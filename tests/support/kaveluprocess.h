#ifndef KAVELU_KAVELUPROCESS_H
#define KAVELU_KAVELUPROCESS_H

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Runs the real kavelu program as a process, with its own settings folder,
// and answers its boxes from inside it (see tests/preload).
namespace KaveluProcess
{

struct Run {
    // The exit status; -2 when the program had not ended after a minute,
    // -3 when it crashed.
    int status = -2;
    // One line for each box, window or address the program showed: its
    // kind ("box", "window", "url", "file dialog"), its fields, and last the
    // milliseconds since the program started.
    QList<QStringList> log;
    QString settingsFile;

    QList<QStringList> of(const QString &kind) const;
};

// The program's settings live under configHome; the boxes get `answers` in
// turn; `more` adds to the environment, such as the preload's KAVELU_OPEN,
// and takes out of it the variables that it gives a null text.
Run runKavelu(const QString &configHome, const QStringList &answers,
              const QString &binary = QStringLiteral(KAVELU_BINARY),
              const QMap<QString, QString> &more = {});

// The demo lessons folder that the build generates.
QString demoLessons();

// Settings in which the codec has been confirmed, so that the codec check
// stays silent where it is not what a test looks at.
void trustCodec(const QString &configHome);

// A lessons folder `folder` of links to the demo lessons' entries, all but
// those in `without`.
QString linkDemoLessons(const QString &folder, const QStringList &without = {});

// Settings that know the lessons folder and the language, and nothing of
// the codec.
void knowLessons(const QString &configHome, const QString &lessons, const QString &language);

} // namespace KaveluProcess

#endif
