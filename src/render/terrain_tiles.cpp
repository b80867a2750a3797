#include "render/terrain_tiles.h"

#include <algorithm>
#include <cstring>

TileResolver::TileResolver(const GameTileset &tileset) : m_tileset(tileset), m_usable(tileset.megatiles.size())
{
    const quint32 minitiles = quint32(tileset.minitileCount());
    for (size_t m = 0; m < tileset.megatiles.size(); ++m)
        m_usable[m] = std::all_of(tileset.megatiles[m].begin(), tileset.megatiles[m].end(),
                                  [&](quint32 entry) { return MinitileNumber(entry) < minitiles; });
}

bool TileResolver::usable(int megatile) const
{
    return megatile >= 0 && size_t(megatile) < m_usable.size() && m_usable[size_t(megatile)];
}

std::optional<int> TileResolver::ownMegatile(quint16 value) const
{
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
    return {ownMegatile(0), false};
}

void ComposeMegatile(const GameTileset &tileset, std::optional<int> megatile, quint8 *out)
{
    if (!megatile) {
        std::memset(out, 0, kTilePixels * kTilePixels);
        return;
    }
    const auto *minitiles = reinterpret_cast<const quint8 *>(tileset.minitiles.constData());
    const MegatileMinitiles &entries = tileset.megatiles[size_t(*megatile)];
    for (int k = 0; k < 16; ++k) {
        const quint8 *pixels = minitiles + qsizetype(MinitileNumber(entries[k])) * 64;
        const bool flipped = MinitileFlipped(entries[k]);
        quint8 *corner = out + (k / 4) * 8 * kTilePixels + (k % 4) * 8;
        for (int row = 0; row < 8; ++row) {
            quint8 *line = corner + row * kTilePixels;
            const quint8 *in = pixels + row * 8;
            if (flipped)
                for (int x = 0; x < 8; ++x)
                    line[x] = in[7 - x];
            else
                std::memcpy(line, in, 8);
        }
    }
}
