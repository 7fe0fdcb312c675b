#ifndef KAVELU_DRILL_H
#define KAVELU_DRILL_H

#include "lessonpathset.h"

#include <QString>
#include <QStringList>
#include <Qt>

#include <cstdlib>
#include <utility>

class QLabel;
class QObject;
class QPushButton;
class QWidget;
class TaskChooser;

namespace Phonon
{
class AudioOutput;
class MediaObject;
} // namespace Phonon

// What every drill window does alike, written once. Each window keeps its
// own class and slots and calls these; the texts a student reads are
// translated by the window itself, so that they sit in its own context.
namespace Drill
{

// A top-level window with a title bar and minimise, maximise and close buttons.
Qt::WindowFlags windowFlags();

// The items of a drill in a new order: item i changes place with item
// rand() % (i + 1), for i from 1 to n-1. Items that belong together are kept
// in one element, so they move as a whole.
template <typename List> void shuffle(List &items)
{
    for (int i = 1; i < int(items.size()); ++i) {
        const int r = std::rand();
        std::swap(items[i], items[r % (i + 1)]);
    }
}

// Shows the critical box about missing lesson data and abandons the window
// being built by throwing LessonDataFailure.
[[noreturn]] void failLessonData(const QString &title, const QString &text);

// The box for a folder or file that yields no items: "Data Error!".
[[noreturn]] void failNoItems();

// The folder that holds the marker file found at `markerPath`: the path with
// its last name `markerName` taken off. An empty path stays empty and so names
// the working folder.
QString markerFolder(const QString &markerPath, const QString &markerName);

// Fails with "Missing Data Folder!" and `missingText` unless `folder` exists.
void requireFolder(const QString &folder, const QString &missingText);

// The drill folder of a marker such as "./pronounce/alla.wav", looked up
// along the lessons folders; fails as requireFolder does.
QString folderByMarker(const LessonPathSet &paths, const QString &marker,
                       const QString &missingText);

// Canonical paths of the folder's entries that match `nameFilter` in any
// letter case, sorted by name ignoring case. Fails with "Data Error!" when
// there are none.
QStringList listFolder(const QString &folder, const QString &nameFilter);

// The word of a recording or picture: its file name up to the first dot.
QString wordOf(const QString &path);

// The media object and audio output of a drill, joined once. Both belong to
// `owner` and go with it; the sound stops when `owner` closes.
void createSoundPair(QObject *owner, Phonon::MediaObject *&media, Phonon::AudioOutput *&audio);

// The item's recording becomes the sound to play.
void setSound(Phonon::MediaObject *media, const QString &path);

// Plays the sound again from its start. A recording that cannot be played
// leaves the drill silent; nothing waits for the sound.
void replay(Phonon::MediaObject *media);

enum class Verdict { Right, NearlyRight, Wrong };

enum class Judging {
    ThreeWay,   // equal: right; equal ignoring letter case: nearly right
    IgnoreCase, // equal ignoring letter case: right
    Exact,      // equal: right
};

// Judges a typed answer as it stands: nothing is trimmed.
Verdict judge(Judging mode, const QString &answer, const QString &expected);

// The text without its runs of non-word characters: whatever is not a
// letter (æ ø å among them), a digit, a combining mark or "_".
QString withoutNonWordRuns(const QString &text);

// The verdict inside its centred, bold and coloured markup.
QString verdictMarkup(Verdict verdict, const QString &text);

// The same, with a line of advice in plain type beneath the verdict.
QString verdictMarkup(Verdict verdict, const QString &text, const QString &advice);

// The empty rich-text label in which the verdicts are shown.
QLabel *createVerdictLabel();

// Shows the verdict and lets the window fit it.
void showVerdict(QWidget *window, QLabel *feedbackLabel, Verdict verdict, const QString &text);

// After a typed answer: the verdict, "Giv op..." shown unless the answer
// was right, and the keyboard back in the answer widget, its text selected
// when `selectAll` is set.
void showTypedVerdict(QWidget *window, QLabel *feedbackLabel, QPushButton *giveUpButton,
                      QWidget *answerWidget, Verdict verdict, const QString &text, bool selectAll);

// The same for a verdict whose markup the window has made itself.
void showTypedVerdictMarkup(QWidget *window, QLabel *feedbackLabel, QPushButton *giveUpButton,
                            QWidget *answerWidget, Verdict verdict, const QString &markup,
                            bool selectAll);

// The give-up box: `lead` as a heading and the expected answer beneath it,
// its markup rich text that loads nothing; of an answer longer than a
// thousand characters, the first thousand and "…".
void showAnswer(QWidget *parent, const QString &title, const QString &lead, const QString &answer);

// The words of the question at the end of a drill, in the window's language.
struct EndQuestion {
    QString title;
    QString text;
    QString yes;
    QString no;
};

// Asks the end question. Yes calls the next step's slot on the menu (none
// when `nextStep` is null); the window closes after either answer. Escape
// and the box's close button count as no. Returns whether the student chose
// yes.
bool offerNextStep(QWidget *window, const EndQuestion &question, TaskChooser *chooser,
                   void (TaskChooser::*nextStep)());

} // namespace Drill

#endif
