#include "map/map_write_lock.h"

#include "base/command_error.h"
#include "map/lock_file.h"
#include "map/save_target.h"
#include "map/scratch_folder.h"
#include "map/signal_cleanup.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include "base/native_path.h"
#include <io.h>
#include <windows.h>
#endif

namespace {

struct Held {
    int fd = -1;
    int count = 0;
    RemovedOnSignal removal;
    // The scratch folder given by the first lock on the file; it must outlive the last one, whose
    // destructor calls it.
    const ScratchFolder *notedIn = nullptr;
};

std::mutex g_mutex;
std::map<QString, Held> g_held; // by lock file

#ifdef Q_OS_UNIX
// The lock file open and locked, or -1 where the file system has no flock. The holder removes
// the file before it lets go, so a lock won on a file no longer under that name is tried again.
int Acquire(const QString &lockFile, const QString &shownName)
{
    const QByteArray path = QFile::encodeName(lockFile);
    for (;;) {
        // O_NOFOLLOW refuses a symbolic link placed under the lock's name; O_CLOEXEC keeps child
        // processes from inheriting the descriptor and with it the lock.
        const int fd = KeptAboveStandardStreams(::open(path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (fd < 0)
            throw CommandError(QStringLiteral("Cannot save the map \"%1\": its lock file \"%2\" cannot be made: %3; "
                                              "check that the folder can be written")
                                   .arg(QDir::toNativeSeparators(shownName), QDir::toNativeSeparators(lockFile),
                                        QString::fromLocal8Bit(std::strerror(errno))));
        // LOCK_NB makes a held lock fail at once, so g_mutex is not kept while another process
        // saves.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int code = errno;
            ::close(fd);
            if (code == EWOULDBLOCK)
                throw CommandError(QStringLiteral("Another Quorvel is writing the map \"%1\" right now; wait until it has "
                                                  "finished, then try again")
                                       .arg(QDir::toNativeSeparators(shownName)));
            if (code == EINTR)
                continue;
            ::unlink(path.constData());
            return -1;
        }
        if (LockFileStillNamed(fd, lockFile))
            return fd;
        ::close(fd);
    }
}

void Let(int fd, const QString &lockFile)
{
    if (fd < 0)
        return;
    ::unlink(QFile::encodeName(lockFile).constData());
    ::close(fd);
}
#elif defined(Q_OS_WIN)
// The lock file opened without sharing is the lock: a second writer cannot open it. The system
// deletes it when the handle closes, also when the process is killed.
int Acquire(const QString &lockFile, const QString &shownName)
{
    const HANDLE handle = ::CreateFileW(NativePath(lockFile).constData(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        if (code == ERROR_SHARING_VIOLATION || code == ERROR_ACCESS_DENIED) {
            // A file being deleted or one marked read-only also refuses the open; only a holder refuses sharing.
            if (code == ERROR_SHARING_VIOLATION || QFile::exists(lockFile))
                throw CommandError(QStringLiteral("Another Quorvel is writing the map \"%1\" right now; wait until it has "
                                                  "finished, then try again")
                                       .arg(QDir::toNativeSeparators(shownName)));
        }
        throw CommandError(
            QStringLiteral("Cannot save the map \"%1\": its lock file \"%2\" cannot be made: %3; "
                           "check that the folder can be written")
                .arg(QDir::toNativeSeparators(shownName), QDir::toNativeSeparators(lockFile), qt_error_string(int(code))));
    }
    const int fd = ::_open_osfhandle(intptr_t(handle), 0);
    if (fd < 0)
        ::CloseHandle(handle);
    return fd;
}

void Let(int fd, const QString &)
{
    if (fd >= 0)
        ::_close(fd);
}
#else
int Acquire(const QString &, const QString &)
{
    return -1;
}
void Let(int, const QString &)
{
}
#endif

} // namespace

QString MapWriteLock::LockFileOf(const QString &target)
{
    return HiddenSibling(target, QStringLiteral("quorvel-lock"));
}

MapWriteLock::MapWriteLock(const QString &target, const QString &shownName, const ScratchFolder &scratch)
    : m_lockFile(LockFileOf(target))
{
    const std::lock_guard<std::mutex> guard(g_mutex);
    Held &held = g_held[m_lockFile];
    if (held.count == 0) {
        try {
            // Registered before Acquire creates the file, so that no moment is left in which the
            // file exists unregistered.
            held.removal = RemovedOnSignal(m_lockFile, RemovedOnSignal::File);
            scratch.NoteOutsideFiles({m_lockFile});
            held.notedIn = &scratch;
            held.fd = Acquire(m_lockFile, shownName);
        } catch (...) {
            // Still null if noting the file itself threw; then there is nothing to forget.
            if (held.notedIn)
                held.notedIn->ForgetOutsideFiles({m_lockFile});
            g_held.erase(m_lockFile);
            throw;
        }
    }
    ++held.count;
}

MapWriteLock::~MapWriteLock()
{
    const std::lock_guard<std::mutex> guard(g_mutex);
    const auto found = g_held.find(m_lockFile);
    if (found == g_held.end() || --found->second.count > 0)
        return;
    Let(found->second.fd, m_lockFile);
    try {
        found->second.notedIn->ForgetOutsideFiles({m_lockFile});
    } catch (const CommandError &) {
        // A later start finds the lock file gone.
    }
    g_held.erase(found);
}
