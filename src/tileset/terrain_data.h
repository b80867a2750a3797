#pragma once

#include "tileset/game_formats.h"

#include <QByteArray>
#include <QString>

// What the game draws terrain from, kept by the import beside the other data files as
// <Name>_terrain.dat: the megatile numbers of every tile group (CV5), the minitiles of every
// megatile (VX4 or VX4EX), the minitile pixels (VR4) and the palette (WPE). Little-endian:
//   "QVTD", u32 version 1, u32 groups, u32 megatiles, u32 minitiles,
//   256 × (red, green, blue, 0), groups × 16 × u16, megatiles × 16 × u32, minitiles × 64 bytes.
// Cross references are kept as the files had them; whoever draws decides what a reference past
// the end means.

QString TerrainDataFileName(const QString &tileset); // Jungle_terrain.dat

QByteArray EncodeTerrainData(const GameTileset &tileset);
// Throws CommandError naming fileName when the content is not such a file or is cut short.
GameTileset DecodeTerrainData(const QByteArray &content, const QString &fileName);
// Throws CommandError when the file cannot be read or does not decode.
GameTileset ReadTerrainDataFile(const QString &path);
