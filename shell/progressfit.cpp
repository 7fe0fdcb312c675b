#include "progressfit.h"

#include <QProgressDialog>

void fitProgressLabels(QProgressDialog &dialog, const QStringList &labels)
{
    const QString own = dialog.labelText();
    QSize size = dialog.sizeHint();
    for (const QString &label : labels) {
        dialog.setLabelText(label);
        size = size.expandedTo(dialog.sizeHint());
    }
    dialog.setLabelText(own);
    dialog.resize(size);
}
