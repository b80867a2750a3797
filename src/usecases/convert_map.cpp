#include "usecases/convert_map.h"

#include "archive/archive_header.h"
#include "assign/auto_fill.h"
#include "assign/error_diffusion.h"
#include "assign/picture_fit.h"
#include "assign/random_tile.h"
#include "assign/target_colors.h"
#include "assign/tile_variety.h"
#include "base/color_value.h"
#include "base/command_error.h"
#include "map/map_scenario.h"
#include "map/map_write_lock.h"
#include "map/save_target.h"
#include "map/scenario_sections.h"
#include "map/scratch_folder.h"
#include "map/tile_lookup.h"
#include "map/tile_value_checks.h"
#include "tileset/data_file.h"
#include "tileset/demo_data.h"
#include "tileset/tile_table.h"
#include "tileset/tileset_files.h"
#include "usecases/tileset_checks.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <exception>
#include <future>
#include <memory>
#include <random>
#include <tuple>

namespace {

#ifdef Q_OS_WIN
// There the picture module, loaded from a second thread while the main one works, crashed in
// Qt Core (under Wine): the picture is read on the main thread, when it is needed.
constexpr std::launch kPictureReadLaunch = std::launch::deferred;
#else
constexpr std::launch kPictureReadLaunch = std::launch::async;
#endif

// A seed given: one stream for the whole run, so the same seed gives the same draws.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(quint64 seed) : m_engine(seed) {}
    void reseedFromClock() override {}
    int next(int n) override { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(m_engine); }

private:
    std::mt19937_64 m_engine;
};

// Where out may not write: over the convert's other inputs, over something that is no file,
// over a file that is no map unless force says so.
void CheckConvertDestination(const ConvertRequest &request, const QString &target)
{
    const QString shown = QDir::toNativeSeparators(request.out);
    const std::pair<const char *, std::optional<QString>> inputs[] = {{"picture", request.picture},
                                                                      {"assign", request.assignFile}};
    for (const auto &[option, path] : inputs) {
        if (path && IsSameFile(target, *path))
            throw CommandError(QStringLiteral("--out \"%1\" names the file given with --%2; choose another file for the "
                                              "converted map")
                                   .arg(shown, QLatin1String(option)));
    }
    const QString problem = SaveTargetProblem(target);
    if (!problem.isEmpty())
        throw CommandError(QStringLiteral("Cannot write the converted map to --out \"%1\": %2").arg(shown, problem));
    if (QFileInfo::exists(target) && !HasArchiveHeader(target) && !request.force)
        throw CommandError(QStringLiteral("--out \"%1\" exists and is no StarCraft map; choose another file, or give --force "
                                          "to replace it")
                               .arg(shown));
    if (IsWriteProtected(target) && !request.force)
        throw CommandError(QStringLiteral("--out \"%1\" is write-protected (read-only); choose another file, or give --force "
                                          "to replace it")
                               .arg(shown));
}

// The picture scaled into the map, and the scale told.
PixelGrid FitPictureToMap(const PixelGrid &picture, const QByteArray &scenario, ColorValue background, const ConvertHooks &hooks)
{
    const MapSize size = ReadMapSize(scenario);
    const FittedPicture fitted = FitPicture(picture, QSize(size.width, size.height), background);
    if (fitted.picture.isNull())
        return picture;
    if (hooks.fitted)
        hooks.fitted(
            {QSize(picture.width(), picture.height()), QSize(size.width, size.height), fitted.scale, fitted.placed, background});
    return fitted.picture;
}

// The message for a picture colour without a tile: the first such pixel, and what to do, for an
// assignment file or the automatic fill, which assigns the top-left 128 × 128 only.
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
                    .arg(ColorCodeText(color))
                    .arg(x)
                    .arg(y)
                    .arg(QDir::toNativeSeparators(*assignFile));
            return QStringLiteral("The colour #%1 at x %2, y %3 lies outside the top-left 128 × 128 pixels, whose colours the "
                                  "automatic fill assigns. Give its tile in an assignment file with --assign.")
                .arg(ColorCodeText(color))
                .arg(x)
                .arg(y);
        }
    return kMessagePictureNotConverted;
}

} // namespace

ConvertReport ConvertMap(const ConvertRequest &request, const ScratchFolder &scratch, const ConvertHooks &hooks)
{
    QElapsedTimer clock;
    clock.start();
    const QString &dataFolder = request.dataFolder;
    // Reading the picture and the assignment file needs nothing of the destination or the
    // map, so they start first and run while the destination is checked and locked and the
    // map opened. Failures are still reported in the order the steps have one after the
    // other: destination, picture, map, tileset, assignment file.
    const bool filling = !request.assignFile;
    // A picture that is fitted or dithered first has its colours counted afterwards.
    const bool countNow = !request.dither && !request.fit;
    auto pictureRead = std::async(kPictureReadLaunch, [&] {
        PixelGrid picture = request.readPicture(request.picture);
        // The fill needs the colours in their order; with an assignment file only their
        // number is reported, which a plain count gives at a fraction of the cost.
        QVector<TargetColor> colors = filling && countNow ? ExtractTargetColors(picture) : QVector<TargetColor>();
        const qsizetype count = !countNow ? 0 : filling ? colors.size() : CountTargetColors(picture);
        return std::make_tuple(std::move(picture), std::move(colors), count);
    });
    // The first thread of a process is slow to start here (0.5 to 1 ms), a later one is not:
    // the assignment file, which takes longest, goes second.
    std::future<TileLookup> assignmentRead;
    if (request.assignFile)
        assignmentRead = std::async(std::launch::async, [path = *request.assignFile] { return ReadTileLookupFile(path); });

    const QString target = ResolvedSaveTarget(request.out);
    CheckConvertDestination(request, target);
    // Taken before the map is read: a second convert into the same map fails at once and
    // says so, and one that writes back over its map cannot lose another's work.
    const MapWriteLock lock(target, request.out, scratch);
    // Once this run's own scratch folder is locked, so that the sweep cannot take it for a
    // dead run's; the readers above are still busy meanwhile.
    RemoveLeftoverScratchFolders(QDir::tempPath());

    OpenedMap map;
    std::exception_ptr openFailure;
    try {
        map = OpenMapScenario(scratch, request.map);
    } catch (...) {
        openFailure = std::current_exception();
    }
    auto [picture, colors, colourCount] = pictureRead.get();
    if (openFailure)
        std::rethrow_exception(openFailure);
    if (request.fit)
        picture = FitPictureToMap(picture, map.scenario, request.fitBackground, hooks);
    if (request.fit && !filling)
        colourCount = CountTargetColors(picture);

    int tileset = 4;
    if (request.tileset)
        tileset = *request.tileset;
    else if (const std::optional<quint8> own = ReadTilesetNumber(map.scenario))
        tileset = GameTilesetOf(*own);
    const QString tilesetName = TilesetNames().at(tileset);
    const bool demoTileset = IsDemoTileset(dataFolder, tilesetName);

    // An assignment file is read straight into the colour lookup the apply step uses; the
    // fill's rows are looked up the same way (the lookup holds on to them).
    QVector<AssignmentRow> rows;
    std::optional<TileLookup> tiles;
    if (assignmentRead.valid()) {
        tiles.emplace(assignmentRead.get());
        CheckTileValues(*tiles, *request.assignFile, dataFolder, tilesetName, demoTileset, [&] {
            if (hooks.groupsUnknown)
                hooks.groupsUnknown(tilesetName);
        });
    } else {
        std::unique_ptr<RandomSource> random;
        if (request.seed)
            random = std::make_unique<SeededRandom>(*request.seed);
        else
            random = MakeClockSeededRandom();
        RequireTilesetFiles(dataFolder, tilesetName,
                            {TileTableFileName(tilesetName), PaletteOrderFileName(tilesetName, QStringLiteral("hue"))});
        try {
            if (request.dither)
                picture = DiffuseOntoPalette(picture, ReadFillPalette(dataFolder, tilesetName));
            if (!countNow) {
                colors = ExtractAllTargetColors(picture);
                colourCount = colors.size();
            }
            // A dithered picture has palette colours only: each row is its own palette colour.
            const ColorMatch match = request.dither ? ColorMatch::Perceptual : request.match;
            rows = AutoFillAssignments(dataFolder, tilesetName, colors, *random, match);
        } catch (const CommandError &error) {
            throw DamagedTableError(dataFolder, tilesetName, error);
        }
        tiles.emplace(TileLookup::OverRows(rows));
    }
    if (demoTileset && hooks.demoTileset)
        hooks.demoTileset(tilesetName);

    // Each pixel a tile of its colour's table line.
    std::optional<TileTable> varietyTable;
    std::optional<TileVariety> variety;
    const quint64 varietySeed = request.seedValue ^ 0x9E3779B97F4A7C15ull; // not the fill's stream
    if (request.vary) {
        RequireTilesetFiles(dataFolder, tilesetName, {TileTableFileName(tilesetName)});
        varietyTable.emplace(ReadDataFile(dataFolder + TileTableFileName(tilesetName)));
        variety.emplace(*varietyTable, varietySeed);
    }
    ApplyResult applied;
    try {
        applied = ApplyAssignment(map.scenario, map.path, picture, *tiles, tileset, {}, variety ? &*variety : nullptr);
    } catch (const MapRefusal &refusal) {
        if (refusal.kind() == MapRefusalKind::UnassignedColour)
            throw CommandError(UnassignedColourMessage(picture, *tiles, request.assignFile));
        throw;
    }
    SaveMapScenario(scratch, map.scenario, map.path, request.out, {hooks.pauseInSave});

    ConvertReport report;
    report.colours = colourCount;
    report.tilesWritten = applied.tilesWritten;
    report.tileset = tileset;
    report.tilesetForced = applied.tilesetForced;
    report.varied = variety.has_value();
    report.scenario = std::move(map.scenario);
    report.seconds = double(clock.nsecsElapsed()) / 1e9;
    return report;
}
