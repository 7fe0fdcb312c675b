/*
 * Starts the program: it sets up the environment and identity of the application, opens the INI
 * settings after refusing a settings file that is not regular, and seeds both random generators.
 * It then finds the lessons folders, checks the stored revision against programRevision and stores
 * the folders back. Two translators follow, a Danish base and the chosen language on top, before
 * the task menu shows and asks checkFirstRun one second after the event loop starts.
 */
#include "catalogue.h"
#include "heap.h"
#include "lessoncatalogue.h"
#include "lessonpathset.h"
#include "lessonsearch.h"
#include "taskchooser.h"
#include "videopane.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTextCodec>
#include <QTimer>

#include <cstdlib>
#include <ctime>
#include <sys/stat.h>

namespace
{

const char *const organisationDomain = "kavelu.org";

// Kavelu keeps time with GStreamer's clock; prefer that backend when the
// student's desktop has several.
void preferGStreamerBackend()
{
    // Unset and empty count alike; any backend the student named is kept.
    if (qEnvironmentVariableIsEmpty("PHONON_BACKEND"))
        qputenv("PHONON_BACKEND", "phonon_gstreamer");
}

// The settings store reads its file the moment it is opened. Anything there
// but a regular file (or a link to one) cannot hold the settings: a pipe
// would keep the start waiting for ever, so it is refused before the store
// opens, as a folder in its place is refused by the store itself.
bool settingsFileUnfit()
{
    // The path is built from the organisation and application names, so this only works once main
    // has set them.
    const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QLatin1Char('/') + QCoreApplication::organizationName() +
                         QLatin1Char('/') + QCoreApplication::applicationName() +
                         QStringLiteral(".ini");
    struct stat info;
    // A missing file is not unfit: stat fails and the store creates the file.
    return ::stat(QFile::encodeName(file).constData(), &info) == 0 && !S_ISREG(info.st_mode);
}

int settingsNotWritable()
{
    QMessageBox::critical(nullptr, QStringLiteral("Settings Not Writable!"),
                          QStringLiteral("Unable to store user-specific settings. Cannot "
                                         "continue..."),
                          QMessageBox::Ok);
    return -1;
}

bool runOldRevision()
{
    QMessageBox box(
        QMessageBox::Warning, QStringLiteral("Old version / Gammel version"),
        QStringLiteral("English: You have previously run a newer version of KV1 on this "
                       "machine.\nAre you sure you want to run this older version instead?\n\n"
                       "Dansk: Du har tidligere brugt en nyere version af KV1 på denne maskine.\n"
                       "Er du sikker på at du vil køre denne ældre version i stedet?"),
        QMessageBox::NoButton, nullptr);
    QPushButton *runOld =
        box.addButton(QStringLiteral("Run old / Kør gammel"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("Exit / Afslut"), QMessageBox::NoRole);
    box.exec();
    // Any way of closing the box other than the run-old button counts as a wish to exit.
    return box.clickedButton() == runOld;
}

bool prefersEnglish()
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("English / Dansk..."),
                    QStringLiteral("Do you prefer English or Danish?\nYou can change language "
                                   "later from the main menu.\n\nForetrækker du engelsk eller "
                                   "dansk?\nDu kan skife sprog senere fra hovedmenuen."),
                    QMessageBox::NoButton, nullptr);
    QPushButton *english = box.addButton(QStringLiteral("I prefer English"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("Jeg foretrækker dansk"), QMessageBox::NoRole);
    box.exec();
    // Any answer but the English button, closing the box included, chooses Danish.
    return box.clickedButton() == english;
}

} // namespace

int main(int argc, char *argv[])
{
    // These run before the application object is built, so the backend variable is in place before
    // anything can read it.
    Heap::limitArenas();
    preferGStreamerBackend();
    VideoPane::chooseRendering();
    QApplication app(argc, argv);

    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));

    QCoreApplication::setOrganizationDomain(QString::fromLatin1(organisationDomain));
    QCoreApplication::setOrganizationName(QStringLiteral("Kavelu"));
    QCoreApplication::setApplicationName(QStringLiteral("Kavelu"));
    app.setQuitOnLastWindowClosed(true);
    // The default format must be set before the settings object below is made, or that store would
    // not use an INI file.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    if (settingsFileUnfit())
        return settingsNotWritable();
    QSettings settings;
    if (!settings.isWritable())
        return settingsNotWritable();

    // Mixing the process id into the time gives two starts within the same second different seeds;
    // qsrand seeds qrand and std::srand seeds rand.
    const uint seed = uint(std::time(nullptr)) ^ uint(QCoreApplication::applicationPid());
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    qsrand(seed);
    QT_WARNING_POP
    std::srand(seed);

    LessonPathSet paths;
    // The search has already shown its own box when it fails.
    if (!searchLessonFolders(settings, paths))
        return -1;

    bool revisionOk = false;
    const quint32 storedRevision =
        settings.value(QStringLiteral("revision"), 0u).toUInt(&revisionOk);
    // A missing or non-numeric stored revision counts as old. With 8358 here, a stored 8400 asks
    // the student, and running anyway leaves 8400 stored.
    if (!revisionOk || storedRevision <= programRevision) {
        settings.setValue(QStringLiteral("revision"), programRevision);
    } else if (!runOldRevision()) {
        app.quit();
        return 0;
    }

    // This stores the folders found by this run's search together with those it read.
    if (!paths.empty())
        writeStoredFolders(settings, paths);

    LessonCatalogue baseTranslator;
    loadCatalogue(baseTranslator, paths, QStringLiteral("i18n/texts_da.qm"));
    // Qt searches the most recently installed translator first, so this Danish base only answers
    // texts that the language catalogue below lacks.
    QCoreApplication::installTranslator(&baseTranslator);

    const QString language = settings.value(QStringLiteral("language")).toString();
    // Only these two exact values are accepted; a missing or other value asks the student again
    // and stores the answer.
    if (language != QLatin1String("english") && language != QLatin1String("danish")) {
        settings.setValue(QStringLiteral("language"),
                          prefersEnglish() ? QStringLiteral("english") : QStringLiteral("danish"));
    }
    const bool english =
        settings.value(QStringLiteral("language")).toString() == QLatin1String("english");

    LessonCatalogue languageTranslator;
    loadCatalogue(languageTranslator, paths,
                  english ? QStringLiteral("i18n/texts_en.qm")
                          : QStringLiteral("i18n/texts_da.qm"));
    QCoreApplication::installTranslator(&languageTranslator);

    // Both translators live on main's stack and so outlast the menu and the event loop.
    TaskChooser menu(paths, &languageTranslator);
    menu.show();
    menu.raise();
    menu.activateWindow();

    // The old-style slot is called by name, so checkFirstRun must stay a slot of the menu.
    QTimer::singleShot(1000, &menu, SLOT(checkFirstRun()));

    return app.exec();
}
