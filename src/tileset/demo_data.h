#pragma once

#include <QString>
#include <QStringList>

// The marker of demo data: DEMO-DATA.txt in a data folder names, one line each, the tilesets
// whose data files the demo kit made from synthetic tileset files. An import takes the
// tilesets it writes off the list; the marker goes when none is left. A marker that names no
// tileset (as the first demo builds wrote it) marks the whole folder.
QString DemoDataMarkerFileName();

// The tilesets marked as demo data, in tileset order; empty when the folder has no marker.
QStringList DemoTilesets(const QString &dataFolder);
bool IsDemoTileset(const QString &dataFolder, const QString &tileset);

// Adds tilesets to the marker, writing it when there is none. Throws CommandError naming the
// marker when it cannot be written.
void MarkDemoTilesets(const QString &dataFolder, const QStringList &tilesets);
// Takes tilesets off the marker and removes it when no demo tileset is left.
void UnmarkDemoTilesets(const QString &dataFolder, const QStringList &tilesets);

// What a user should do to get the game's own terrain: the import command in one line.
QString ImportTilesetsAdvice();
