#ifndef KAVELU_COPYHOLD_H
#define KAVELU_COPYHOLD_H

#include <QString>

#include <memory>

class CopyFolder;

// A window's hold on the temporary copy of one lesson video, kept beside the
// copy's path: a descriptor of the copy with a shared lock on it. No Kavelu
// of this user removes a copy that a window, of this program or another,
// holds; whoever lets go last removes it. The hold goes with the window on
// every path, also when its construction fails after a first copy. No
// program started from here (the PDF viewer) gets the descriptor.
class CopyHold
{
public:
    CopyHold() = default;
    ~CopyHold();
    CopyHold(const CopyHold &) = delete;
    CopyHold &operator=(const CopyHold &) = delete;

    // Holds the copy at `path` in `folder` through `fd`, which has the
    // shared lock on it already. The hold holds nothing before: it is taken
    // with the folder's names locked, where letting go would lock them again.
    void take(const std::shared_ptr<CopyFolder> &folder, const QString &path, int fd);

    // Lets go of the copy: it is removed when nobody else holds it and its
    // name still refers to it. Holding nothing, does nothing.
    void release();

private:
    std::shared_ptr<CopyFolder> folder;
    QString path;
    int fd = -1;
};

#endif
