#ifndef KAVELU_VIDEOWINDOW_H
#define KAVELU_VIDEOWINDOW_H

#include <QString>
#include <QStringList>
#include <Qt>

class QObject;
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

// The folder of the temporary copies: "kavelu-<uid>" in the temporary
// folder, for this user alone; empty when there is no temporary folder.
QString copyFolder();

// Where the temporary copy of lessonVideo lives: the SHA-1 of the path's
// UTF-8 bytes in lower-case hex, followed by suffix, in copyFolder(); empty
// when there is no temporary folder.
QString temporaryCopyPath(const QString &lessonVideo, const QString &suffix);

// Puts the temporary copy of lessonVideo in place, stores its path in
// *tempFile and holds it for window until releaseCopies (or until window is
// destroyed). The copy folder is used only when it is a real folder of this
// user that nobody else may enter. A complete copy already there (a regular
// file of this user with the video's size and modification time) is used
// as it is; an older or cut one of this user is replaced; anything else
// under the name makes the copy fail. A fresh copy is written under a name
// of its own and renamed onto the final name only when complete, under a
// window-modal progress dialog of window. Leftovers of killed programs are
// removed on the way. When the video cannot be read to its end or the copy
// cannot be written or put in place, it prints the one console line,
// leaves no file and returns false: the window must not open.
bool stageVideoFile(QWidget *window, const QString &lessonVideo, const QString &suffix,
                    QString *tempFile);

// Gives up window's hold on these copies. A copy is removed once no window
// of this user, in this program or another, holds it, and only while its
// name still refers to the file that was verified.
void releaseCopies(const QObject *window, const QStringList &copies);

// Size, policy and margins of the pane, then its ui mode ("full" or "none"),
// enabled, the context menu (only when contextMenu is false) and the video.
void preparePane(VideoPane *pane, const QString &uiMode, const QString &videoFile,
                 bool contextMenu = true);

// What closing a video window does: stop, let go of the file, and give up
// the hold of the pane's window on its temporary copies.
void releaseVideo(VideoPane *pane, const QStringList &copies);

} // namespace VideoWindow

#endif
