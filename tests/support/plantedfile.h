#ifndef KAVELU_PLANTEDFILE_H
#define KAVELU_PLANTEDFILE_H

#include <QByteArray>
#include <QString>

#include <sys/types.h>
#include <unistd.h>

// Only root may give a file or folder to another user. A test row that
// needs one runs as root and skips for everybody else, saying why.
#define SKIP_UNLESS_ROOT()                                                                         \
    do {                                                                                           \
        if (::geteuid() != 0)                                                                      \
            QSKIP("needs root: only root can give a file or folder to another user");              \
    } while (0)

// What somebody else may have put under a name the program uses: a file of
// another user, a link, a FIFO, a folder; and what is there afterwards, to
// show that it was neither used nor removed. Needs root for another owner.
namespace PlantedFile
{

// The account that plays the other user.
constexpr uid_t otherUser = 4242;

// Puts at path (making the folders above it): "own file" or "foreign file"
// holding bytes, the latter owned by otherUser; "link" to bytes, a symbolic
// link to a file holding them, beside path; "fifo"; "folder". The file (or
// the link's file) gets the modification time of timeOf when that is given.
bool plant(const QString &path, const QString &kind, const QByteArray &bytes = QByteArray(),
           const QString &timeOf = QString());

// What is at path, without following a link or opening a FIFO: its type,
// owner and mode, and for a file its inode, size, time and a digest of its
// bytes, for a link where it points and the state of that.
QString state(const QString &path);

} // namespace PlantedFile

#endif
