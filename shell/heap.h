#ifndef KAVELU_HEAP_H
#define KAVELU_HEAP_H

// How the program keeps its resident memory from creeping up while video
// windows come and go. GStreamer decodes on short-lived threads of its own;
// left alone, each would leave the video buffers it freed in a malloc arena
// of its own, held by the process long after the window has closed.
namespace Heap
{

// Called first thing in main, before any thread starts: all threads share
// two arenas, and the heap keeps up to 64 MiB that it was given back, for
// the buffers of the next lesson picture.
void limitArenas();

// Once the event loop is back, hands the memory that every arena holds free
// back to the system. Several requests before then make one.
void releaseFreedSoon();

} // namespace Heap

#endif
