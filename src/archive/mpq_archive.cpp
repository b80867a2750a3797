/*
 * Opens an MPQ archive read-only through StormLib and reads files out of it into memory. The file
 * is checked first, and a refusal by that check or by StormLib is thrown, so an object exists only
 * around an open handle. has and read share that handle until the destructor closes it.
 */
#include "archive/mpq_archive.h"

#include "archive/archive_header.h"
#include "archive/archived_file_read.h"
#include "archive/stormlib_error_text.h"
#include "base/command_error.h"
#include "base/native_path.h"

#include <QDir>
#include <QFile>
#include <StormLib.h>

namespace {

[[noreturn]] void Fail(const QString &what, const QString &shown, const QString &reason)
{
    throw CommandError(QStringLiteral("%1 \"%2\": %3").arg(what, QDir::toNativeSeparators(shown), reason));
}

} // namespace

std::unique_ptr<MpqArchive> MpqArchive::OpenForReading(const QString &path, const QString &shownName, const Sentence &sentence)
{
    const QString shown = shownName.isEmpty() ? path : shownName;
    const auto refuse = [&](const QString &reason) {
        // Both ways out throw, so nothing after a call to refuse runs; if it could return, a
        // refused file would still be opened, or an object built around a null handle.
        if (sentence)
            throw CommandError(sentence(QDir::toNativeSeparators(shown), reason));
        Fail(QStringLiteral("Cannot open the archive"), shown, reason);
    };
    const QString problem = ArchiveFileProblem(path);
    if (!problem.isEmpty())
        refuse(problem);
    HANDLE handle = nullptr;
    if (!SFileOpenArchive(NativePath(path).constData(), 0, MPQ_OPEN_READ_ONLY | MPQ_OPEN_CHECK_SECTOR_CRC, &handle))
        refuse(StormLibErrorText(GetLastError()));
    return std::unique_ptr<MpqArchive>(new MpqArchive(handle, shown));
}

MpqArchive::~MpqArchive()
{
    SFileCloseArchive(m_handle);
}

bool MpqArchive::has(const QString &nameInArchive) const
{
    return SFileHasFile(m_handle, nameInArchive.toLatin1().constData());
}

QByteArray MpqArchive::read(const QString &nameInArchive, quint32 largest) const
{
    return ReadArchivedFile(m_handle, nameInArchive, QStringLiteral("Cannot read \"%1\" from").arg(nameInArchive), m_shown,
                            largest);
}
