#include "map/scratch_folder.h"

#include "base/command_error.h"
#include "base/private_files.h"
#include "map/lock_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstring>
#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// The lock file says "this folder's run is alive". On Unix it is an flock held for the run's
// lifetime (the kernel drops it when the process ends, however it ends); QLockFile would also
// flush the file to disk, which a marker in a temporary folder does not need and which costs a
// journal commit on every command. QLockFile takes the same flock, so both kinds see each other.
class ScratchFolder::Lock {
public:
    explicit Lock(const QString &path)
#ifdef Q_OS_UNIX
        : m_path(path)
    {
        m_fd = KeptAboveStandardStreams(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (m_fd < 0)
            return;
        if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(m_fd);
            m_fd = -1;
            return;
        }
        m_owner = QByteArray::number(qint64(::getpid())) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n';
        writeNotes({});
    }
    ~Lock()
    {
        if (m_fd < 0)
            return;
        ::unlink(QFile::encodeName(m_path).constData());
        ::close(m_fd);
    }
    bool held() const
    {
        return m_fd >= 0;
    }

    // The owner's two lines, then one line for each noted file. Written over in place and never
    // cut shorter (blank lines pad it): making, cutting and closing files is what costs a command.
    bool writeNotes(const QByteArray &notes)
    {
        QByteArray text = m_owner + notes;
        const qsizetype padded = std::max(text.size(), m_written);
        text.append(QByteArray(padded - text.size(), '\n'));
        m_written = padded;
        return ::pwrite(m_fd, text.constData(), size_t(text.size()), 0) == ssize_t(text.size());
    }

private:
    QString m_path;
    int m_fd = -1;
    QByteArray m_owner;
    qsizetype m_written = 0;
#else
        : m_lock(path)
    {
        m_lock.setStaleLockTime(0);
        m_lock.tryLock(0);
    }
    bool held() const
    {
        return m_lock.isLocked();
    }

    // QLockFile owns its file: the notes go into a file of their own beside it.
    bool writeNotes(const QByteArray &notes)
    {
        QFile file(QFileInfo(m_lock.fileName()).dir().filePath(kScratchOutsideFilesName));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(notes) == notes.size() && file.flush();
    }

private:
    QLockFile m_lock;
#endif
};

namespace {

#ifdef Q_OS_UNIX
// A flock on the folder itself, taken by its run right after the folder is made and before its
// lock file exists, and kept until the folder is gone: a sweep that sees the lock file cannot
// take a folder whose run is still starting or ending.
int HoldFolder(const QString &path)
{
    const int fd =
        KeptAboveStandardStreams(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void ReleaseFolder(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

// Whether the folder fd holds is still the one path names (not one made since under its name).
bool FolderStillNamed(int fd, const QString &path)
{
    struct stat held {
    }, named{};
    return ::fstat(fd, &held) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0 && held.st_dev == named.st_dev
           && held.st_ino == named.st_ino;
}

// The lock file of the held folder, locked by us when no running copy holds it (an older
// copy holds only this file); -1 when one does.
int TakeStaleLock(int folderFd)
{
    const int fd = ::openat(folderFd, QFile::encodeName(kScratchLockName).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
#endif

QString RootOrTemp(const QString &root)
{
    return root.isEmpty() ? QDir::tempPath() : root;
}

bool IsDiskFull(int error)
{
#ifdef EDQUOT
    if (error == EDQUOT)
        return true;
#endif
    return error == ENOSPC;
}

bool OwnedByUs(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && info.st_uid == ::getuid();
#else
    Q_UNUSED(path);
    return true;
#endif
}

// Entries of root named like our scratch folders. Every map command looks at start, and a
// temporary folder holds many entries: only the names are read, only ours are looked at.
QFileInfoList ScratchFolderCandidates(const QString &root)
{
    QFileInfoList candidates;
#ifdef Q_OS_UNIX
    DIR *folder = ::opendir(QFile::encodeName(root).constData());
    if (!folder)
        return candidates;
    const QByteArray prefix = QFile::encodeName(kScratchFolderPrefix);
    while (const dirent *entry = ::readdir(folder)) {
        if (std::strncmp(entry->d_name, prefix.constData(), size_t(prefix.size())) != 0)
            continue;
        const QFileInfo info(QDir(root).filePath(QFile::decodeName(entry->d_name)));
        if (info.isDir())
            candidates << info;
    }
    ::closedir(folder);
#else
    candidates =
        QDir(root).entryInfoList({kScratchFolderPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
#endif
    return candidates;
}

// The outside files a dead run noted (in its lock file after the owner's two lines, or in a
// file of their own), removed where their names are the ones we give them.
void RemoveNotedOutsideFiles(const QString &notes, int skippedLines)
{
    QFile file(notes);
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (int line = 0; line < skippedLines; ++line)
        file.readLine();
    static const QRegularExpression temporary(QStringLiteral("^\\..*\\.quorvel-[A-Za-z0-9]{6}\\.(tmp|tmp\\.tmp|mp_)$"));
    const QStringList paths = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (!info.isAbsolute() || info.isSymLink() || !info.isFile() || !OwnedByUs(path))
            continue;
        if (info.fileName().startsWith(QLatin1Char('.')) && info.fileName().endsWith(QStringLiteral(".quorvel-lock")))
            RemoveAbandonedLockFile(path);
        else if (temporary.match(info.fileName()).hasMatch())
            QFile::remove(path);
    }
}

} // namespace

ScratchFolder::ScratchFolder(const QString &root)
{
    QString error;
    m_folder = CreatePrivateFolder(QDir(RootOrTemp(root)).filePath(kScratchFolderPrefix + QStringLiteral("XXXXXX")), error);
    if (m_folder.isEmpty())
        throw CommandError(QStringLiteral("Cannot create a private temporary folder in \"%1\": %2")
                               .arg(QDir::toNativeSeparators(RootOrTemp(root)), error));
#ifdef Q_OS_UNIX
    m_folderHold = HoldFolder(m_folder);
    if (m_folderHold < 0) {
        QDir().rmdir(m_folder);
        throw CommandError(QStringLiteral("Cannot lock the temporary folder \"%1\": %2")
                               .arg(QDir::toNativeSeparators(m_folder), QString::fromLocal8Bit(std::strerror(errno))));
    }
#endif
    const QDir folder(m_folder);
    for (const QString &name : {kScratchScenarioName, kScratchLockName, kScratchOutsideFilesName})
        m_removedOnSignal.emplace_back(folder.filePath(name), RemovedOnSignal::File);
    m_removedOnSignal.emplace_back(folder.absolutePath(), RemovedOnSignal::Folder);
    m_lock = std::make_unique<Lock>(folder.filePath(kScratchLockName));
    if (!m_lock->held()) {
        QDir(m_folder).removeRecursively();
#ifdef Q_OS_UNIX
        ReleaseFolder(m_folderHold);
#endif
        throw CommandError(QStringLiteral("Cannot lock the temporary folder \"%1\"").arg(QDir::toNativeSeparators(m_folder)));
    }
}

ScratchFolder::~ScratchFolder()
{
    m_lock.reset();
    // The files this class makes, then the folder; anything else that came in takes the long way.
    QDir folder(m_folder);
    for (const QString &name : {kScratchScenarioName, kScratchLockName, kScratchOutsideFilesName})
        folder.remove(name);
    if (!QDir().rmdir(m_folder))
        folder.removeRecursively();
#ifdef Q_OS_UNIX
    ReleaseFolder(m_folderHold);
#endif
}

QString ScratchFolder::path() const
{
    return QDir(m_folder).absolutePath() + QLatin1Char('/');
}

QString ScratchFolder::scenarioFile() const
{
    return path() + kScratchScenarioName;
}

void ScratchFolder::NoteOutsideFiles(const QStringList &paths) const
{
    for (const QString &path : paths)
        m_outsideFiles.append(QFileInfo(path).absoluteFilePath());
    WriteOutsideFiles();
}

void ScratchFolder::ForgetOutsideFiles(const QStringList &paths) const
{
    bool forgotten = false;
    for (const QString &path : paths)
        forgotten = m_outsideFiles.removeOne(QFileInfo(path).absoluteFilePath()) || forgotten;
    if (forgotten)
        WriteOutsideFiles();
}

void ScratchFolder::WriteOutsideFiles() const
{
    // A note cut short by a kill ends in part of a name, which matches none of ours.
    QByteArray notes;
    for (const QString &path : std::as_const(m_outsideFiles))
        notes += path.toUtf8() + '\n';
    if (!m_lock->writeNotes(notes)) {
        const int reason = errno;
        QString advice;
        if (IsDiskFull(reason))
            advice = QStringLiteral("; free some space there (or point TMPDIR at another folder) and try again");
        throw CommandError(QStringLiteral("Cannot write the note of temporary files in \"%1\": %2%3")
                               .arg(QDir::toNativeSeparators(m_folder), QString::fromLocal8Bit(std::strerror(reason)), advice));
    }
}

int RemoveLeftoverScratchFolders(const QString &root)
{
    QDir base(root);
    int removed = 0;
    for (const QFileInfo &folder : ScratchFolderCandidates(root)) {
        if (folder.isSymLink() || !folder.isWritable() || !OwnedByUs(folder.absoluteFilePath()))
            continue;
        QDir dir(folder.absoluteFilePath());
        if (!QFileInfo(dir.filePath(kScratchLockName)).isFile())
            continue;
#ifdef Q_OS_UNIX
        // Both locks are held while the folder goes, so that no run can take it up meanwhile.
        const int folderFd = HoldFolder(folder.absoluteFilePath());
        if (folderFd < 0)
            continue; // a running copy still uses it
        const int lockFd = TakeStaleLock(folderFd);
        const bool stale = lockFd >= 0 && FolderStillNamed(folderFd, folder.absoluteFilePath());
#else
        QLockFile lock(dir.filePath(kScratchLockName));
        lock.setStaleLockTime(0);
        const bool stale = lock.tryLock(0);
        if (stale)
            lock.unlock();
#endif
        if (stale) {
            RemoveNotedOutsideFiles(dir.filePath(kScratchLockName), 2);
            RemoveNotedOutsideFiles(dir.filePath(kScratchOutsideFilesName), 0);
            dir.remove(kScratchOutsideFilesName);
            dir.remove(kScratchScenarioName);
            dir.remove(kScratchLockName);
            if (base.rmdir(folder.fileName()))
                ++removed;
        }
#ifdef Q_OS_UNIX
        ReleaseFolder(lockFd);
        ReleaseFolder(folderFd);
#endif
    }
    return removed;
}
