/*
 * Reads one archived file in a single call and turns failures to open, size or read it into a
 * CommandError. The size is checked before the buffer is allocated, so a forged one costs no
 * memory.
 */
#include "archive/archived_file_read.h"

#include "archive/stormlib_error_text.h"
#include "base/command_error.h"

#include <QDir>
#include <StormLib.h>

namespace {

[[noreturn]] void Fail(const QString &what, const QString &shown, const QString &reason)
{
    throw CommandError(QStringLiteral("%1 \"%2\": %3").arg(what, QDir::toNativeSeparators(shown), reason));
}

} // namespace

QByteArray ReadArchivedFile(void *archive, const QString &nameInArchive, const QString &what, const QString &shownArchive,
                            quint32 largest)
{
    HANDLE file = nullptr;
    if (!SFileOpenFileEx(archive, nameInArchive.toLocal8Bit().constData(), SFILE_OPEN_FROM_MPQ, &file))
        Fail(what, shownArchive, StormLibErrorText(GetLastError()));
    DWORD high = 0;
    const DWORD size = SFileGetFileSize(file, &high);
    if (size == SFILE_INVALID_SIZE || high != 0 || size > largest) {
        // Fail throws and nothing closes the handle by itself, so it is closed first.
        SFileCloseFile(file);
        Fail(what, shownArchive,
             QStringLiteral("it says it holds %1 bytes, more than any such file; the archive is damaged").arg(size));
    }
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    DWORD read = 0;
    const bool ok = size == 0 || SFileReadFile(file, bytes.data(), size, &read, nullptr);
    // The error code is saved before SFileCloseFile, which could overwrite it.
    const DWORD code = ok ? ERROR_SUCCESS : GetLastError();
    SFileCloseFile(file);
    // End of file with the full count is success; a short read without a usable code is reported
    // as ERROR_FILE_INCOMPLETE.
    if (size != 0 && ((!ok && code != ERROR_HANDLE_EOF) || read != size))
        Fail(what, shownArchive,
             StormLibErrorText(ok || code == ERROR_SUCCESS || code == ERROR_HANDLE_EOF ? ERROR_FILE_INCOMPLETE : code));
    return bytes;
}
