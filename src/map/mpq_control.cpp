/*
 * Reads, stores and removes single files in an MPQ archive through StormLib. Each operation builds
 * an OpenArchive for the length of the call, so no archive handle outlives it, and a failed step
 * is thrown as a CommandError, mostly by way of Fail and StormReason. The two writing operations
 * must end with finishWriting: the destructor closes the archive too, but drops the result, so a
 * failed table write would go unnoticed. Copying out is a read into memory followed by a plain
 * file write.
 */
#include "map/mpq_control.h"

#include "base/command_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <StormLib.h>
#include <cstring>

namespace {

// Codes outside the table are worded by strerror and keep their number, so the message still
// identifies an error that has no sentence here.
QString StormReason(DWORD code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND: return QStringLiteral("file not found");
    case ERROR_ACCESS_DENIED: return QStringLiteral("access denied (read-only or protected archive)");
    case ERROR_BAD_FORMAT: return QStringLiteral("not an MPQ archive");
    case ERROR_FILE_CORRUPT: return QStringLiteral("the archive is damaged");
    case ERROR_HANDLE_EOF: return QStringLiteral("the archive ends too early");
    case ERROR_FILE_INCOMPLETE: return QStringLiteral("a part of the file is missing");
    case ERROR_DISK_FULL: return QStringLiteral("no room left (disk or archive full)");
    case ERROR_CHECKSUM_ERROR: return QStringLiteral("checksum mismatch");
    case ERROR_UNKNOWN_FILE_KEY: return QStringLiteral("the file's key cannot be found");
    case ERROR_INTERNAL_FILE: return QStringLiteral("not allowed on an internal file");
    case ERROR_MARKED_FOR_DELETE: return QStringLiteral("the file is marked as deleted");
    default: return QString::fromLocal8Bit(std::strerror(int(code))) + QStringLiteral(" (StormLib error %1)").arg(code);
    }
}

// The code arrives as an argument, so a caller's GetLastError() is read before unwinding runs
// OpenArchive's destructor, whose StormLib call could overwrite it. The three-argument arg fills
// its places in one pass, so a path that contains "%3" stays as it is.
[[noreturn]] void Fail(const QString &what, const QString &path, DWORD code)
{
    throw CommandError(QStringLiteral("%1 \"%2\": %3").arg(what, QDir::toNativeSeparators(path), StormReason(code)));
}

// For paths on disk; names inside the archive go through toLocal8Bit instead. The result is a
// temporary, so constData() on it holds only within the calling expression.
QByteArray Local(const QString &path)
{
    return QFile::encodeName(path);
}

// Closes the archive on every path. Closing flushes the tables of a written archive, so its
// failure counts as a failed write.
class OpenArchive {
public:
    enum Mode { ForReading, ForWriting };

    OpenArchive(const QString &path, Mode mode) : m_path(path)
    {
        if (!QFileInfo(path).isFile())
            Fail(QStringLiteral("Cannot open the map file"), path, ERROR_FILE_NOT_FOUND);
        const DWORD flags = mode == ForReading ? MPQ_OPEN_READ_ONLY : 0;
        if (!SFileOpenArchive(Local(path).constData(), 0, flags, &m_handle)) {
            // Saved before the probe below, which may set the last error anew.
            const DWORD code = GetLastError();
            m_handle = nullptr;
            if (mode == ForWriting) {
                HANDLE probe = nullptr;
                // A second, read-only try tells an archive that merely refuses writing from one
                // that cannot be opened at all. Both messages carry the code of the first try.
                if (SFileOpenArchive(Local(path).constData(), 0, MPQ_OPEN_READ_ONLY, &probe)) {
                    SFileCloseArchive(probe);
                    Fail(QStringLiteral("The map file can be read but not written"), path, code);
                }
            }
            Fail(QStringLiteral("Cannot open the map file"), path, code);
        }
        if (mode == ForWriting) {
            DWORD archiveFlags = 0;
            SFileGetFileInfo(m_handle, SFileMpqFlags, &archiveFlags, sizeof archiveFlags, nullptr);
            if (archiveFlags & MPQ_FLAG_MALFORMED) {
                // A constructor that throws gets no destructor call, so the handle has to be
                // closed here.
                close();
                throw CommandError(QStringLiteral("The map file \"%1\" is bent by a map protector (malformed MPQ tables); "
                                                  "Quorvel does not write into it").arg(QDir::toNativeSeparators(path)));
            }
            m_formatVersion = headerVersion();
        }
    }
    ~OpenArchive() { close(); }

    HANDLE handle() const { return m_handle; }

    void finishWriting()
    {
        // The order matters: headerVersion needs the open handle and has to look after the flush
        // has written the tables, and close reports the last possible failure. If one of the first
        // two steps throws, the destructor does the closing.
        if (!SFileFlushArchive(m_handle))
            Fail(QStringLiteral("Cannot write the map file"), m_path, GetLastError());
        if (headerVersion() != m_formatVersion)
            throw CommandError(QStringLiteral("Writing changed the MPQ format version of \"%1\"").arg(QDir::toNativeSeparators(m_path)));
        if (!close())
            Fail(QStringLiteral("Cannot write the map file"), m_path, GetLastError());
    }

private:
    int headerVersion() const
    {
        // Zeroed, so a failed query yields version 0 and not a random value.
        TMPQHeader header{};
        SFileGetFileInfo(m_handle, SFileMpqHeader, &header, sizeof header, nullptr);
        return header.wFormatVersion;
    }
    bool close()
    {
        // A second call finds no handle and reports success, which lets the destructor run after
        // finishWriting.
        if (!m_handle)
            return true;
        const bool ok = SFileCloseArchive(m_handle);
        m_handle = nullptr;
        return ok;
    }

    QString m_path;
    HANDLE m_handle = nullptr;
    int m_formatVersion = 0;
};

// "staredit\scenario.chk" gives "scenario.chk"; a name without a backslash comes back whole.
QString PlainName(const QString &nameInArchive)
{
    return nameInArchive.section(QLatin1Char('\\'), -1);
}

} // namespace

// An archive that cannot be opened throws; false means only that an opened archive did not yield
// the name.
bool TMpqControl::ArchiveHasFile(const QString &archivePath, const QString &nameInArchive)
{
    OpenArchive archive(archivePath, OpenArchive::ForReading);
    return SFileHasFile(archive.handle(), nameInArchive.toLocal8Bit().constData());
}

QByteArray TMpqControl::ArchiveReadFile(const QString &archivePath, const QString &nameInArchive)
{
    OpenArchive archive(archivePath, OpenArchive::ForReading);
    HANDLE file = nullptr;
    const QString what = QStringLiteral("Cannot read \"%1\" from the map file").arg(nameInArchive);
    if (!SFileOpenFileEx(archive.handle(), nameInArchive.toLocal8Bit().constData(), SFILE_OPEN_FROM_MPQ, &file))
        Fail(what, archivePath, GetLastError());
    DWORD high = 0;
    const DWORD size = SFileGetFileSize(file, &high);
    // A nonzero high half means 4 GiB or more. Sizes above 268435456 bytes are refused before the
    // buffer is allocated, so a damaged size entry cannot demand huge memory.
    if (size == SFILE_INVALID_SIZE || high != 0 || size > 256u * 1024 * 1024) {
        SFileCloseFile(file);
        Fail(what, archivePath, ERROR_FILE_CORRUPT);
    }
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    DWORD read = 0;
    const bool ok = SFileReadFile(file, bytes.data(), size, &read, nullptr);
    // Taken before SFileCloseFile, which may replace the last error.
    const DWORD code = ok ? ERROR_SUCCESS : GetLastError();
    SFileCloseFile(file);
    // An end-of-file error is accepted when every byte arrived. With size 100 and read 60, a call
    // that reported success fails as ERROR_FILE_INCOMPLETE, while one that ended with
    // ERROR_HANDLE_EOF keeps that code.
    if ((!ok && code != ERROR_HANDLE_EOF) || read != size)
        Fail(what, archivePath, ok || code == ERROR_SUCCESS ? ERROR_FILE_INCOMPLETE : code);
    return bytes;
}

void TMpqControl::ArchiveCopyOut(const QString &archivePath, const QString &nameInArchive,
                                 const QString &destinationFolder, bool)
{
    // Read completely before the target is opened, so a failure in the archive leaves an existing
    // target as it was.
    const QByteArray bytes = ArchiveReadFile(archivePath, nameInArchive);
    const QString target = QDir(destinationFolder).filePath(PlainName(nameInArchive));
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size() || !out.flush()) {
        // Fetched before close, which clears the error text.
        const QString reason = out.errorString();
        out.close();
        QFile::remove(target);
        throw CommandError(QStringLiteral("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(target), reason));
    }
}

void TMpqControl::ArchiveRemoveFile(const QString &archivePath, const QString &nameInArchive)
{
    OpenArchive archive(archivePath, OpenArchive::ForWriting);
    const QByteArray name = nameInArchive.toLocal8Bit();
    if (SFileHasFile(archive.handle(), name.constData())
        && !SFileRemoveFile(archive.handle(), name.constData(), SFILE_OPEN_FROM_MPQ))
        Fail(QStringLiteral("Cannot remove \"%1\" from the map file").arg(nameInArchive), archivePath, GetLastError());
    archive.finishWriting();
}

void TMpqControl::ArchiveStoreFile(const QString &archivePath, const QString &localFilePath,
                                   const QString &nameInArchive, int flags)
{
    // Checked before the archive is opened for writing, so a missing source never touches the map.
    if (!QFileInfo(localFilePath).isFile())
        Fail(QStringLiteral("Cannot store a missing file into the map"), localFilePath, ERROR_FILE_NOT_FOUND);
    OpenArchive archive(archivePath, OpenArchive::ForWriting);
    // Only the lowest bit counts: 1 and 3 compress, 0 and 2 do not.
    const bool compress = flags & 1;
    const DWORD fileFlags = MPQ_FILE_REPLACEEXISTING | (compress ? MPQ_FILE_COMPRESS : 0);
    const DWORD compression = compress ? MPQ_COMPRESSION_PKWARE : 0;
    // The compression is passed twice because StormLib takes one value for the first sector and
    // another for the rest.
    if (!SFileAddFileEx(archive.handle(), Local(localFilePath).constData(), nameInArchive.toLocal8Bit().constData(),
                        fileFlags, compression, compression))
        Fail(QStringLiteral("Cannot store \"%1\" into the map file").arg(nameInArchive), archivePath, GetLastError());
    archive.finishWriting();
}
