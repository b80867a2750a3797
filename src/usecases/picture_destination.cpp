/*
 * Decides whether a picture may be written to a path and throws a CommandError for the first
 * objection found. The path is resolved once and the tests use that target, while the messages
 * show the path as it was given. The inputs, the kind of file and the data folder are tested
 * whatever force says; force lifts only the tests on an existing file, which come last.
 */
#include "usecases/picture_destination.h"

#include "base/command_error.h"
#include "map/save_target.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A file that cannot be opened or is shorter than eight bytes compares unequal and so counts as no
// PNG.
bool StartsWithPngSignature(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(8) == QByteArray("\x89PNG\r\n\x1a\n", 8);
}

// Whether path lies in folder or below it.
bool IsWithin(const QString &path, const QString &folder)
{
    const QString base = QFileInfo(folder).canonicalFilePath();
    // The parent folder is resolved instead of the file, because the picture may not exist yet and
    // a canonical path is empty for what does not exist.
    const QString place = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    if (base.isEmpty() || place.isEmpty())
        return false;
    // The added slash keeps sibling folders apart: for the base /srv/data, /srv/data/x is within
    // it but /srv/database is not.
    return place == base || place.startsWith(base + QLatin1Char('/'));
}

} // namespace

bool IsStandardOutput(const QString &path)
{
    return path == QLatin1String("-");
}

QString CheckedPictureDestination(const QString &option, const QString &path, const QStringList &inputs,
                                  const QString &dataFolder, bool force)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QString target = ResolvedSaveTarget(path);
    for (const QString &input : inputs)
        if (!input.isEmpty() && (IsSameFile(target, input) || ResolvedSaveTarget(input) == target))
            throw CommandError(
                QStringLiteral("%1 %2 names a file this command reads; give another file for the picture").arg(option, shown));
    const QFileInfo info(target);
    QString problem;
    // Folders are tested first, since a folder is no regular file either and would otherwise get
    // the message about devices.
    if (info.isDir())
        problem = QStringLiteral("it is a folder; give a file name");
    else if (info.exists() && !info.isFile())
        problem = QStringLiteral("it is a device, pipe or socket, not a picture file; give another file name");
    else if (!QFileInfo(info.absolutePath()).isDir())
        problem = QStringLiteral("the folder \"%1\" does not exist").arg(QDir::toNativeSeparators(info.absolutePath()));
    if (!problem.isEmpty())
        throw CommandError(QStringLiteral("Cannot write the picture to %1 \"%2\": %3").arg(option, shown, problem));
    if (IsWithin(target, dataFolder))
        throw CommandError(QStringLiteral("%1 \"%2\" is in the data folder \"%3\", whose files the commands read; choose "
                                          "another folder for the picture")
                               .arg(option, shown, QDir::toNativeSeparators(dataFolder)));
    if (QFileInfo::exists(target) && !force) {
        if (!StartsWithPngSignature(target))
            throw CommandError(QStringLiteral("%1 \"%2\" exists and is no PNG picture; choose another file, or give --force "
                                              "to replace it")
                                   .arg(option, shown));
        // This looks at the owner's write bit, not at whether the current user could open the file
        // for writing.
        if (!(QFileInfo(target).permissions() & QFileDevice::WriteOwner))
            throw CommandError(QStringLiteral("%1 \"%2\" is write-protected; choose another file, or give --force to "
                                              "replace it")
                                   .arg(option, shown));
    }
    return target;
}
