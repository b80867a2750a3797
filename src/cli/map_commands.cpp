#include "cli/cli_args.h"
#include "cli/picture_file.h"

#include "assign/assignment_file.h"
#include "assign/auto_fill.h"
#include "assign/target_colors.h"
#include "map/archive_header.h"
#include "map/map_scenario.h"
#include "map/map_write_lock.h"
#include "map/mpq_control.h"
#include "map/save_target.h"
#include "map/scenario_sections.h"
#include "map/scratch_folder.h"
#include "map/tile_lookup.h"
#include "shell/command_error.h"
#include "tileset/tileset_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <future>
#include <random>
#include <span>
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

// The command line speaks English: a refusal with one of the system's messages gets its detail.
QString Explained(const CommandError &error)
{
    if (const auto *refusal = dynamic_cast<const MapRefusal *>(&error))
        return refusal->systemMessage() + QStringLiteral(" (") + refusal->commandLineDetail() + QLatin1Char(')');
    return error.message();
}

// Temporary files of earlier runs that were killed: the scratch folders in the temporary
// folder and what they noted beside the maps.
void RemoveLeftoversOfKilledRuns()
{
    RemoveLeftoverScratchFolders(QDir::tempPath());
}

// Where --out may not write: over the command's other inputs, over something that is no file,
// over a file that is no map unless --force says so.
void CheckConvertDestination(const CliArgs &args, const QString &out, const QString &target)
{
    const QString shown = QDir::toNativeSeparators(out);
    for (const char *input : {"picture", "assign"}) {
        const std::optional<QString> path = args.option(input);
        if (path && IsSameFile(target, *path))
            throw CommandError(QStringLiteral("--out \"%1\" names the file given with --%2; choose another file for the "
                                              "converted map")
                                   .arg(shown, QLatin1String(input)));
    }
    const QString problem = SaveTargetProblem(target);
    if (!problem.isEmpty())
        throw CommandError(QStringLiteral("Cannot write the converted map to --out \"%1\": %2").arg(shown, problem));
    if (QFileInfo::exists(target) && !HasArchiveHeader(target) && !args.flag("force"))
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

// How many colours ExtractTargetColors finds: the distinct colours of the top-left 128 × 128.
qsizetype DistinctTargetColorCount(const PixelGrid &pixels)
{
    const int width = std::min(pixels.width(), 128), height = std::min(pixels.height(), 128);
    // An open-addressing set at most half full; colour values have 24 bits, so ~0 marks a free slot.
    int bits = 4;
    while ((size_t(1) << bits) < 2 * size_t(width) * size_t(height))
        ++bits;
    const size_t slotCount = size_t(1) << bits;
    std::vector<ColorValue> seen(slotCount, ~ColorValue(0));
    qsizetype distinct = 0;
    for (int y = 0; y < height; ++y) {
        const Rgb *line = pixels.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            const ColorValue color = ColorValueOfRgb(line[x]);
            size_t slot = quint32(color * 0x9E3779B1u) >> (32 - bits);
            while (seen[slot] != color && seen[slot] != ~ColorValue(0))
                slot = (slot + 1) & (slotCount - 1);
            if (seen[slot] != color) {
                seen[slot] = color;
                ++distinct;
            }
        }
    }
    return distinct;
}

int RunConvert(const QStringList &words)
{
    const CliArgs args(words);
    const std::optional<QString> picturePath = args.option("picture"), mapPath = args.option("map"), outPath = args.option("out");
    if (!picturePath || !mapPath || !outPath)
        throw CommandError(QStringLiteral("convert needs --picture P --map IN --out OUT"));
    QElapsedTimer clock;
    clock.start();
    try {
        RemoveLeftoversOfKilledRuns();
        const QString target = ResolvedSaveTarget(*outPath);
        CheckConvertDestination(args, *outPath, target);
        const ScratchFolder scratch;
        // Taken before the map is read: a second convert into the same map fails at once and
        // says so, and one that writes back over its map cannot lose another's work.
        const MapWriteLock lock(target, *outPath, scratch);
        // Reading the picture, reading the assignment file and opening the map need nothing of
        // each other, so they run at once. Failures are reported in the order the steps have
        // one after the other: picture, map, tileset, assignment file.
        const std::optional<QString> assignFile = args.option("assign");
        const bool filling = !assignFile;
        auto pictureRead = std::async(std::launch::async, [&] {
            PixelGrid picture = LoadPictureByContent(*picturePath);
            // The fill needs the colours in their order; with an assignment file only their
            // number is printed, which a plain count gives at a fraction of the cost.
            QVector<TargetColor> colors = filling ? ExtractTargetColors(picture) : QVector<TargetColor>();
            const qsizetype count = filling ? colors.size() : DistinctTargetColorCount(picture);
            return std::make_tuple(std::move(picture), std::move(colors), count);
        });
        std::future<TileLookup> assignmentRead;
        if (assignFile)
            assignmentRead = std::async(std::launch::async, [path = *assignFile] { return ReadTileLookupFile(path); });

        OpenedMap map;
        std::exception_ptr openFailure;
        try {
            map = OpenMapScenario(scratch, *mapPath);
        } catch (...) {
            openFailure = std::current_exception();
        }
        const auto [picture, colors, colourCount] = pictureRead.get();
        if (openFailure)
            std::rethrow_exception(openFailure);

        int tileset = 4;
        if (const std::optional<QString> chosen = args.option("tileset")) {
            const std::optional<int> index = TilesetIndexOf(*chosen);
            if (!index)
                throw CommandError(QStringLiteral("Unknown tileset \"%1\" (a name such as Jungle, or 0 to 7)").arg(*chosen));
            tileset = *index;
        } else if (const std::optional<quint8> own = ReadTilesetNumber(map.scenario)) {
            tileset = GameTilesetOf(*own);
        }

        // An assignment file is read straight into the colour lookup the apply step uses;
        // the fill's rows are looked up the same way.
        QVector<AssignmentRow> rows;
        std::optional<TileLookup> tiles;
        if (assignmentRead.valid()) {
            tiles.emplace(assignmentRead.get());
        } else {
            std::unique_ptr<RandomSource> random;
            if (const std::optional<QString> seed = args.option("seed")) {
                bool ok = false;
                const quint64 value = seed->toULongLong(&ok);
                if (!ok)
                    throw CommandError(QStringLiteral("--seed needs a whole number, not \"%1\"").arg(*seed));
                random = std::make_unique<SeededRandom>(value);
            } else {
                random = MakeClockSeededRandom();
            }
            const QString data = WithTrailingSeparator(args.option("data", ProgramDataFolder()));
            rows = AutoFillAssignments(data, TilesetNames().at(tileset), colors, *random);
            tiles.emplace(TileLookup::OverRows(rows));
        }

        const ApplyResult applied = ApplyAssignment(map.scenario, map.path, picture, *tiles, tileset, {});
        SaveMapScenario(scratch, map.scenario, map.path, *outPath, {TestPauseInSave()});
        // The notice tells what the written map got, so it waits until the map is written.
        QTextStream out(stdout);
        if (applied.tilesetForced)
            out << "notice: " << kTilesetNoticeCaption << ": " << kTilesetNoticeText << '\n';
        out << QStringLiteral("converted %1: %2 colours, %3 tiles written, tileset %4, %5 s\n")
                   .arg(*outPath).arg(colourCount).arg(applied.tilesWritten).arg(TilesetLabel(tileset))
                   .arg(double(clock.nsecsElapsed()) / 1e9, 0, 'f', 3);
        return 0;
    } catch (const CommandError &error) {
        throw CommandError(Explained(error));
    }
}

int RunInspect(const QStringList &words)
{
    const QStringList positional = CliArgs(words).positional();
    if (positional.size() != 1)
        throw CommandError(QStringLiteral("inspect needs one map file"));
    OpenedMap map;
    try {
        RemoveLeftoversOfKilledRuns();
        ScratchFolder scratch;
        map = OpenMapScenario(scratch, positional.first());
    } catch (const CommandError &error) {
        throw CommandError(Explained(error));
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

const CliCommand kMapCommands[] = {
    {"convert", "--picture P --map IN --out OUT [--tileset NAME|0-7] [--data DIR] [--assign FILE] [--seed N] [--force]"
                "  (tileset defaults to the map's own; --force replaces an OUT that is no map)", RunConvert},
    {"inspect", "MAP", RunInspect},
};

} // namespace

std::span<const CliCommand> MapCommands()
{
    return kMapCommands;
}
