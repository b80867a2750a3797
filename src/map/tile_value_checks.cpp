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

TileValueRefusal::TileValueRefusal(TileValueFacts facts)
    : CommandError(QStringLiteral("%1: tile values outside 0 to %2").arg(Native(facts.file)).arg(facts.limit() - 1)),
      m_facts(std::move(facts))
{
}

// Demo data and data without tile pictures tell nothing of the game's groups; the values are
// then held to what a map can store.
void CheckTileValueRange(qint64 lowest, qint64 highest, const QString &path, const QString &dataFolder, const QString &tileset,
                         bool demoTileset, const std::function<void(const QString &)> &warn)
{
    std::optional<int> groups;
    if (!demoTileset) {
        groups = TilesetGroupCount(dataFolder, tileset);
        if (!groups && warn)
            warn(QStringLiteral("\"%1\" holds no minimap picture or tile sheets of the tileset %2, so the tile values of the "
                                "assignment file are checked against 0 to 65535 only")
                     .arg(Native(dataFolder), tileset));
    }
    TileValueFacts facts{path, tileset, groups, {}};
    if (lowest >= 0 && highest < facts.limit())
        return;
    ReadAssignmentFileText(path, [&](QByteArrayView text) { facts.lines = LinesWithTileValuesOutside(text, facts.limit()); });
    throw TileValueRefusal(std::move(facts));
}

void CheckTileValues(const TileLookup &tiles, const QString &path, const QString &dataFolder, const QString &tileset,
                     bool demoTileset, const std::function<void(const QString &)> &warn)
{
    CheckTileValueRange(tiles.lowestLine().value, tiles.highestLine().value, path, dataFolder, tileset, demoTileset, warn);
}

QString UnassignedColourMessage(const PixelGrid &picture, const TileLookup &tiles, const std::optional<QString> &assignFile)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const ColorValue color = ColorValueOfRgb(picture.pixel(x, y));
            if (tiles.wordOf(color) >= 0)
                continue;
            if (assignFile)
                return QStringLiteral("The colour #%1 of the picture (first at x %2, y %3) has no line in the assignment file "
                                      "\"%4\". Add a line %1,TILE for it.")
                    .arg(ColorCodeText(color)).arg(x).arg(y).arg(Native(*assignFile));
            return QStringLiteral("The colour #%1 at x %2, y %3 lies outside the top-left 128 × 128 pixels, whose colours the "
                                  "automatic fill assigns. Give its tile in an assignment file with --assign.")
                .arg(ColorCodeText(color)).arg(x).arg(y);
        }
    return kMessagePictureNotConverted;
}
