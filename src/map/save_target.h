#pragma once

#include <QString>

// Where a save really writes. A destination that is a symbolic link is not replaced by a plain
// file: the save writes the file the link points to (following a chain of links), as editors do.

// The absolute path of the file a save to destination writes. Throws CommandError for links
// that point in a circle.
QString ResolvedSaveTarget(const QString &destination);

// Why a save cannot write target (a folder, a device or pipe, a missing folder), as a clause
// that ends a sentence, or an empty string.
QString SaveTargetProblem(const QString &target);

// A hidden file beside target: "." + the target's name + "." + tag, the name cut (at a
// character's end) so that the whole stays within a file system's 255 bytes.
QString HiddenSibling(const QString &target, const QString &tag);

// Whether two paths name one file (the same file behind links and hard links); false when
// either does not exist.
bool IsSameFile(const QString &a, const QString &b);

// Whether the file exists and its owner may not write it (mode 0444 and the like): a save over
// it is no accident only when asked for.
bool IsWriteProtected(const QString &target);
