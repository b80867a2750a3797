#include "render/terrain_picture.h"

#include "base/run_parallel.h"

#include <QHash>
#include <QByteArrayView>
#include <algorithm>
#include <cstring>

namespace {

constexpr quint32 kTileBytes = kTilePixels * kTilePixels;
constexpr int kNoSlot = -1;

// For each pixel (or row) of a full-size run of `from`, where it falls in a run of `to`
// (to <= from): both runs span the same length, `from` units of to each.
template <typename Share>
std::vector<Share> Shares(int from, int to)
{
    std::vector<Share> shares(static_cast<size_t>(from));
    for (int i = 0; i < from; ++i) {
        const qint64 begin = qint64(i) * to, end = begin + to;
        const int target = int(begin / from);
        shares[size_t(i)] = {target, std::min(end, qint64(target + 1) * from) - begin};
    }
    return shares;
}

} // namespace

TerrainPicture::TerrainPicture(const GameTileset &tileset, const TerrainGrid &grid)
    : m_tilesWide(grid.width), m_tilesHigh(grid.height), m_palette(tileset.palette)
{
    const TileResolver resolver(tileset);
    // Slots in the order tiles are first met; one per drawn megatile, plus the blank tile.
    std::vector<int> slotOfValue(65536, kNoSlot);
    std::vector<int> slotOfMegatile(tileset.megatiles.size() + 1, kNoSlot);
    std::vector<std::optional<int>> megatileOfSlot;
    m_cellOffsets.resize(grid.tiles.size());
    for (size_t cell = 0; cell < grid.tiles.size(); ++cell) {
        const quint16 value = grid.tiles[cell];
        if (value & 0x8000)
            ++m_topBitTiles;
        int &slot = slotOfValue[value];
        if (slot == kNoSlot) {
            const TileResolver::Drawn drawn = resolver.resolve(value);
            int &megatileSlot = slotOfMegatile[drawn.megatile ? size_t(*drawn.megatile) : tileset.megatiles.size()];
            if (megatileSlot == kNoSlot) {
                megatileSlot = int(megatileOfSlot.size());
                megatileOfSlot.push_back(drawn.megatile);
            }
            // A value drawn as tile 0 keeps a negative slot mark so it is counted every time.
            slot = drawn.own ? megatileSlot : -2 - megatileSlot;
        }
        if (slot < kNoSlot)
            ++m_missingTiles;
        m_cellOffsets[cell] = quint32(slot < kNoSlot ? -2 - slot : slot) * kTileBytes;
    }

    m_tilePixels.resize(megatileOfSlot.size() * kTileBytes);
    constexpr int kSlotsPerJob = 64;
    RunParallel(int((megatileOfSlot.size() + kSlotsPerJob - 1) / kSlotsPerJob), [&](int job) {
        const size_t end = std::min(megatileOfSlot.size(), size_t(job + 1) * kSlotsPerJob);
        for (size_t slot = size_t(job) * kSlotsPerJob; slot < end; ++slot)
            ComposeMegatile(tileset, megatileOfSlot[slot], m_tilePixels.data() + slot * kTileBytes);
    });

    m_firstEqualRow.resize(size_t(m_tilesHigh));
    QHash<QByteArrayView, int> rowsSeen;
    for (int y = 0; y < m_tilesHigh; ++y) {
        const QByteArrayView key(reinterpret_cast<const char *>(m_cellOffsets.data() + size_t(y) * m_tilesWide),
                                 qsizetype(m_tilesWide) * qsizetype(sizeof(quint32)));
        const auto seen = rowsSeen.constFind(key);
        m_firstEqualRow[size_t(y)] = seen == rowsSeen.constEnd() ? y : *seen;
        if (seen == rowsSeen.constEnd())
            rowsSeen.insert(key, y);
    }
}

void TerrainPicture::row(int y, quint8 *out) const
{
    const quint32 *offsets = m_cellOffsets.data() + size_t(y / kTilePixels) * m_tilesWide;
    const quint8 *pixels = m_tilePixels.data() + (y % kTilePixels) * kTilePixels;
    for (int x = 0; x < m_tilesWide; ++x)
        std::memcpy(out + x * kTilePixels, pixels + offsets[x], kTilePixels);
}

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
    std::vector<qint64> line(size_t(m_width + 1) * 3);
    std::vector<quint8> indices(static_cast<size_t>(sourceWidth));
    const auto &palette = m_picture.palette();

    // The full-size rows under the requested ones.
    const int firstSource = int(qint64(first) * sourceHeight / m_height);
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
        for (const auto &[row, weight] : {std::pair(share.target, share.first), std::pair(share.target + 1, m_height - share.first)}) {
            if (row < first || row >= first + count || weight == 0)
                continue;
            qint64 *sum = sums.data() + size_t(row - first) * size_t(m_width) * 3;
            for (size_t i = 0; i < size_t(m_width) * 3; ++i)
                sum[i] += weight * line[i];
        }
    }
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
    const qint64 side = std::clamp<qint64>(fit, 1, qint64(longer) * kTilePixels);
    return {int(std::max<qint64>(1, tilesWide * side / longer)), int(std::max<qint64>(1, tilesHigh * side / longer))};
}
