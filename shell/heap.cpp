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
