#ifndef KAVELU_COPYHOLD_H
#define KAVELU_COPYHOLD_H

#include <QString>

#include <memory>

class CopyFolder;

// A window's hold on the temporary copy of one lesson video, kept beside the
// copy's path: a descriptor of the copy with a shared lock on it. The window
// plays the file it holds, not a name, so no rename of the copy or of a
// folder around it changes what it plays. No Kavelu of this user removes a
// copy that a window, of this program or another, holds; whoever lets go
// last removes it. The hold goes with the window on every path, also when
// its construction fails after a first copy. No program started from here
// (the PDF viewer) gets the descriptor.
class CopyHold
{
public:
    CopyHold() = default;
    ~CopyHold();
    CopyHold(const CopyHold &) = delete;
    CopyHold &operator=(const CopyHold &) = delete;

    // Holds the copy `name` in `folder` (empty: a copy without a name)
    // through `fd`, which has the shared lock on it already. The hold holds
    // nothing before: it is taken with the folder's names locked, where
    // letting go would lock them again.
    void take(const std::shared_ptr<CopyFolder> &folder, const QString &name, int fd);

    // What the player opens to play the copy held: the descriptor's entry
    // in /proc, which opens the very file held; where the system has no
    // /proc, the copy's path. Empty when the hold holds nothing.
    QString playPath() const;

    // Lets go of the copy: it is removed when nobody else holds it and its
    // name still refers to it. While another Kavelu keeps the folder's names
    // locked, it is left for a later copy to sweep. Holding nothing, does
    // nothing.
    void release();

private:
    std::shared_ptr<CopyFolder> folder;
    QString name;
    int fd = -1;
};

#endif
