#pragma once

#include <QFileDevice>
#include <QString>

// New files and folders that only this user can read, named from a pattern whose six X are
// replaced. Qt's temporary file and folder classes name theirs through Qt's global random
// generator, whose first use costs 0.3 to 0.4 ms on every map command; the system's own calls
// do without it. Both return the new path, or an empty one with the reason in error.
QString CreatePrivateFolder(const QString &pattern, QString &error);
// The six X stand just before the last suffixLength characters of the pattern.
QString CreatePrivateFile(const QString &pattern, int suffixLength, QString &error);

// What a file newly made by an ordinary open gets: read and write for all, less the umask. The
// files above get it when they take the place of another name that did not exist before.
QFileDevice::Permissions NewFilePermissions();

// The permissions of the file at path as its mode bits say (owner, group, others), for a new
// file that takes its place. QFileInfo's "user" flags say what this user may do (root may write
// a file of mode 0444), and setting them would set the owner's bits.
QFileDevice::Permissions ModePermissions(const QString &path);
