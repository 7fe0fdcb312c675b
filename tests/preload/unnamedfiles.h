#ifndef KAVELU_UNNAMEDFILES_H
#define KAVELU_UNNAMEDFILES_H

// A file system without unnamed files (O_TMPFILE), where the program falls
// back to files with names of their own. While refused, every open(2) or
// openat(2) that asks for an unnamed file fails with EOPNOTSUPP, as such a
// file system answers; every other open goes through unchanged. Linking this
// file into a program replaces its open(2), openat(2) and linkat(2); the
// test preload refuses unnamed files when KAVELU_NO_UNNAMED_FILES is set.
namespace UnnamedFiles
{

void refuse(bool refused);

// A system without /proc, where an unnamed file can be made but never be
// given a name: while refused, every linkat(2) from a path under /proc fails
// with ENOENT, as it does where /proc is not mounted. Opening such a path
// still works.
void refuseNaming(bool refused);

} // namespace UnnamedFiles

#endif
