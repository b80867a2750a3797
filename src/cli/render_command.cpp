/*
 * Draws a map's terrain into a PNG, for the render command and for other commands that already
 * hold a scenario. The render command checks its words, opens the map through a scratch folder and
 * passes the scenario bytes on. RenderScenario then reads the terrain, loads the matching tileset
 * data, settles the pixel size, writes the picture and returns the lines to print instead of
 * printing them.
 */
#include "cli/render_command.h"

#include "cli/command_line.h"
#include "cli/commands.h"

#include "base/command_error.h"
#include "map/game_terrain.h"
#include "map/map_scenario.h"
#include "map/scratch_folder.h"
#include "render/terrain_picture.h"
#include "render/terrain_png.h"
#include "tileset/terrain_data.h"
#include "tileset/tileset_files.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

// A whole number from min to max, or nothing.
std::optional<int> NumberIn(const QString &text, int min, int max)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // Text that is no number fails through ok, as toInt then gives 0; a number outside the range
    // gives nothing as well. With 1 to 32, "32" is taken, "33" and "8px" are not.
    return ok && value >= min && value <= max ? std::optional<int>(value) : std::nullopt;
}

} // namespace

void RefuseOverwritingInput(const QString &option, const QString &path, const QStringList &inputs)
{
    // The canonical path resolves links and relative parts, so two spellings of one file compare
    // equal. It is empty for a file that does not exist, and a new file cannot overwrite an input.
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return;
    // An input that is empty or does not exist has an empty canonical path and never matches, so
    // callers may pass an empty string for an option not given.
    for (const QString &input : inputs)
        if (QFileInfo(input).canonicalFilePath() == target)
            throw CommandError(QStringLiteral("%1 %2 names a file this command reads; give another file for the picture")
                                   .arg(option, QDir::toNativeSeparators(path)));
}

QStringList RenderScenario(const QByteArray &scenario, const QString &dataFolder, const QString &out, RenderSize size)
{
    GameTerrain terrain = ReadGameTerrain(scenario);
    const QString tileset = TilesetNames().at(terrain.tilesetNumber);
    const QString dataPath = WithTrailingSeparator(dataFolder) + TerrainDataFileName(tileset);
    if (!QFileInfo::exists(dataPath))
        throw CommandError(QStringLiteral("no terrain data for the tileset %1 in %2 (%3 is missing): the data folder was "
                                          "imported by an older version or holds no import; import the tilesets again "
                                          "with quorvel-cli import-tilesets")
                               .arg(tileset, QDir::toNativeSeparators(dataFolder), TerrainDataFileName(tileset)));
    // The terrain data file is an input too, but its name is known only once the map's tileset is;
    // the check has to precede the writing.
    RefuseOverwritingInput(QStringLiteral("--out"), out, {dataPath});

    const GameTileset tiles = ReadTerrainDataFile(dataPath);
    const int wide = terrain.width, high = terrain.height;
    const TerrainPicture picture(tiles, {wide, high, std::move(terrain.tiles)});
    // Full size is the starting point and stays when neither size is set. If both were set,
    // tileSize would win.
    PictureSize pixels{picture.width(), picture.height()};
    if (size.tileSize)
        pixels = SizeAtTileSize(wide, high, *size.tileSize);
    else if (size.fit)
        pixels = SizeFittedWithin(wide, high, *size.fit);
    // A picture already at full size is written directly, without a scaled copy; a tile size of 32
    // takes this path too.
    if (pixels.width == picture.width() && pixels.height == picture.height())
        WriteTerrainPng(out, picture);
    else
        WriteTerrainPng(out, ScaledTerrainPicture(picture, pixels.width, pixels.height));

    QStringList lines{QStringLiteral("rendered %1: %2 x %3 tiles of %4 (%5) at %6 x %7 pixels")
                          .arg(QDir::toNativeSeparators(out)).arg(wide).arg(high).arg(tileset).arg(terrain.tilesetNumber)
                          .arg(pixels.width).arg(pixels.height)};
    lines << QStringLiteral("%1 tiles the tileset does not have (drawn as tile 0, as the game draws them)").arg(picture.missingTiles());
    // Unlike the line on missing tiles, which is given even for a count of 0, this one appears
    // only when there is something to tell.
    if (picture.topBitTiles() > 0)
        lines << QStringLiteral("%1 tile values with the top bit set (drawn by their other bits, as the game draws them)")
                     .arg(picture.topBitTiles());
    return lines;
}

namespace {

void DeclareRender(CommandLine &line)
{
    line.addArgument(QStringLiteral("MAP"),
                     QStringLiteral("the .scm or .scx map to draw, with the imported terrain data of its own tileset"));
    line.addRequiredOption({QStringLiteral("out"), QStringLiteral("the PNG picture to write (never the map itself)"),
                            QStringLiteral("PNG")});
    line.addOption({QStringLiteral("tilesize"),
                    QStringLiteral("pixels a tile, 1 to 32 (default 32, the game's own; smaller pictures average the pixels "
                                   "they cover)"),
                    QStringLiteral("N")});
    line.addOption({QStringLiteral("size"), QStringLiteral("fit the picture within N x N pixels"), QStringLiteral("N")});
    line.addDataFolderOption();
}

int RunRender(const CommandLine &line)
{
    if (line.isSet(QStringLiteral("tilesize")) && line.isSet(QStringLiteral("size")))
        throw UsageError(QStringLiteral("give --tilesize or --size, not both"));
    RenderSize size;
    // The condition also stores the result: NumberIn's answer goes into size.tileSize, and an
    // empty answer is the error. Without the option the test stops at text and the size stays
    // unset.
    if (const std::optional<QString> text = line.value(QStringLiteral("tilesize")); text && !(size.tileSize = NumberIn(*text, 1, 32)))
        throw UsageError(QStringLiteral("--tilesize takes a whole number from 1 to 32, not \"%1\"").arg(*text));
    // The upper bound is 65536 pixels.
    if (const std::optional<QString> text = line.value(QStringLiteral("size")); text && !(size.fit = NumberIn(*text, 1, 1 << 16)))
        throw UsageError(QStringLiteral("--size takes a whole number of pixels from 1 up, not \"%1\"").arg(*text));

    const QString map = line.argument(0), picture = line.required(QStringLiteral("out"));
    // Refused before the map is opened, so a wrong --out costs no work and the map stays
    // untouched.
    RefuseOverwritingInput(QStringLiteral("--out"), picture, {map});
    OpenedMap opened;
    {
        // The sweep runs before this run makes its own scratch folder.
        RemoveLeftoverScratchFolders(QDir::tempPath()); // of runs that were killed
        // The scratch folder lasts only for this block; the opened map is declared outside it
        // because its scenario is drawn afterwards.
        ScratchFolder scratch;
        try {
            opened = OpenMapScenario(scratch, map);
        } catch (const CommandError &error) {
            throw CommandError(CommandLineText(error));
        }
    }
    const QStringList lines = RenderScenario(opened.scenario, line.dataFolder(), picture, size);
    QTextStream(stdout) << lines.join(QLatin1Char('\n')) << '\n';
    return 0;
}

} // namespace

const CliCommand kRenderCommand{"render", "draw a map's terrain as the game shows it into a PNG picture", DeclareRender,
                                RunRender};
