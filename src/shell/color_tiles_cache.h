#pragma once

#include "tileset/tile_table.h"

#include <QHash>
#include <QStringList>

// The tiles of each colour as read from one tile table: the automatic fill reads the same
// few hundred colours thousands of times. A table with other lines starts afresh.
class ColorTilesCache {
public:
    // Throws CommandError as ReadColorTiles does; nothing is kept then.
    ColorTiles Read(const TileTable &table, ColorValue color);

private:
    QStringList m_lines;
    QHash<ColorValue, ColorTiles> m_tiles;
};
