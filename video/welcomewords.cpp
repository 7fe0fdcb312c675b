#include "welcomewords.h"

#include "drill.h"
#include "lessondatafailure.h"
#include "lessonfile.h"
#include "taskchooser.h"
#include "videopane.h"
#include "videowindow.h"

#include <QByteArray>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// Longer than any real word: beyond this a word is shown cut short, since
// laying out an endless word in a wrapping label would hang the window.
constexpr int longestShownWord = 200;

QString asShown(const QString &word)
{
    if (word.size() <= longestShownWord)
        return word;
    return word.left(longestShownWord) + QChar(0x2026);
}

} // namespace

WelcomeWords::WelcomeWords(TaskChooser *chooser)
    : QWidget(nullptr, VideoWindow::playerFlags()), chooser(chooser), current(0xFFFFFFFFu),
      mediaPlayer(nullptr), wordsSoFar(nullptr), promptLabel(nullptr), answerEdit(nullptr),
      feedbackLabel(nullptr), giveUpButton(nullptr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    const QString video = findLessonFile(chooser->lessonPaths, QStringLiteral("welcome.dat"));
    if (video.isEmpty())
        VideoWindow::refuse(QStringLiteral("Missing Welcome Data!"),
                            QStringLiteral("Could not locate welcome.dat!"));
    const QString text = findLessonFile(chooser->lessonPaths, QStringLiteral("welcome.txt"));
    if (text.isEmpty())
        VideoWindow::refuse(QStringLiteral("Missing Welcome Data!"),
                            QStringLiteral("Could not locate welcome.txt!"));
    // A read error is no end of the text: it would leave no words to dictate.
    QByteArray bytes;
    if (!LessonFile::read(text, &bytes))
        VideoWindow::refuse(QStringLiteral("Read Error!"),
                            QStringLiteral("Could not open welcome.txt from data folder!"));
    words = wordsOf(LessonFile::text(bytes));

    setWindowTitle(tr("Diktat af Sanu's velkomst"));

    // The same copy as the welcome video's: one made by either is reused.
    mediaPlayer = new VideoPane(this);
    if (!VideoWindow::stageVideoFile(this, video, QStringLiteral("-welcome.avi"), &tempFile,
                                     &tempHold))
        throw LessonDataFailure();
    VideoWindow::preparePane(mediaPlayer, QStringLiteral("full"), tempHold.playPath());

    auto *layout = new QHBoxLayout;

    auto *videoColumn = new QVBoxLayout;
    videoColumn->setContentsMargins(0, 0, 0, 0);
    videoColumn->addWidget(mediaPlayer, 0);
    layout->addLayout(videoColumn);

    auto *wordColumn = new QVBoxLayout;
    wordColumn->addWidget(new QLabel(tr("Aflyt og nedkriv Sanu's velkomst ord for ord.")));
    wordColumn->addSpacing(10);
    wordsSoFar = new QLabel;
    wordsSoFar->setObjectName(QStringLiteral("wordsSoFar"));
    wordsSoFar->setTextFormat(Qt::RichText);
    wordsSoFar->setWordWrap(true);
    wordColumn->addWidget(wordsSoFar);
    wordColumn->addSpacing(10);
    promptLabel = new QLabel;
    promptLabel->setObjectName(QStringLiteral("promptLabel"));
    wordColumn->addWidget(promptLabel);
    answerEdit = new QLineEdit;
    connect(answerEdit, SIGNAL(returnPressed()), this, SLOT(checkInput()));
    wordColumn->addWidget(answerEdit);
    auto *checkButton = new QPushButton(tr("Check"));
    connect(checkButton, SIGNAL(clicked()), this, SLOT(checkInput()));
    wordColumn->addWidget(checkButton);
    feedbackLabel = Drill::createVerdictLabel();
    feedbackLabel->setVisible(false);
    wordColumn->addWidget(feedbackLabel);
    giveUpButton = new QPushButton(tr("Giv op..."));
    connect(giveUpButton, SIGNAL(clicked()), this, SLOT(yieldWord()));
    giveUpButton->setVisible(false);
    wordColumn->addWidget(giveUpButton);
    wordColumn->addSpacing(15);
    auto *nextButton = new QPushButton(tr("Gå til næste ord"));
    connect(nextButton, SIGNAL(clicked()), this, SLOT(showNext()));
    wordColumn->addWidget(nextButton);
    layout->addLayout(wordColumn);
    layout->setAlignment(wordColumn, Qt::AlignLeft | Qt::AlignVCenter);

    setLayout(layout);
    setContentsMargins(0, 0, 0, 0);

    showNext();
    // A text without words ends the exercise before it has begun: its end
    // question has been asked and answered, so there is no window to show.
    if (current >= quint32(words.size()))
        throw LessonDataFailure();
}

WelcomeWords::~WelcomeWords() = default;

QSize WelcomeWords::sizeHint() const
{
    return QSize(1010, 335);
}

QSize WelcomeWords::minimumSizeHint() const
{
    return QSize(1010, 335);
}

QStringList WelcomeWords::wordsOf(const QString &text)
{
    // Split at runs of every kind of white space trimmed() knows, non-breaking
    // space included, so no such space is left inside a word.
    QStringList words;
    QString word;
    for (const QChar c : text) {
        if (!c.isSpace()) {
            word.append(c);
        } else if (!word.isEmpty()) {
            words.append(word);
            word.clear();
        }
    }
    if (!word.isEmpty())
        words.append(word);
    return words;
}

void WelcomeWords::show()
{
    setVisible(true);
    // Showing the video widget moves the window's keyboard focus on from
    // the answer to the next widget; the answer gets it back.
    answerEdit->setFocus(Qt::OtherFocusReason);
    mediaPlayer->play();
}

void WelcomeWords::showNext()
{
    ++current;

    // The words come from a lesson file and are shown as written, never
    // read as markup.
    QString soFar = QStringLiteral("<i>");
    const quint32 shown = qMin(current, quint32(words.size()));
    for (quint32 i = 0; i < shown; ++i)
        soFar += asShown(words.at(int(i))).toHtmlEscaped() + QLatin1Char(' ');
    soFar += QStringLiteral(" ...</i>");
    wordsSoFar->setText(soFar);

    if (current < quint32(words.size())) {
        promptLabel->setText(tr("Skriv ord nummer %1:").arg(current + 1));
        answerEdit->setFocus(Qt::OtherFocusReason);
        answerEdit->clear();
        feedbackLabel->setVisible(false);
        giveUpButton->setVisible(false);
        adjustSize();
        return;
    }

    Drill::offerNextStep(this,
                         {tr("Færdig!"),
                          tr("Der er ikke mere i denne øvelse. Vil du læse forelæsningen som PDF?"),
                          tr("Ja, åben PDF"), tr("Nej, tilbage til menuen")},
                         chooser, &TaskChooser::showLectureFourPDF);
}

void WelcomeWords::checkInput()
{
    if (current >= quint32(words.size()))
        return;
    const QString answer = Drill::withoutNonWordRuns(answerEdit->text());
    const QString expected = Drill::withoutNonWordRuns(words.at(int(current)));
    const Drill::Verdict verdict = Drill::judge(Drill::Judging::ThreeWay, answer, expected);
    const QString text = verdict == Drill::Verdict::Right ? tr("Korrekt!")
                         : verdict == Drill::Verdict::NearlyRight
                             ? tr("Næsten korrekt.\nStore og små bogstaver gælder...")
                             : tr("Ikke korrekt.\nPrøv igen...");
    Drill::showTypedVerdict(this, feedbackLabel, giveUpButton, answerEdit, verdict, text, true);
}

void WelcomeWords::yieldWord()
{
    if (current >= quint32(words.size()))
        return;
    Drill::showAnswer(nullptr, tr("Hrhm..."), tr("Det korrekte ord var:"),
                      asShown(words.at(int(current))));
    showNext();
}

void WelcomeWords::closeEvent(QCloseEvent *event)
{
    VideoWindow::releaseVideo(mediaPlayer, {&tempHold});
    event->accept();
}
