/*
 * Walks the section chain once, noting where size, tileset and terrain lie, and then decodes from
 * those places. WalkAsTheGame alone judges which sections count, so FindGameSizeAndTileset and
 * ReadGameTerrain agree on the same scenario. The walk refuses nothing; ReadGameTerrain throws for
 * what it did not find.
 */
#include "map/game_terrain.h"

#include "base/command_error.h"

#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <optional>

namespace {

constexpr qint64 kLargestTerrainSection = 0x20000;
constexpr int kLargestMapSide = 256;

// An offset into the scenario, not a copy of its bytes, so it holds only while the scenario is
// unchanged.
struct SectionData {
    qsizetype start = 0;
    qsizetype length = 0; // what the file holds of it
};

} // namespace

namespace {

// dim and era keep the last copy that counted, while terrain keeps every accepted copy in walk
// order, because each may supply part of the tiles.
struct GameWalk {
    std::optional<SectionData> dim, era;
    std::vector<SectionData> terrain;
};

GameWalk WalkAsTheGame(const QByteArray &scenario)
{
    const auto *bytes = reinterpret_cast<const uchar *>(scenario.constData());
    const qsizetype size = scenario.size();
    GameWalk walk;
    QSet<qsizetype> visited;
    // 64 bits wide, so adding a declared length near the 32-bit limit cannot overflow.
    qint64 position = 0;
    // A walk that comes back to a header it has read would go round for ever.
    while (position + 8 <= size && !visited.contains(qsizetype(position))) {
        visited.insert(qsizetype(position));
        const char *name = scenario.constData() + position;
        const qint32 declared = qFromLittleEndian<qint32>(bytes + position + 4);
        const qsizetype start = qsizetype(position) + 8;
        // The loop condition guarantees start <= size, so the clamp's bounds are in order. With
        // 100 bytes, a header at 80 and a declared length of 50, start is 88 and length 12; a
        // negative length gives 0.
        const SectionData data{start, std::clamp<qsizetype>(declared, 0, size - start)};
        // Testing data.length as well drops a section cut short by the end of the file, so later
        // reads of all its bytes stay inside the scenario.
        if (std::memcmp(name, "DIM ", 4) == 0 && declared == 4 && data.length == 4)
            walk.dim = data;
        else if (std::memcmp(name, "ERA ", 4) == 0 && declared == 2 && data.length == 2)
            walk.era = data;
        else if (std::memcmp(name, "MTXM", 4) == 0 && declared >= 0 && declared <= kLargestTerrainSection)
            walk.terrain.push_back(data);
        // The step uses the declared length, not the clamped one: -20 moves 12 bytes back, and -8
        // lands on the same header, which the visited set then stops.
        position += 8 + qint64(declared);
        if (position < 0)
            break;
    }
    return walk;
}

} // namespace

GameSizeAndTileset FindGameSizeAndTileset(const QByteArray &scenario)
{
    const GameWalk walk = WalkAsTheGame(scenario);
    GameSizeAndTileset found;
    if (walk.dim)
        found.sizeData = walk.dim->start;
    if (walk.era)
        found.tilesetData = walk.era->start;
    return found;
}

GameTerrain ReadGameTerrain(const QByteArray &scenario)
{
    const auto *bytes = reinterpret_cast<const uchar *>(scenario.constData());
    const GameWalk walk = WalkAsTheGame(scenario);
    const std::optional<SectionData> &dim = walk.dim, &era = walk.era;
    const std::vector<SectionData> &terrain = walk.terrain;

    if (!dim)
        throw CommandError(
            QStringLiteral("the scenario has no \"DIM \" section of 4 bytes, so the game finds no map size in it"));
    GameTerrain result;
    result.width = qFromLittleEndian<quint16>(bytes + dim->start);
    result.height = qFromLittleEndian<quint16>(bytes + dim->start + 2);
    if (result.width == 0 || result.height == 0 || result.width > kLargestMapSide || result.height > kLargestMapSide)
        throw CommandError(QStringLiteral("the map is %1 × %2 tiles; the game plays maps of 1 to %3 tiles a side")
                               .arg(result.width)
                               .arg(result.height)
                               .arg(kLargestMapSide));
    if (!era)
        throw CommandError(QStringLiteral("the scenario has no \"ERA \" section of 2 bytes, so the game finds no tileset in it"));
    // Only the low three bits count, so a stored 9 means tileset 1.
    result.tilesetNumber = bytes[era->start] & 7;
    if (terrain.empty())
        throw CommandError(
            QStringLiteral("the scenario has no \"MTXM\" section the game reads (at most %1 bytes)").arg(kLargestTerrainSection));

    const qsizetype cells = qsizetype(result.width) * result.height;
    QByteArray words(cells * 2, '\0');
    // Copies are laid over each other in walk order. A 64 × 64 map needs 8192 bytes: a copy of 100
    // replaces the first 50 tiles, and a longer one is cut at 8192 so it cannot write past the
    // buffer.
    for (const SectionData &copy : terrain)
        std::memcpy(words.data(), scenario.constData() + copy.start, size_t(std::min(copy.length, words.size())));
    result.tiles.resize(size_t(cells));
    const auto *in = reinterpret_cast<const uchar *>(words.constData());
    for (qsizetype i = 0; i < cells; ++i)
        result.tiles[size_t(i)] = qFromLittleEndian<quint16>(in + 2 * i);
    result.terrainCopies = int(terrain.size());
    return result;
}
