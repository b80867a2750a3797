#pragma once

#include "archive/stormlib_error_text.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

// Our stand-in for the MPQ archive control the map commands drive: four operations over
// StormLib. An instance keeps the archive it last worked on open for the next call on the same
// file (one open for a check and a copy-out, one for a remove and a store) and closes it when
// it is destroyed or released; every write reaches the file before its call returns. A file is
// checked before StormLib first reads it (see archive_header.h). Every failure throws
// CommandError with a sentence that names the map, says what is wrong and what to do; nothing
// is written to an archive that cannot take it.
class TMpqControl {
public:
    TMpqControl();
    ~TMpqControl();
    TMpqControl(const TMpqControl &) = delete;
    TMpqControl &operator=(const TMpqControl &) = delete;

    // Names in an archive use a backslash: "staredit\scenario.chk".
    bool ArchiveHasFile(const QString &archivePath, const QString &nameInArchive);
    // Writes the file into destinationFolder under the last part of its name, replacing a file
    // of that name. The flag is kept for the original call shape and has no effect.
    void ArchiveCopyOut(const QString &archivePath, const QString &nameInArchive, const QString &destinationFolder, bool flag);
    // Afterwards the archive holds no file of that name (whether or not it held one).
    void ArchiveRemoveFile(const QString &archivePath, const QString &nameInArchive);
    // Stores the local file's bytes under the name: flags 1 stores it PKWARE-compressed,
    // 0 uncompressed; never as a single unit, and always in the archive's own format version.
    void ArchiveStoreFile(const QString &archivePath, const QString &localFilePath, const QString &nameInArchive, int flags);

    // Reads one file of the archive into memory (for checks and for the inspect command).
    QByteArray ArchiveReadFile(const QString &archivePath, const QString &nameInArchive);
    // Writes the archive anew without the room that removed and replaced files left behind, when
    // there is more of it than roomToLeave bytes; the files keep their contents. Returns whether
    // it did; false, changing nothing, also when StormLib cannot because it does not know the name
    // of every file (an archive without a listfile). While it runs, StormLib writes one of
    // CompactionTemporaryPaths beside the archive. Any other failure (a full disk) throws, and
    // may have left the archive damaged: compact a copy.
    bool ArchiveCompact(const QString &archivePath, qint64 roomToLeave = 0);

    // Opens the archive for writing now (it stays open for the next calls), so that an archive
    // StormLib will not write is refused before anything is changed.
    void ArchiveOpenForWriting(const QString &archivePath);

    // Closes the open archive, so that the file may be changed by other means.
    void Release();
    // Messages name archivePath as shownName: the map the user chose, not our working copy.
    void ShowArchiveAs(const QString &archivePath, const QString &shownName);

private:
    class OpenArchive;
    enum class Mode { Reading, Writing };
    OpenArchive &Open(const QString &archivePath, Mode mode);
    QString Shown(const QString &archivePath) const;

    std::unique_ptr<OpenArchive> m_open;
    QHash<QString, QString> m_shownNames;
};

// Where StormLib writes the compacted copy of archivePath: ".tmp" appended to its name (the
// StormLib of Debian 12), or the part after the last dot replaced by "mp_" (later versions).
QStringList CompactionTemporaryPaths(const QString &archivePath);

// The largest file the map commands read out of an archive; a scenario is far smaller.
inline constexpr quint32 kLargestFileInArchive = 32u * 1024 * 1024;
