#pragma once

#include <QLockFile>
#include <QString>

// One download at a time in a folder. The temporary file's name follows the source alone,
// so two jobs in one folder would write, and remove, the same file.
class DownloadFolderLock {
public:
    // Throws CommandError when another job (of this or another process) holds the folder,
    // or when no lock file can be made there. A lock left by a process that is gone is taken.
    explicit DownloadFolderLock(const QString &folder);
    DownloadFolderLock(const DownloadFolderLock &) = delete;
    DownloadFolderLock &operator=(const DownloadFolderLock &) = delete;

    static QString FileName(); // the lock file's name inside the folder

private:
    QLockFile m_lock;
};
