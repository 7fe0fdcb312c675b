#ifndef KAVELU_VIDEOWINDOW_H
#define KAVELU_VIDEOWINDOW_H

#include <QString>
#include <Qt>

#include <initializer_list>

class CopyHold;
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

// Where the temporary copy of lessonVideo lives while copyFolder() is fit
// for copies: the SHA-1 of the path's UTF-8 bytes in lower-case hex,
// followed by suffix, in copyFolder(); empty when there is no temporary
// folder.
QString temporaryCopyPath(const QString &lessonVideo, const QString &suffix);

// Puts the temporary copy of lessonVideo in place, stores its path in
// *tempFile and its hold in *hold; the window plays hold->playPath(), the
// file held, which no rename changes. The copies go to copyFolder() when it
// is a real folder of this user that nobody else may enter, and else (also
// when another Kavelu keeps its names locked for two seconds) to a fresh
// folder of this program's own beside it, under the same file name. A
// complete copy already there (a regular file of this user with the video's
// size and modification time) is used as it is; an older or cut one of this
// user is replaced; anything else under the name makes the copy fail. A
// fresh copy is written, under a window-modal progress dialog of window, to
// a file that has no name (or, where the file system has no such files or
// cannot name them afterwards, a name of its own) and gets the copy's name
// only when complete. Leftovers of killed programs are removed on the way.
// When the video cannot be read to its end or the copy cannot be written or
// put in place, it prints the one console line, leaves no file and returns
// false: the window must not open.
bool stageVideoFile(QWidget *window, const QString &lessonVideo, const QString &suffix,
                    QString *tempFile, CopyHold *hold);

// Size, policy and margins of the pane, then its ui mode ("full" or "none"),
// enabled, the context menu (only when contextMenu is false) and the video.
void preparePane(VideoPane *pane, const QString &uiMode, const QString &videoFile,
                 bool contextMenu = true);

// What closing a video window does: stop, let go of the file, and give up
// the window's holds on its temporary copies.
void releaseVideo(VideoPane *pane, std::initializer_list<CopyHold *> holds);

} // namespace VideoWindow

#endif
