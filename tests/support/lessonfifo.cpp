#include "lessonfifo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

LessonFifo::LessonFifo(const QString &path, int patienceMs)
    : fifoPath(path), made(false), stop(false), readerSeen(false)
{
    const QByteArray name = QFile::encodeName(path);
    made = QDir().mkpath(QFileInfo(path).absolutePath()) && ::mkfifo(name.constData(), 0600) == 0;
    if (made)
        releaser = std::thread(&LessonFifo::release, this, patienceMs);
}

LessonFifo::~LessonFifo()
{
    stop = true;
    if (releaser.joinable())
        releaser.join();
}

void LessonFifo::release(int patienceMs)
{
    using namespace std::chrono;
    const QByteArray name = QFile::encodeName(fifoPath);
    const auto start = steady_clock::now();
    while (!stop && steady_clock::now() - start < milliseconds(patienceMs))
        std::this_thread::sleep_for(milliseconds(20));
    // Opening the writing end without blocking succeeds only while a reader
    // has the pipe open or waits for it; closing it again gives that reader
    // the end of the file.
    while (!stop) {
        const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            // Before the reader comes free: it sees the end of the file
            // only once this end is closed.
            readerSeen = true;
            ::close(fd);
        }
        std::this_thread::sleep_for(milliseconds(20));
    }
}
