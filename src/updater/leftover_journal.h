#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

// Rovex's own temporary files are written down before they are made, in a journal in the
// Rovex folder, so that a run killed midway leaves nothing behind for good: the next run
// (holding the folder's lock) removes exactly the files the journal names, nothing else.
class LeftoverJournal {
public:
    explicit LeftoverJournal(const QString &folder) : m_folder(folder) {}
    static QString FileName(); // the journal's name inside the folder

    // Writes the path down (before the file is made); throws CommandError when it cannot.
    void Add(const QString &path);
    // Drops the entries whose files are gone; the journal goes with its last entry.
    void Prune();
    // Removes every file the journal names, then the journal. The caller holds the lock.
    void Sweep();

private:
    QStringList Entries() const;
    void Write(const QStringList &entries);

    QString m_folder;
};

// Removes Rovex's leftovers from an earlier run when no other Rovex works in the folder now.
// False when another one holds the folder (nothing is touched then).
bool SweepLeftovers(const QString &folder);

// Makes a new, empty file at path for writing: never through a link and never into an existing
// file. A link or plain file already at that name is removed first (the link, not what it
// points to). False with the reason in error.
bool CreateNewFile(QFile &file, const QString &path, QString *error);
