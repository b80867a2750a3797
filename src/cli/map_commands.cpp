#include "cli/cli_args.h"
#include "cli/picture_file.h"
#include "cli/render_command.h"

#include "assign/assignment_file.h"
#include "assign/auto_fill.h"
#include "assign/target_colors.h"
#include "assign/tile_variety.h"
#include "base/command_error.h"
#include "map/map_scenario.h"
#include "map/mpq_control.h"
#include "map/scenario_sections.h"
#include "map/scratch_folder.h"
#include "map/tile_lookup.h"
#include "tileset/data_file.h"
#include "tileset/data_folders.h"
#include "tileset/tileset_files.h"

#include <QElapsedTimer>
#include <QHash>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <exception>
#include <future>
#include <random>
#include <span>
#include <tuple>
#include <vector>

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

QString Explained(const QString &message)
{
    static const QHash<QString, QString> explanations = {
        {kMessageNoScenarioInMap, QStringLiteral("the archive holds no staredit\\scenario.chk")},
        {kMessageNoRequiredSections, QStringLiteral("the scenario lacks one of the sections ERA, DIM, MTXM, TILE, ISOM")},
        {kMessageSizeMismatch, QStringLiteral("the picture must have exactly the map's width and height in pixels")},
        {kMessagePictureNotConverted, QStringLiteral("a colour of the picture has no tile in the assignment")},
        {kMessageScenarioNotWritten, QStringLiteral("the scratch scenario file could not be written")},
        {kMessageTileSectionTooShort, QStringLiteral("the TILE section at the end of the scenario is shorter than the map")},
        {kMessageEmptyMap, QStringLiteral("the map has no tiles (width or height 0)")},
    };
    const QString explanation = explanations.value(message);
    return explanation.isEmpty() ? message : message + QStringLiteral(" (") + explanation + QLatin1Char(')');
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

// --seed N, or the clock's time when it is not given.
quint64 SeedOf(const CliArgs &args)
{
    const std::optional<QString> seed = args.option("seed");
    if (!seed)
        return quint64(std::chrono::steady_clock::now().time_since_epoch().count());
    bool ok = false;
    const quint64 value = seed->toULongLong(&ok);
    if (!ok)
        throw CommandError(QStringLiteral("--seed needs a whole number, not \"%1\"").arg(*seed));
    return value;
}

int RunConvert(const QStringList &words)
{
    const CliArgs args(words);
    const std::optional<QString> picturePath = args.option("picture"), mapPath = args.option("map"), outPath = args.option("out");
    if (!picturePath || !mapPath || !outPath)
        throw CommandError(QStringLiteral("convert needs --picture P --map IN --out OUT"));
    const std::optional<QString> renderPath = args.option("render");
    if (renderPath)
        RefuseOverwritingInput(QStringLiteral("--render"), *renderPath,
                               {*picturePath, *mapPath, *outPath, args.option("assign").value_or(QString())});
    QElapsedTimer clock;
    clock.start();
    try {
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

        std::optional<ScratchFolder> scratch;
        OpenedMap map;
        std::exception_ptr openFailure;
        try {
            scratch.emplace();
            map = OpenMapScenario(*scratch, *mapPath);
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
            tileset = *own % 8;
        }

        // An assignment file is read straight into the colour lookup the apply step uses;
        // the fill's rows are looked up the same way.
        QVector<AssignmentRow> rows;
        std::optional<TileLookup> tiles;
        const QString data = WithTrailingSeparator(args.option("data", DefaultDataFolder(DataUse::Read)));
        if (assignmentRead.valid()) {
            tiles.emplace(assignmentRead.get());
        } else {
            std::unique_ptr<RandomSource> random;
            if (args.option("seed"))
                random = std::make_unique<SeededRandom>(SeedOf(args));
            else
                random = MakeClockSeededRandom();
            rows = AutoFillAssignments(data, TilesetNames().at(tileset), colors, *random);
            tiles.emplace(TileLookup::OverRows(rows));
        }

        QTextStream out(stdout);
        // --vary: each pixel a tile of its colour's table line, from --seed or the clock.
        std::optional<TileTable> varietyTable;
        std::optional<TileVariety> variety;
        const quint64 varietySeed = SeedOf(args) ^ 0x9E3779B97F4A7C15ull; // not the fill's stream
        if (args.flag("vary")) {
            varietyTable.emplace(ReadDataFile(data + TileTableFileName(TilesetNames().at(tileset))));
            variety.emplace(*varietyTable, varietySeed);
        }
        const ApplyResult applied = ApplyAssignment(map.scenario, picture, *tiles, tileset, [&] {
            out << "notice: " << kTilesetNoticeCaption << ": " << kTilesetNoticeText << '\n';
            out.flush();
        }, variety ? &*variety : nullptr);
        SaveMapScenario(*scratch, map.scenario, map.path, *outPath);
        out << QStringLiteral("converted %1: %2 colours, %3 tiles written, tileset %4, %5 s\n")
                   .arg(*outPath).arg(colourCount).arg(applied.tilesWritten).arg(TilesetLabel(tileset))
                   .arg(double(clock.nsecsElapsed()) / 1e9, 0, 'f', 3);
        if (variety)
            out << QStringLiteral("tiles varied within their colours, seed %1\n").arg(varietySeed ^ 0x9E3779B97F4A7C15ull);
        if (renderPath)
            out << RenderScenario(map.scenario, data, *renderPath, {}).join(QLatin1Char('\n')) << '\n';
        return 0;
    } catch (const CommandError &error) {
        throw CommandError(Explained(error.message()));
    }
}

int RunInspect(const QStringList &words)
{
    const QStringList positional = CliArgs(words).positional();
    if (positional.size() != 1)
        throw CommandError(QStringLiteral("inspect needs one map file"));
    OpenedMap map;
    try {
        ScratchFolder scratch;
        map = OpenMapScenario(scratch, positional.first());
    } catch (const CommandError &error) {
        throw CommandError(Explained(error.message()));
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
    {"convert", "--picture P --map IN --out OUT [--tileset NAME|0-7] [--data DIR] [--assign FILE] [--seed N]"
                " [--vary] [--render PNG]  (tileset defaults to the map's own)", RunConvert},
    {"inspect", "MAP", RunInspect},
    {"render", "MAP --out PNG [--data DIR] [--tilesize N | --size N]  (the terrain as the game draws it)", RunRender},
};

} // namespace

std::span<const CliCommand> MapCommands()
{
    return kMapCommands;
}
