/*
 * Builds map archives through StormLib and examines them afterwards, through StormLib again or as
 * raw bytes. MakeArchive writes one from pairs of name and content; the functions that inspect an
 * archive open it read-only and close it before they return, so no handle is shared between calls.
 * Failures come back as false, as an empty value or as the defaults of StoredFileInfo, so a caller
 * has to rule those out before it compares two results.
 */
#pragma once

#include "base/native_path.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <StormLib.h>
#include <utility>
#include <vector>

using ArchiveFiles = std::vector<std::pair<QString, QByteArray>>;

// A map archive made with StormLib itself, as map editors make them: each file compressed
// and encrypted (with fileFlags, the key of MPQ_FILE_FIX_KEY files depends on their place).
inline bool MakeArchive(const QString &path, const ArchiveFiles &files, bool withListfile = true,
                        DWORD version = MPQ_CREATE_ARCHIVE_V1, DWORD fileFlags = MPQ_FILE_COMPRESS | MPQ_FILE_ENCRYPTED)
{
    // StormLib refuses to create an archive over an existing one.
    QFile::remove(path);
    SFILE_CREATE_MPQ create{};
    create.cbSize = sizeof create;
    // The parameter takes a creation flag while this field wants a format number; any flag but V2
    // gives version 1.
    create.dwMpqVersion = version == MPQ_CREATE_ARCHIVE_V2 ? MPQ_FORMAT_VERSION_2 : MPQ_FORMAT_VERSION_1;
    create.dwFileFlags1 = withListfile ? MPQ_FILE_EXISTS | MPQ_FILE_COMPRESS : 0;
    create.dwFileFlags2 = 0;
    create.dwMaxFileCount = 32;
    // 4096 bytes is 512 << 3, so the header stores 3, from which StoredInfo works the size out
    // again.
    create.dwSectorSize = 0x1000;
    HANDLE archive = nullptr;
    if (!SFileCreateArchive2(NativePath(path).constData(), &create, &archive))
        return false;
    bool ok = true;
    for (const auto &[name, bytes] : files) {
        HANDLE file = nullptr;
        // After one failure ok stays false and the remaining files are skipped.
        ok = ok && SFileCreateFile(archive, name.toLocal8Bit().constData(), 0, DWORD(bytes.size()), 0, fileFlags, &file)
             && SFileWriteFile(file, bytes.constData(), DWORD(bytes.size()), MPQ_COMPRESSION_PKWARE) && SFileFinishFile(file);
    }
    // Closing comes first in the condition so that it also happens when a file failed; it writes
    // out the archive's tables.
    return SFileCloseArchive(archive) && ok;
}

// Bytes that do not compress, the same for the same seed.
inline QByteArray Noise(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

inline QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives the checksum of no bytes, not an empty string.
inline QByteArray Checksum(const QString &path)
{
    return QCryptographicHash::hash(FileBytes(path), QCryptographicHash::Sha256).toHex();
}

// Names the archive lists, sorted; (listfile) only when asked for.
inline QStringList ArchiveNames(const QString &path)
{
    QStringList names;
    HANDLE archive = nullptr;
    if (!SFileOpenArchive(NativePath(path).constData(), 0, MPQ_OPEN_READ_ONLY, &archive))
        return names;
    SFILE_FIND_DATA found;
    HANDLE find = SFileFindFirstFile(archive, "*", &found, nullptr);
    if (find) {
        do
            names << QString::fromLocal8Bit(found.cFileName);
        while (SFileFindNextFile(find, &found));
        SFileFindClose(find);
    }
    SFileCloseArchive(archive);
    names.sort();
    return names;
}

struct StoredFileInfo {
    DWORD flags = 0;
    int compressionMask = -1; // first byte of the first compressed sector, -1 when not compressed
    int formatVersion = -1;
};

// How a file lies in the archive: its block flags and the compression of its first sector.
inline StoredFileInfo StoredInfo(const QString &path, const QString &name)
{
    StoredFileInfo info;
    HANDLE archive = nullptr, file = nullptr;
    if (!SFileOpenArchive(NativePath(path).constData(), 0, MPQ_OPEN_READ_ONLY, &archive))
        return info;
    TMPQHeader header{};
    SFileGetFileInfo(archive, SFileMpqHeader, &header, sizeof header, nullptr);
    info.formatVersion = header.wFormatVersion;
    if (SFileOpenFileEx(archive, name.toLocal8Bit().constData(), 0, &file)) {
        SFileGetFileInfo(file, SFileInfoFlags, &info.flags, sizeof info.flags, nullptr);
        ULONGLONG offset = 0;
        DWORD compressed = 0, size = SFileGetFileSize(file, nullptr);
        SFileGetFileInfo(file, SFileInfoByteOffset, &offset, sizeof offset, nullptr);
        SFileGetFileInfo(file, SFileInfoCompressedSize, &compressed, sizeof compressed, nullptr);
        // The sector offsets of an encrypted file are encrypted too, so they cannot be read from
        // the raw bytes and the mask stays -1.
        if ((info.flags & MPQ_FILE_COMPRESS) && !(info.flags & MPQ_FILE_ENCRYPTED)) {
            const QByteArray whole = FileBytes(path);
            const DWORD sectorSize = 512u << header.wSectorSize;
            const DWORD sectors = (size + sectorSize - 1) / sectorSize;
            // A table of 4-byte offsets comes before the sectors, with one more entry for the end
            // of the last: 10000 bytes in sectors of 4096 make 3 sectors, 4 entries and 16 bytes.
            const qsizetype tableEnd = qsizetype(offset) + 4 * (sectors + 1);
            auto word = [&](qsizetype at) {
                return quint32(quint8(whole[at])) | quint32(quint8(whole[at + 1])) << 8 | quint32(quint8(whole[at + 2])) << 16
                       | quint32(quint8(whole[at + 3])) << 24;
            };
            const quint32 first = word(qsizetype(offset)), second = word(qsizetype(offset) + 4);
            const DWORD firstSectorSize = std::min(sectorSize, size);
            // A sector that did not shrink is stored as it is and begins with data, not a mask.
            // For a file of 100 bytes a stored length of 60 counts as compressed, 100 does not.
            if (tableEnd <= whole.size() && second - first < firstSectorSize)
                info.compressionMask = quint8(whole[qsizetype(offset) + first]);
        }
        SFileCloseFile(file);
    }
    SFileCloseArchive(archive);
    return info;
}

// Whether StormLib opens the archive and reads every file it lists with no CRC or MD5 error.
inline bool EveryFileVerifies(const QString &path)
{
    HANDLE archive = nullptr;
    if (!SFileOpenArchive(NativePath(path).constData(), 0, MPQ_OPEN_READ_ONLY, &archive))
        return false;
    bool ok = true;
    int files = 0;
    SFILE_FIND_DATA found;
    HANDLE find = SFileFindFirstFile(archive, "*", &found, nullptr);
    if (find) {
        do {
            ++files;
            // After the first bad file the rest are counted but not verified.
            ok = ok && (SFileVerifyFile(archive, found.cFileName, SFILE_VERIFY_ALL) & VERIFY_FILE_ERROR_MASK) == 0;
        } while (SFileFindNextFile(find, &found));
        SFileFindClose(find);
    }
    SFileCloseArchive(archive);
    // An archive that lists nothing fails, since no file in it was checked.
    return ok && files > 0;
}
