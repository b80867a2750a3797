/*
 * Checks, reads, stores and removes single files in an MPQ map archive and can compact it, through
 * one StormLib handle kept between calls. The operations ask Open for the archive, which hands
 * back the held one or closes it and opens another, so at most one is held at a time. Methods that
 * change the archive end in flush, which writes the tables and records the file's new identity.
 * Open compares that identity with the disk to notice a file changed from outside.
 */
#include "archive/mpq_control.h"

#include "archive/archive_header.h"
#include "archive/archived_file_read.h"
#include "archive/stormlib_error_text.h"
#include "base/command_error.h"
#include "base/native_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <StormLib.h>
#include <cerrno>
#include <cstring>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// What tells that the file under a path is still the one an open archive reads: a file
// replaced (by a save's rename) or changed by other means is opened again.
struct FileIdentity {
    // A file that cannot be examined keeps -1 in every field, so one that has vanished no longer
    // equals the identity recorded while it existed.
    qint64 device = -1, inode = -1, size = -1, modified = -1;
    bool operator==(const FileIdentity &) const = default;
};

FileIdentity IdentityOf(const QString &path)
{
    FileIdentity identity;
#ifdef Q_OS_UNIX
    // A file renamed over the path has another inode even when size and time agree. The time is
    // counted in nanoseconds: 5 s and 20 ns become 5000000020.
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0)
        identity = {qint64(info.st_dev), qint64(info.st_ino), qint64(info.st_size),
                    qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
#else
    const QFileInfo info(path);
    if (info.exists())
        identity = {0, 0, info.size(), info.lastModified().toMSecsSinceEpoch()};
#endif
    return identity;
}

QString StormReason(DWORD code)
{
    return StormLibErrorText(code);
}

} // namespace

namespace {

[[noreturn]] void Fail(const QString &what, const QString &shownPath, const QString &reason)
{
    throw CommandError(QStringLiteral("%1 \"%2\": %3").arg(what, QDir::toNativeSeparators(shownPath), reason));
}

[[noreturn]] void Fail(const QString &what, const QString &shownPath, DWORD code)
{
    Fail(what, shownPath, StormReason(code));
}

NativePath Local(const QString &path)
{
    return NativePath(path);
}

// Bytes of the archive that no header, table or file takes up: what compacting would gain.
qint64 UnusedRoom(HANDLE archive, qint64 fileSize)
{
    TMPQHeader header{};
    SFileGetFileInfo(archive, SFileMpqHeader, &header, sizeof header, nullptr);
    // Each hash and block table entry takes 16 bytes: a 32-byte header with 1024 hash and 10 block
    // entries makes 32 + 16 * 1034 = 16576. The cast comes before the sum, so large table sizes do
    // not overflow 32 bits.
    qint64 used = qint64(header.dwHeaderSize) + 16 * (qint64(header.dwHashTableSize) + header.dwBlockTableSize);
    SFILE_FIND_DATA found;
    if (const HANDLE find = SFileFindFirstFile(archive, "*", &found, nullptr)) {
        do
            used += found.dwCompSize;
        while (SFileFindNextFile(find, &found));
        SFileFindClose(find);
    }
    // Below zero when entries share the same data, which is then counted more than once;
    // ArchiveCompact takes that as too little to gain.
    return fileSize - used;
}

QString PlainName(const QString &nameInArchive)
{
    return nameInArchive.section(QLatin1Char('\\'), -1);
}

} // namespace

// The archive the instance works on. Closing flushes the tables of a written archive, so its
// failure counts as a failed write.
class TMpqControl::OpenArchive {
public:
    OpenArchive(const QString &path, const QString &shown, Mode mode) : m_path(path), m_shown(shown), m_mode(mode)
    {
        const QString what = QStringLiteral("Cannot open the map");
        const QString problem = ArchiveFileProblem(path);
        if (!problem.isEmpty())
            Fail(what, shown, problem);
        // Sector checksums, where an archive has them, are checked on every read.
        const DWORD flags = (mode == Mode::Reading ? MPQ_OPEN_READ_ONLY : 0) | MPQ_OPEN_CHECK_SECTOR_CRC;
        if (!SFileOpenArchive(Local(path).constData(), 0, flags, &m_handle)) {
            // Kept before the probe below, whose own calls may replace the last error. The probe
            // opens the same file read-only: if that works, the message says that the map can be
            // read but not written.
            const DWORD code = GetLastError();
            m_handle = nullptr;
            if (mode == Mode::Writing) {
                HANDLE probe = nullptr;
                if (SFileOpenArchive(Local(path).constData(), 0, MPQ_OPEN_READ_ONLY, &probe)) {
                    SFileCloseArchive(probe);
                    Fail(QStringLiteral("Cannot write into the map"), shown,
                         StormReason(code) + QStringLiteral(" (it can be read, but not written)"));
                }
            }
            Fail(what, shown, code);
        }
        if (mode == Mode::Writing) {
            DWORD archiveFlags = 0;
            SFileGetFileInfo(m_handle, SFileMpqFlags, &archiveFlags, sizeof archiveFlags, nullptr);
            if (archiveFlags & MPQ_FLAG_MALFORMED) {
                // The destructor does not run for an object whose constructor throws, so the
                // handle has to be closed here or it would stay open.
                close();
                throw CommandError(QStringLiteral("The map \"%1\" is bent by a map protector (malformed MPQ tables); "
                                                  "Quorvel does not write into it. Use the map's unprotected original")
                                       .arg(QDir::toNativeSeparators(shown)));
            }
            m_formatVersion = headerVersion();
        }
        m_identity = IdentityOf(path);
    }
    ~OpenArchive() { close(); }

    HANDLE handle() const { return m_handle; }
    const QString &path() const { return m_path; }
    void showAs(const QString &shown) { m_shown = shown; }
    Mode mode() const { return m_mode; }
    bool stillTheFile() const { return IdentityOf(m_path) == m_identity; }

    // Writes the tables now, so that the file holds every change made so far.
    void flush()
    {
        if (!SFileFlushArchive(m_handle))
            Fail(QStringLiteral("Cannot write the map"), m_shown, GetLastError());
        if (headerVersion() != m_formatVersion)
            throw CommandError(
                QStringLiteral("Writing changed the MPQ format version of \"%1\"").arg(QDir::toNativeSeparators(m_shown)));
        // Our own write changes the file's size and time; without a new record the next Open would
        // take the file for one changed by others and open it again.
        m_identity = IdentityOf(m_path);
    }

    bool close()
    {
        if (!m_handle)
            return true;
        const bool ok = SFileCloseArchive(m_handle);
        // Cleared even when closing failed, so that a second close, such as the destructor's, does
        // not hand StormLib a handle it has already freed.
        m_handle = nullptr;
        return ok;
    }

private:
    int headerVersion() const
    {
        TMPQHeader header{};
        SFileGetFileInfo(m_handle, SFileMpqHeader, &header, sizeof header, nullptr);
        return header.wFormatVersion;
    }

    QString m_path;
    QString m_shown;
    Mode m_mode;
    HANDLE m_handle = nullptr;
    int m_formatVersion = 0;
    FileIdentity m_identity;
};

// Defined here, where OpenArchive is complete: unique_ptr needs the whole type to delete it, and
// the header only declares it.
TMpqControl::TMpqControl() = default;
TMpqControl::~TMpqControl() = default;

void TMpqControl::ShowArchiveAs(const QString &archivePath, const QString &shownName)
{
    m_shownNames.insert(archivePath, shownName);
    if (m_open && m_open->path() == archivePath)
        m_open->showAs(shownName);
}

QString TMpqControl::Shown(const QString &archivePath) const
{
    return m_shownNames.value(archivePath, archivePath);
}

// Reuses the open archive only when path, mode and file identity all fit. A check, a store and
// another check open the file twice, not three times. Paths are compared as text, so two spellings
// of one path count as two archives. The reference holds until the archive is replaced or
// released.
TMpqControl::OpenArchive &TMpqControl::Open(const QString &archivePath, Mode mode)
{
    // An archive open for writing serves reads as well; one open for reading is opened again.
    if (m_open && m_open->path() == archivePath && (m_open->mode() == mode || m_open->mode() == Mode::Writing)
        && m_open->stillTheFile())
        return *m_open;
    // Done before the new object is built: the assignment alone would open the new archive first
    // and close the old one after, perhaps with two handles on one file. If the open throws, no
    // archive is held.
    Release();
    m_open = std::make_unique<OpenArchive>(archivePath, Shown(archivePath), mode);
    return *m_open;
}

void TMpqControl::Release()
{
    // Writes were flushed when they were made; what closing writes is nothing of ours.
    m_open.reset();
}

bool TMpqControl::ArchiveHasFile(const QString &archivePath, const QString &nameInArchive)
{
    // ArchiveStoreFile and ArchiveRemoveFile turn names into bytes the same way; with another
    // encoding here, names beyond ASCII could be missed.
    return SFileHasFile(Open(archivePath, Mode::Reading).handle(), nameInArchive.toLocal8Bit().constData());
}

QByteArray TMpqControl::ArchiveReadFile(const QString &archivePath, const QString &nameInArchive)
{
    const HANDLE archive = Open(archivePath, Mode::Reading).handle();
    return ReadArchivedFile(archive, nameInArchive, QStringLiteral("Cannot read \"%1\" from the map").arg(nameInArchive),
                            Shown(archivePath), kLargestFileInArchive);
}

void TMpqControl::ArchiveCopyOut(const QString &archivePath, const QString &nameInArchive, const QString &destinationFolder, bool)
{
    // Read whole before the target is opened, so a failed read from the archive leaves an existing
    // target file as it was.
    const QByteArray bytes = ArchiveReadFile(archivePath, nameInArchive);
    const QString target = QDir(destinationFolder).filePath(PlainName(nameInArchive));
    QFile out(target);
    errno = 0;
    // QFile buffers what it is given, so a full disk may show only at the flush; a short write
    // counts as a failure too.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size() || !out.flush()) {
        // Taken before close and remove, which may set errno themselves. It was cleared before the
        // open, so 0 means the system gave no code, and Qt's text serves as the reason.
        const int code = errno;
        const QString reason = code != 0 ? QString::fromLocal8Bit(std::strerror(code)) : out.errorString();
        out.close();
        QFile::remove(target);
        const QString advice = code == ENOSPC
                                   ? QStringLiteral("; free some space there (or point TMPDIR at another folder) and try again")
                                   : QString();
        throw CommandError(QStringLiteral("Cannot take \"%1\" out of the map \"%2\": writing it into \"%3\" failed: %4%5")
                               .arg(nameInArchive, QDir::toNativeSeparators(Shown(archivePath)),
                                    QDir::toNativeSeparators(destinationFolder), reason, advice));
    }
}

void TMpqControl::ArchiveOpenForWriting(const QString &archivePath)
{
    Open(archivePath, Mode::Writing);
}

void TMpqControl::ArchiveRemoveFile(const QString &archivePath, const QString &nameInArchive)
{
    OpenArchive &archive = Open(archivePath, Mode::Writing);
    const QByteArray name = nameInArchive.toLocal8Bit();
    if (SFileHasFile(archive.handle(), name.constData())
        && !SFileRemoveFile(archive.handle(), name.constData(), SFILE_OPEN_FROM_MPQ))
        Fail(QStringLiteral("Cannot remove \"%1\" from the map").arg(nameInArchive), Shown(archivePath), GetLastError());
    archive.flush();
}

void TMpqControl::ArchiveStoreFile(const QString &archivePath, const QString &localFilePath, const QString &nameInArchive,
                                   int flags)
{
    // Tested before Open, so a missing source leaves the archive alone, and the message names the
    // local file rather than the map.
    if (!QFileInfo(localFilePath).isFile())
        Fail(QStringLiteral("Cannot store a missing file into the map"), localFilePath, ERROR_FILE_NOT_FOUND);
    OpenArchive &archive = Open(archivePath, Mode::Writing);
    // Only the lowest bit counts: 1 and 3 compress, 0 and 2 do not.
    const bool compress = flags & 1;
    const DWORD fileFlags = MPQ_FILE_REPLACEEXISTING | (compress ? MPQ_FILE_COMPRESS : 0);
    const DWORD compression = compress ? MPQ_COMPRESSION_PKWARE : 0;
    if (!SFileAddFileEx(archive.handle(), Local(localFilePath).constData(), nameInArchive.toLocal8Bit().constData(), fileFlags,
                        compression, compression))
        Fail(QStringLiteral("Cannot store \"%1\" into the map").arg(nameInArchive), Shown(archivePath), GetLastError());
    archive.flush();
}

bool TMpqControl::ArchiveCompact(const QString &archivePath, qint64 roomToLeave)
{
    // StormLib builds the name of its temporary file in a buffer of MAX_PATH characters.
    for (const QString &temporary : CompactionTemporaryPaths(archivePath))
        if (Local(temporary).size() >= MAX_PATH)
            return false;
    OpenArchive &archive = Open(archivePath, Mode::Writing);
    // The room must exceed the limit: a file of 1000000 bytes with 900000 in use and 100000 to
    // leave stays as it is.
    if (UnusedRoom(archive.handle(), QFileInfo(archivePath).size()) <= roomToLeave)
        return false;
    if (SFileCompactArchive(archive.handle(), nullptr, false)) {
        archive.flush();
        return true;
    }
    // Saved before the removals, which may change the last error. The temporaries are cleared on
    // every failure, whether it ends in false or in a throw.
    const DWORD code = GetLastError();
    for (const QString &temporary : CompactionTemporaryPaths(archivePath))
        QFile::remove(temporary);
    // Names it does not know stop StormLib before it copies anything.
    if (code == ERROR_CAN_NOT_COMPLETE || code == ERROR_UNKNOWN_FILE_NAMES)
        return false;
    // Anything else may have left the archive's tables half moved: it is given up.
    m_open.reset();
    // archive refers to the object just destroyed, so from here only archivePath and code may be
    // used; a later call opens the file anew.
    Fail(QStringLiteral("Cannot write the map"), Shown(archivePath), code);
}

// "maps/a.b.scx" gives "maps/a.b.scx.tmp" and "maps/a.b.mp_"; "map", without a dot, gives
// "map.tmp" and "map_". ArchiveCompact goes through both, for the length check and for clearing
// up.
QStringList CompactionTemporaryPaths(const QString &archivePath)
{
    const qsizetype dot = archivePath.lastIndexOf(QLatin1Char('.'));
    return {archivePath + QStringLiteral(".tmp"),
            dot < 0 ? archivePath + QLatin1Char('_') : archivePath.left(dot + 1) + QStringLiteral("mp_")};
}
