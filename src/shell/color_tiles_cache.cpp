/*
 * Remembers each colour's tiles until a table with other lines or another source arrives.
 */
#include "shell/color_tiles_cache.h"

ColorTiles ColorTilesCache::Read(const TileTable &table, ColorValue color)
{
    // Sharing is tested by buffer, without comparing text; holding m_lines keeps that buffer
    // alive.
    if (!m_lines.isSharedWith(table.lines()) || m_lines.isEmpty() || m_source != table.source()) {
        m_lines = table.lines();
        m_source = table.source();
        m_tiles.clear();
    }
    const auto found = m_tiles.constFind(color);
    if (found != m_tiles.constEnd())
        return *found;
    ColorTiles tiles = ReadColorTilesOf(table, color);
    m_tiles.insert(color, tiles);
    return tiles;
}
