/*
 * Converts paths to the form the system's calls take and renames over an existing file, with one
 * implementation for Windows and one for other systems. Both report failure by returning false,
 * and fill in the reason only if the caller passed a pointer for it.
 */
#include "base/native_path.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#ifdef _WIN32
#include <windows.h>
#endif

#ifdef _WIN32
NativePath::NativePath(const QString &path) : m_path(QDir::toNativeSeparators(path).toStdWString())
{
}

bool RenameReplacing(const QString &from, const QString &to, QString *reason)
{
    // The C library's rename refuses an existing destination there.
    if (::MoveFileExW(NativePath(from).constData(), NativePath(to).constData(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    if (reason)
        *reason = qt_error_string(int(::GetLastError()));
    return false;
}
#else
NativePath::NativePath(const QString &path) : m_path(QFile::encodeName(path).toStdString())
{
}

bool RenameReplacing(const QString &from, const QString &to, QString *reason)
{
    // The temporary paths live until the whole condition is evaluated, so both pointers stay valid
    // during the call.
    if (std::rename(NativePath(from).constData(), NativePath(to).constData()) == 0)
        return true;
    if (reason)
        *reason = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}
#endif
