#ifndef KAVELU_RESOURCERECORDER_H
#define KAVELU_RESOURCERECORDER_H

#include <QString>
#include <QStringList>
#include <QTextDocument>

class QUrl;
class QVariant;

// A rich-text document that loads nothing: it notes each picture, background
// or style sheet that the toolkit asks it for while it reads and lays out
// markup, where a label's document would open the file or URL.
class ResourceRecorder : public QTextDocument
{
public:
    // What reading `markup` and laying it out `width` pixels wide asked
    // for, each as "picture <name>", "style sheet <name>" or "resource
    // <name>", followed by what the document holds that could still load or
    // open something later: "picture", "background", "link" and "tool tip"
    // entries.
    // Empty when nothing of the kind was there.
    QStringList loadsOf(const QString &markup, int width = 400);

    // The nesting depth of the tables in the document last read: 0 without
    // a table.
    int tableDepth() const;

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    QStringList asked;
};

#endif
