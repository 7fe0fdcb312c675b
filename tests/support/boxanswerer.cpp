#include "boxanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>

const QString BoxAnswerer::pressEscape = QStringLiteral("\x1b<Escape>");
const QString BoxAnswerer::closeBox = QStringLiteral("\x1b<Close>");

BoxAnswerer::BoxAnswerer()
{
    timer.setInterval(20);
    connect(&timer, &QTimer::timeout, this, &BoxAnswerer::poll);
}

BoxAnswerer &BoxAnswerer::then(const QString &answer)
{
    answers.append(answer);
    timer.start();
    return *this;
}

void BoxAnswerer::poll()
{
    if (answers.isEmpty()) {
        timer.stop();
        return;
    }
    QWidget *modal = QApplication::activeModalWidget();
    // A dialog is answered only once it has been seen on two polls in a row:
    // by then its own event loop runs, so closing it really ends it.
    if (!modal || !modal->isVisible() || modal != lastSeen) {
        lastSeen = modal;
        return;
    }
    lastSeen = nullptr;

    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        Seen s{QStringLiteral("box"),
               box->windowTitle(),
               box->text(),
               {},
               box->frameGeometry().size()};
        QAbstractButton *target = nullptr;
        for (QAbstractButton *button : box->buttons()) {
            s.buttons.append(button->text());
            if (button->text() == answers.first())
                target = button;
        }
        seen.append(s);
        if (onSeen)
            onSeen(s);
        const QString answer = answers.takeFirst();
        if (answer == pressEscape) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(box, &escape);
        } else if (answer == closeBox) {
            box->close();
        } else if (target) {
            target->click();
        } else {
            box->reject();
        }
        return;
    }

    if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
        seen.append({QStringLiteral("file dialog"),
                     dialog->windowTitle(),
                     dialog->nameFilters().join(QLatin1Char(';')),
                     {},
                     dialog->frameGeometry().size()});
        if (onSeen)
            onSeen(seen.last());
        const QString file = answers.takeFirst();
        if (file.isEmpty()) {
            dialog->reject();
        } else {
            // Typed into the name field, as a student would: selecting it in the
            // view depends on the folder model having loaded.
            if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(file);
            else
                dialog->selectFile(file);
            QMetaObject::invokeMethod(dialog, "accept");
        }
    }
}
