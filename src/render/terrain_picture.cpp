/*
 * Turns a terrain grid into rows of palette indices and averages such rows into smaller RGB
 * pictures. Construction resolves each distinct tile value once and leaves every cell an index
 * into a list of megatiles, from which rows are later copied without the resolver. The scaler
 * keeps only a reference to the full-size picture and asks it for rows on demand, so that picture
 * must outlive it. Drawing rows changes no members, so bands can be drawn in any order.
 */
#include "render/terrain_picture.h"

#include <QByteArrayView>
#include <QHash>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {

// Where a cell has no megatile to draw: palette index 0 throughout.
constexpr quint32 kBlankMinitile = 0xFFFFFFFE;

// For each pixel (or row) of a full-size run of `from`, where it falls in a run of `to`
// (to <= from): both runs span the same length, `from` units of to each.
template <typename Share>
std::vector<Share> Shares(int from, int to)
{
    std::vector<Share> shares(static_cast<size_t>(from));
    for (int i = 0; i < from; ++i) {
        // As to <= from, a source pixel touches at most two targets. From 5 to 2, pixel 2 spans
        // units 4 to 6: one unit lies in target 0 (which ends at 5), the other in target 1.
        const qint64 begin = qint64(i) * to, end = begin + to;
        const int target = int(begin / from);
        shares[size_t(i)] = {target, std::min(end, qint64(target + 1) * from) - begin};
    }
    return shares;
}

} // namespace

TerrainPicture::TerrainPicture(const GameTileset &tileset, const TerrainGrid &grid)
    : m_tilesWide(grid.width), m_tilesHigh(grid.height), m_palette(tileset.palette), m_minitiles(tileset.minitiles)
{
    const TileResolver resolver(tileset);
    // A value drawn as tile 0 is marked so that every cell of it is counted.
    constexpr quint32 kUnseen = 0xFFFFFFFF, kTileZero = 0x80000000;
    // One slot for every 16-bit value, so a tile value needs no range check.
    std::vector<quint32> drawnOfValue(65536, kUnseen);
    // The extra last slot is shared by all values without a megatile, which then use one blank
    // entry.
    std::vector<quint32> drawnOfMegatile(tileset.megatiles.size() + 1, kUnseen);
    m_drawnOfCell.resize(grid.tiles.size());
    for (size_t cell = 0; cell < grid.tiles.size(); ++cell) {
        const quint16 value = grid.tiles[cell];
        // Counted per cell, outside the branch below, which runs once per value.
        if (value & 0x8000)
            ++m_topBitTiles;
        quint32 &drawn = drawnOfValue[value];
        if (drawn == kUnseen) {
            const TileResolver::Drawn tile = resolver.resolve(value);
            // Different values that show the same megatile get the same index, so rows that look
            // alike also compare equal further down.
            quint32 &index = drawnOfMegatile[tile.megatile ? size_t(*tile.megatile) : tileset.megatiles.size()];
            if (index == kUnseen) {
                index = quint32(m_drawn.size());
                MegatileMinitiles entries;
                entries.fill(kBlankMinitile);
                m_drawn.push_back(tile.megatile ? tileset.megatiles[size_t(*tile.megatile)] : entries);
            }
            // The mark cannot collide with an index: there are at most 65536 values, so indices
            // stay far below the top bit.
            drawn = index | (tile.own ? 0 : kTileZero);
        }
        if (drawn & kTileZero)
            ++m_missingTiles;
        m_drawnOfCell[cell] = drawn & ~kTileZero;
    }

    m_firstEqualRow.resize(size_t(m_tilesHigh));
    // The keys are views into m_drawnOfCell, which must not be resized while the hash lives. Tile
    // rows A, B, A give 0, 1, 0.
    QHash<QByteArrayView, int> rowsSeen;
    for (int y = 0; y < m_tilesHigh; ++y) {
        const QByteArrayView key(reinterpret_cast<const char *>(m_drawnOfCell.data() + size_t(y) * size_t(m_tilesWide)),
                                 qsizetype(m_tilesWide) * qsizetype(sizeof(quint32)));
        const auto seen = rowsSeen.constFind(key);
        m_firstEqualRow[size_t(y)] = seen == rowsSeen.constEnd() ? y : *seen;
        if (seen == rowsSeen.constEnd())
            rowsSeen.insert(key, y);
    }
}

void TerrainPicture::row(int y, quint8 *out) const
{
    // Row 45 lies in tile row 1, minitile row 13 / 8 = 1 and pixel row 45 % 8 = 5.
    const quint32 *cells = m_drawnOfCell.data() + size_t(y / kTilePixels) * size_t(m_tilesWide);
    const int minitileRow = (y % kTilePixels) / 8, pixelRow = y % 8;
    const auto *minitiles = reinterpret_cast<const uchar *>(m_minitiles.constData());
    for (int x = 0; x < m_tilesWide; ++x) {
        // A megatile's 16 entries run row by row, four to a row.
        const quint32 *entries = m_drawn[cells[x]].data() + 4 * minitileRow;
        for (int k = 0; k < 4; ++k, out += 8) {
            const quint32 entry = entries[k];
            quint64 pixels = 0;
            // A minitile is 64 bytes, eight rows of eight. A blank entry keeps its zeros, which
            // reversing leaves unchanged.
            if (entry != kBlankMinitile)
                std::memcpy(&pixels, minitiles + qsizetype(MinitileNumber(entry)) * 64 + pixelRow * 8, 8);
            // A flipped minitile is mirrored: its eight bytes in reverse order.
            if (MinitileFlipped(entry))
                pixels = qbswap(pixels);
            std::memcpy(out, &pixels, 8);
        }
    }
}

// Clamping to the full size keeps the to <= from that Shares needs. The share tables read m_width
// and m_height, so those must stay declared before them.
ScaledTerrainPicture::ScaledTerrainPicture(const TerrainPicture &picture, int width, int height)
    : m_picture(picture), m_width(std::clamp(width, 1, picture.width())), m_height(std::clamp(height, 1, picture.height())),
      m_columns(Shares<Share>(picture.width(), m_width)), m_lines(Shares<Share>(picture.height(), m_height))
{
}

void ScaledTerrainPicture::rows(int first, int count, quint8 *rgb) const
{
    const int sourceWidth = m_picture.width(), sourceHeight = m_picture.height();
    // Each full-size pixel covers (m_width × m_height) of the full picture's units, each
    // smaller pixel (sourceWidth × sourceHeight) of them.
    const qint64 area = qint64(sourceWidth) * sourceHeight;
    std::vector<qint64> sums(size_t(count) * size_t(m_width) * 3, 0);
    // One pixel wider than the result: the last column also adds to the pixel after its target,
    // with a rest of 0.
    std::vector<qint64> line(size_t(m_width + 1) * 3);
    std::vector<quint8> indices(static_cast<size_t>(sourceWidth));
    const auto &palette = m_picture.palette();

    // The full-size rows under the requested ones.
    const int firstSource = int(qint64(first) * sourceHeight / m_height);
    // Rounded up to include a row that is only partly covered. From 5 rows to 2, result row 0
    // reads rows 0 to 2 and result row 1 reads rows 2 to 4; the shared row is drawn for both.
    const int endSource = std::min<qint64>(sourceHeight, (qint64(first + count) * sourceHeight + m_height - 1) / m_height);
    for (int y = firstSource; y < endSource; ++y) {
        m_picture.row(y, indices.data());
        std::fill(line.begin(), line.end(), 0);
        for (int x = 0; x < sourceWidth; ++x) {
            const Rgb c = palette[indices[size_t(x)]];
            const Share &share = m_columns[size_t(x)];
            const qint64 rest = m_width - share.first;
            qint64 *at = line.data() + size_t(share.target) * 3;
            at[0] += share.first * RedOfRgb(c), at[1] += share.first * GreenOfRgb(c), at[2] += share.first * BlueOfRgb(c);
            at[3] += rest * RedOfRgb(c), at[4] += rest * GreenOfRgb(c), at[5] += rest * BlueOfRgb(c);
        }
        const Share &share = m_lines[size_t(y)];
        for (const auto &[row, weight] :
             {std::pair(share.target, share.first), std::pair(share.target + 1, m_height - share.first)}) {
            // Skips the part of a border row that belongs to another call, and the row past the
            // end that the last source row names with weight 0.
            if (row < first || row >= first + count || weight == 0)
                continue;
            qint64 *sum = sums.data() + size_t(row - first) * size_t(m_width) * 3;
            for (size_t i = 0; i < size_t(m_width) * 3; ++i)
                sum[i] += weight * line[i];
        }
    }
    // The weights of each result pixel add up to area, so this division gives the mean; half of
    // area is added to round to the nearest.
    for (size_t i = 0; i < sums.size(); ++i)
        rgb[i] = quint8((sums[i] + area / 2) / area);
}

PictureSize SizeAtTileSize(int tilesWide, int tilesHigh, int tileSize)
{
    const int size = std::clamp(tileSize, 1, kTilePixels);
    return {tilesWide * size, tilesHigh * size};
}

PictureSize SizeFittedWithin(int tilesWide, int tilesHigh, int fit)
{
    const int longer = std::max(tilesWide, tilesHigh);
    // The longer side becomes side: 256 × 64 tiles with fit 1000 give 1000 × 250. The longer side
    // must not be 0, as it is the divisor.
    const qint64 side = std::clamp<qint64>(fit, 1, qint64(longer) * kTilePixels);
    // A very thin terrain would round down to nothing: 256 × 1 tiles with fit 100 give 100 / 256 =
    // 0, raised to 1.
    return {int(std::max<qint64>(1, tilesWide * side / longer)), int(std::max<qint64>(1, tilesHigh * side / longer))};
}
