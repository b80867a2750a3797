#pragma once

#include <QString>

// The lock files beside maps that MapWriteLock holds with flock while a map is written. The
// holder removes its lock file before it lets go, so whoever wins the lock on an open lock file
// checks that the name still leads to it.

// Whether the open file fd is the one that path names now (Unix; elsewhere false).
bool LockFileStillNamed(int fd, const QString &path);

// Removes a lock file left by a run that has ended (none holds it); true when it was removed.
bool RemoveAbandonedLockFile(const QString &lockFile);
