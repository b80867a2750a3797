#pragma once

#include <QString>
#include <QStringList>

// Where a command may write a PNG picture (render --out, convert --render): never over one of
// its inputs, nothing that is no file (a folder, a device, a pipe), nothing in the data folder,
// and an existing file that is no PNG, or one that is write-protected, only when force says so.
// A symbolic link is written through. Returns the file to write; throws CommandError naming
// option and path.
QString CheckedPictureDestination(const QString &option, const QString &path, const QStringList &inputs,
                                  const QString &dataFolder, bool force);

// "-": the picture goes to standard output.
bool IsStandardOutput(const QString &path);
