#include "updater/download_lock.h"

#include "base/command_error.h"

#include <QCoreApplication>
#include <QDir>

DownloadFolderLock::DownloadFolderLock(const QString &folder) : m_lock(QDir(folder).filePath(FileName()))
{
    // A download may take longer than any fixed age; only a holder that is gone makes a lock stale.
    m_lock.setStaleLockTime(0);
    if (m_lock.tryLock(0))
        return;
    if (m_lock.error() == QLockFile::LockFailedError)
        throw CommandError(QCoreApplication::translate("Messages", "같은 폴더의 다른 Rovexa가 이미 파일을 받고 있습니다. "
                                                                   "그 다운로드가 끝난 뒤에 다시 시도하세요"));
    throw CommandError(QCoreApplication::translate("Messages",
                                                   "Rovexa 폴더에 파일을 만들 수 없어 다운로드를 시작하지 않았습니다. "
                                                   "폴더에 쓸 수 있는지 확인하세요"));
}

QString DownloadFolderLock::FileName()
{
    return QStringLiteral("Rovex.lock");
}
