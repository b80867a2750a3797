#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Synthetic tileset files in the game's own formats, made up from a fixed seed: the same
// arguments always give the same bytes. Minitile 0 is all black and megatile 0 is made of it;
// group 1 is a black tile group. About one minitile in four is flipped.
struct DemoTilesetFiles {
    QByteArray cv5, vx4, vr4, wpe;
    bool extendedVx4 = false; // vx4 holds the wider VX4EX entries
};

DemoTilesetFiles MakeDemoTileset(int tilesetIndex, int groups, bool extendedVx4);

// Writes <stem>.cv5, .vx4 or .vx4ex, .vr4 and .wpe into folder (created when needed), under
// the game's file stem of the tileset ("jungle"). Throws CommandError when it cannot write.
void WriteDemoTilesetFiles(const QString &folder, int tilesetIndex, const DemoTilesetFiles &files);

// All eight tilesets with the given number of groups each; Twilight uses VX4EX.
void WriteDemoTilesets(const QString &folder, int groups);

// Writes the data files of the demo tilesets of tilesetFolder into dataFolder, each tileset
// marked as demo data before its files are written. Tilesets of imported game data (a table
// file without the demo mark) are left alone. Returns the names of those left alone.
QStringList InstallDemoData(const QString &tilesetFolder, const QString &dataFolder);
