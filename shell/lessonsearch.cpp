/*
 * Builds the set of lessons folders that the program reads its data from, in up to three rounds of
 * growing cost. The folders stored in the settings come first; unless they are trusted, a walk up
 * from the program's folder and a scan of drive roots and mount points add more, and at last the
 * student is asked to pick a revision.txt by hand. Each round only inserts into the same
 * LessonPathSet, which keeps the highest revision first. The set counts as found only once
 * verifyLessonData sees every required file through it. readStoredFolders and writeStoredFolders
 * keep the set between runs as the settings array "paths".
 */
#include "lessonsearch.h"

#include "progressfit.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSettings>

#include <algorithm>

namespace
{

QString joinPath(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// The set's first entry holds its highest revision, so this asks for a folder of at least
// programRevision: with programRevision 8358, a best stored 8357 fails and the search goes on.
// verifyLessonData only runs when that test passes, and it shows its own progress dialog.
bool trusted(const LessonPathSet &paths)
{
    return !paths.empty() && paths.begin()->first > programRevision - 1 && verifyLessonData(paths);
}

// One folder of the walk: its "lessons" (or "demo/lessons") counts when it
// holds a readable revision, or failing a revision.txt, a welcome.txt.
void tryWalkFolder(const QString &folder, const QString &lessons, LessonPathSet &paths)
{
    const QString dir = joinPath(folder, lessons);
    const QString revisionFile = joinPath(dir, QStringLiteral("revision.txt"));
    // A revision.txt whose first line reads as 0 adds nothing, and the welcome.txt is then not
    // tried either.
    if (QFileInfo::exists(revisionFile)) {
        const quint32 revision = readRevision(revisionFile);
        if (revision != 0)
            paths.insert(LessonFolder(revision, QDir(folder).absoluteFilePath(lessons)));
    } else if (QFileInfo::exists(joinPath(dir, QStringLiteral("welcome.txt")))) {
        // Revision 1 marks a folder known only by its welcome.txt, so it ranks below every folder
        // with a readable revision above 1.
        paths.insert(LessonFolder(1, QDir(folder).absoluteFilePath(lessons)));
    }
}

void walkFromProgramFolder(const QString &programFolder, LessonPathSet &paths)
{
    if (programFolder.isEmpty())
        return;
    QDir dir(programFolder);
    // From /opt/kv/bin, for example, the walk looks in /opt/kv/bin, /opt/kv, /opt and /, checking
    // "lessons" and "demo/lessons" in each; it stops at the root or when cdUp fails.
    for (;;) {
        const QString folder = dir.absolutePath();
        tryWalkFolder(folder, QStringLiteral("lessons"), paths);
        tryWalkFolder(folder, QStringLiteral("demo/lessons"), paths);
        if (dir.isRoot() || !dir.cdUp())
            break;
    }
}

QString tryingLabel(const QString &file)
{
    return QStringLiteral("Trying to read ") + QFileInfo(file).absoluteFilePath() +
           QStringLiteral(" ...");
}

void scanDrives(const LessonSearchPlaces &places, LessonPathSet &paths)
{
    // The places are listed before the dialog shows, so that it can be made
    // wide enough for all of its labels at once.
    QStringList entries;
    for (const QString &root : places.driveRoots)
        entries.append(QFileInfo(root).absoluteFilePath());
    for (const QString &parent : places.mountParents) {
        const QFileInfoList folders =
            QDir(parent).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (const QFileInfo &folder : folders)
            entries.append(folder.absoluteFilePath());
    }
    // The three lists run in step: entry i owns labels 2*i for its revision file and 2*i+1 for its
    // welcome file.
    QStringList revisionFiles, welcomeFiles, labels;
    for (const QString &entry : qAsConst(entries)) {
        revisionFiles.append(joinPath(entry, QStringLiteral("lessons/revision.txt")));
        welcomeFiles.append(joinPath(entry, QStringLiteral("lessons/welcome.txt")));
        labels << tryingLabel(revisionFiles.last()) << tryingLabel(welcomeFiles.last());
    }

    QProgressDialog progress(QStringLiteral("Checking all drives for KV1 data..."), QString(), 0,
                             26, nullptr);
    progress.setWindowModality(Qt::WindowModal);
    progress.setCancelButton(nullptr);
    progress.setMinimumDuration(0);
    usePlainLabel(progress);
    fitProgressLabels(progress, labels);
    progress.show();
    QApplication::processEvents();
    // The range of 26 holds only while the dialog is first shown; from here it is one step per
    // entry.
    progress.setMaximum(entries.size());

    for (int i = 0; i < entries.size(); ++i) {
        const QString &revisionFile = revisionFiles.at(i);
        progress.setLabelText(labels.at(2 * i));
        const quint32 revision = QFileInfo::exists(revisionFile) ? readRevision(revisionFile) : 0;
        if (revision != 0) {
            paths.insert(LessonFolder(revision, QFileInfo(revisionFile).absolutePath()));
        } else {
            const QFileInfo welcome(welcomeFiles.at(i));
            progress.setLabelText(labels.at(2 * i + 1));
            // Only a welcome.txt of exactly 531 bytes counts in a scanned drive, where the walk
            // takes any welcome.txt.
            if (welcome.exists() && welcome.size() == 531)
                paths.insert(LessonFolder(1, welcome.absolutePath()));
        }
        progress.setValue(progress.value() + 1);
    }
    // Sets the bar to its maximum even when no entry was listed and the loop never ran.
    progress.setValue(entries.size());
}

bool accepted(const LessonPathSet &paths)
{
    if (paths.empty())
        return false;
    // findLessonFile looks through the folders in set order, so a folder must have a revision.txt
    // or a welcome.txt before the longer check of every required file runs.
    if (findLessonFile(paths, QStringLiteral("./revision.txt")).isEmpty() &&
        findLessonFile(paths, QStringLiteral("./welcome.txt")).isEmpty())
        return false;
    return verifyLessonData(paths);
}

} // namespace

void readStoredFolders(QSettings &settings, LessonPathSet &paths)
{
    // The size is the count stored with the array; only group names within 1 to size are read.
    const int size = settings.beginReadArray(QStringLiteral("paths"));
    // Only the entries really stored are read, so a garbled size in the
    // settings file cannot make the loop run for billions of rounds.
    QList<int> stored;
    for (const QString &group : settings.childGroups()) {
        bool ok = false;
        const int number = group.toInt(&ok);
        if (ok && number >= 1 && number <= size)
            stored.append(number);
    }
    std::sort(stored.begin(), stored.end());
    for (int number : stored) {
        // Array indices start at 0 while the stored group names start at 1, hence the minus one.
        settings.setArrayIndex(number - 1);
        // An entry that holds no path names no folder.
        if (!settings.contains(QStringLiteral("path")))
            continue;
        // A revision that is not a number reads as 0, so such a folder ranks below all others.
        const quint32 revision = settings.value(QStringLiteral("revision")).toUInt();
        const QString path = settings.value(QStringLiteral("path")).toString();
        // An entry whose revision and path match one already in the set adds nothing.
        paths.insert(LessonFolder(revision, path));
    }
    settings.endArray();
}

void writeStoredFolders(QSettings &settings, const LessonPathSet &paths)
{
    // Entries are written from index 0 in set order, so the best folder is stored first.
    settings.beginWriteArray(QStringLiteral("paths"), int(paths.size()));
    int index = 0;
    for (const LessonFolder &folder : paths) {
        settings.setArrayIndex(index++);
        settings.setValue(QStringLiteral("revision"), folder.first);
        settings.setValue(QStringLiteral("path"), folder.second);
    }
    settings.endArray();
}

LessonSearchPlaces LessonSearchPlaces::standard()
{
    LessonSearchPlaces places;
    places.programFolder = QCoreApplication::applicationDirPath();
    for (const QFileInfo &drive : QDir::drives())
        places.driveRoots.append(drive.absoluteFilePath());
    // The trailing slashes are harmless: joinPath adds none where the folder already ends in one.
    places.mountParents = QStringList{QStringLiteral("/mnt/"), QStringLiteral("/media/"),
                                      QStringLiteral("/Volumes/")};
    return places;
}

bool searchLessonFolders(QSettings &settings, LessonPathSet &paths,
                         const LessonSearchPlaces &places)
{
    // Stored folders stay in the set even when they are not trusted; the rounds below only add to
    // them.
    readStoredFolders(settings, paths);
    if (trusted(paths))
        return true;

    walkFromProgramFolder(places.programFolder, paths);
    scanDrives(places, paths);
    if (accepted(paths))
        return true;

    QMessageBox::information(
        nullptr, QStringLiteral("Missing Data / Manglende Data!"),
        QStringLiteral(
            "English: Could not find a suitable lessons folder. Maybe you forgot to insert the DVD "
            "or mount a network share? You will now be asked to find the revisions.txt file from "
            "the lessons folder.\n\nDansk: Kunne ikke finde en passende lessons mappe. Måske har "
            "du glemt at indsætte DVD'en eller forbinde til netværket? Du vil nu blive bedt om at "
            "finde revision.txt fra lessons mappen."),
        QMessageBox::Ok);

    // The folder taken is the one holding the chosen file, whatever that file's name.
    const QString chosen =
        QFileDialog::getOpenFileName(nullptr, QStringLiteral("Find lessons/revision.txt"),
                                     QString(), QStringLiteral("revision.txt (*.txt)"));
    // A cancelled dialog names no file, and so no folder to add.
    if (!chosen.isEmpty()) {
        const QFileInfo file(chosen);
        // A file whose first line is no revision is added with revision 0 and so ranks after every
        // other folder.
        paths.insert(LessonFolder(readRevision(file.absoluteFilePath()), file.absolutePath()));
    }
    if (accepted(paths))
        return true;

    QMessageBox::critical(nullptr, QStringLiteral("Missing Data / Manglende Data!"),
                          QStringLiteral("English: Could not find a suitable lessons folder. Maybe "
                                         "you forgot to insert the DVD or mount a network "
                                         "share?\n\nDansk: Kunne ikke finde en passende lessons "
                                         "mappe. Måske har du glemt at indsætte DVD'en eller "
                                         "forbinde til netværket?"),
                          QMessageBox::Ok);
    // The caller ends the program with an error status.
    return false;
}
