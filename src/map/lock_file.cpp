/*
 * Tells whether a lock file is still the real one and clears away those nobody holds. On Unix the
 * proof is winning the flock and then finding the name still leading to the locked file.
 */
#include "map/lock_file.h"

#include <QFile>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include "base/native_path.h"
#include <windows.h>
#endif

int KeptAboveStandardStreams(int fd)
{
#ifdef Q_OS_UNIX
    if (fd < 0 || fd > 2)
        return fd;
    // Takes the lowest free descriptor from 3 up. The copy shares the open file and its flock, so
    // closing the old number keeps the lock.
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    if (moved < 0)
        return fd;
    ::close(fd);
    return moved;
#else
    return fd;
#endif
}

bool LockFileStillNamed(int fd, const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat opened {
    }, named{};
    // Device and inode together identify a file, whatever its name.
    return ::fstat(fd, &opened) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0 && opened.st_dev == named.st_dev
           && opened.st_ino == named.st_ino;
#else
    Q_UNUSED(fd);
    Q_UNUSED(path);
    return false;
#endif
}

bool RemoveAbandonedLockFile(const QString &lockFile)
{
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(lockFile);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    // LOCK_NB fails at once when a holder exists. The name is checked after the lock is won, since
    // the file may have been replaced before that, and the unlink comes before close lets the lock
    // go.
    const bool abandoned = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && LockFileStillNamed(fd, lockFile);
    if (abandoned)
        ::unlink(path.constData());
    ::close(fd);
    return abandoned;
#elif defined(Q_OS_WIN)
    // The holder keeps it open without sharing: only a lock file nobody holds can be deleted.
    return ::DeleteFileW(NativePath(lockFile).constData()) != 0;
#else
    Q_UNUSED(lockFile);
    return false;
#endif
}
