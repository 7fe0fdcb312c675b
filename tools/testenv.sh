# shellcheck shell=bash
# Sourced by test.sh and .ci/unprivileged: the suites run headless, their
# sound going to GStreamer's fake sink, with a runtime folder of their own
# made in the temporary folder. The caller removes "$XDG_RUNTIME_DIR" when
# it is done.
export QT_QPA_PLATFORM=offscreen
export PHONON_BACKEND=phonon_gstreamer
export PHONON_GST_AUDIOSINK=fake
XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR
