#ifndef KAVELU_BOXANSWERER_H
#define KAVELU_BOXANSWERER_H

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QTimer>

#include <functional>

// Answers the modal boxes and file dialogs that the code under test opens,
// in the order they come, and records what each one said.
class BoxAnswerer : public QObject
{
    Q_OBJECT

public:
    struct Seen {
        QString kind;  // "box" or "file dialog"
        QString title; // window title
        QString text;  // the box's text, or the file dialog's name filters
        QStringList buttons;
        QSize size; // of the box on the screen, frame included
    };

    BoxAnswerer();

    // The next box gets the button with this text clicked. For a file dialog
    // the answer is the file to choose, or an empty text to cancel it.
    BoxAnswerer &then(const QString &answer);

    // Answers for a message box that leave it without clicking a button:
    // the Escape key, and the close button of its title bar.
    static const QString pressEscape;
    static const QString closeBox;

    QList<Seen> seen;
    // Called with each box as it is seen, before it is answered.
    std::function<void(const Seen &)> onSeen;
    int pending() const { return answers.size(); }

private slots:
    void poll();

private:
    QStringList answers;
    QTimer timer;
    QPointer<QWidget> lastSeen;
};

#endif
