#include "map/tile_value_checks.h"

#include "assign/assignment_file.h"
#include "base/command_error.h"
#include "map/map_scenario.h"
#include "map/tile_lookup.h"
#include "tileset/tile_groups.h"

#include <QDir>
#include <QStringList>
#include <QVector>
#include <algorithm>

namespace {

QString Native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

// Demo data and data without tile pictures tell nothing of the game's groups; the values are
// then held to what a map can store.
void CheckTileValues(const TileLookup &tiles, const QString &path, const QString &dataFolder, const QString &tileset,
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
    const qint64 limit = groups ? qint64(*groups) * 16 : 65536;
    if (tiles.lowestLine().value >= 0 && tiles.highestLine().value < limit)
        return;
    QVector<AssignmentLine> outside;
    ReadAssignmentFileText(path, [&](QByteArrayView text) { outside = LinesWithTileValuesOutside(text, limit); });
    QStringList listed;
    for (qsizetype i = 0; i < std::min<qsizetype>(outside.size(), 5); ++i) {
        const AssignmentLine &bad = outside[i];
        listed << QStringLiteral("line %1 (#%2): %3").arg(bad.lineNumber).arg(ColorCodeText(bad.color)).arg(bad.value);
    }
    if (outside.size() > 5)
        listed << QStringLiteral("and %1 more lines").arg(outside.size() - 5);
    if (groups)
        throw CommandError(QStringLiteral("The assignment file \"%1\" gives tile values that the tileset %2 does not have: %3. "
                                          "Its %4 tile groups give tile values 0 to %5 (group × 16 + index). Give these lines "
                                          "tile values of %2, or name the tileset they are meant for with --tileset.")
                               .arg(Native(path), tileset, listed.join(QStringLiteral("; ")), QString::number(*groups),
                                    QString::number(limit - 1)));
    throw CommandError(QStringLiteral("The assignment file \"%1\" gives tile values that no map can hold: %2. Tile values "
                                      "are 0 to 65535 (group × 16 + index); give these lines tile values of the tileset %3.")
                           .arg(Native(path), listed.join(QStringLiteral("; ")), tileset));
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
