/*
 * Builds a lecture window from a lessons folder. lecture.dat is staged as a temporary copy held by
 * tempHold and played in the left pane, and the folder's PNG pictures are keyed by slideKey into
 * slides. Missing data and a failed copy end construction with LessonDataFailure. A one-second
 * timer reads the play position and shows the slide of the greatest key not above it, reloading a
 * picture only when the slide changes. Closing stops the pane before the hold lets go of the copy.
 */
#include "lectureplayer.h"

#include "lessonfile.h"
#include "scalinggraphicsview.h"
#include "taskchooser.h"
#include "videopane.h"
#include "videowindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QPixmap>
#include <QTimer>

#include <cmath>
#include <limits>

LecturePlayer::LecturePlayer(TaskChooser *chooser, const QString &folder, const QString &title)
    : QWidget(nullptr, VideoWindow::playerFlags()), chooser(chooser), scene(nullptr), view(nullptr),
      slideItem(nullptr), mediaPlayer(nullptr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    setMinimumSize(1010, 335);

    const QString video =
        findLessonFile(chooser->lessonPaths, folder + QStringLiteral("/lecture.dat"));
    if (video.isEmpty())
        VideoWindow::refuse(QStringLiteral("Missing Lecture Data!"),
                            QStringLiteral("Could not locate lecture.dat!"));
    const QString firstSlide =
        findLessonFile(chooser->lessonPaths, folder + QStringLiteral("/0.png"));
    if (firstSlide.isEmpty())
        VideoWindow::refuse(QStringLiteral("Missing Slides!"),
                            QStringLiteral("Could not locate slides for lecture!"));

    // Of two pictures with one key, the later in name order wins.
    const QDir slideDir(QFileInfo(firstSlide).absolutePath());
    const QFileInfoList pictures =
        slideDir.entryInfoList({QStringLiteral("*.png")}, QDir::AllEntries | QDir::NoDotAndDotDot,
                               QDir::Name | QDir::IgnoreCase);
    // For example, "30.png" gets key 30, and "intro.png" gets key 0; since it sorts after "0.png",
    // it replaces it.
    for (const QFileInfo &picture : pictures)
        slides[slideKey(picture.fileName())] = picture.canonicalFilePath();

    // The window is the pane's parent from the start, so nothing of it stays
    // behind when the copy fails.
    mediaPlayer = new VideoPane(this);
    if (!VideoWindow::stageVideoFile(this, video, QStringLiteral("-lecture.avi"), &tempFile,
                                     &tempHold))
        throw LessonDataFailure();
    VideoWindow::preparePane(mediaPlayer, QStringLiteral("full"), tempHold.playPath());

    auto *timer = new QTimer(this);
    timer->setInterval(1000);
    connect(timer, SIGNAL(timeout()), this, SLOT(tick()));
    timer->start();

    // Before the first tick, the slide of the smallest key, usually 0.png, is shown.
    if (!slides.empty())
        currentSlide = slides.begin()->second;
    const QPixmap picture = LessonFile::readPixmap(currentSlide);

    scene = new QGraphicsScene(this);
    scene->setBackgroundBrush(QColor(0, 51, 102, 255));
    slideItem = scene->addPixmap(picture);
    slideItem->setTransformationMode(Qt::SmoothTransformation);

    // The view is made without a parent; setLayout below makes it a child of the window.
    view = new ScalingGraphicsView(scene);
    view->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setContentsMargins(0, 0, 0, 0);

    auto *layout = new QGridLayout;
    layout->addWidget(mediaPlayer, 0, 0);
    layout->addWidget(view, 0, 1);
    layout->setColumnStretch(0, 545);
    layout->setColumnStretch(1, 455);
    layout->setSpacing(2);
    layout->setContentsMargins(0, 0, 0, 0);
    setLayout(layout);
    setContentsMargins(0, 0, 0, 0);
}

LecturePlayer::~LecturePlayer() = default;

QSize LecturePlayer::sizeHint() const
{
    return QSize(1010, 335);
}

QSize LecturePlayer::minimumSizeHint() const
{
    return QSize(1010, 335);
}

// Only the text before the first dot counts: "30.png" and "30.x.png" both give 30, while "3a.png"
// and ".png" give 0. "4294967296.png" also gives 0 because it exceeds 32 bits. The 64-bit sum is
// checked after each digit, so it cannot overflow.
quint32 LecturePlayer::slideKey(const QString &fileName)
{
    const QString base = fileName.section(QLatin1Char('.'), 0, 0);
    if (base.isEmpty())
        return 0;
    quint64 key = 0;
    for (const QChar c : base) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        key = key * 10 + (c.unicode() - '0');
        if (key > std::numeric_limits<quint32>::max())
            return 0;
    }
    return quint32(key);
}

void LecturePlayer::show()
{
    setVisible(true);
    mediaPlayer->play();
}

void LecturePlayer::tick()
{
    const double seconds = mediaPlayer->currentPosition();
    // Whole seconds, truncated: 30.7 gives 30, and a negative or too large position gives 0.
    const quint32 pos = seconds >= 0 && seconds < 4294967296.0 ? quint32(std::trunc(seconds)) : 0;

    // The slide of the greatest key not above pos.
    auto slide = slides.upper_bound(pos);
    // With keys 0, 30 and 60, pos 45 finds 60 and steps back to 30; when every key is above pos,
    // the current slide stays.
    if (slide == slides.begin())
        return;
    --slide;
    if (slide->second == currentSlide)
        return;
    currentSlide = slide->second;
    slideItem->setPixmap(LessonFile::readPixmap(currentSlide));
    slideItem->update();
}

void LecturePlayer::closeEvent(QCloseEvent *event)
{
    VideoWindow::releaseVideo(mediaPlayer, {&tempHold});
    event->accept();
}
