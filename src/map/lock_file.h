#pragma once

#include <QString>

// The lock files beside maps that MapWriteLock holds with flock while a map is written. The
// holder removes its lock file before it lets go, so whoever wins the lock on an open lock file
// checks that the name still leads to it.

// fd moved to a number above the standard streams' (Unix): StormLib closes descriptor 0 when
// it fails to open an archive, and a program started without stdin gets its first file there.
// A lock held on that descriptor would be lost. Returns the descriptor to use.
int KeptAboveStandardStreams(int fd);

// Whether the open file fd is the one that path names now (Unix; elsewhere false).
bool LockFileStillNamed(int fd, const QString &path);

// Removes a lock file left by a run that has ended (none holds it); true when it was removed.
bool RemoveAbandonedLockFile(const QString &lockFile);
