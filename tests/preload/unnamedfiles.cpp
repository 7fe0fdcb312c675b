/*
 * Replaces open, open64, openat, openat64 and linkat for any program this file is linked into, and
 * forwards each call to the next definition, which dlsym(RTLD_NEXT) finds once per function. Two
 * atomic switches set through UnnamedFiles decide when to refuse. While refusing is set, an open
 * that asks for O_TMPFILE fails with EOPNOTSUPP and the real call is never made. While
 * refusingNames is set, a linkat whose source path starts with "/proc/" fails with ENOENT. Every
 * other call goes through with its own arguments.
 */
#include "unnamedfiles.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>

namespace
{

// Atomic because any thread may open files while the test flips the switch.
std::atomic<bool> refusing{false};
std::atomic<bool> refusingNames{false};

using OpenFunction = int (*)(const char *, int, ...);
using OpenAtFunction = int (*)(int, const char *, int, ...);
using LinkAtFunction = int (*)(int, const char *, int, const char *, int);

// Only a new file (O_CREAT, O_TMPFILE) comes with a mode.
mode_t modeOf(int flags, va_list modeArgument)
{
    // O_TMPFILE shares bits with O_DIRECTORY, so all of its bits must match; checking for any bit
    // would treat a plain O_DIRECTORY open as an unnamed file.
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE)
        return va_arg(modeArgument, mode_t);
    // The real open still gets a third argument, but it ignores a mode when it creates nothing.
    return 0;
}

bool refused(int flags)
{
    // The mode is read before this check, so the va_list is consumed the same way whether or not
    // the call is refused.
    if (refusing && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return true;
    }
    return false;
}

} // namespace

namespace UnnamedFiles
{

void refuse(bool refused)
{
    refusing = refused;
}

void refuseNaming(bool refused)
{
    refusingNames = refused;
}

} // namespace UnnamedFiles

extern "C" int open(const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    // Resolved on the first call only, and static initialisation is thread-safe; RTLD_NEXT skips
    // this definition so the call cannot recurse into itself.
    static const auto real = reinterpret_cast<OpenFunction>(::dlsym(RTLD_NEXT, "open"));
    return refused(flags) ? -1 : real(path, flags, mode);
}

extern "C" int open64(const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    static const auto real = reinterpret_cast<OpenFunction>(::dlsym(RTLD_NEXT, "open64"));
    return refused(flags) ? -1 : real(path, flags, mode);
}

extern "C" int openat(int folder, const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    static const auto real = reinterpret_cast<OpenAtFunction>(::dlsym(RTLD_NEXT, "openat"));
    return refused(flags) ? -1 : real(folder, path, flags, mode);
}

extern "C" int openat64(int folder, const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    static const auto real = reinterpret_cast<OpenAtFunction>(::dlsym(RTLD_NEXT, "openat64"));
    return refused(flags) ? -1 : real(folder, path, flags, mode);
}

extern "C" int linkat(int fromFolder, const char *from, int toFolder, const char *to, int flags)
{
    static const auto real = reinterpret_cast<LinkAtFunction>(::dlsym(RTLD_NEXT, "linkat"));
    // Only the first six characters are compared, so every path under /proc is refused, whatever
    // descriptor number follows.
    if (refusingNames && std::strncmp(from, "/proc/", 6) == 0) {
        errno = ENOENT;
        return -1;
    }
    return real(fromFolder, from, toFolder, to, flags);
}
