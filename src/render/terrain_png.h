#pragma once

#include "render/terrain_picture.h"

#include <QByteArray>
#include <QString>
#include <functional>

// Terrain pictures as PNG files: the full size as 8-bit indices over the tileset's palette
// (the game's own colour numbers, a quarter of the bytes of colour), a smaller picture as
// 8-bit red, green, blue. The picture data is deflated in bands of rows on all cores at zlib's
// fastest level, bands of equal tile rows once, and joined into the one zlib stream PNG wants.

QByteArray EncodeTerrainPng(const TerrainPicture &picture);
QByteArray EncodeTerrainPng(const ScaledTerrainPicture &picture);

// Writes the picture to path, replacing the file there only once it is complete (a temporary
// file beside it is renamed over it). Throws CommandError naming the path.
void WriteTerrainPng(const QString &path, const TerrainPicture &picture);
void WriteTerrainPng(const QString &path, const ScaledTerrainPicture &picture);
