/*
 * Builds the listen-and-repeat window. The folder holding repeat/vimo.dat must exist and hold both
 * vimo.dat and sanuvek.dat, or construction ends with LessonDataFailure. Both videos are staged as
 * temporary copies with their own holds, and the speaker's is loaded into the pane, which plays
 * once the window is shown. When the speaker's video ends and the presenter's has not yet been
 * loaded, the presenter's follows after a short pause, and the buttons reload either one. Closing
 * clears the pane before both holds let go.
 */
#include "listenrepeatplayer.h"

#include "taskchooser.h"
#include "videopane.h"
#include "videowindow.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

ListenRepeatPlayer::ListenRepeatPlayer(TaskChooser *chooser)
    : QWidget(nullptr, VideoWindow::playerFlags()), chooser(chooser), mediaPlayer(nullptr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The folder of the speaker's video; when no lessons folder has it, the
    // working folder, where the checks below then fail.
    const QString speaker =
        findLessonFile(chooser->lessonPaths, QStringLiteral("./repeat/vimo.dat"));
    dataDir = speaker.isEmpty() ? QDir(QString()) : QDir(QFileInfo(speaker).path());
    if (!dataDir.exists())
        VideoWindow::refuse(QStringLiteral("Missing Data Folder!"),
                            QStringLiteral("Could not change working folder to lessons/repeat/"));
    if (!dataDir.exists(QStringLiteral("vimo.dat")) ||
        !dataDir.exists(QStringLiteral("sanuvek.dat")))
        VideoWindow::refuse(QStringLiteral("Missing Data!"),
                            QStringLiteral("Data files missing from lessons/repeat/"));

    setWindowTitle(tr("Lyt, forstå, gentag"));

    mediaPlayer = new VideoPane(this);
    // The presenter's copy is tried only when the speaker's succeeded; on a throw, the holds
    // already taken are released as the members are destroyed.
    if (!VideoWindow::stageVideoFile(this, dataDir.absoluteFilePath(QStringLiteral("vimo.dat")),
                                     QStringLiteral("-vimo.avi"), &speakerFile, &speakerHold) ||
        !VideoWindow::stageVideoFile(this, dataDir.absoluteFilePath(QStringLiteral("sanuvek.dat")),
                                     QStringLiteral("-sanuvek.avi"), &presenterFile,
                                     &presenterHold))
        throw LessonDataFailure();

    VideoWindow::preparePane(mediaPlayer, QStringLiteral("full"), speakerHold.playPath());
    // Marks the speaker's video as loaded, so its end leads on to the presenter's.
    currentFile = speakerFile;
    connect(mediaPlayer, SIGNAL(PlayStateChange(int)), this, SLOT(playStateChange(int)));

    auto *buttons = new QHBoxLayout;
    auto *vimoAgain = new QPushButton(tr("Se Vimo igen"));
    connect(vimoAgain, SIGNAL(clicked()), this, SLOT(playVimoAgain()));
    buttons->addWidget(vimoAgain);
    auto *sanuAgain = new QPushButton(tr("Se Sanuvek igen"));
    connect(sanuAgain, SIGNAL(clicked()), this, SLOT(playSanuAgain()));
    buttons->addWidget(sanuAgain);
    auto *note = new QLabel(
        tr("<b>Bemærk</b>: Sanuvek bruger en form du ikke har lært endnu. I sidste ord siger hun "
           "<i>najugaqarlunga</i> i stedet for <i>najugaqarpunga</i>. På dette sted betyder de "
           "to ord præcis det samme, så lad være med at tænke for meget over det."));
    note->setWordWrap(true);
    buttons->addWidget(note);
    buttons->addSpacing(5);

    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mediaPlayer, 0);
    layout->addLayout(buttons, 0);
    setLayout(layout);
    setContentsMargins(0, 0, 0, 0);
}

ListenRepeatPlayer::~ListenRepeatPlayer() = default;

QSize ListenRepeatPlayer::sizeHint() const
{
    return QSize(1100, 680);
}

QSize ListenRepeatPlayer::minimumSizeHint() const
{
    return QSize(1100, 680);
}

void ListenRepeatPlayer::show()
{
    setVisible(true);
    mediaPlayer->play();
}

void ListenRepeatPlayer::playStateChange(int state)
{
    // playVimoAgain does not change currentFile, so once the presenter's video has been loaded,
    // the speaker's end starts nothing.
    if (state == VideoPane::MediaEnded && currentFile == speakerFile)
        QTimer::singleShot(250, this, SLOT(playSanuAgain()));
}

void ListenRepeatPlayer::playVimoAgain()
{
    mediaPlayer->stop();
    mediaPlayer->SetURL(QUrl::fromLocalFile(speakerHold.playPath()));
    mediaPlayer->play();
}

void ListenRepeatPlayer::playSanuAgain()
{
    mediaPlayer->stop();
    mediaPlayer->SetURL(QUrl::fromLocalFile(presenterHold.playPath()));
    currentFile = presenterFile;
    mediaPlayer->play();
}

void ListenRepeatPlayer::closeEvent(QCloseEvent *event)
{
    // The pane lets go of the file before the holds, which may then remove the copies.
    VideoWindow::releaseVideo(mediaPlayer, {&speakerHold, &presenterHold});
    event->accept();
}
