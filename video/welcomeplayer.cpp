/*
 * Plays the welcome video without player controls in an application-modal window, then asks
 * whether the student understood it. The constructor finds welcome.dat, stages the temporary copy
 * and sets up the pane. show() starts playback, the pane's PlayStateChange signal drives
 * finished(), and closeEvent gives up the pane and the copy's hold. Either answer makes the window
 * close itself by timer.
 */
#include "welcomeplayer.h"

#include "lessondatafailure.h"
#include "screenfit.h"
#include "taskchooser.h"
#include "videopane.h"
#include "videowindow.h"
#include "welcomequestion.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

WelcomePlayer::WelcomePlayer(TaskChooser *chooser)
    : QWidget(nullptr, VideoWindow::playerFlags()), chooser(chooser), mediaPlayer(nullptr)
{
    // Closing deletes the window, and with it the pane it owns.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("Velkommen til Kavelu!"));

    const QString video = findLessonFile(chooser->lessonPaths, QStringLiteral("welcome.dat"));
    if (video.isEmpty())
        VideoWindow::refuse(QStringLiteral("Missing Welcome Data!"),
                            QStringLiteral("Could not locate welcome.dat!"));

    // The window owns the pane from the start, so nothing of it is left
    // behind when the copy fails.
    mediaPlayer = new VideoPane(this);
    // The same copy as the welcome dictation's: one made by either is reused.
    if (!VideoWindow::stageVideoFile(this, video, QStringLiteral("-welcome.avi"), &tempFile,
                                     &tempHold))
        throw LessonDataFailure();
    // The pane plays the held file rather than tempFile, so no rename of the copy reaches
    // playback.
    VideoWindow::preparePane(mediaPlayer, QStringLiteral("none"), tempHold.playPath(), false);
    connect(mediaPlayer, SIGNAL(PlayStateChange(int)), this, SLOT(finished(int)));

    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mediaPlayer, 0);
    setLayout(layout);
    setContentsMargins(0, 0, 0, 0);
}

WelcomePlayer::~WelcomePlayer() = default;

QSize WelcomePlayer::sizeHint() const
{
    return QSize(1100, 680);
}

QSize WelcomePlayer::minimumSizeHint() const
{
    return QSize(1100, 680);
}

void WelcomePlayer::show()
{
    setVisible(true);
    mediaPlayer->play();
}

void WelcomePlayer::finished(int state)
{
    // Only the end of the video asks the question; every other state change is ignored.
    if (state != VideoPane::MediaEnded)
        return;

    QMessageBox box(QMessageBox::Question, tr("Forstået?"),
                    tr("Forstod du alt hvad Sanuvek sagde i velkomstfilmen?"),
                    QMessageBox::NoButton, nullptr);
    QPushButton *yes = box.addButton(tr("Ja, selvfølgelig"), QMessageBox::YesRole);
    box.addButton(tr("Nej, lær mig det"), QMessageBox::NoRole);
    box.exec();

    if (box.clickedButton() == yes) {
        auto *question = new WelcomeQuestion(chooser);
        ScreenFit::keep(question);
        question->show();
        // The question is shown first, and the player closes one second later.
        QTimer::singleShot(1000, this, SLOT(close()));
    } else {
        QTimer::singleShot(500, this, SLOT(close()));
        // The chooser is this timer's receiver, so the first lecture still opens at 1000 ms after
        // this window has closed at 500 ms and been deleted.
        QTimer::singleShot(1000, chooser, SLOT(showLectureOne()));
    }
}

void WelcomePlayer::closeEvent(QCloseEvent *event)
{
    VideoWindow::releaseVideo(mediaPlayer, {&tempHold});
    event->accept();
}
