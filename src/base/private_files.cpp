/*
 * Creates uniquely named folders and files from a pattern, and works out file permissions. The two
 * create functions return the final path, or an empty string with error set, and leave what they
 * made on disk for the caller to remove.
 */
#include "base/private_files.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#ifdef Q_OS_UNIX
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

QString CreatePrivateFolder(const QString &pattern, QString &error)
{
#ifdef Q_OS_UNIX
    // mkdtemp writes the chosen name over the pattern's trailing X's, so it needs a modifiable
    // copy, which then holds the result.
    QByteArray name = QFile::encodeName(pattern);
    if (::mkdtemp(name.data()))
        return QFile::decodeName(name);
    error = QString::fromLocal8Bit(std::strerror(errno));
    return QString();
#else
    QTemporaryDir folder(pattern);
    if (!folder.isValid()) {
        error = folder.errorString();
        return QString();
    }
    // Without this the folder would be deleted when the local object goes out of scope on return.
    folder.setAutoRemove(false);
    return folder.path();
#endif
}

QString CreatePrivateFile(const QString &pattern, int suffixLength, QString &error)
{
#ifdef Q_OS_UNIX
    QByteArray name = QFile::encodeName(pattern);
    // The suffix length counts the encoded bytes after the X's, such as 4 for ".tmp".
    const int fd = ::mkstemps(name.data(), suffixLength);
    if (fd >= 0) {
        ::close(fd);
        return QFile::decodeName(name);
    }
    error = QString::fromLocal8Bit(std::strerror(errno));
    return QString();
#else
    Q_UNUSED(suffixLength);
    QTemporaryFile file(pattern);
    file.setAutoRemove(false);
    if (!file.open()) {
        error = file.errorString();
        return QString();
    }
    return file.fileName();
#endif
}

QFileDevice::Permissions NewFilePermissions()
{
    using P = QFileDevice;
    QFileDevice::Permissions permissions = P::ReadOwner | P::WriteOwner | P::ReadUser | P::WriteUser;
#ifdef Q_OS_UNIX
    // umask can only be read by setting it, so the old mask is put back at once. A mask of 022
    // leaves group and others with reading but not writing.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (!(mask & S_IRGRP))
        permissions |= P::ReadGroup;
    if (!(mask & S_IWGRP))
        permissions |= P::WriteGroup;
    if (!(mask & S_IROTH))
        permissions |= P::ReadOther;
    if (!(mask & S_IWOTH))
        permissions |= P::WriteOther;
#endif
    return permissions;
}

QFileDevice::Permissions ModePermissions(const QString &path)
{
    using P = QFileDevice;
    // The User flags tell what the current user may do, not what the file's mode holds, so they
    // are dropped.
    return QFileInfo(path).permissions() & ~(P::ReadUser | P::WriteUser | P::ExeUser);
}
