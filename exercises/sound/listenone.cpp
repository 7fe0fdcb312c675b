#include "listenone.h"

#include "drill.h"
#include "lessonfile.h"
#include "taskchooser.h"
#include "wordlist.h"

#include <QDir>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

const QString wordListName = QStringLiteral("words.txt");

// The word's recording must lie in the drill folder itself; a word with a
// slash in it would name a file elsewhere.
bool hasRecording(const QDir &folder, const QString &fileName)
{
    if (fileName.contains(QLatin1Char('/')) || fileName.contains(QChar(0)))
        return false;
    // Only a regular file is a recording: the sound library would wait for
    // ever on a pipe of that name.
    return LessonFile::isRegular(folder.filePath(fileName));
}

// A word as long as a whole file would make a box no one can read.
QString shownInBox(const QString &word)
{
    const int longest = 80;
    return word.size() <= longest ? word : word.left(longest) + QStringLiteral("...");
}

} // namespace

ListenOne::ListenOne(TaskChooser *chooser)
    : QWidget(nullptr, Drill::windowFlags()), chooser(chooser), current(-1)
{
    setAttribute(Qt::WA_DeleteOnClose);

    const QDir folder(Drill::folderByMarker(
        chooser->lessonPaths, QStringLiteral("./listening/1/ima.wav"),
        QStringLiteral("Could not change working folder to lessons/listening/1/")));
    if (!folder.exists(wordListName))
        Drill::failLessonData(QStringLiteral("Missing Data!"),
                              QStringLiteral("Could not find words.txt!"));

    // Only a plain file is read: a folder or a pipe of that name is no list.
    QByteArray list;
    if (!LessonFile::read(folder.filePath(wordListName), &list))
        Drill::failLessonData(QStringLiteral("Bad Data!"),
                              QStringLiteral("Could not open words.txt for reading!"));
    const QVector<WordList::Entry> entries = WordList::parse(list);

    // A list may name one word thousands of times: its recording is looked
    // up once, and its items share one path.
    QHash<QString, QString> recordings;
    for (const WordList::Entry &entry : entries) {
        auto recording = recordings.constFind(entry.word);
        if (recording == recordings.constEnd()) {
            const QString fileName = entry.word + QStringLiteral(".wav");
            if (!hasRecording(folder, fileName))
                Drill::failLessonData(QStringLiteral("Bad Data!"),
                                      QStringLiteral("Missing audio file ") +
                                          shownInBox(entry.word) + QStringLiteral(".wav!"));
            recording = recordings.insert(entry.word, folder.absoluteFilePath(fileName));
        }
        items.append(qMakePair(*recording, entry.letters));
    }
    if (items.isEmpty())
        Drill::failNoItems();
    Drill::shuffle(items);

    setWindowTitle(tr("Lydøvelse  1.1: En eller to konsonanter"));

    auto *layout = new QVBoxLayout;
    auto *instruction = new QLabel(tr("Lyt og svar om der er to konsonanter."));
    instruction->setWordWrap(true);
    layout->addWidget(instruction);
    layout->addSpacing(5);

    Drill::createSoundPair(this, media, audio);
    auto *againButton = new QPushButton(tr("Lyt igen"));
    layout->addWidget(againButton);
    layout->addSpacing(5);

    noButton = new QPushButton(tr("Ikke to konsonanter"));
    layout->addWidget(noButton);
    yesButton = new QPushButton(tr("To konsonanter"));
    layout->addWidget(yesButton);
    feedbackLabel = Drill::createVerdictLabel();
    layout->addWidget(feedbackLabel);
    layout->addSpacing(15);

    auto *nextButton = new QPushButton(tr("Gå til næste ord"));
    layout->addWidget(nextButton);

    connect(againButton, SIGNAL(clicked()), this, SLOT(playAgain()));
    connect(noButton, SIGNAL(clicked()), this, SLOT(oneConsonant()));
    connect(yesButton, SIGNAL(clicked()), this, SLOT(twoConsonants()));
    connect(nextButton, SIGNAL(clicked()), this, SLOT(showNext()));

    feedbackLabel->setVisible(false);
    setLayout(layout);
    setMinimumWidth(230);
    showNext();
}

void ListenOne::showNext()
{
    ++current;
    if (uint(current) < uint(items.size())) {
        const QPair<QString, QString> &item = items.at(current);
        const QString doubled = item.second + item.second;
        Drill::setSound(media, item.first);
        feedbackLabel->setVisible(false);
        // The composed label is looked up once more as a whole, so that a
        // catalogue can word the answer for one consonant of its own.
        noButton->setText(tr((tr("Nej, har ikke ") + doubled).toUtf8().constData()));
        yesButton->setText(tr((tr("Jo, har ") + doubled).toUtf8().constData()));
        adjustSize();
        playAgain();
        return;
    }
    Drill::offerNextStep(this,
                         {tr("Færdig!"),
                          tr("Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?"),
                          tr("Ja, næste øvelse"), tr("Nej, tilbage til menuen")},
                         chooser, &TaskChooser::showListenTwo);
}

void ListenOne::playAgain()
{
    Drill::replay(media);
}

void ListenOne::oneConsonant()
{
    judge(false);
}

void ListenOne::twoConsonants()
{
    judge(true);
}

void ListenOne::judge(bool doubled)
{
    if (uint(current) >= uint(items.size()))
        return;
    const QPair<QString, QString> &item = items.at(current);
    const QString word = Drill::wordOf(item.first);
    const bool hasDoubled = word.contains(item.second + item.second, Qt::CaseSensitive);
    if (hasDoubled == doubled)
        Drill::showVerdict(this, feedbackLabel, Drill::Verdict::Right,
                           tr("Korrekt!\nOrdet var: ") + word);
    else
        Drill::showVerdict(this, feedbackLabel, Drill::Verdict::Wrong,
                           tr("Ikke korrekt.\nPrøv igen..."));
}
