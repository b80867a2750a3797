#pragma once

#include "base/command_error.h"

#include <QString>
#include <QStringList>

// The tileset data a command needs, checked before it is read, said with what to do about it.

// Throws CommandError naming the data folder, the first of the tileset's files that is not
// there, and what to do about it.
void RequireTilesetFiles(const QString &dataFolder, const QString &tileset, const QStringList &fileNames);

// A failure while reading the tileset's table file in dataFolder, said with the file and what
// to do.
CommandError DamagedTableError(const QString &dataFolder, const QString &tileset, const CommandError &error);
