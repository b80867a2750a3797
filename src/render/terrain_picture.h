#pragma once

#include "render/terrain_tiles.h"
#include "tileset/game_formats.h"

#include <QtGlobal>
#include <vector>

// The terrain drawn at full size, 32 × 32 palette indices a tile, the way the game draws it.
// Rows are cut straight from the minitiles of each cell's megatile.
class TerrainPicture {
public:
    TerrainPicture(const GameTileset &tileset, const TerrainGrid &grid);

    int tilesWide() const { return m_tilesWide; }
    int tilesHigh() const { return m_tilesHigh; }
    int width() const { return m_tilesWide * kTilePixels; }
    int height() const { return m_tilesHigh * kTilePixels; }
    const GamePalette &palette() const { return m_palette; }

    // Cells whose tile value the tileset does not have (drawn as tile 0), and cells whose
    // value has its top bit set (drawn by the other bits, as the game does).
    int missingTiles() const { return m_missingTiles; }
    int topBitTiles() const { return m_topBitTiles; }

    // Row y of the picture: width() palette indices.
    void row(int y, quint8 *out) const;
    // The first tile row whose tiles are those of tileRow (tileRow itself when none before):
    // its 32 picture rows are the same.
    int firstEqualTileRow(int tileRow) const { return m_firstEqualRow[size_t(tileRow)]; }

private:
    int m_tilesWide = 0;
    int m_tilesHigh = 0;
    GamePalette m_palette{};
    QByteArray m_minitiles;
    std::vector<MegatileMinitiles> m_drawn; // the megatiles the cells show, each once
    std::vector<quint32> m_drawnOfCell;     // index into m_drawn, row by row
    std::vector<int> m_firstEqualRow;
    int m_missingTiles = 0;
    int m_topBitTiles = 0;
};

// The picture scaled down to width × height (at most the full size): each pixel the mean of
// the full-size pixels it covers, each weighted by how much of it lies under the pixel, as
// red, green and blue, rounded to the nearest.
class ScaledTerrainPicture {
public:
    ScaledTerrainPicture(const TerrainPicture &picture, int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Rows first to first + count - 1, 3 × width() bytes each, one after the other.
    void rows(int first, int count, quint8 *rgb) const;

private:
    struct Share {
        int target;   // the smaller picture's pixel (or row) the source one falls in first
        qint64 first; // how much of it lies there; the rest lies in target + 1
    };
    const TerrainPicture &m_picture;
    int m_width = 0;
    int m_height = 0;
    std::vector<Share> m_columns; // per full-size column
    std::vector<Share> m_lines;   // per full-size row
};

// The size of the whole picture of a terrain of tilesWide × tilesHigh tiles: drawn at tileSize
// pixels a tile (1 to 32), or fitted within a square of side fit (its longer side fit pixels,
// but no larger than full size, and at least 1 × 1).
struct PictureSize {
    int width = 0;
    int height = 0;
};
PictureSize SizeAtTileSize(int tilesWide, int tilesHigh, int tileSize);
PictureSize SizeFittedWithin(int tilesWide, int tilesHigh, int fit);
