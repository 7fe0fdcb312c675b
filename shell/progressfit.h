#ifndef KAVELU_PROGRESSFIT_H
#define KAVELU_PROGRESSFIT_H

#include <QStringList>

class QProgressDialog;

// Before the dialog shows: makes it wide enough for every label it is going
// to show, its own label text kept. A progress dialog grows with a longer
// label, and each growth of a window on screen costs a new backing store
// and a repaint of the whole window in the middle of the work.
void fitProgressLabels(QProgressDialog &dialog, const QStringList &labels);

// The dialog's label shows its texts as plain text, whatever they hold: a
// folder name that looks like markup (a picture tag) would otherwise be
// read as such, and a picture tag loads the file it names.
void usePlainLabel(QProgressDialog &dialog);

#endif
