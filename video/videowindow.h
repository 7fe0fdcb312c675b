#ifndef KAVELU_VIDEOWINDOW_H
#define KAVELU_VIDEOWINDOW_H

#include <QString>
#include <QStringList>
#include <Qt>

class QWidget;
class VideoPane;

// What the video windows share: their frames, the refusal when lesson data
// are missing, the temporary copy of a lesson video, the set-up of the
// player pane and what closing does. Each window keeps its own class and
// calls these in its constructor and closeEvent.
namespace VideoWindow
{

// A title bar with minimise, maximise and close buttons.
Qt::WindowFlags playerFlags();

// A title bar without buttons.
Qt::WindowFlags dialogFlags();

// Shows the critical box (English, untranslated) and abandons the window
// under construction by throwing LessonDataFailure.
[[noreturn]] void refuse(const QString &title, const QString &text);

// Where the temporary copy of lessonVideo lives: the SHA-1 of the path's
// UTF-8 bytes in lower-case hex, followed by suffix, in the temporary folder;
// empty when there is no temporary folder.
QString temporaryCopyPath(const QString &lessonVideo, const QString &suffix);

// Puts the temporary copy of lessonVideo in place and stores its path in
// *tempFile. A file already there is used as it is. Otherwise the copy is
// written under a fresh name of its own and renamed onto the final name only
// when complete, under a window-modal progress dialog of window. On a failed
// write it prints the one console line, removes the partial file and
// returns false: the window must not open.
bool stageVideoFile(QWidget *window, const QString &lessonVideo, const QString &suffix,
                    QString *tempFile);

// Size, policy and margins of the pane, then its ui mode ("full" or "none"),
// enabled, the context menu (only when contextMenu is false) and the video.
void preparePane(VideoPane *pane, const QString &uiMode, const QString &videoFile,
                 bool contextMenu = true);

// What closing a video window does: stop, let go of the file, and remove
// the window's temporary copies.
void releaseVideo(VideoPane *pane, const QStringList &copies);

} // namespace VideoWindow

#endif
