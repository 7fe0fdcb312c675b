#ifndef KAVELU_COPYFOLDER_H
#define KAVELU_COPYFOLDER_H

#include <QString>

#include <memory>

// The folder that the temporary copies of lesson videos go to, kept open
// while a copy in it is held. It is always a real folder of this user that
// nobody else may enter: "kavelu-<uid>" in the temporary folder, or, when
// that name is taken by something else, a fresh folder of this program's
// own ("kavelu-<uid>-XXXXXX"), which goes with its last copy.
//
// The Kavelus of this user share "kavelu-<uid>". Whoever looks at a name
// there and then adds, takes or removes a copy under it does both with the
// folder's names locked (NameLock), so that no other Kavelu acts in between.
// The lock lasts a few system calls, never the writing of a copy; a Kavelu
// stopped inside them (SIGSTOP) keeps the others waiting until it goes on or
// ends. A fresh folder stays locked by its program for as long as it is
// used, so no other Kavelu ever touches it while that program lives.
class CopyFolder
{
public:
    // The folder for the next copy: the one whose copies this program holds
    // now; else `ownFolder` when it is fit for copies (made when missing);
    // else a fresh one. Null when the temporary folder takes none.
    static std::shared_ptr<CopyFolder> forCopies(const QString &ownFolder);

    ~CopyFolder();
    CopyFolder(const CopyFolder &) = delete;
    CopyFolder &operator=(const CopyFolder &) = delete;

    QString path() const { return folderPath; }
    QString filePath(const QString &name) const;

    // Removes what killed programs left behind: copies and half copies that
    // nobody holds in this folder (all but `keep`, which is left to the rule
    // of reuse), and the fresh folders whose programs are gone. Only with
    // the names locked.
    void removeLeftovers(const QString &keep) const;

    // Removes `path` when `fd`, a descriptor of it, can lock the file alone
    // (no window of any Kavelu holds it) and the name still refers to that
    // file; closes `fd` in any case. Only with the names locked.
    static void removeUnlessHeld(const QString &path, int fd);

    class NameLock
    {
    public:
        explicit NameLock(const CopyFolder &folder);
        ~NameLock();
        NameLock(const NameLock &) = delete;
        NameLock &operator=(const NameLock &) = delete;

    private:
        const CopyFolder &folder;
    };

private:
    CopyFolder(const QString &path, int fd, bool fresh);

    QString folderPath;
    int fd;
    bool fresh;
};

#endif
