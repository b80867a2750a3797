#include "cli/assignment_checks.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/picture_file.h"
#include "cli/render_command.h"
#include "cli/tileset_data.h"

#include "assign/assignment_file.h"
#include "assign/auto_fill.h"
#include "assign/target_colors.h"
#include "assign/tile_variety.h"
#include "base/command_error.h"
#include "archive/archive_header.h"
#include "map/map_scenario.h"
#include "map/map_write_lock.h"
#include "archive/mpq_control.h"
#include "map/save_target.h"
#include "map/scenario_sections.h"
#include "map/scratch_folder.h"
#include "map/tile_lookup.h"
#include "tileset/data_file.h"
#include "tileset/demo_data.h"
#include "tileset/tileset_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <future>
#include <random>
#include <tuple>
#include <vector>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// --seed: one stream for the whole run, so the same seed gives the same draws.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(quint64 seed) : m_engine(seed) {}
    void reseedFromClock() override {}
    int next(int n) override { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(m_engine); }

private:
    std::mt19937_64 m_engine;
};

// Temporary files of earlier runs that were killed: the scratch folders in the temporary
// folder and what they noted beside the maps.
void RemoveLeftoversOfKilledRuns()
{
    RemoveLeftoverScratchFolders(QDir::tempPath());
}

// Where --out may not write: over the command's other inputs, over something that is no file,
// over a file that is no map unless --force says so.
void CheckConvertDestination(const CommandLine &line, const QString &out, const QString &target)
{
    const QString shown = QDir::toNativeSeparators(out);
    for (const char *input : {"picture", "assign"}) {
        const std::optional<QString> path = line.value(QLatin1String(input));
        if (path && IsSameFile(target, *path))
            throw CommandError(QStringLiteral("--out \"%1\" names the file given with --%2; choose another file for the "
                                              "converted map")
                                   .arg(shown, QLatin1String(input)));
    }
    const QString problem = SaveTargetProblem(target);
    if (!problem.isEmpty())
        throw CommandError(QStringLiteral("Cannot write the converted map to --out \"%1\": %2").arg(shown, problem));
    if (QFileInfo::exists(target) && !HasArchiveHeader(target) && !line.isSet(QStringLiteral("force")))
        throw CommandError(QStringLiteral("--out \"%1\" exists and is no StarCraft map; choose another file, or give --force "
                                          "to replace it")
                               .arg(shown));
}

// Tests stop a convert in the middle of its save, when all its temporary files exist, to end
// it with a signal there.
std::function<void()> TestPauseInSave()
{
    if (!qEnvironmentVariableIsSet("QUORVEL_TEST_PAUSE_IN_SAVE"))
        return {};
    return [] {
        std::fputs("paused in save\n", stderr);
        std::fflush(stderr);
#ifdef Q_OS_UNIX
        for (;;)
            ::pause();
#endif
    };
}

// The game reads only the low three bits; editors and protectors may set the others.
QString TilesetLabel(int number)
{
    if (number < 8)
        return QStringLiteral("%1 (%2)").arg(TilesetNames().at(number)).arg(number);
    return QStringLiteral("%1 (%2 by its low three bits)").arg(number).arg(TilesetNames().at(number % 8));
}

QString PrintableName(const QByteArray &name)
{
    for (char c : name)
        if (c < 0x20 || c > 0x7E)
            return QStringLiteral("0x") + QString::fromLatin1(name.toHex());
    return QString::fromLatin1(name);
}

void DeclareConvert(CommandLine &line)
{
    line.addRequiredOption({QStringLiteral("picture"),
                            QStringLiteral("the target picture, one pixel a tile, as large as the map (PNG, or any format Qt reads)"),
                            QStringLiteral("FILE")});
    line.addRequiredOption(
        {QStringLiteral("map"), QStringLiteral("the map to read (.scm or .scx); it stays as it is"), QStringLiteral("IN")});
    line.addRequiredOption({QStringLiteral("out"),
                            QStringLiteral("the map file to write: a map, or --map itself; no other input, nothing that is no file"),
                            QStringLiteral("OUT")});
    line.addOption({QStringLiteral("force"), QStringLiteral("replace an OUT that exists and is no map")});
    line.addOption({QStringLiteral("tileset"),
                    QStringLiteral("the tileset: %1, or its number 0 to 7 (default: the map's own)").arg(TilesetNames().join(", ")),
                    QStringLiteral("NAME")});
    line.addOption({QStringLiteral("assign"),
                    QStringLiteral("an assignment file of RRGGBB,tile lines (default: fill automatically from the data folder)"),
                    QStringLiteral("FILE")});
    line.addOption({QStringLiteral("seed"),
                    QStringLiteral("the random seed of the automatic fill and of --vary, a whole number (default: the clock)"),
                    QStringLiteral("N")});
    line.addOption({QStringLiteral("vary"), QStringLiteral("give each pixel a tile of its colour's table line, at random")});
    line.addOption({QStringLiteral("render"), QStringLiteral("also draw the written terrain as the game shows it into a PNG picture"),
                    QStringLiteral("PNG")});
    line.addDataFolderOption();
}

int RunConvert(const CommandLine &line)
{
    // Every word is checked before anything is read or written.
    const QString picturePath = line.required(QStringLiteral("picture")), mapPath = line.required(QStringLiteral("map")),
                  outPath = line.required(QStringLiteral("out"));
    const std::optional<QString> assignFile = line.value(QStringLiteral("assign"));
    std::optional<int> chosenTileset;
    if (const std::optional<QString> chosen = line.value(QStringLiteral("tileset")))
        chosenTileset = TilesetNumberOf(*chosen);
    std::optional<quint64> seed;
    if (const std::optional<QString> text = line.value(QStringLiteral("seed"))) {
        bool ok = false;
        seed = text->toULongLong(&ok);
        if (!ok)
            throw UsageError(QStringLiteral("--seed takes a whole number from 0 up, not \"%1\"").arg(*text));
    }
    const QString dataFolder = line.dataFolder();
    // The fill's stream takes the seed as given; variety takes its own from the same number.
    const quint64 seedValue = seed ? *seed : quint64(std::chrono::steady_clock::now().time_since_epoch().count());
    const std::optional<QString> renderPath = line.value(QStringLiteral("render"));
    if (renderPath)
        RefuseOverwritingInput(QStringLiteral("--render"), *renderPath, {picturePath, mapPath, outPath, assignFile.value_or(QString())});

    QElapsedTimer clock;
    clock.start();
    try {
        // Reading the picture and the assignment file needs nothing of the destination or the
        // map, so they start first and run while the destination is checked and locked and the
        // map opened. Failures are still reported in the order the steps have one after the
        // other: destination, picture, map, tileset, assignment file.
        const bool filling = !assignFile;
        auto pictureRead = std::async(std::launch::async, [&] {
            PixelGrid picture = LoadPictureByContent(picturePath);
            // The fill needs the colours in their order; with an assignment file only their
            // number is printed, which a plain count gives at a fraction of the cost.
            QVector<TargetColor> colors = filling ? ExtractTargetColors(picture) : QVector<TargetColor>();
            const qsizetype count = filling ? colors.size() : CountTargetColors(picture);
            return std::make_tuple(std::move(picture), std::move(colors), count);
        });
        // The first thread of a process is slow to start here (0.5 to 1 ms), a later one is not:
        // the assignment file, which takes longest, goes second.
        std::future<TileLookup> assignmentRead;
        if (assignFile)
            assignmentRead = std::async(std::launch::async, [path = *assignFile] { return ReadTileLookupFile(path); });

        const QString target = ResolvedSaveTarget(outPath);
        CheckConvertDestination(line, outPath, target);
        const ScratchFolder scratch;
        // Taken before the map is read: a second convert into the same map fails at once and
        // says so, and one that writes back over its map cannot lose another's work.
        const MapWriteLock lock(target, outPath, scratch);
        // Once this run's own scratch folder is locked, so that the sweep cannot take it for a
        // dead run's; the readers above are still busy meanwhile.
        RemoveLeftoversOfKilledRuns();

        OpenedMap map;
        std::exception_ptr openFailure;
        try {
            map = OpenMapScenario(scratch, mapPath);
        } catch (...) {
            openFailure = std::current_exception();
        }
        const auto [picture, colors, colourCount] = pictureRead.get();
        if (openFailure)
            std::rethrow_exception(openFailure);

        int tileset = 4;
        if (chosenTileset)
            tileset = *chosenTileset;
        else if (const std::optional<quint8> own = ReadTilesetNumber(map.scenario))
            tileset = GameTilesetOf(*own);
        const QString tilesetName = TilesetNames().at(tileset);
        const bool demoTileset = IsDemoTileset(dataFolder, tilesetName);

        // An assignment file is read straight into the colour lookup the apply step uses;
        // the fill's rows are looked up the same way.
        QVector<AssignmentRow> rows;
        std::optional<TileLookup> tiles;
        if (assignmentRead.valid()) {
            tiles.emplace(assignmentRead.get());
            CheckTileValues(*tiles, *assignFile, dataFolder, tilesetName, demoTileset);
        } else {
            std::unique_ptr<RandomSource> random;
            if (seed)
                random = std::make_unique<SeededRandom>(*seed);
            else
                random = MakeClockSeededRandom();
            RequireTilesetFiles(dataFolder, tilesetName,
                                {TileTableFileName(tilesetName), PaletteOrderFileName(tilesetName, QStringLiteral("hue"))});
            try {
                rows = AutoFillAssignments(dataFolder, tilesetName, colors, *random);
            } catch (const CommandError &error) {
                throw DamagedTableError(dataFolder, tilesetName, error);
            }
            tiles.emplace(TileLookup::OverRows(rows));
        }
        QTextStream err(stderr);
        if (demoTileset)
            WarnOfDemoTileset(err, dataFolder, tilesetName);

        QTextStream out(stdout);
        // --vary: each pixel a tile of its colour's table line.
        std::optional<TileTable> varietyTable;
        std::optional<TileVariety> variety;
        const quint64 varietySeed = seedValue ^ 0x9E3779B97F4A7C15ull; // not the fill's stream
        if (line.isSet(QStringLiteral("vary"))) {
            RequireTilesetFiles(dataFolder, tilesetName, {TileTableFileName(tilesetName)});
            varietyTable.emplace(ReadDataFile(dataFolder + TileTableFileName(tilesetName)));
            variety.emplace(*varietyTable, varietySeed);
        }
        ApplyResult applied;
        try {
            applied = ApplyAssignment(map.scenario, map.path, picture, *tiles, tileset, {}, variety ? &*variety : nullptr);
        } catch (const CommandError &error) {
            if (IsRefusal(error, kMessagePictureNotConverted))
                throw CommandError(UnassignedColourMessage(picture, *tiles, assignFile));
            throw;
        }
        SaveMapScenario(scratch, map.scenario, map.path, outPath, {TestPauseInSave()});
        // The notice tells what the written map got, so it waits until the map is written.
        if (applied.tilesetForced)
            out << "notice: " << kTilesetNoticeCaption << ": " << kTilesetNoticeText << '\n';
        out << QStringLiteral("converted %1: %2 colours, %3 tiles written, tileset %4, %5 s\n")
                   .arg(outPath).arg(colourCount).arg(applied.tilesWritten).arg(TilesetLabel(tileset))
                   .arg(double(clock.nsecsElapsed()) / 1e9, 0, 'f', 3);
        if (variety)
            out << QStringLiteral("tiles varied within their colours, seed %1\n").arg(seedValue);
        if (renderPath)
            out << RenderScenario(map.scenario, dataFolder, *renderPath, {}).join(QLatin1Char('\n')) << '\n';
        return 0;
    } catch (const CommandError &error) {
        throw CommandError(CommandLineText(error));
    }
}

void DeclareInspect(CommandLine &line)
{
    line.addArgument(QStringLiteral("MAP"), QStringLiteral("the map file (.scm or .scx)"));
}

int RunInspect(const CommandLine &line)
{
    OpenedMap map;
    try {
        RemoveLeftoversOfKilledRuns();
        ScratchFolder scratch;
        map = OpenMapScenario(scratch, line.argument(0));
    } catch (const CommandError &error) {
        throw CommandError(CommandLineText(error));
    }
    QTextStream out(stdout);
    const std::optional<quint8> tileset = ReadTilesetNumber(map.scenario);
    const MapSize size = ReadMapSize(map.scenario);
    out << "map " << map.path << '\n';
    out << "scenario " << map.scenario.size() << " bytes\n";
    out << "tileset " << (tileset ? TilesetLabel(*tileset) : QStringLiteral("none")) << '\n';
    out << "size " << size.width << " x " << size.height << '\n';
    out << "required sections " << (HasRequiredSections(map.scenario) ? "present" : "missing") << '\n';
    for (const SectionHeader &section : SectionChain(map.scenario))
        out << "section " << PrintableName(section.name) << " at " << section.offset << " length " << section.declaredLength << '\n';
    return 0;
}

} // namespace

const CliCommand kConvertCommand{"convert", "write a picture into a map's terrain, a tile for each of its colours",
                                 DeclareConvert, RunConvert, true};
const CliCommand kInspectCommand{"inspect", "show a map's tileset, size and scenario sections", DeclareInspect, RunInspect, true};
