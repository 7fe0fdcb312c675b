#include "drill.h"

#include "inertmarkup.h"
#include "lessondatafailure.h"
#include "screenfit.h"
#include "taskchooser.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

#include <phonon/AudioOutput>
#include <phonon/MediaObject>
#include <phonon/MediaSource>

namespace Drill
{

namespace
{

// The window is freed only once control is back in the event loop; its
// sound stops at once, as the window closes.
class StopOnClose : public QObject
{
public:
    explicit StopOnClose(Phonon::MediaObject *media) : QObject(media), media(media) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            media->stop();
        return false;
    }

private:
    Phonon::MediaObject *media;
};

} // namespace

Qt::WindowFlags windowFlags()
{
    return Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
           Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
}

void failLessonData(const QString &title, const QString &text)
{
    // The text may name a word of the lesson data, which must show as
    // written: read as markup, a picture tag in it would load any file.
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, nullptr);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    throw LessonDataFailure();
}

void failNoItems()
{
    failLessonData(QStringLiteral("Data Error!"), QStringLiteral("Failed to read data files!"));
}

QString markerFolder(const QString &markerPath, const QString &markerName)
{
    // Only the last name goes: a lessons folder whose own path happens to
    // contain the marker's name keeps it.
    if (!markerName.isEmpty() && markerPath.endsWith(markerName))
        return markerPath.left(markerPath.size() - markerName.size());
    return markerPath;
}

void requireFolder(const QString &folder, const QString &missingText)
{
    if (!QDir(folder).exists())
        failLessonData(QStringLiteral("Missing Data Folder!"), missingText);
}

QString folderByMarker(const LessonPathSet &paths, const QString &marker,
                       const QString &missingText)
{
    const QString folder =
        markerFolder(findLessonFile(paths, marker), QFileInfo(marker).fileName());
    requireFolder(folder, missingText);
    return folder;
}

QStringList listFolder(const QString &folder, const QString &nameFilter)
{
    QStringList paths;
    const QDir dir(folder);
    // The folder is resolved once: an entry that is no symbolic link has the
    // canonical folder and its own name as its canonical path, which spares
    // a walk along the whole path for each of thousands of recordings.
    QString canonicalFolder = dir.canonicalPath();
    if (!canonicalFolder.isEmpty() && !canonicalFolder.endsWith(QLatin1Char('/')))
        canonicalFolder += QLatin1Char('/');
    // The default listing: files and folders but no hidden or special
    // entries, the pattern matched in any letter case, sorted by name.
    const QFileInfoList entries = dir.entryInfoList(QStringList(nameFilter));
    for (const QFileInfo &entry : entries) {
        // The listing leaves out pipes and devices but not links to them,
        // which the sound library would wait on for ever.
        if (entry.isSymLink() && !entry.isFile() && !entry.isDir())
            continue;
        const QString path = canonicalFolder.isEmpty() || entry.isSymLink()
                                 ? entry.canonicalFilePath()
                                 : canonicalFolder + entry.fileName();
        if (!path.isEmpty())
            paths.append(path);
    }
    if (paths.isEmpty())
        failNoItems();
    return paths;
}

QString wordOf(const QString &path)
{
    return QFileInfo(path).baseName();
}

void createSoundPair(QObject *owner, Phonon::MediaObject *&media, Phonon::AudioOutput *&audio)
{
    media = new Phonon::MediaObject(owner);
    audio = new Phonon::AudioOutput(owner);
    Phonon::createPath(media, audio);
    owner->installEventFilter(new StopOnClose(media));
}

void setSound(Phonon::MediaObject *media, const QString &path)
{
    media->setCurrentSource(Phonon::MediaSource(QUrl::fromLocalFile(path)));
}

void replay(Phonon::MediaObject *media)
{
    media->stop();
    media->seek(0);
    media->play();
}

Verdict judge(Judging mode, const QString &answer, const QString &expected)
{
    if (mode != Judging::IgnoreCase && answer == expected)
        return Verdict::Right;
    if (mode != Judging::Exact && QString::compare(answer, expected, Qt::CaseInsensitive) == 0)
        return mode == Judging::ThreeWay ? Verdict::NearlyRight : Verdict::Right;
    return Verdict::Wrong;
}

QString withoutNonWordRuns(const QString &text)
{
    // Word characters are letters, digits, combining marks and "_"; the
    // marks are named, since not every PCRE counts them in \w.
    static const QRegularExpression nonWord(QStringLiteral("[^\\w\\p{M}]+"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    QString result = text;
    return result.remove(nonWord);
}

QString verdictMarkup(Verdict verdict, const QString &text)
{
    // Rich text knows no "darkyellow": the nearly-right verdict takes the
    // toolkit's own dark yellow, between the green and the red.
    const char *colour = verdict == Verdict::Right         ? "darkgreen"
                         : verdict == Verdict::NearlyRight ? "#808000"
                                                           : "darkred";
    // The text may end in a word from the lesson data, which is shown as
    // it is written, never read as markup.
    return QStringLiteral("<center><span style='color: %1;'><b>").arg(QLatin1String(colour)) +
           text.toHtmlEscaped() + QStringLiteral("</b></span></center>");
}

QString verdictMarkup(Verdict verdict, const QString &text, const QString &advice)
{
    // The advice stands beneath the bold verdict, inside the same centring.
    const QString end = QStringLiteral("</center>");
    QString markup = verdictMarkup(verdict, text);
    markup.chop(end.size());
    return markup + QStringLiteral("<br>") + advice.toHtmlEscaped() + end;
}

QLabel *createVerdictLabel()
{
    auto *label = new QLabel;
    label->setObjectName(QStringLiteral("feedbackLabel"));
    label->setTextFormat(Qt::RichText);
    return label;
}

void showVerdict(QWidget *window, QLabel *feedbackLabel, Verdict verdict, const QString &text)
{
    feedbackLabel->setText(verdictMarkup(verdict, text));
    feedbackLabel->setVisible(true);
    window->adjustSize();
}

void showTypedVerdict(QWidget *window, QLabel *feedbackLabel, QPushButton *giveUpButton,
                      QWidget *answerWidget, Verdict verdict, const QString &text, bool selectAll)
{
    showTypedVerdictMarkup(window, feedbackLabel, giveUpButton, answerWidget, verdict,
                           verdictMarkup(verdict, text), selectAll);
}

void showTypedVerdictMarkup(QWidget *window, QLabel *feedbackLabel, QPushButton *giveUpButton,
                            QWidget *answerWidget, Verdict verdict, const QString &markup,
                            bool selectAll)
{
    feedbackLabel->setText(markup);
    giveUpButton->setVisible(verdict != Verdict::Right);
    feedbackLabel->setVisible(true);
    answerWidget->setFocus(Qt::OtherFocusReason);
    if (selectAll) {
        if (auto *edit = qobject_cast<QLineEdit *>(answerWidget))
            edit->selectAll();
    }
    window->adjustSize();
}

void showAnswer(QWidget *parent, const QString &title, const QString &lead, const QString &answer)
{
    // A box grows with its text and holds no more than a screen: an answer
    // as long as a whole lesson file shows its beginning.
    const int longest = 1000;
    QString shown = answer;
    if (answer.size() > longest) {
        // A character of two halves is kept whole or left out.
        const int cut = answer.at(longest - 1).isHighSurrogate() ? longest - 1 : longest;
        shown = answer.left(cut) + QChar(0x2026);
    }
    // The lesson's markup in the answer stays rich text, but loads nothing.
    QMessageBox box(QMessageBox::Information, title,
                    QStringLiteral("<h1>") + lead + QStringLiteral("</h1><br>") +
                        inertMarkup(shown),
                    QMessageBox::Ok, parent);
    ScreenFit::keep(&box);
    box.exec();
}

bool offerNextStep(QWidget *window, const EndQuestion &question, TaskChooser *chooser,
                   void (TaskChooser::*nextStep)())
{
    QMessageBox box(QMessageBox::Question, question.title, question.text, QMessageBox::NoButton,
                    nullptr);
    QPushButton *yes = box.addButton(question.yes, QMessageBox::YesRole);
    box.addButton(question.no, QMessageBox::NoRole);
    box.exec();
    const bool accepted = box.clickedButton() == yes;
    if (accepted && chooser && nextStep)
        (chooser->*nextStep)();
    window->close();
    return accepted;
}

} // namespace Drill
