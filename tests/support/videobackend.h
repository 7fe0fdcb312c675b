#ifndef KAVELU_VIDEOBACKEND_H
#define KAVELU_VIDEOBACKEND_H

// Phonon for the suites: GStreamer with sound going to a fake sink and a
// private runtime folder, for whatever the environment has not set already.
// Call before the first media object is made (initTestCase).
namespace VideoBackend
{

void useHeadless();

// How long a test may wait for something of real playback on a busy machine.
constexpr int playbackSlack = 15000;

} // namespace VideoBackend

#endif
