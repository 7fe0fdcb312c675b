#ifndef KAVELU_COPYFOLDER_H
#define KAVELU_COPYFOLDER_H

#include <QByteArray>
#include <QString>

#include <memory>

// The folder that the temporary copies of lesson videos go to, kept open
// while a copy in it is held. It is always a real folder of this user that
// nobody else may enter: "kavelu-<uid>" in the temporary folder, or, when
// that name is taken by something else, a fresh folder of this program's
// own ("kavelu-<uid>-XXXXXX"), which goes with its last copy. Every look at
// a name in it and every change to it goes through its descriptor (and the
// one of the temporary folder around it), so no rename of either moves them
// to another folder.
//
// The Kavelus of this user share "kavelu-<uid>". Whoever looks at a name
// there and then adds, takes or removes a copy under it does both with the
// folder's names locked (NameLock), so that no other Kavelu acts in between.
// The lock lasts a few system calls, never the writing of a copy; a Kavelu
// stopped inside them (SIGSTOP) is waited for two seconds at most. A fresh
// folder stays locked by its program for as long as it is used, so no other
// Kavelu ever touches it while that program lives. Its name is noted in the
// user's runtime folder ($XDG_RUNTIME_DIR) while it exists: that note is
// how a later copy finds it when a killed program has left it behind, so
// the temporary folder, which others may fill, is never listed.
class CopyFolder
{
public:
    // How long a NameLock waits for another Kavelu.
    static constexpr int lockWaitMs = 2000;

    // The folder for the next copy: the one whose copies this program holds
    // now; else `ownFolder` when it is fit for copies (made when missing);
    // else a fresh one. Null when the temporary folder takes none.
    static std::shared_ptr<CopyFolder> forCopies(const QString &ownFolder);

    // A fresh folder beside `ownFolder`, which then takes the next copies
    // too: for when another Kavelu keeps the names of the one at hand
    // locked. Null when none can be made.
    static std::shared_ptr<CopyFolder> freshBeside(const QString &ownFolder);

    ~CopyFolder();
    CopyFolder(const CopyFolder &) = delete;
    CopyFolder &operator=(const CopyFolder &) = delete;

    // The path that the folder had when it was opened.
    QString path() const { return folderPath; }
    QString filePath(const QString &name) const;
    // The folder's descriptor, from which its names are looked up.
    int descriptor() const { return fd; }

    // Removes what killed programs left behind: copies and half copies that
    // nobody holds in this folder (all but `keep`, which is left to the rule
    // of reuse), and the noted fresh folders beside it whose programs are
    // gone. Only with the names locked.
    void removeLeftovers(const QString &keep) const;

    // Removes the copy `name` when `fd`, a descriptor of it, can lock the
    // file alone (no window of any Kavelu holds it) and the name still
    // refers to that file; closes `fd` in any case. Only with the names
    // locked.
    void removeUnlessHeld(const QString &name, int fd) const;

    class NameLock
    {
    public:
        explicit NameLock(const CopyFolder &folder);
        ~NameLock();
        NameLock(const NameLock &) = delete;
        NameLock &operator=(const NameLock &) = delete;

        // False when another Kavelu has kept the names locked for
        // lockWaitMs: nothing in the folder may then be looked at or
        // changed.
        bool isHeld() const { return held; }

    private:
        const CopyFolder &folder;
        bool held = true;
        bool locked = false;
    };

private:
    static std::shared_ptr<CopyFolder> open(const QString &ownFolder, bool freshOnly);
    CopyFolder(const QString &path, int temp, const QByteArray &name, int fd, bool fresh);

    QString folderPath;
    // The temporary folder and the folder's name in it.
    int temp;
    QByteArray name;
    int fd;
    bool fresh;
};

#endif
