#ifndef KAVELU_LESSONPATHSET_H
#define KAVELU_LESSONPATHSET_H

#include <QString>
#include <QStringList>

#include <functional>
#include <set>
#include <utility>

class QIODevice;

// One known lessons folder: the data revision it holds and its absolute path.
using LessonFolder = std::pair<quint32, QString>;

// Highest revision first; for equal revisions the greater folder text first,
// compared by UTF-16 code units.
struct LessonFolderOrder {
    bool operator()(const LessonFolder &a, const LessonFolder &b) const
    {
        if (a.first != b.first)
            return a.first > b.first;
        return QString::compare(a.second, b.second, Qt::CaseSensitive) > 0;
    }
};

using LessonPathSet = std::set<LessonFolder, LessonFolderOrder>;

// The revision of this program and of the lesson data it expects.
constexpr quint32 programRevision = 8358;

// Lesson data the exercises cannot do without, relative to a lessons folder.
extern const char *const requiredLessonFiles[28];

// The first line of a "revision.txt" as a plain unsigned decimal number;
// 0 when the file cannot be read, is empty, or its first line is anything else.
quint32 readRevision(const QString &path);

// The same for a device already open for reading in text mode.
quint32 readRevision(QIODevice &file);

// The first line's bytes (line end included) read as a revision.
quint32 parseRevisionLine(const QByteArray &line);

// Absolute path of relativePath in the first folder of paths that has it,
// or a null string.
QString findLessonFile(const LessonPathSet &paths, const QString &relativePath);

// Looks up every required lesson file under a progress dialog; false at the
// first one missing.
bool verifyLessonData(const LessonPathSet &paths);

#endif
