#include "cli/render_command.h"

#include "base/command_error.h"
#include "map/game_terrain.h"
#include "map/map_scenario.h"
#include "map/scratch_folder.h"
#include "render/terrain_picture.h"
#include "render/terrain_png.h"
#include "tileset/data_folders.h"
#include "tileset/terrain_data.h"
#include "tileset/tileset_files.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

// A whole number from min to max, or nothing.
std::optional<int> NumberIn(const QString &text, int min, int max)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= min && value <= max ? std::optional<int>(value) : std::nullopt;
}

int UsageError(const QString &message)
{
    QTextStream err(stderr);
    err << "quorvel-cli render: " << message << "\nRun 'quorvel-cli render --help' for its options.\n";
    return 2;
}

} // namespace

void RefuseOverwritingInput(const QString &option, const QString &path, const QStringList &inputs)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return;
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
    RefuseOverwritingInput(QStringLiteral("--out"), out, {dataPath});

    const GameTileset tiles = ReadTerrainDataFile(dataPath);
    const int wide = terrain.width, high = terrain.height;
    const TerrainPicture picture(tiles, {wide, high, std::move(terrain.tiles)});
    PictureSize pixels{picture.width(), picture.height()};
    if (size.tileSize)
        pixels = SizeAtTileSize(wide, high, *size.tileSize);
    else if (size.fit)
        pixels = SizeFittedWithin(wide, high, *size.fit);
    if (pixels.width == picture.width() && pixels.height == picture.height())
        WriteTerrainPng(out, picture);
    else
        WriteTerrainPng(out, ScaledTerrainPicture(picture, pixels.width, pixels.height));

    QStringList lines{QStringLiteral("rendered %1: %2 x %3 tiles of %4 (%5) at %6 x %7 pixels")
                          .arg(QDir::toNativeSeparators(out)).arg(wide).arg(high).arg(tileset).arg(terrain.tilesetNumber)
                          .arg(pixels.width).arg(pixels.height)};
    lines << QStringLiteral("%1 tiles the tileset does not have (drawn as tile 0, as the game draws them)").arg(picture.missingTiles());
    if (picture.topBitTiles() > 0)
        lines << QStringLiteral("%1 tile values with the top bit set (drawn by their other bits, as the game draws them)")
                     .arg(picture.topBitTiles());
    return lines;
}

int RunRender(const QStringList &words)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Draws the map's terrain as the game shows it, 32 x 32 pixels a tile, from the imported terrain data of the "
        "map's own tileset, into a PNG picture. Smaller pictures average the pixels they cover."));
    parser.addPositionalArgument(QStringLiteral("MAP"), QStringLiteral("The .scm or .scx map to draw."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows these options."));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("The PNG picture to write (never the map itself)."), QStringLiteral("PNG"));
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("The data folder (default: data beside the program)."), QStringLiteral("DIR"));
    const QCommandLineOption tileSize(QStringLiteral("tilesize"), QStringLiteral("Pixels a tile, 1 to 32 (default 32)."), QStringLiteral("N"));
    const QCommandLineOption fit(QStringLiteral("size"), QStringLiteral("Fit the picture within N x N pixels."), QStringLiteral("N"));
    parser.addOptions({help, out, data, tileSize, fit});
    if (!parser.parse(QStringList{QStringLiteral("quorvel-cli render")} + words))
        return UsageError(parser.errorText());
    if (parser.isSet(help)) {
        // The parser names the program by its path; the command has two words.
        QString text = parser.helpText();
        text.replace(0, text.indexOf(QLatin1String(" [options]")), QStringLiteral("Usage: quorvel-cli render"));
        QTextStream(stdout) << text;
        return 0;
    }
    const QStringList maps = parser.positionalArguments();
    if (maps.size() != 1)
        return UsageError(maps.isEmpty() ? QStringLiteral("name the map to draw") : QStringLiteral("draws one map, not %1").arg(maps.size()));
    if (!parser.isSet(out))
        return UsageError(QStringLiteral("--out PNG is needed: the picture to write"));
    if (parser.isSet(tileSize) && parser.isSet(fit))
        return UsageError(QStringLiteral("give --tilesize or --size, not both"));
    RenderSize size;
    if (parser.isSet(tileSize) && !(size.tileSize = NumberIn(parser.value(tileSize), 1, 32)))
        return UsageError(QStringLiteral("--tilesize takes a whole number from 1 to 32, not \"%1\"").arg(parser.value(tileSize)));
    if (parser.isSet(fit) && !(size.fit = NumberIn(parser.value(fit), 1, 1 << 16)))
        return UsageError(QStringLiteral("--size takes a whole number of pixels from 1 up, not \"%1\"").arg(parser.value(fit)));

    const QString map = maps.first(), picture = parser.value(out);
    RefuseOverwritingInput(QStringLiteral("--out"), picture, {map});
    OpenedMap opened;
    {
        ScratchFolder scratch;
        try {
            opened = OpenMapScenario(scratch, map);
        } catch (const CommandError &error) {
            if (error.message() == kMessageNoScenarioInMap)
                throw CommandError(error.message() + QStringLiteral(" (the archive holds no staredit\\scenario.chk)"));
            throw;
        }
    }
    const QStringList lines = RenderScenario(opened.scenario, parser.isSet(data) ? parser.value(data) : DefaultDataFolder(DataUse::Read),
                                             picture, size);
    QTextStream(stdout) << lines.join(QLatin1Char('\n')) << '\n';
    return 0;
}
