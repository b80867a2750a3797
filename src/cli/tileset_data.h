#pragma once

#include "base/command_error.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

// The tileset data a command reads, checked and explained for the command line.

// A tileset by name (any letter case) or number 0 to 7. Throws UsageError listing the names.
int TilesetNumberOf(const QString &text);

// Throws CommandError naming the data folder, the first of the tileset's files that is not
// there, and what to do about it.
void RequireTilesetFiles(const QString &dataFolder, const QString &tileset, const QStringList &fileNames);

// A failure while reading the tileset's table file in dataFolder, said with the file and what
// to do.
CommandError DamagedTableError(const QString &dataFolder, const QString &tileset, const CommandError &error);

// Writes to err that the tileset's data are demo data, not the game's, and how to import the
// game's tilesets (for a tileset IsDemoTileset names).
void WarnOfDemoTileset(QTextStream &err, const QString &dataFolder, const QString &tileset);
