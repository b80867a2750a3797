#pragma once

#include "base/color_value.h"
#include "tileset/game_formats.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class GameFileSource;

// The game's file stems of the eight tilesets, in tileset number order
// ("badlands", "platform", ... "twilight").
const QStringList &GameTilesetStems();

// Minimap colour picture: 16 × groups, pixel (x, y) the minimap colour of tile x of group y.
PixelGrid MinimapColorPicture(const GameTileset &tileset);

// The distinct colours of a minimap colour picture, each once, in the two palette orders:
// by hue (then saturation, then value; greys first by brightness) and by BrightnessKey
// (ties by colour value).
std::vector<ColorValue> DistinctColors(const PixelGrid &minimapColors);
std::vector<ColorValue> HueOrder(std::vector<ColorValue> colors);
std::vector<ColorValue> BrightnessOrder(std::vector<ColorValue> colors);

// Tile sheets: 512 wide, 32 × 32 per tile, 128 groups per page (pages from 1). The last
// page is only as tall as its groups need. Indexed pictures over the tileset's palette.
int TileSheetPageCount(const GameTileset &tileset);
QImage DrawTileSheet(const GameTileset &tileset, int page);

// Reads one tileset's four files from the source (VX4EX preferred over VX4). Nothing when
// files are missing; their names are then in missing. Throws CommandError on damaged files.
std::optional<GameTileset> LoadGameTileset(const GameFileSource &source, int tilesetIndex, QStringList *missing);

// Writes all data files of one tileset into outFolder, each file atomically:
// <Name>_NN.png, <Name>_minimap.png, <Name>_terrain.dat (the game's files in one, for drawing
// terrain), <Name>_hue.db, <Name>_lumina.db and, last, <Name>table.db. Sheets of pages beyond
// the new count are removed.
// Throws CommandError naming the file that cannot be written.
struct ImportedTileset {
    QString name;
    int groups = 0;
    int colors = 0;
    int sheets = 0;
};
ImportedTileset WriteTilesetData(const GameTileset &tileset, const QString &name, const QString &outFolder);

struct ImportReport {
    std::vector<ImportedTileset> imported;
    QStringList missing; // "Ash (ashworld.cv5, ashworld.wpe)"
    QStringList failed;  // the error texts of damaged or unwritable tilesets
};

// All eight tilesets; a missing or damaged one is reported and skipped, the others written.
// progress gets one line per tileset.
ImportReport ImportTilesets(const GameFileSource &source, const QString &outFolder,
                            const std::function<void(const QString &line)> &progress = {});
