/*
 * Two helpers prepare a progress dialog before it shows: one sizes it for all its future labels,
 * the other gives it a plain-text label.
 */
#include "progressfit.h"

#include <QLabel>
#include <QProgressDialog>
#include <QStyle>

void fitProgressLabels(QProgressDialog &dialog, const QStringList &labels)
{
    const QString own = dialog.labelText();
    // Starting from the current hint means the restored own text also fits.
    QSize size = dialog.sizeHint();
    for (const QString &label : labels) {
        dialog.setLabelText(label);
        size = size.expandedTo(dialog.sizeHint());
    }
    dialog.setLabelText(own);
    dialog.resize(size);
}

void usePlainLabel(QProgressDialog &dialog)
{
    auto *label = new QLabel(dialog.labelText());
    label->setTextFormat(Qt::PlainText);
    // Placed as the dialog places its own label.
    label->setAlignment(Qt::Alignment(
        dialog.style()->styleHint(QStyle::SH_ProgressDialog_TextLabelAlignment, nullptr, &dialog)));
    dialog.setLabel(label);
}
