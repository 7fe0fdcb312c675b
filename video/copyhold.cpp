/*
 * Keeps a staged video copy's descriptor together with its folder and name. It gives the player a
 * path to that very file, and on release it removes the copy through the folder or only closes the
 * descriptor.
 */
#include "copyhold.h"

#include "copyfolder.h"

#include <QByteArray>

#include <sys/stat.h>
#include <unistd.h>

CopyHold::~CopyHold()
{
    release();
}

void CopyHold::take(const std::shared_ptr<CopyFolder> &newFolder, const QString &newName, int newFd)
{
    folder = newFolder;
    name = newName;
    fd = newFd;
}

QString CopyHold::playPath() const
{
    if (fd < 0)
        return QString();
    const QByteArray entry = "/proc/self/fd/" + QByteArray::number(fd);
    struct stat opened, held;
    // The /proc entry is used only when it reaches the same device and inode as the descriptor;
    // otherwise the name in the folder is used, and an unnamed copy gets none.
    if (::stat(entry.constData(), &opened) == 0 && ::fstat(fd, &held) == 0 &&
        opened.st_dev == held.st_dev && opened.st_ino == held.st_ino)
        return QString::fromLatin1(entry);
    return name.isEmpty() ? QString() : folder->filePath(name);
}

void CopyHold::release()
{
    if (fd < 0)
        return;
    if (!name.isEmpty()) {
        const CopyFolder::NameLock names(*folder);
        if (names.isHeld()) {
            folder->removeUnlessHeld(name, fd);
            fd = -1;
        }
    }
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    name.clear();
    // The last hold of a fresh folder takes the folder with it.
    folder.reset();
}
