/*
 * Draws a map's terrain and delivers it as a PNG, either to a file or through a callback.
 * RenderMap opens the map in a scratch folder and passes its scenario to RenderScenario, which can
 * also be called with a scenario already in memory. There the terrain's tileset number selects the
 * data file, the size is worked out, and WritePicture makes the final choice between file and
 * standard output.
 */
#include "usecases/render_map.h"

#include "base/command_error.h"
#include "map/game_terrain.h"
#include "map/map_scenario.h"
#include "map/scratch_folder.h"
#include "map/signal_cleanup.h"
#include "render/terrain_picture.h"
#include "render/terrain_png.h"
#include "tileset/terrain_data.h"
#include "tileset/tileset_files.h"
#include "usecases/picture_destination.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace {

// The temporary picture file noted in the scratch folder and removed on a signal, until it is
// renamed into place or removed.
TemporaryFileNotes NotesIn(const ScratchFolder *scratch, const std::function<void()> &pauseBeforePlacing)
{
    if (!scratch)
        return {};
    // Both callbacks share this one guard, so the second can release what the first has set, and
    // it lives as long as either of them does.
    auto removed = std::make_shared<RemovedOnSignal>();
    return {[scratch, removed](const QString &path) {
                *removed = RemovedOnSignal(path, RemovedOnSignal::File);
                scratch->NoteOutsideFiles({path});
            },
            [scratch, removed](const QString &path) {
                removed->release();
                try {
                    scratch->ForgetOutsideFiles({path});
                } catch (const CommandError &) {
                    // The note names a file that is gone by now; a later start passes over it.
                }
            },
            pauseBeforePlacing};
}

// A template because the full-size and the scaled picture are different types that take the same
// way out.
template <typename Picture>
void WritePicture(const PictureTarget &out, const QString &file, const Picture &picture)
{
    if (!IsStandardOutput(out.path)) {
        WriteTerrainPng(file, picture, NotesIn(out.scratch, out.pauseBeforePlacing));
        return;
    }
    // For the path "-" the caller must have set standardOutput, as calling an empty std::function
    // throws std::bad_function_call.
    out.standardOutput(EncodeTerrainPng(picture));
}

} // namespace

RenderReport RenderScenario(const QByteArray &scenario, const QString &dataFolder, const PictureTarget &out, RenderSize size)
{
    GameTerrain terrain = ReadGameTerrain(scenario);
    const QString tileset = TilesetNames().at(terrain.tilesetNumber);
    const QString dataPath = WithTrailingSeparator(dataFolder) + TerrainDataFileName(tileset);
    if (!QFileInfo::exists(dataPath))
        throw CommandError(QStringLiteral("no terrain data for the tileset %1 in %2 (%3 is missing): the data folder was "
                                          "imported by an older version or holds no import; import the tilesets again "
                                          "with quorvel-cli import-tilesets")
                               .arg(tileset, QDir::toNativeSeparators(dataFolder), TerrainDataFileName(tileset)));
    // The terrain data file joins the inputs here, so the picture cannot replace the file it is
    // drawn from. For standard output the name stays empty, and WritePicture does not use it.
    const QString file =
        IsStandardOutput(out.path)
            ? QString()
            : CheckedPictureDestination(out.option, out.path, out.inputs + QStringList{dataPath}, dataFolder, out.force);

    const GameTileset tiles = ReadTerrainDataFile(dataPath);
    const int wide = terrain.width, high = terrain.height;
    // The tile values are moved out of terrain here; its plain numbers, such as tilesetNumber,
    // stay valid for the report.
    const TerrainPicture picture(tiles, {wide, high, std::move(terrain.tiles)});
    PictureSize pixels{picture.width(), picture.height()};
    // A tile size wins over fit when both are given. With neither, a map of 128 × 96 tiles keeps
    // 32 pixels a tile and gives 4096 × 3072 pixels.
    if (size.tileSize)
        pixels = SizeAtTileSize(wide, high, *size.tileSize);
    else if (size.fit)
        pixels = SizeFittedWithin(wide, high, *size.fit);
    if (pixels.width == picture.width() && pixels.height == picture.height())
        WritePicture(out, file, picture);
    else
        WritePicture(out, file, ScaledTerrainPicture(picture, pixels.width, pixels.height));

    RenderReport report;
    report.toStandardOutput = IsStandardOutput(out.path);
    report.width = wide;
    report.height = high;
    report.tilesetNumber = terrain.tilesetNumber;
    report.tileset = tileset;
    report.pixelWidth = pixels.width;
    report.pixelHeight = pixels.height;
    report.missingTiles = picture.missingTiles();
    report.topBitTiles = picture.topBitTiles();
    return report;
}

RenderReport RenderMap(const RenderRequest &request)
{
    // A bad destination is refused before a scratch folder is made or the map opened. The result
    // is dropped because RenderScenario repeats the check with the terrain data file added.
    if (!IsStandardOutput(request.out.path))
        CheckedPictureDestination(request.out.option, request.out.path, request.out.inputs, request.dataFolder,
                                  request.out.force);
    // Created before the sweep, so that this run's own folder is already locked when leftovers are
    // looked for. It must also outlive the render, since noted holds only a plain pointer to it.
    ScratchFolder scratch;
    RemoveLeftoverScratchFolders(QDir::tempPath()); // of runs that were killed
    const OpenedMap opened = OpenMapScenario(scratch, request.map);
    PictureTarget noted = request.out;
    noted.scratch = &scratch;
    return RenderScenario(opened.scenario, request.dataFolder, noted, request.size);
}
