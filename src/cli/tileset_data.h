#pragma once

#include "base/command_error.h"
#include "usecases/tileset_checks.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

// The tileset data a command reads, checked and explained for the command line.

// A tileset by name (any letter case) or number 0 to 7. Throws UsageError listing the names.
int TilesetNumberOf(const QString &text);

// Writes to err that the tileset's data are demo data, not the game's, and how to import the
// game's tilesets (for a tileset IsDemoTileset names).
void WarnOfDemoTileset(QTextStream &err, const QString &dataFolder, const QString &tileset);
