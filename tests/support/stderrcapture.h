#ifndef KAVELU_STDERRCAPTURE_H
#define KAVELU_STDERRCAPTURE_H

#include <QByteArray>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

// Runs work with the standard error stream going to a file; returns what
// was written there.
template <typename Work> QByteArray captureStderr(Work work)
{
    QTemporaryFile sink;
    if (!sink.open())
        return "cannot capture";
    std::fflush(stderr);
    const int saved = ::dup(2);
    ::dup2(sink.handle(), 2);
    work();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    sink.seek(0);
    return sink.readAll();
}

#endif
