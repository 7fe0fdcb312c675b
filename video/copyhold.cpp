#include "copyhold.h"

#include "copyfolder.h"

CopyHold::~CopyHold()
{
    release();
}

void CopyHold::take(const std::shared_ptr<CopyFolder> &newFolder, const QString &newPath, int newFd)
{
    folder = newFolder;
    path = newPath;
    fd = newFd;
}

void CopyHold::release()
{
    if (fd < 0)
        return;
    {
        const CopyFolder::NameLock names(*folder);
        CopyFolder::removeUnlessHeld(path, fd);
    }
    fd = -1;
    path.clear();
    // The last hold of a fresh folder takes the folder with it.
    folder.reset();
}
