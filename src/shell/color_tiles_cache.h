#pragma once

#include "tileset/tile_table.h"

#include <QHash>
#include <QStringList>

// The tiles of each colour as read from one tile table: the automatic fill reads the same
// few hundred colours thousands of times. A table with other lines starts afresh.
class ColorTilesCache {
public:
    // As ReadColorTilesOf reads them, faults included.
    ColorTiles Read(const TileTable &table, ColorValue color);

private:
    QStringList m_lines;
    QString m_source;
    QHash<ColorValue, ColorTiles> m_tiles;
};
