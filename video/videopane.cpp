#include "videopane.h"

#include "heap.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <phonon/AudioOutput>
#include <phonon/MediaObject>
#include <phonon/MediaSource>
#include <phonon/SeekSlider>
#include <phonon/VideoWidget>

VideoPane::VideoPane(QWidget *parent)
    : QWidget(parent), media(new Phonon::MediaObject(this)),
      audio(new Phonon::AudioOutput(Phonon::VideoCategory, this)),
      video(new Phonon::VideoWidget(this)), controlBar(new QWidget(this)),
      playButton(new QToolButton(controlBar)), seekSlider(new Phonon::SeekSlider(media, controlBar))
{
    Phonon::createPath(media, audio);
    Phonon::createPath(media, video);
    // Ticks keep the seek bar moving smoothly.
    media->setTickInterval(200);

    video->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    playButton->setAutoRaise(true);
    playButton->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    playButton->setToolTip(tr("Afspil"));
    connect(playButton, SIGNAL(clicked()), this, SLOT(togglePlayback()));
    seekSlider->setIconVisible(false);

    auto *bar = new QHBoxLayout(controlBar);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->addWidget(playButton);
    bar->addWidget(seekSlider, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(video, 1);
    layout->addWidget(controlBar);

    connect(media, SIGNAL(stateChanged(Phonon::State, Phonon::State)), this,
            SLOT(followState(Phonon::State, Phonon::State)));
    connect(media, SIGNAL(finished()), this, SLOT(reportEnd()));
}

void VideoPane::chooseRendering()
{
    // Left to itself on an X desktop, the GStreamer backend gives the
    // picture to an X window of its own. Where the X server has no video
    // scaling (Xvfb, many virtual machines and drivers), that one keeps the
    // size at which playback began, small in the middle of the pane; once
    // the video stops, nothing repaints it, so after a resize the pane shows
    // pieces of other windows, and every try warns "QPainter::begin". Its
    // "software" mode paints each frame into the pane, scaled to fit with
    // the aspect kept, the same on every desktop.
    if (qEnvironmentVariableIsEmpty("PHONON_GST_VIDEOMODE"))
        qputenv("PHONON_GST_VIDEOMODE", "software");
}

VideoPane::~VideoPane()
{
    // The player's pipeline goes with the pane's children, after this body.
    Heap::releaseFreedSoon();
}

void VideoPane::setUiMode(const QString &mode)
{
    controlBar->setVisible(mode == QLatin1String("full"));
}

void VideoPane::setEnableContextMenu(bool enable)
{
    const Qt::ContextMenuPolicy policy = enable ? Qt::DefaultContextMenu : Qt::PreventContextMenu;
    setContextMenuPolicy(policy);
    video->setContextMenuPolicy(policy);
}

void VideoPane::SetURL(const QUrl &url)
{
    // GStreamer takes only absolute file URLs.
    QUrl source = url;
    if (url.isLocalFile())
        source = QUrl::fromLocalFile(QFileInfo(url.toLocalFile()).absoluteFilePath());
    media->setCurrentSource(Phonon::MediaSource(source));
}

void VideoPane::play()
{
    media->play();
}

void VideoPane::stop()
{
    media->stop();
}

double VideoPane::currentPosition() const
{
    return media->currentTime() / 1000.0;
}

void VideoPane::clear()
{
    media->stop();
    media->clear();
    // The decoders let go of their buffers with the file.
    Heap::releaseFreedSoon();
}

void VideoPane::togglePlayback()
{
    if (media->state() == Phonon::PlayingState)
        media->pause();
    else
        media->play();
}

void VideoPane::followState(Phonon::State newState, Phonon::State oldState)
{
    const bool playing = newState == Phonon::PlayingState;
    playButton->setIcon(
        style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    playButton->setToolTip(playing ? tr("Pause") : tr("Afspil"));
    if (playing && oldState != Phonon::PlayingState)
        emit PlayStateChange(Playing);
}

void VideoPane::reportEnd()
{
    emit PlayStateChange(MediaEnded);
}
