/*
 * Turns an error code into a clause without a full stop, for callers to put into a sentence of
 * their own. Codes with a case get fixed words, some followed by shared advice; the others get the
 * system's text below 1000 and the bare number from 1000 up.
 */
#include "archive/stormlib_error_text.h"

#include <StormLib.h>
#include <cstring>

namespace {

// Starts with a semicolon because it is joined straight onto a reason, as in "the archive is
// damaged; use an undamaged copy of the map".
const QString kUseAnIntactCopy = QStringLiteral("; use an undamaged copy of the map");

} // namespace

QString StormLibErrorText(unsigned code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND: return QStringLiteral("not found");
    case ERROR_ACCESS_DENIED: return QStringLiteral("access denied (a read-only file or a protected archive)");
    // Off Windows, StormLib defines ERROR_ACCESS_DENIED as EPERM, so EACCES needs a case of its
    // own.
    case EACCES: return QStringLiteral("permission denied; check the file's and the folder's permissions");
    case ERROR_NOT_ENOUGH_MEMORY: return QStringLiteral("not enough memory");
    case ERROR_DISK_FULL: return QStringLiteral("no space left on the disk; free some space and try again");
    case ERROR_BAD_FORMAT: return QStringLiteral("it is not an MPQ archive or its header is damaged") + kUseAnIntactCopy;
    case ERROR_NO_MORE_FILES: return QStringLiteral("the archive lists no more files");
    case ERROR_HANDLE_EOF: return QStringLiteral("the archive ends too early (the file is cut short)") + kUseAnIntactCopy;
    // ArchiveCompact returns false on this code instead of asking for its words.
    case ERROR_CAN_NOT_COMPLETE:
        return QStringLiteral("StormLib could not complete the work: the archive's tables are full or damaged")
               + kUseAnIntactCopy;
    case ERROR_FILE_CORRUPT: return QStringLiteral("the archive is damaged") + kUseAnIntactCopy;
    case ERROR_AVI_FILE: return QStringLiteral("it is a video (AVI), not a map");
    case ERROR_UNKNOWN_FILE_KEY:
        return QStringLiteral("the file's encryption key cannot be found (damaged or protected)") + kUseAnIntactCopy;
    case ERROR_CHECKSUM_ERROR: return QStringLiteral("a checksum does not match, the data is damaged") + kUseAnIntactCopy;
    case ERROR_INTERNAL_FILE: return QStringLiteral("not allowed on an internal file of the archive");
    case ERROR_BASE_FILE_MISSING: return QStringLiteral("it is a patch whose base file is missing");
    case ERROR_MARKED_FOR_DELETE: return QStringLiteral("the file is marked as deleted in the archive");
    case ERROR_FILE_INCOMPLETE: return QStringLiteral("a part of the file is missing") + kUseAnIntactCopy;
    case ERROR_UNKNOWN_FILE_NAMES: return QStringLiteral("the names of some of its files are unknown");
    case ERROR_CANT_FIND_PATCH_PREFIX: return QStringLiteral("the prefix of its patch files cannot be found");
    default:
        // StormLib passes the system's own codes through; its own start at 1000.
        if (code < 1000)
            return QString::fromLocal8Bit(std::strerror(int(code)));
        // Reached by codes from 1000 up that have no case: 1999 gives "StormLib failed with its
        // error 1999".
        return QStringLiteral("StormLib failed with its error %1").arg(code);
    }
}
