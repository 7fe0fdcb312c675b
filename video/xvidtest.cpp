#include "xvidtest.h"

#include "lessonfile.h"
#include "videopane.h"
#include "videowindow.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

XvidTest::XvidTest(const QString &path)
    : QDialog(nullptr, VideoWindow::dialogFlags()), mediaPlayer(nullptr)
{
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("Xvid test"));

    // Only a regular file is played: the player would wait for ever on a
    // pipe of that name, and the test could never end.
    if (!LessonFile::isRegular(path))
        VideoWindow::refuse(QStringLiteral("Missing Welcome Data!"),
                            QStringLiteral("Could not locate testxvid.avi!"));

    mediaPlayer = new VideoPane(this);
    QTimer::singleShot(6000, this, SLOT(finished()));
    VideoWindow::preparePane(mediaPlayer, QStringLiteral("full"), path);

    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mediaPlayer, 0);
    setLayout(layout);
    setContentsMargins(0, 0, 0, 0);

    // Escape hides a dialog without closing it; the video must stop then too.
    connect(this, SIGNAL(rejected()), this, SLOT(close()));

    mediaPlayer->play();
    adjustSize();
}

XvidTest::~XvidTest() = default;

void XvidTest::finished()
{
    // A test that was left with Escape asks nothing afterwards.
    if (!isVisible())
        return;

    QMessageBox box(QMessageBox::Question, tr("Virkede det?"),
                    tr("Kunne du både se billede og høre lyd på testfilmen?"),
                    QMessageBox::NoButton, nullptr);
    QPushButton *yes = box.addButton(tr("Ja, det virkede"), QMessageBox::YesRole);
    box.addButton(tr("Nej, noget var galt"), QMessageBox::NoRole);
    box.exec();

    if (box.clickedButton() == yes)
        QSettings().setValue(QStringLiteral("has_xvid"), true);
    close();
}

void XvidTest::closeEvent(QCloseEvent *event)
{
    VideoWindow::releaseVideo(mediaPlayer, {});
    event->accept();
}
