#ifndef KAVELU_LESSONFIFO_H
#define KAVELU_LESSONFIFO_H

#include <QString>

#include <atomic>
#include <thread>

// A named pipe in place of a lesson file. A reader that opens it waits for
// a writer for ever; so that such a reader fails the test instead of hanging
// it, this object plays the writer over and over once `patience` has passed
// since it was made: the reader then comes free with an empty file, too late
// for the test's time bound. With no patience at all, a reader comes free at
// once, and sawReader() tells that there was one.
class LessonFifo
{
public:
    explicit LessonFifo(const QString &path, int patienceMs = 8000);
    ~LessonFifo();
    LessonFifo(const LessonFifo &) = delete;
    LessonFifo &operator=(const LessonFifo &) = delete;

    bool isValid() const { return made; }
    QString path() const { return fifoPath; }
    // Whether the writing end has met a reader since the patience ran out.
    bool sawReader() const { return readerSeen; }

private:
    void release(int patienceMs);

    QString fifoPath;
    bool made;
    std::atomic<bool> stop;
    std::atomic<bool> readerSeen;
    std::thread releaser;
};

#endif
