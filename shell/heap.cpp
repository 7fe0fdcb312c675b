#include "heap.h"

#include <QCoreApplication>
#include <QTimer>

#include <malloc.h>

namespace Heap
{

namespace
{

bool releasePending = false;

} // namespace

void limitArenas()
{
    mallopt(M_ARENA_MAX, 2);
    // A lesson picture decodes into a buffer of up to 16 MiB, and scaling
    // it makes a copy of the same size. Mapped afresh for each picture, as
    // malloc's own rule would have it, every page of them is cleared again
    // by the kernel, a tenth of a second a picture; kept in the heap, the
    // next picture reuses them.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
}

void releaseFreedSoon()
{
    if (releasePending || !QCoreApplication::instance())
        return;
    releasePending = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        releasePending = false;
        malloc_trim(0);
    });
}

} // namespace Heap
