#pragma once

#include <QString>

class ScratchFolder;

// Keeps two Quorvel processes from writing one map at the same time, which would lose one
// result: while the lock lives, a hidden lock file beside the map (HiddenSibling(map,
// "quorvel-lock")) is held with flock, and it is removed when the lock ends. A second writer
// fails at once with a message that names the map. One process may take the lock again (the
// command line takes it before it opens a map it writes back to, the save takes it too).
// File systems without flock leave the map unlocked. The lock file is noted in the run's
// scratch folder, so that a start after a SIGKILL removes it.
class MapWriteLock {
public:
    // target: the file the save writes (ResolvedSaveTarget); shownName: the name in messages.
    MapWriteLock(const QString &target, const QString &shownName, const ScratchFolder &scratch);
    ~MapWriteLock();
    MapWriteLock(const MapWriteLock &) = delete;
    MapWriteLock &operator=(const MapWriteLock &) = delete;

    static QString LockFileOf(const QString &target);

private:
    QString m_lockFile;
};
