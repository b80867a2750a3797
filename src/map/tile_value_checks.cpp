/*
 * Holds the lowest and highest tile value of an assignment against a limit and returns quietly
 * when both fit. The limit is sixteen values a group where the tileset's group count is known, and
 * 65536 otherwise. Only a refusal reads the file, to collect the lines that the thrown
 * TileValueRefusal carries.
 */
#include "map/tile_value_checks.h"

#include "assign/assignment_file.h"
#include "base/command_error.h"
#include "map/map_scenario.h"
#include "map/tile_lookup.h"
#include "tileset/tile_groups.h"

#include <QDir>
#include <QVector>
#include <algorithm>

namespace {

QString Native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

// The base class is initialised before m_facts, so the message is built while facts is still
// whole; 1000 groups give "0-15999".
TileValueRefusal::TileValueRefusal(TileValueFacts facts)
    : CommandError(QStringLiteral("%1 (0-%2)").arg(Native(facts.file)).arg(facts.limit() - 1)), m_facts(std::move(facts))
{
}

// Demo data and data without tile pictures tell nothing of the game's groups; the values are
// then held to what a map can store.
void CheckTileValueRange(qint64 lowest, qint64 highest, const QString &path, const QString &dataFolder, const QString &tileset,
                         bool demoTileset, const std::function<void()> &groupsUnknown)
{
    std::optional<int> groups;
    if (!demoTileset) {
        groups = TilesetGroupCount(dataFolder, tileset);
        // The callback may be empty, and demo data does not get here.
        if (!groups && groupsUnknown)
            groupsUnknown();
    }
    TileValueFacts facts{path, tileset, groups, {}};
    if (lowest >= 0 && highest < facts.limit())
        return;
    // The two extremes do not tell which lines are outside, so the text is searched for them now.
    ReadAssignmentFileText(path, [&](QByteArrayView text) { facts.lines = LinesWithTileValuesOutside(text, facts.limit()); });
    throw TileValueRefusal(std::move(facts));
}

void CheckTileValues(const TileLookup &tiles, const QString &path, const QString &dataFolder, const QString &tileset,
                     bool demoTileset, const std::function<void()> &groupsUnknown)
{
    CheckTileValueRange(tiles.lowestLine().value, tiles.highestLine().value, path, dataFolder, tileset, demoTileset,
                        groupsUnknown);
}
