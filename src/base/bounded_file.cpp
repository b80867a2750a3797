#include "base/bounded_file.h"

#include <QFileInfo>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// The open file is a plain file (a name can be swapped for a pipe between the look and the open).
bool OpenedIsPlainFile(const QFile &file)
{
#ifdef Q_OS_UNIX
    struct stat info {};
    return ::fstat(file.handle(), &info) == 0 && S_ISREG(info.st_mode);
#else
    Q_UNUSED(file);
    return true;
#endif
}

} // namespace

QString MebibytesText(qint64 bytes)
{
    // Rounded up: a file over a limit never reads as the limit itself.
    return QStringLiteral("%1 MiB").arg((bytes + (qint64(1) << 20) - 1) >> 20);
}

QString OpenBoundedFile(QFile &file, qint64 limit, const QString &what)
{
    const QFileInfo info(file.fileName());
    // Looked at before the open: opening a pipe waits until something writes to it.
    if (info.exists() && !info.isFile() && !info.isDir())
        return QStringLiteral("it is a device, pipe or socket, not a file");
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    if (!OpenedIsPlainFile(file)) {
        file.close();
        return QStringLiteral("it is a device, pipe or socket, not a file");
    }
    if (file.size() > limit) {
        const QString size = MebibytesText(file.size());
        file.close();
        return QStringLiteral("the file is %1, more than the %2 %3 may have").arg(size, MebibytesText(limit), what);
    }
    return {};
}

QByteArray ReadOpenedFile(QFile &file)
{
    // As far as the size only: a file that grows meanwhile does not take more memory.
    return file.read(file.size());
}
