/*
 * Sets Phonon's environment for headless tests. Each variable is written only when the environment
 * leaves it empty, so values given by the person running the suite win.
 */
#include "videobackend.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace VideoBackend
{

void useHeadless()
{
    if (qEnvironmentVariableIsEmpty("PHONON_BACKEND"))
        qputenv("PHONON_BACKEND", "phonon_gstreamer");
    if (qEnvironmentVariableIsEmpty("PHONON_GST_AUDIOSINK"))
        qputenv("PHONON_GST_AUDIOSINK", "fake");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // Lives as long as the suite.
        static QTemporaryDir runtime;
        // The runtime folder is made owner-only (0700), as XDG expects of a runtime folder. The
        // static QTemporaryDir removes it when the program ends.
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
}

} // namespace VideoBackend
