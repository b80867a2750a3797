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
    std::vector<bool> m_usable; // per megatile: every minitile it names exists
};

// The 32 × 32 palette indices of a megatile, row by row: minitile k of the megatile at
// (8 × (k mod 4), 8 × (k div 4)), mirrored left to right where its entry says so. A missing
// megatile gives index 0 throughout.
void ComposeMegatile(const GameTileset &tileset, std::optional<int> megatile, quint8 *out);
