#pragma once

#include "map/signal_cleanup.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The private folder of one run where the scenario file passes between a map archive and
// memory ("scenario.chk" inside it). A lock file inside marks the folder as ours and alive (and
// on Unix a lock on the folder itself, from its first moment to its last);
// the folder and its files go when the run ends (also on SIGINT, SIGTERM and SIGHUP), and a
// killed run's folder is removed by the next start (RemoveLeftoverScratchFolders), with the
// files the run had noted it was making elsewhere.
class ScratchFolder {
public:
    // Creates the folder under root (the system's temporary folder by default).
    // Throws CommandError when it cannot be created.
    explicit ScratchFolder(const QString &root = QString());
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    QString path() const;         // with a trailing separator
    QString scenarioFile() const; // path() + "scenario.chk"

    // A temporary file of this run outside the folder (a save's working copy or lock file
    // beside the map). Noted in the folder, so that a later start removes it should this run
    // be killed before it forgets it. Throws CommandError when the note cannot be written.
    void NoteOutsideFiles(const QStringList &paths) const;
    void ForgetOutsideFiles(const QStringList &paths) const;

    class Lock;

private:
    void WriteOutsideFiles() const;

    QString m_folder;      // the folder itself, removed with what is in it when the run ends
    int m_folderHold = -1; // a lock on the folder itself for the run's whole life (Unix)
    std::unique_ptr<Lock> m_lock;
    std::vector<RemovedOnSignal> m_removedOnSignal;
    mutable QStringList m_outsideFiles;
};

inline const QString kScratchFolderPrefix = QStringLiteral("quorvel-scratch-");
inline const QString kScratchLockName = QStringLiteral("quorvel.lock");
inline const QString kScratchScenarioName = QStringLiteral("scenario.chk");
inline const QString kScratchOutsideFilesName = QStringLiteral("outside-files");

// Removes the scratch folders of earlier runs under root that no running copy holds any more:
// only folders named by us, owned by this user, that carry our lock file, and inside them only
// the files we create; with each, the outside files it noted, where their names are ours
// (a hidden working copy, StormLib's compaction file or a lock file nobody holds).
// Returns how many folders were removed.
int RemoveLeftoverScratchFolders(const QString &root);
