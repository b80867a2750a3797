#include "map/scratch_folder.h"

#include "shell/command_error.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString RootOrTemp(const QString &root)
{
    return root.isEmpty() ? QDir::tempPath() : root;
}

} // namespace

ScratchFolder::ScratchFolder(const QString &root)
    : m_folder(QDir(RootOrTemp(root)).filePath(kScratchFolderPrefix + QStringLiteral("XXXXXX")))
{
    if (!m_folder.isValid())
        throw CommandError(QStringLiteral("Cannot create a private temporary folder in \"%1\": %2")
                               .arg(QDir::toNativeSeparators(RootOrTemp(root)), m_folder.errorString()));
    m_lock = std::make_unique<QLockFile>(QDir(m_folder.path()).filePath(kScratchLockName));
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0))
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

int RemoveLeftoverScratchFolders(const QString &root)
{
    QDir base(root);
    int removed = 0;
    const QFileInfoList candidates = base.entryInfoList({kScratchFolderPrefix + QLatin1Char('*')},
                                                        QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &folder : candidates) {
        if (folder.isSymLink() || !folder.isWritable())
            continue;
        QDir dir(folder.absoluteFilePath());
        if (!QFileInfo(dir.filePath(kScratchLockName)).isFile())
            continue;
        QLockFile lock(dir.filePath(kScratchLockName));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue; // a running copy still uses it
        dir.remove(kScratchScenarioName);
        lock.unlock();
        if (base.rmdir(folder.fileName()))
            ++removed;
    }
    return removed;
}
