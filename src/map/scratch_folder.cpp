#include "map/scratch_folder.h"

#include "base/command_error.h"
#include "map/lock_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#ifdef Q_OS_UNIX
#include <cstring>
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
        const QByteArray owner = QByteArray::number(qint64(::getpid())) + '\n'
            + QCoreApplication::applicationName().toUtf8() + '\n';
        [[maybe_unused]] const ssize_t written = ::write(m_fd, owner.constData(), size_t(owner.size()));
    }
    ~Lock()
    {
        if (m_fd < 0)
            return;
        ::unlink(QFile::encodeName(m_path).constData());
        ::close(m_fd);
    }
    bool held() const { return m_fd >= 0; }

private:
    QString m_path;
    int m_fd = -1;
#else
        : m_lock(path)
    {
        m_lock.setStaleLockTime(0);
        m_lock.tryLock(0);
    }
    bool held() const { return m_lock.isLocked(); }

private:
    QLockFile m_lock;
#endif
};

namespace {

// True when no running copy holds the lock file any more.
bool LockIsStale(const QString &path)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool stale = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return stale;
#else
    QLockFile lock(path);
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0))
        return false;
    lock.unlock();
    return true;
#endif
}

QString RootOrTemp(const QString &root)
{
    return root.isEmpty() ? QDir::tempPath() : root;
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
    candidates = QDir(root).entryInfoList({kScratchFolderPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
#endif
    return candidates;
}

// The outside files a dead run noted, removed where their names are the ones we give them.
void RemoveNotedOutsideFiles(const QString &notes)
{
    QFile file(notes);
    if (!file.open(QIODevice::ReadOnly))
        return;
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
    : m_folder(QDir(RootOrTemp(root)).filePath(kScratchFolderPrefix + QStringLiteral("XXXXXX")))
{
    if (!m_folder.isValid())
        throw CommandError(QStringLiteral("Cannot create a private temporary folder in \"%1\": %2")
                               .arg(QDir::toNativeSeparators(RootOrTemp(root)), m_folder.errorString()));
    const QDir folder(m_folder.path());
    for (const QString &name : {kScratchScenarioName, kScratchLockName, kScratchOutsideFilesName})
        m_removedOnSignal.emplace_back(folder.filePath(name), RemovedOnSignal::File);
    m_removedOnSignal.emplace_back(folder.absolutePath(), RemovedOnSignal::Folder);
    m_lock = std::make_unique<Lock>(folder.filePath(kScratchLockName));
    if (!m_lock->held())
        throw CommandError(QStringLiteral("Cannot lock the temporary folder \"%1\"").arg(QDir::toNativeSeparators(m_folder.path())));
}

ScratchFolder::~ScratchFolder()
{
    m_lock.reset();
    m_folder.remove();
}

QString ScratchFolder::path() const
{
    return QDir(m_folder.path()).absolutePath() + QLatin1Char('/');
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
    QFile notes(QDir(m_folder.path()).filePath(kScratchOutsideFilesName));
    const QByteArray text = m_outsideFiles.join(QLatin1Char('\n')).toUtf8() + '\n';
    if (!notes.open(QIODevice::WriteOnly | QIODevice::Truncate) || notes.write(text) != text.size() || !notes.flush())
        throw CommandError(QStringLiteral("Cannot write the note of temporary files in \"%1\": %2; free some space there "
                                          "(or point TMPDIR at another folder) and try again")
                               .arg(QDir::toNativeSeparators(m_folder.path()), notes.errorString()));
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
        if (!LockIsStale(dir.filePath(kScratchLockName)))
            continue; // a running copy still uses it
        RemoveNotedOutsideFiles(dir.filePath(kScratchOutsideFilesName));
        dir.remove(kScratchOutsideFilesName);
        dir.remove(kScratchScenarioName);
        dir.remove(kScratchLockName);
        if (base.rmdir(folder.fileName()))
            ++removed;
    }
    return removed;
}
