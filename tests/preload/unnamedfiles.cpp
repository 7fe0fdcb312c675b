#include "unnamedfiles.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>

namespace
{

std::atomic<bool> refusing{false};

using OpenFunction = int (*)(const char *, int, ...);

int openThrough(OpenFunction real, const char *path, int flags, va_list modeArgument)
{
    // Only a new file (O_CREAT, O_TMPFILE) comes with a mode.
    mode_t mode = 0;
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE)
        mode = va_arg(modeArgument, mode_t);
    if (refusing && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return real(path, flags, mode);
}

} // namespace

namespace UnnamedFiles
{

void refuse(bool refused)
{
    refusing = refused;
}

} // namespace UnnamedFiles

extern "C" int open(const char *path, int flags, ...)
{
    va_list mode;
    va_start(mode, flags);
    static const auto real = reinterpret_cast<OpenFunction>(::dlsym(RTLD_NEXT, "open"));
    const int fd = openThrough(real, path, flags, mode);
    va_end(mode);
    return fd;
}

extern "C" int open64(const char *path, int flags, ...)
{
    va_list mode;
    va_start(mode, flags);
    static const auto real = reinterpret_cast<OpenFunction>(::dlsym(RTLD_NEXT, "open64"));
    const int fd = openThrough(real, path, flags, mode);
    va_end(mode);
    return fd;
}
