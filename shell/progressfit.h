#ifndef KAVELU_PROGRESSFIT_H
#define KAVELU_PROGRESSFIT_H

#include <QStringList>

class QProgressDialog;

// Before the dialog shows: makes it wide enough for every label it is going
// to show, its own label text kept. A progress dialog grows with a longer
// label, and each growth of a window on screen costs a new backing store
// and a repaint of the whole window in the middle of the work.
void fitProgressLabels(QProgressDialog &dialog, const QStringList &labels);

#endif
