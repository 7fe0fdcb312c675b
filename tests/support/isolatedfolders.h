#ifndef KAVELU_ISOLATEDFOLDERS_H
#define KAVELU_ISOLATEDFOLDERS_H

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A test's own temporary folder (TMPDIR, where the program puts its video
// copies) and settings store, both inside one fresh folder and given back
// when the object goes. Create one in init() and drop it in cleanup().
class IsolatedFolders
{
public:
    IsolatedFolders();
    ~IsolatedFolders();
    IsolatedFolders(const IsolatedFolders &) = delete;
    IsolatedFolders &operator=(const IsolatedFolders &) = delete;

    bool isValid() const { return root.isValid(); }
    // A folder for the test's lesson files, beside the others.
    QString lessons() const { return root.filePath(QStringLiteral("lessons")); }
    // What QDir::tempPath() answers while this object lives.
    QString temp() const { return root.filePath(QStringLiteral("tmp")); }
    // The names of the files in temp().
    QStringList tempEntries() const;
    // Where the program keeps its video copies: its own folder in temp().
    QString copyFolder() const;
    // The names of the files in copyFolder(); none when it is not there.
    QStringList copies() const;

private:
    QTemporaryDir root;
    QByteArray savedTmpdir;
    bool hadTmpdir;
};

#endif
