#pragma once

#include <QString>

// Our stand-in for the MPQ archive control the map commands drive: four operations over
// StormLib. Each call opens the archive, does its work and closes it again, so an instance
// holds nothing between calls. Every failure throws CommandError with a sentence that names
// the file and StormLib's reason; nothing is written to an archive that cannot take it.
class TMpqControl {
public:
    TMpqControl() = default;
    TMpqControl(const TMpqControl &) = delete;
    TMpqControl &operator=(const TMpqControl &) = delete;

    // Names in an archive use a backslash: "staredit\scenario.chk".
    bool ArchiveHasFile(const QString &archivePath, const QString &nameInArchive);
    // Writes the file into destinationFolder under the last part of its name, replacing a file
    // of that name. The flag is kept for the original call shape and has no effect.
    void ArchiveCopyOut(const QString &archivePath, const QString &nameInArchive,
                        const QString &destinationFolder, bool flag);
    // Afterwards the archive holds no file of that name (whether or not it held one).
    void ArchiveRemoveFile(const QString &archivePath, const QString &nameInArchive);
    // Stores the local file's bytes under the name: flags 1 stores it PKWARE-compressed,
    // 0 uncompressed; never as a single unit, and always in the archive's own format version.
    void ArchiveStoreFile(const QString &archivePath, const QString &localFilePath,
                          const QString &nameInArchive, int flags);

    // Reads one file of the archive into memory (for checks and for the inspect command).
    QByteArray ArchiveReadFile(const QString &archivePath, const QString &nameInArchive);
};
