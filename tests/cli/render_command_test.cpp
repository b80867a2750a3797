#include "../archive/archive_fixture.h"
#include "../map/scenario_fixture.h"
#include "../render/terrain_fixture.h"
#include "../support/cli_run.h"
#include "demo_tilesets.h"
#include "map/map_scenario.h"
#include "archive/mpq_control.h"
#include "pictures/png_pixels.h"
#include "tileset/data_file.h"
#include "tileset/game_file_source.h"
#include "tileset/import/tileset_import.h"
#include "tileset/tile_table.h"

#include <QDir>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int kJungle = 4;
constexpr int kGroups = 48;

// A data folder with the demo Jungle imported into it, the files it came from, and maps.
class RenderCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        files = MakeDemoTileset(kJungle, kGroups, false);
        raw = {files.cv5, files.vx4, files.vr4, files.wpe, false};
        QTemporaryDir source;
        WriteDemoTilesetFiles(source.path(), kJungle, files);
        ASSERT_EQ(ImportTilesets(GameFileSource::Open({source.path()}), path("data")).imported.size(), 1u);
    }
    QString path(const QString &name) const { return folder.filePath(name); }
    QString map(const QString &name, const QByteArray &scenario)
    {
        EXPECT_TRUE(MakeArchive(path(name), {{kScenarioNameInArchive, scenario}}));
        return path(name);
    }
    PixelGrid picture(const QString &name) const
    {
        const std::optional<PixelGrid> grid = DecodePngPixels(FileBytes(path(name)));
        return grid ? *grid : PixelGrid();
    }
    Rgb expectedPixel(quint16 value, int x, int y) const { return raw.color(raw.pixelIndex(raw.drawnMegatile(value), x, y)); }

    QTemporaryDir folder;
    DemoTilesetFiles files;
    RawTileset raw;
};

// 3 × 2 tiles; the second terrain copy overwrites the first two cells, as the game reads it.
QByteArray TwoTerrainCopies()
{
    return Section("VER ", Words({205})) + Section("ERA ", Words({kJungle})) + Section("DIM ", DimData(3, 2))
        + Section("MTXM", Words({0x21, 0x22, 0x23, 0x24, 0x25, 0x26})) + Section("TILE", Words({1, 1, 1, 1, 1, 1}))
        + Section("MTXM", Words({0x51, 0x52}));
}

TEST_F(RenderCommandTest, DrawsTheTerrainTheGameReadsAtFullOrSmallerSize)
{
    const QString in = map("two-copies.scx", TwoTerrainCopies());
    const CliRun run = Cli({"render", in, "--out", path("full.png"), "--data", path("data")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("3 x 2 tiles of Jungle (4) at 96 x 64 pixels")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("0 tiles the tileset does not have")) << run.out.toStdString();
    const PixelGrid full = picture("full.png");
    ASSERT_EQ(full.size(), QSize(96, 64));
    const quint16 cells[6] = {0x51, 0x52, 0x23, 0x24, 0x25, 0x26};
    for (int cell = 0; cell < 6; ++cell)
        for (const QPoint p : {QPoint(0, 0), QPoint(31, 31), QPoint(7, 6), QPoint(20, 9)})
            EXPECT_EQ(full.pixel(32 * (cell % 3) + p.x(), 32 * (cell / 3) + p.y()), expectedPixel(cells[cell], p.x(), p.y()))
                << "cell " << cell;

    const struct {
        QStringList options;
        QSize size;
    } smaller[] = {
        {{"--tilesize", "4"}, QSize(12, 8)},
        {{"--tilesize", "32"}, QSize(96, 64)},
        {{"--size", "30"}, QSize(30, 20)},
        {{"--size", "5000"}, QSize(96, 64)},
    };
    for (const auto &s : smaller) {
        SCOPED_TRACE(s.options.join(' ').toStdString());
        const CliRun scaled = Cli(QStringList{"render", in, "--out", path("small.png"), "--data", path("data")} + s.options);
        ASSERT_EQ(scaled.exitCode, 0) << scaled.err.toStdString();
        EXPECT_EQ(QImage(path("small.png")).size(), s.size);
    }
    // A tile of 4 × 4 pixels is the mean of its 8 × 8 squares.
    ASSERT_EQ(Cli({"render", in, "--out", path("small.png"), "--data", path("data"), "--tilesize", "4"}).exitCode, 0);
    const PixelGrid small = picture("small.png");
    int sum = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            sum += RedOfRgb(full.pixel(40 + x, 8 + y));
    EXPECT_EQ(RedOfRgb(small.pixel(5, 1)), (sum + 32) / 64);
}

TEST_F(RenderCommandTest, TilesTheTilesetDoesNotHaveAreCounted)
{
    const QByteArray scenario = Section("ERA ", Words({kJungle})) + Section("DIM ", DimData(2, 2))
        + Section("MTXM", Words({kGroups * 16, 0x8003, 0xFFF0, 5}));
    const CliRun run = Cli({"render", map("beyond.scm", scenario), "--out", path("beyond.png"), "--data", path("data")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("2 tiles the tileset does not have (drawn as tile 0")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("2 tile values with the top bit set")) << run.out.toStdString();
    const PixelGrid drawn = picture("beyond.png");
    EXPECT_EQ(drawn.pixel(3, 4), expectedPixel(0, 3, 4));
    EXPECT_EQ(drawn.pixel(32 + 3, 4), expectedPixel(3, 3, 4));
}

TEST_F(RenderCommandTest, TyposAndMissingPartsAreUsageErrors)
{
    const QString in = map("two-copies.scx", TwoTerrainCopies());
    const struct {
        QStringList words;
        const char *message;
    } cases[] = {
        {{"render", in}, "render needs --out PNG"},
        {{"render", "--out", path("x.png")}, "missing MAP"},
        {{"render", in, in, "--out", path("x.png")}, "unexpected argument"},
        {{"render", in, "--out", path("x.png"), "--tilesize", "0"}, "--tilesize takes a whole number from 1 to 32, not \"0\""},
        {{"render", in, "--out", path("x.png"), "--tilesize", "33"}, "not \"33\""},
        {{"render", in, "--out", path("x.png"), "--tilesize", "8px"}, "not \"8px\""},
        {{"render", in, "--out", path("x.png"), "--size", "-4"}, "--size takes"},
        {{"render", in, "--out", path("x.png"), "--tilesize", "8", "--size", "100"}, "not both"},
        {{"render", in, "--out", path("x.png"), "--tilsize", "8"}, "unknown option --tilsize (did you mean --tilesize?)"},
        {{"render", in, "--out"}, "Missing value after '--out'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.words.join(' ').toStdString());
        const CliRun run = Cli(c.words);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("quorvel-cli render --help")) << run.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path("x.png")));
    }
    const CliRun help = Cli({"render", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: quorvel-cli render --out PNG [options] MAP")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("--tilesize N"));
}

TEST_F(RenderCommandTest, RefusesToWriteOverItsInputsAndSaysWhatDataIsMissing)
{
    const QString in = map("two-copies.scx", TwoTerrainCopies());
    const QByteArray before = FileBytes(in);
    const CliRun overMap = Cli({"render", in, "--out", in, "--data", path("data")});
    EXPECT_EQ(overMap.exitCode, 1);
    EXPECT_TRUE(overMap.err.contains("names a file this command reads")) << overMap.err.toStdString();
    EXPECT_EQ(FileBytes(in), before);
    const QString terrainData = path("data/Jungle_terrain.dat");
    const QByteArray data = FileBytes(terrainData);
    const CliRun overData = Cli({"render", in, "--out", terrainData, "--data", path("data")});
    EXPECT_EQ(overData.exitCode, 1);
    EXPECT_EQ(FileBytes(terrainData), data);

    ASSERT_TRUE(QFile::remove(terrainData));
    const CliRun missing = Cli({"render", in, "--out", path("x.png"), "--data", path("data")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("no terrain data for the tileset Jungle")) << missing.err.toStdString();
    EXPECT_TRUE(missing.err.contains("import-tilesets")) << missing.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("x.png")));

    // A map without a scenario: the system's message, then in English what the map lacks, on one line.
    ASSERT_TRUE(MakeArchive(path("sounds.scx"), {{"staredit\\wav\\a.wav", "x"}}));
    const CliRun noScenario = Cli({"render", path("sounds.scx"), "--out", path("x.png"), "--data", path("data")});
    EXPECT_EQ(noScenario.exitCode, 1);
    EXPECT_TRUE(noScenario.err.contains(kMessageNoScenarioInMap + " (the map \"" + path("sounds.scx") + "\" holds no staredit\\scenario.chk"))
        << noScenario.err.toStdString();
    EXPECT_EQ(noScenario.err.trimmed().count('\n'), 0) << noScenario.err.toStdString();
}

// The minimap colour of each tile, as the imported table lists it.
QHash<quint16, ColorValue> MinimapColours(const TileTable &table)
{
    QHash<quint16, ColorValue> colours;
    for (int line = 0; line < table.lines().size(); ++line) {
        const QString colour = table.colorTextOfLine(line);
        for (const TileEntry &tile : ReadColorTiles(table.value(colour), colour.toUInt()).tiles)
            colours.insert(quint16(tile.tileValue()), colour.toUInt());
    }
    return colours;
}

TEST_F(RenderCommandTest, ConvertVariesTilesWithinTheirColoursAndRendersItsResult)
{
    // Four colours of the imported table, each with several tiles, in bands.
    const TileTable table(ReadDataFile(path("data/Jungletable.db")));
    QList<ColorValue> colours;
    for (int line = 0; line < table.lines().size() && colours.size() < 4; ++line) {
        const QString colour = table.colorTextOfLine(line);
        if (colour != "0" && ReadColorTiles(table.value(colour), colour.toUInt()).tiles.size() >= 3)
            colours << colour.toUInt();
    }
    ASSERT_EQ(colours.size(), 4);
    QImage image(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, RgbOfColorValue(colours[(x / 4 + y / 8) % 4]));
    ASSERT_TRUE(image.save(path("bands.png")));
    const QString in = map("flat.scm", MakeScenario(16, 16, kJungle));
    const QStringList convert{"convert", "--picture", path("bands.png"), "--map", in, "--data", path("data"), "--seed", "5"};

    const CliRun plain = Cli(convert + QStringList{"--out", path("plain.scm")});
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    const CliRun varied = Cli(convert + QStringList{"--out", path("varied.scm"), "--vary", "--render", path("varied.png")});
    ASSERT_EQ(varied.exitCode, 0) << varied.err.toStdString();
    EXPECT_TRUE(varied.out.contains("tiles varied within their colours, seed 5")) << varied.out.toStdString();
    EXPECT_TRUE(varied.out.contains("rendered " + QDir::toNativeSeparators(path("varied.png")))) << varied.out.toStdString();

    const auto tilesOf = [](const QString &file) {
        const QByteArray scenario = TMpqControl().ArchiveReadFile(file, kScenarioNameInArchive);
        return TileWordsOf(DeclaredSectionData(scenario, "MTXM"));
    };
    const QVector<quint16> before = tilesOf(path("plain.scm")), after = tilesOf(path("varied.scm"));
    ASSERT_EQ(after.size(), 256);
    const QHash<quint16, ColorValue> minimap = MinimapColours(table);
    QHash<ColorValue, QSet<quint16>> tilesOfColour;
    for (int i = 0; i < 256; ++i) {
        ASSERT_TRUE(minimap.contains(after[i]));
        EXPECT_EQ(minimap.value(after[i]), minimap.value(before[i])) << "cell " << i;
        tilesOfColour[minimap.value(after[i])].insert(after[i]);
    }
    for (ColorValue colour : colours)
        EXPECT_GE(tilesOfColour.value(colour).size(), 2) << colour;
    // The render is of the converted map: cell (5, 9) shows its tile.
    const PixelGrid drawn = picture("varied.png");
    ASSERT_EQ(drawn.size(), QSize(512, 512));
    EXPECT_EQ(drawn.pixel(5 * 32 + 11, 9 * 32 + 3), expectedPixel(after[9 * 16 + 5], 11, 3));

    // --render over the picture is refused before anything is written.
    const CliRun refused = Cli(convert + QStringList{"--out", path("never.scm"), "--render", path("bands.png")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("--render")) << refused.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("never.scm")));
    EXPECT_FALSE(QImage(path("bands.png")).isNull());
}

} // namespace
