/*
 * Works out which file a save touches and whether it can be written, without changing anything on
 * disk. ResolvedSaveTarget comes first, since the hidden sibling has to lie beside the file behind
 * a link, not beside the link.
 */
#include "map/save_target.h"

#include "base/command_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

constexpr int kLinkHops = 40; // as many as the system follows before it gives up
constexpr qsizetype kNameBytes = 255;

} // namespace

QString ResolvedSaveTarget(const QString &destination)
{
    QString current = QFileInfo(destination).absoluteFilePath();
    for (int hop = 0; hop < kLinkHops; ++hop) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            return current;
        // Only the last part of the path is followed; a link to a missing file yields that missing
        // path.
        current = info.symLinkTarget();
    }
    throw CommandError(QStringLiteral("Cannot save the map as \"%1\": it is a symbolic link that leads in a circle; "
                                      "choose another file name")
                           .arg(QDir::toNativeSeparators(destination)));
}

QString SaveTargetProblem(const QString &target)
{
    const QFileInfo info(target);
    // Folders go first, since the next test would call one a device. A target that does not exist
    // yet passes if its folder does.
    if (info.isDir())
        return QStringLiteral("it is a folder; choose a file name");
    if (info.exists() && !info.isFile())
        return QStringLiteral("it is a device, pipe or socket, not a map file; choose another file name");
    if (!QFileInfo(info.absolutePath()).isDir())
        return QStringLiteral("the folder \"%1\" does not exist").arg(QDir::toNativeSeparators(info.absolutePath()));
    return {};
}

// "/maps/a.scx" with the tag "quorvel-lock" gives "/maps/.a.scx.quorvel-lock". That tag and the
// two dots take 14 bytes, which leaves 241 for the name, or 80 characters of three bytes each.
QString HiddenSibling(const QString &target, const QString &tag)
{
    const QFileInfo info(target);
    const QString suffix = QLatin1Char('.') + tag;
    QString name = info.fileName();
    // Cut whole characters (never half a surrogate pair) until the encoded name fits.
    while (!name.isEmpty() && QFile::encodeName(QLatin1Char('.') + name + suffix).size() > kNameBytes)
        name.chop(name.size() >= 2 && name.at(name.size() - 1).isLowSurrogate() ? 2 : 1);
    return QDir(info.absolutePath()).filePath(QLatin1Char('.') + name + suffix);
}

bool IsSameFile(const QString &a, const QString &b)
{
#ifdef Q_OS_UNIX
    struct stat first {
    }, second{};
    if (::stat(QFile::encodeName(a).constData(), &first) != 0 || ::stat(QFile::encodeName(b).constData(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
#else
    const QString canonical = QFileInfo(a).canonicalFilePath();
    // Two missing files both have an empty canonical path, which must not count as a match.
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
#endif
}

bool IsWriteProtected(const QString &target)
{
    const QFileInfo info(target);
    // Looks at the owner's bit alone, whoever runs the program.
    return info.isFile() && !(info.permissions() & QFileDevice::WriteOwner);
}
