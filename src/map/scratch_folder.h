#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

// The private folder of one run where the scenario file passes between a map archive and
// memory ("scenario.chk" inside it). A lock file inside marks the folder as ours and alive;
// the folder and its files go when the run ends, and a crashed run's folder is removed by the
// next start (RemoveLeftoverScratchFolders).
class ScratchFolder {
public:
    // Creates the folder under root (the system's temporary folder by default).
    // Throws CommandError when it cannot be created.
    explicit ScratchFolder(const QString &root = QString());
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    QString path() const;            // with a trailing separator
    QString scenarioFile() const;    // path() + "scenario.chk"

    class Lock;

private:
    QTemporaryDir m_folder;
    std::unique_ptr<Lock> m_lock;
};

inline const QString kScratchFolderPrefix = QStringLiteral("quorvel-scratch-");
inline const QString kScratchLockName = QStringLiteral("quorvel.lock");
inline const QString kScratchScenarioName = QStringLiteral("scenario.chk");

// Removes the scratch folders of earlier runs under root that no running copy holds any more:
// only folders named by us that carry our lock file, and inside them only the files we create.
// Returns how many folders were removed.
int RemoveLeftoverScratchFolders(const QString &root);
