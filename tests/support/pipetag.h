#ifndef KAVELU_PIPETAG_H
#define KAVELU_PIPETAG_H

#include "lessonfifo.h"

#include <QString>

// A picture tag for lesson text that must stay text. It names a pipe that
// nobody writes: read as markup, the tag would open the pipe and hang. The
// pipe lies in `folder`, which is the working folder while this object
// lives, so the tag names it without a path (no "-" or "/" for the lesson
// formats to take apart).
class PipeTag
{
public:
    // `patienceMs` as for LessonFifo.
    explicit PipeTag(const QString &folder, int patienceMs = 8000);
    ~PipeTag();
    PipeTag(const PipeTag &) = delete;
    PipeTag &operator=(const PipeTag &) = delete;

    bool isValid() const { return pipe.isValid() && inFolder; }
    bool sawReader() const { return pipe.sawReader(); }

    // The tag as the lesson data holds it, and as escaped markup shows it.
    static const QString tag;
    static const QString shown;

private:
    LessonFifo pipe;
    QString previousFolder;
    bool inFolder;
};

#endif
