/*
 * Launches the kavelu binary as a child process. Its environment puts the program's settings under
 * a given folder, preloads the answering library and tells that library what to answer and where
 * to log. The function then waits for the program to end and parses the log into a Run. Each log
 * line holds tab-separated fields whose backslash escapes unescape undoes. The other helpers
 * prepare, before a run, the INI file that settingsFileOf names: either marking the codec
 * confirmed or recording a lessons folder and a language.
 */
#include "kaveluprocess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>

namespace KaveluProcess
{

namespace
{

// A backslash before n or t gives a newline or a tab. Before any other character it gives that
// character, so a doubled backslash gives one backslash. A backslash at the very end is kept.
QString unescape(const QString &s)
{
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('\\') && i + 1 < s.size()) {
            const QChar c = s[++i];
            out += c == QLatin1Char('n')   ? QChar(QLatin1Char('\n'))
                   : c == QLatin1Char('t') ? QChar(QLatin1Char('\t'))
                                           : c;
        } else {
            out += s[i];
        }
    }
    return out;
}

// For example, configHome "/c" gives "/c/Kavelu/Kavelu.ini". This is the file that trustCodec and
// knowLessons write and that a Run reports.
QString settingsFileOf(const QString &configHome)
{
    return configHome + QStringLiteral("/Kavelu/Kavelu.ini");
}

} // namespace

// Keeps, in log order, every log line whose first field is kind, such as all the "box" lines.
QList<QStringList> Run::of(const QString &kind) const
{
    QList<QStringList> result;
    for (const QStringList &l : log)
        if (l.value(0) == kind)
            result.append(l);
    return result;
}

Run runKavelu(const QString &configHome, const QStringList &answers, const QString &binary,
              const QMap<QString, QString> &more)
{
    // Status starts at -2, so a run that times out returns it unchanged, with an empty log and no
    // settingsFile.
    Run run;
    // The folder and its log are removed when this function returns, after the log has been read.
    QTemporaryDir logDir;
    const QString logFile = logDir.filePath(QStringLiteral("log.txt"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KAVELU_ANSWER_LIB));
    env.insert(QStringLiteral("KAVELU_ANSWERS"), answers.join(QLatin1Char('|')));
    env.insert(QStringLiteral("KAVELU_ANSWER_LOG"), logFile);
    env.insert(QStringLiteral("KAVELU_CLOSE_MENU"), QStringLiteral("1"));
    // These are applied after the defaults, so they can replace any of them. A null value removes
    // the variable, while an empty but non-null one sets it to empty.
    for (auto it = more.begin(); it != more.end(); ++it) {
        if (it.value().isNull())
            env.remove(it.key());
        else
            env.insert(it.key(), it.value());
    }
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(binary, QStringList());
    // After 60 000 ms the child is killed. The second wait reaps it before QProcess is destroyed.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    // A crash gives -3 in place of an exit code, which would mean nothing.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -3;
    QFile file(logFile);
    // A missing log file leaves log empty, and blank lines are skipped.
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray &line : file.readAll().split('\n'))
            if (!line.isEmpty()) {
                QStringList fields;
                for (const QString &f : QString::fromUtf8(line).split(QLatin1Char('\t')))
                    fields.append(unescape(f));
                run.log.append(fields);
            }
    run.settingsFile = settingsFileOf(configHome);
    return run;
}

QString demoLessons()
{
    return QDir(QStringLiteral(KAVELU_DEMO_LESSONS)).absolutePath();
}

// QSettings writes the value out when settings is destroyed at the end of this function.
void trustCodec(const QString &configHome)
{
    QSettings settings(settingsFileOf(configHome), QSettings::IniFormat);
    settings.setValue(QStringLiteral("has_xvid"), true);
}

// Each entry not named in without becomes a symbolic link in folder. A failed link, for example
// over an existing name, is not reported, and folder is returned as given.
QString linkDemoLessons(const QString &folder, const QStringList &without)
{
    QDir().mkpath(folder);
    const QDir demo(demoLessons());
    for (const QString &entry : demo.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (!without.contains(entry))
            QFile::link(demo.filePath(entry), folder + QLatin1Char('/') + entry);
    return folder;
}

void knowLessons(const QString &configHome, const QString &lessons, const QString &language)
{
    QSettings settings(settingsFileOf(configHome), QSettings::IniFormat);
    settings.setValue(QStringLiteral("language"), language);
    settings.setValue(QStringLiteral("revision"), 8358);
    // A one-element array whose entry holds the lessons folder and the same revision as the top
    // level.
    settings.beginWriteArray(QStringLiteral("paths"), 1);
    settings.setArrayIndex(0);
    settings.setValue(QStringLiteral("revision"), 8358);
    settings.setValue(QStringLiteral("path"), lessons);
    settings.endArray();
}

} // namespace KaveluProcess
