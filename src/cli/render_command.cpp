#include "cli/render_command.h"

#include "cli/command_line.h"
#include "cli/commands.h"

#include "cli/picture_destination.h"
#include "cli/refusal_text.h"

#include "base/command_error.h"
#include "map/game_terrain.h"
#include "map/map_scenario.h"
#include "map/scratch_folder.h"
#include "map/signal_cleanup.h"
#include "render/terrain_picture.h"
#include "render/terrain_png.h"
#include "tileset/terrain_data.h"
#include "tileset/tileset_files.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// A whole number from min to max, or nothing.
std::optional<int> NumberIn(const QString &text, int min, int max)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= min && value <= max ? std::optional<int>(value) : std::nullopt;
}

// Tests stop a render when its new picture is complete, before it takes the old one's place,
// to end it with a signal there.
std::function<void()> TestPauseBeforePlacing()
{
    if (!qEnvironmentVariableIsSet("QUORVEL_TEST_PAUSE_IN_RENDER"))
        return {};
    return [] {
        std::fputs("paused in render\n", stderr);
        std::fflush(stderr);
#ifdef Q_OS_UNIX
        for (;;)
            ::pause();
#endif
    };
}

// The temporary picture file noted in the scratch folder and removed on a signal, until it is
// renamed into place or removed.
TemporaryFileNotes NotesIn(const ScratchFolder *scratch)
{
    if (!scratch)
        return {};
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
            TestPauseBeforePlacing()};
}

template <typename Picture>
void WritePicture(const PictureTarget &out, const QString &file, const Picture &picture)
{
    if (!IsStandardOutput(out.path)) {
        WriteTerrainPng(file, picture, NotesIn(out.scratch));
        return;
    }
    const QByteArray png = EncodeTerrainPng(picture);
    errno = 0;
    if (std::fwrite(png.constData(), 1, size_t(png.size()), stdout) != size_t(png.size()) || std::fflush(stdout) != 0)
        throw CommandError(QStringLiteral("Cannot write the picture to standard output: %1")
                               .arg(QString::fromLocal8Bit(std::strerror(errno))));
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

QStringList RenderScenario(const QByteArray &scenario, const QString &dataFolder, const PictureTarget &out, RenderSize size)
{
    GameTerrain terrain = ReadGameTerrain(scenario);
    const QString tileset = TilesetNames().at(terrain.tilesetNumber);
    const QString dataPath = WithTrailingSeparator(dataFolder) + TerrainDataFileName(tileset);
    if (!QFileInfo::exists(dataPath))
        throw CommandError(QStringLiteral("no terrain data for the tileset %1 in %2 (%3 is missing): the data folder was "
                                          "imported by an older version or holds no import; import the tilesets again "
                                          "with quorvel-cli import-tilesets")
                               .arg(tileset, QDir::toNativeSeparators(dataFolder), TerrainDataFileName(tileset)));
    const QString file = IsStandardOutput(out.path)
        ? QString()
        : CheckedPictureDestination(out.option, out.path, out.inputs + QStringList{dataPath}, dataFolder, out.force);

    const GameTileset tiles = ReadTerrainDataFile(dataPath);
    const int wide = terrain.width, high = terrain.height;
    const TerrainPicture picture(tiles, {wide, high, std::move(terrain.tiles)});
    PictureSize pixels{picture.width(), picture.height()};
    if (size.tileSize)
        pixels = SizeAtTileSize(wide, high, *size.tileSize);
    else if (size.fit)
        pixels = SizeFittedWithin(wide, high, *size.fit);
    if (pixels.width == picture.width() && pixels.height == picture.height())
        WritePicture(out, file, picture);
    else
        WritePicture(out, file, ScaledTerrainPicture(picture, pixels.width, pixels.height));

    QStringList lines{QStringLiteral("rendered %1: %2 x %3 tiles of %4 (%5) at %6 x %7 pixels")
                          .arg(IsStandardOutput(out.path) ? QStringLiteral("to standard output") : QDir::toNativeSeparators(out.path)).arg(wide).arg(high).arg(tileset).arg(terrain.tilesetNumber)
                          .arg(pixels.width).arg(pixels.height)};
    lines << QStringLiteral("%1 tiles the tileset does not have (drawn as tile 0, as the game draws them)").arg(picture.missingTiles());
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
    line.addRequiredOption({QStringLiteral("out"), QStringLiteral("the PNG picture to write, - for standard output (never the map)"),
                            QStringLiteral("PNG")});
    line.addOption({QStringLiteral("tilesize"),
                    QStringLiteral("pixels a tile, 1 to 32 (default 32, the game's own; smaller pictures average the pixels "
                                   "they cover)"),
                    QStringLiteral("N")});
    line.addOption({QStringLiteral("size"), QStringLiteral("fit the picture within N x N pixels"), QStringLiteral("N")});
    line.addOption({QStringLiteral("force"), QStringLiteral("replace a file that is no PNG picture or is write-protected")});
    line.addDataFolderOption();
}

int RunRender(const CommandLine &line)
{
    if (line.isSet(QStringLiteral("tilesize")) && line.isSet(QStringLiteral("size")))
        throw UsageError(QStringLiteral("give --tilesize or --size, not both"));
    RenderSize size;
    if (const std::optional<QString> text = line.value(QStringLiteral("tilesize")); text && !(size.tileSize = NumberIn(*text, 1, 32)))
        throw UsageError(QStringLiteral("--tilesize takes a whole number from 1 to 32, not \"%1\"").arg(*text));
    if (const std::optional<QString> text = line.value(QStringLiteral("size")); text && !(size.fit = NumberIn(*text, 1, 1 << 16)))
        throw UsageError(QStringLiteral("--size takes a whole number of pixels from 1 up, not \"%1\"").arg(*text));

    const QString map = line.argument(0), picture = line.required(QStringLiteral("out"));
    const PictureTarget target{QStringLiteral("--out"), picture, {map}, line.isSet(QStringLiteral("force"))};
    if (!IsStandardOutput(picture))
        CheckedPictureDestination(target.option, picture, target.inputs, line.dataFolder(), target.force);
    OpenedMap opened;
    ScratchFolder scratch;
    RemoveLeftoverScratchFolders(QDir::tempPath()); // of runs that were killed
    try {
        opened = OpenMapScenario(scratch, map);
    } catch (const CommandError &error) {
        throw CommandError(CommandLineText(error));
    }
    PictureTarget noted = target;
    noted.scratch = &scratch;
    const QStringList lines = RenderScenario(opened.scenario, line.dataFolder(), noted, size);
    // The picture on standard output keeps it to itself.
    QTextStream(IsStandardOutput(picture) ? stderr : stdout) << lines.join(QLatin1Char('\n')) << '\n';
    return 0;
}

} // namespace

const CliCommand kRenderCommand{"render", "draw a map's terrain as the game shows it into a PNG picture", DeclareRender,
                                RunRender};
