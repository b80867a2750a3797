#pragma once

#include "tileset/game_formats.h"

#include <QtGlobal>
#include <optional>
#include <vector>

// A map's terrain: width × height tile values, row by row.
struct TerrainGrid {
    int width = 0;
    int height = 0;
    std::vector<quint16> tiles;
};

constexpr int kTilePixels = 32;

// How the game finds the picture of a tile value: group = bits 4 to 14, index = bits 0 to 3,
// the group's megatile (CV5), its 4 × 4 minitiles (VX4), their pixels (VR4). A value whose
// group lies beyond the tile groups, or whose megatile lies beyond the megatiles (or names a
// minitile beyond the minitiles), is drawn as tile 0.
class TileResolver {
public:
    explicit TileResolver(const GameTileset &tileset);

    // The megatile drawn for the value, and whether it is the value's own (false: tile 0's).
    // Nothing when not even tile 0 can be drawn; the tile is then palette index 0 throughout.
    struct Drawn {
        std::optional<int> megatile;
        bool own = true;
    };
    Drawn resolve(quint16 value) const;

    // The value's own megatile, or nothing when it lies beyond the files.
    std::optional<int> ownMegatile(quint16 value) const;

private:
    bool usable(int megatile) const;

    const GameTileset &m_tileset;
    mutable std::vector<qint8> m_usable; // per megatile: every minitile it names exists (-1: not looked at)
};
