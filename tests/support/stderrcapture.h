#ifndef KAVELU_STDERRCAPTURE_H
#define KAVELU_STDERRCAPTURE_H

#include <QByteArray>

#include <cstdio>
#include <sys/mman.h>
#include <unistd.h>

// Runs work with the standard error stream going to a file; returns what
// was written there. The file lives in memory, not in the temporary folder,
// so that the capture works for any account even when work has removed
// that folder.
template <typename Work> QByteArray captureStderr(Work work)
{
    const int sink = ::memfd_create("stderr", MFD_CLOEXEC);
    if (sink < 0)
        return "cannot capture";
    std::fflush(stderr);
    const int saved = ::dup(2);
    ::dup2(sink, 2);
    work();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    QByteArray written;
    char buffer[4096];
    ssize_t got;
    ::lseek(sink, 0, SEEK_SET);
    while ((got = ::read(sink, buffer, sizeof buffer)) > 0)
        written.append(buffer, int(got));
    ::close(sink);
    return written;
}

#endif
