/*
 * Shows the Greenlandic text with an answer field and a help button in an application-modal window
 * without title-bar buttons. Typing one of two words reacts at once: "baaj" quits the whole
 * application, and "ingerlaqqillanga" does what the help button does, which is to open the first
 * lecture and close this window.
 */
#include "welcomequestion.h"

#include "taskchooser.h"
#include "videowindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// Greenlandic is the language taught, so this text is never translated.
const char *const greenlandicText =
    "Sanup tikilluaqqusissutaa paasillugu nalunaarutigigakku kalaaliunnguatsiarputit, qallunaat "
    "kalaallisut oqallorivissut amerlanngeqisut ilaginngikkukkit. Ilinniutinnguaq manna "
    "kalaallisut ilinnialerlaanut sanaajuvoq. Kalaallisut ilittut oqalussinnaareersut "
    "pissarsiffigivallaarnavianngilaat. Program qimaannarsinnaavat ataani karseeqqami oqaaseq "
    "'baaj' allakkukku. Pikkorissarneq manna marsilaarniarlugu malinnaaffigerusukkukku "
    "karseeqqami allaannassaatit 'ingerlaqqillanga'. Qujanaq soqutiginnillutit ilinniusiarput "
    "alakkarakku.";

} // namespace

WelcomeQuestion::WelcomeQuestion(TaskChooser *chooser)
    : QWidget(nullptr, VideoWindow::dialogFlags()), chooser(chooser)
{
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("Velkommen til Kavelu!"));

    auto *layout = new QVBoxLayout;
    auto *text = new QLabel(QString::fromUtf8(greenlandicText));
    text->setWordWrap(true);
    layout->addWidget(text);

    auto *answerEdit = new QLineEdit;
    // The text is checked on every change, so the word works as soon as it is complete, without
    // Enter.
    connect(answerEdit, SIGNAL(textChanged(const QString &)), this, SLOT(checkInput(QString)));
    layout->addWidget(answerEdit);

    auto *helpButton = new QPushButton(tr("Ups! Hjælp mig ud!"));
    connect(helpButton, SIGNAL(clicked()), this, SLOT(whoops()));
    layout->addWidget(helpButton);

    setLayout(layout);
}

WelcomeQuestion::~WelcomeQuestion() = default;

void WelcomeQuestion::checkInput(const QString &text)
{
    // The whole field must equal the word, with no spaces around it, but in any case: "BAAJ" also
    // quits.
    if (text.compare(QLatin1String("baaj"), Qt::CaseInsensitive) == 0)
        QCoreApplication::quit();
    else if (text.compare(QLatin1String("ingerlaqqillanga"), Qt::CaseInsensitive) == 0)
        whoops();
}

void WelcomeQuestion::whoops()
{
    chooser->showLectureOne();
    close();
}
