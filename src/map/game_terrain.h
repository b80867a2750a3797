#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>
#include <vector>

// The terrain of a scenario as the game reads it, which differs from the editor's reading and
// from the first-name search: the game walks the chain of sections from offset 0 (a negative
// length jumps back), ignores a section that fails its size rule, and lets a later copy of a
// section overwrite an earlier one. "DIM " counts with exactly 4 bytes, "ERA " with exactly 2
// (of which the game keeps the low three bits), "MTXM" with at most 0x20000. Each "MTXM" copy
// overwrites as many bytes of the tile words as it holds, so a short copy changes only the
// start and leaves the rest as earlier copies (or null tiles, 0) left it. A section that runs
// past the end of the file counts with the bytes the file has.
struct GameTerrain {
    int width = 0;
    int height = 0;
    int tilesetNumber = 0;
    std::vector<quint16> tiles; // width × height tile values, row by row
    int terrainCopies = 0;      // "MTXM" copies read
};

// Where the game's walk takes the map size and the tileset from: the data of the last "DIM " of
// 4 bytes and of the last "ERA " of 2 bytes it reaches; none where it reaches no such copy.
struct GameSizeAndTileset {
    std::optional<qsizetype> sizeData;
    std::optional<qsizetype> tilesetData;
};
GameSizeAndTileset FindGameSizeAndTileset(const QByteArray &scenario);

// Throws CommandError where the game finds no map: no "DIM " of 4 bytes, a width or height of
// 0 or over 256, no "ERA " of 2 bytes, no "MTXM" of a size it reads.
GameTerrain ReadGameTerrain(const QByteArray &scenario);
