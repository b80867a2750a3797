/*
 * Looks tile values up in the tileset's tables, checking a megatile's minitiles on first use and
 * keeping the verdict for later calls.
 */
#include "render/terrain_tiles.h"

#include <algorithm>

TileResolver::TileResolver(const GameTileset &tileset) : m_tileset(tileset), m_usable(tileset.megatiles.size(), -1)
{
}

bool TileResolver::usable(int megatile) const
{
    // m_usable has one entry per megatile, so this bound covers both lookups below.
    if (megatile < 0 || size_t(megatile) >= m_usable.size())
        return false;
    qint8 &known = m_usable[size_t(megatile)];
    if (known < 0) {
        const quint32 minitiles = quint32(m_tileset.minitileCount());
        const MegatileMinitiles &entries = m_tileset.megatiles[size_t(megatile)];
        known = std::all_of(entries.begin(), entries.end(), [&](quint32 entry) { return MinitileNumber(entry) < minitiles; });
    }
    return known;
}

std::optional<int> TileResolver::ownMegatile(quint16 value) const
{
    // Bit 15 is masked off: 0x8123 and 0x0123 both give group 0x12, index 3.
    const size_t group = (value & 0x7FF0u) >> 4;
    if (group >= m_tileset.groups.size())
        return std::nullopt;
    const int megatile = m_tileset.groups[group][value & 0xF];
    return usable(megatile) ? std::optional<int>(megatile) : std::nullopt;
}

TileResolver::Drawn TileResolver::resolve(quint16 value) const
{
    if (const std::optional<int> own = ownMegatile(value))
        return {own, true};
    // Tile 0 passes the same checks, so megatile may still be empty here.
    return {ownMegatile(0), false};
}
