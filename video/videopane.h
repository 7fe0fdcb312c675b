#ifndef KAVELU_VIDEOPANE_H
#define KAVELU_VIDEOPANE_H

#include <QString>
#include <QUrl>
#include <QWidget>

#include <phonon/phononnamespace.h>

class QToolButton;

namespace Phonon
{
class AudioOutput;
class MediaObject;
class SeekSlider;
class VideoWidget;
} // namespace Phonon

// The video player of the video windows: the picture, and in "full" mode a
// play/pause button and a seek bar below it. One video is loaded at a time;
// the windows drive it through the operations below and hear of its end
// through PlayStateChange(MediaEnded).
class VideoPane : public QWidget
{
    Q_OBJECT

public:
    // The play states that PlayStateChange reports.
    enum PlayState { Playing = 3, MediaEnded = 8 };

    explicit VideoPane(QWidget *parent = nullptr);
    ~VideoPane() override;

    // Asks the sound and video backend to draw every pane's picture through
    // the toolkit itself, unless the user has named a way in
    // PHONON_GST_VIDEOMODE. The backend reads it once, when it starts: call
    // this first thing in main, before any Phonon object exists.
    static void chooseRendering();

    // "full": the picture with the play/pause button and the seek bar;
    // "none": the picture alone.
    void setUiMode(const QString &mode);

    // Whether a right click on the picture reaches the window around it.
    void setEnableContextMenu(bool enable);

    // Loads the video at url (a local file); a following play() plays it
    // from its start. A relative file path counts from the working folder.
    void SetURL(const QUrl &url);

    void play();
    void stop();

    // Seconds from the start of the loaded video; 0 when stopped.
    double currentPosition() const;

    // Stops playback and lets go of the loaded file.
    void clear();

signals:
    // Playing when playback starts, MediaEnded when the video has played to
    // its end.
    void PlayStateChange(int state);

private slots:
    void togglePlayback();
    void followState(Phonon::State newState, Phonon::State oldState);
    void reportEnd();

private:
    Phonon::MediaObject *media;
    Phonon::AudioOutput *audio;
    Phonon::VideoWidget *video;
    QWidget *controlBar;
    QToolButton *playButton;
    Phonon::SeekSlider *seekSlider;
};

#endif
