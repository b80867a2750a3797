#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Text data files (tile tables, palette order files): 8-bit text, read whole, lines end at
// CR LF, a lone LF or a lone CR; written whole with CR LF after every line.

// The lines of a file's content. A last line without a line end is still a line; an empty
// content has no lines.
QStringList SplitDataLines(const QByteArray &content);
// Every line followed by CR LF, the last one included.
QByteArray JoinDataLines(const QStringList &lines);

// A tileset's largest, its tile table, lists each of its at most 65,536 tiles once: well under
// a MiB.
inline constexpr qint64 kMaxDataFileSize = qint64(16) << 20;

// Throws CommandError naming the path when the file cannot be read, is a folder, is no plain
// file or is larger than kMaxDataFileSize.
QStringList ReadDataFile(const QString &path);
// The message for a folder that stands where a file of that name is read.
QString FolderInPlaceMessage(const QString &path);
// Replaces the file whole, atomically: on failure the earlier content stays.
// Throws CommandError naming the path when it cannot be written.
void WriteDataFile(const QString &path, const QStringList &lines);
// Replaces any file whole with content, atomically, as WriteDataFile does.
void WriteFileAtomically(const QString &path, const QByteArray &content);
