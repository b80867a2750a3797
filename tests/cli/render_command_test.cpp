/*
 * Checks quorvel-cli render, and convert with --render: which pixels come out, which words and
 * destinations are refused, and what is left on disk when a run fails or is killed. The fixture
 * imports a demo Jungle through the library and keeps the raw tileset files, from which
 * expectedPixel() works out colours without the command under test. Tests pack a scenario into an
 * archive with map(), run the program and decode the result with picture(). The tests with device
 * nodes, signals and a mounted disk are built on non-Windows systems and rely on Linux behaviour.
 */
#include "../support/archive_fixture.h"
#include "../support/cli_run.h"
#include "../support/scenario_fixture.h"
#include "../support/terrain_fixture.h"
#include "archive/archive_header.h"
#include "archive/mpq_control.h"
#include "demo_tilesets.h"
#include "map/map_scenario.h"
#include "pictures/png_pixels.h"
#include "tileset/data_file.h"
#include "tileset/game_file_source.h"
#include "tileset/import/tileset_import.h"
#include "tileset/tile_table.h"

#include <QDir>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#ifndef _WIN32
#include <csignal>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif
#include <gtest/gtest.h>

namespace {

constexpr int kJungle = 4;
// 48 groups of 16 make tile values 0 to 767 the ones this tileset has; 768 is the first beyond it.
constexpr int kGroups = 48;

// A data folder with the demo Jungle imported into it, the files it came from, and maps.
class RenderCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // raw gets the same bytes as the import, so a wrong pixel points to the import or the
        // drawing, not to different sources.
        files = MakeDemoTileset(kJungle, kGroups, false);
        raw = {files.cv5, files.vx4, files.vr4, files.wpe, false};
        // Lives until the end of SetUp(), so later runs have only the imported data folder to work
        // from.
        QTemporaryDir source;
        WriteDemoTilesetFiles(source.path(), kJungle, files);
        ASSERT_EQ(ImportTilesets(GameFileSource::Open({source.path()}), path("data")).imported.size(), 1u);
    }
    QString path(const QString &name) const { return folder.filePath(name); }
    QString map(const QString &name, const QByteArray &scenario)
    {
        // A failure is recorded but the path is still returned, as a fatal check is not possible
        // in a function with a result.
        EXPECT_TRUE(MakeArchive(path(name), {{kScenarioNameInArchive, scenario}}));
        return path(name);
    }
    PixelGrid picture(const QString &name) const
    {
        // A file that is absent or no PNG gives an empty grid, which makes the size checks in the
        // tests fail instead of stopping the program.
        const std::optional<PixelGrid> grid = DecodePngPixels(FileBytes(path(name)));
        return grid ? *grid : PixelGrid();
    }
    // Goes from tile value to the megatile drawn for it, then to the palette index at (x, y) and
    // its colour. x and y count within one tile, 0 to 31.
    Rgb expectedPixel(quint16 value, int x, int y) const { return raw.color(raw.pixelIndex(raw.drawnMegatile(value), x, y)); }

    QTemporaryDir folder;
    DemoTilesetFiles files;
    RawTileset raw;
};

// 3 × 2 tiles; the second terrain copy overwrites the first two cells, as the game reads it.
QByteArray TwoTerrainCopies()
{
    // The TILE values are 1 throughout and occur in neither MTXM section, so a drawing made from
    // TILE would show at once. The second MTXM is short on purpose: cells 2 to 5 keep the values
    // of the first.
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
    // 0x51 and 0x52 come from the short second section, the other four from the first.
    const quint16 cells[6] = {0x51, 0x52, 0x23, 0x24, 0x25, 0x26};
    // Cells run row by row: cell 4 is column 1, row 1, so its tile 0x25 starts at pixel (32, 32).
    // The first two points are opposite corners of a tile and would reveal a shift by a single
    // pixel.
    for (int cell = 0; cell < 6; ++cell)
        for (const QPoint p : {QPoint(0, 0), QPoint(31, 31), QPoint(7, 6), QPoint(20, 9)})
            EXPECT_EQ(full.pixel(32 * (cell % 3) + p.x(), 32 * (cell / 3) + p.y()), expectedPixel(cells[cell], p.x(), p.y()))
                << "cell " << cell;

    // --tilesize 4 gives 3 × 4 by 2 × 4 pixels. --size sets the longer side: 30 wide makes 30 × 64
    // / 96 = 20 high. A size above full size does not enlarge, so 5000 stays at 96 × 64.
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
    // Pixel (5, 1) of the small picture covers columns 40 to 47 and rows 8 to 15 of the full one,
    // which lie inside cell 1. Adding 32 before dividing by 64 rounds the mean to the nearest
    // whole number.
    const PixelGrid small = picture("small.png");
    int sum = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            sum += RedOfRgb(full.pixel(40 + x, 8 + y));
    EXPECT_EQ(RedOfRgb(small.pixel(5, 1)), (sum + 32) / 64);
}

TEST_F(RenderCommandTest, TilesTheTilesetDoesNotHaveAreCounted)
{
    // 48 × 16 = 768 is one past the last tile. 0x8003 without its top bit is tile 3, which exists.
    // 0xFFF0 without it is 0x7FF0, far outside the tileset, so it counts in both reports: two
    // missing tiles and two with the top bit set.
    const QByteArray scenario = Section("ERA ", Words({kJungle})) + Section("DIM ", DimData(2, 2))
                                + Section("MTXM", Words({kGroups * 16, 0x8003, 0xFFF0, 5}));
    const CliRun run = Cli({"render", map("beyond.scm", scenario), "--out", path("beyond.png"), "--data", path("data")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("2 tiles the tileset does not have (drawn as tile 0")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("2 tile values with the top bit set")) << run.out.toStdString();
    const PixelGrid drawn = picture("beyond.png");
    // Cell 0 held 768 and is drawn as tile 0; cell 1 held 0x8003 and must show tile 3.
    EXPECT_EQ(drawn.pixel(3, 4), expectedPixel(0, 3, 4));
    EXPECT_EQ(drawn.pixel(32 + 3, 4), expectedPixel(3, 3, 4));
}

TEST_F(RenderCommandTest, TyposAndMissingPartsAreUsageErrors)
{
    const QString in = map("two-copies.scx", TwoTerrainCopies());
    // 0 and 33 lie just outside the range on either side, and "8px" begins with a valid number
    // that must not be accepted by half. No case names a data folder, as the words are refused
    // before one is needed.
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
        // Exit code 2 marks wrong words, and the message has to point to the help of this command;
        // exit code 1 is kept for runs that fail on their files.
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
    // Saved first, because a check of the exit code alone would not notice a map that was
    // overwritten before the refusal.
    const QByteArray before = FileBytes(in);
    const CliRun overMap = Cli({"render", in, "--out", in, "--data", path("data")});
    EXPECT_EQ(overMap.exitCode, 1);
    EXPECT_TRUE(overMap.err.contains("names a file this command reads")) << overMap.err.toStdString();
    EXPECT_EQ(FileBytes(in), before);
    // The render reads this file for its tiles, so it is an input just as the map is. It has to be
    // intact for this check and is removed after it.
    const QString terrainData = path("data/Jungle_terrain.dat");
    const QByteArray data = FileBytes(terrainData);
    const CliRun overData = Cli({"render", in, "--out", terrainData, "--data", path("data")});
    EXPECT_EQ(overData.exitCode, 1);
    EXPECT_EQ(FileBytes(terrainData), data);

    // With the terrain file gone, the message must name the tileset and the command that creates
    // the data.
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
    EXPECT_TRUE(noScenario.err.contains(kMessageNoScenarioInMap + " (the map \"" + QDir::toNativeSeparators(path("sounds.scx"))
                                        + "\" holds no staredit\\scenario.chk"))
        << noScenario.err.toStdString();
    // trimmed() takes off the closing line break, so a break that remains would mean a message
    // spread over several lines.
    EXPECT_EQ(noScenario.err.trimmed().count('\n'), 0) << noScenario.err.toStdString();
}

// The minimap colour of each tile, as the imported table lists it.
QHash<quint16, ColorValue> MinimapColours(const TileTable &table)
{
    // Turns the table around: it lists tiles under colours, and the tests need the colour of a
    // tile. If a tile stood under two colours, the later line would win, as insert() replaces.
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
    // Takes the first four colours with at least three tiles, since a colour with one tile could
    // not vary. Colour 0 is passed over.
    QList<ColorValue> colours;
    for (int line = 0; line < table.lines().size() && colours.size() < 4; ++line) {
        const QString colour = table.colorTextOfLine(line);
        if (colour != "0" && ReadColorTiles(table.value(colour), colour.toUInt()).tiles.size() >= 3)
            colours << colour.toUInt();
    }
    ASSERT_EQ(colours.size(), 4);
    QImage image(16, 16, QImage::Format_RGB32);
    // Blocks are 4 pixels wide and 8 high, and the lower half is moved on by one colour: at (12,
    // 8) the index is (3 + 1) % 4 = 0. Each colour thus fills two blocks, 64 cells, ample room for
    // two different tiles to turn up.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, RgbOfColorValue(colours[(x / 4 + y / 8) % 4]));
    ASSERT_TRUE(image.save(path("bands.png")));
    const QString in = map("flat.scm", MakeScenario(16, 16, kJungle));
    // Both runs share these words and the seed, so the difference between the two maps comes from
    // --vary.
    const QStringList convert{"convert", "--picture", path("bands.png"), "--map", in, "--data", path("data"), "--seed", "5"};

    const CliRun plain = Cli(convert + QStringList{"--out", path("plain.scm")});
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    const CliRun varied = Cli(convert + QStringList{"--out", path("varied.scm"), "--vary", "--render", path("varied.png")});
    ASSERT_EQ(varied.exitCode, 0) << varied.err.toStdString();
    EXPECT_TRUE(varied.out.contains("tiles varied within their colours, seed 5")) << varied.out.toStdString();
    EXPECT_TRUE(varied.out.contains("rendered " + QDir::toNativeSeparators(path("varied.png")))) << varied.out.toStdString();

    // Takes the tiles from the written archive, so what is compared is what a reader of the map
    // would get.
    const auto tilesOf = [](const QString &file) {
        const QByteArray scenario = TMpqControl().ArchiveReadFile(file, kScenarioNameInArchive);
        return TileWordsOf(DeclaredSectionData(scenario, "MTXM"));
    };
    const QVector<quint16> before = tilesOf(path("plain.scm")), after = tilesOf(path("varied.scm"));
    // Has to be checked before the loop, which indexes 256 cells.
    ASSERT_EQ(after.size(), 256);
    const QHash<quint16, ColorValue> minimap = MinimapColours(table);
    // Collects the different tiles used per colour. Equal colours cell by cell show that varying
    // keeps the picture; two or more tiles per colour show that it varied at all.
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
    // 16 tiles of 32 pixels make 512. The pixel tested lies at (11, 3) inside cell (5, 9), which
    // is entry 9 × 16 + 5 = 149 of the tile values.
    ASSERT_EQ(drawn.size(), QSize(512, 512));
    EXPECT_EQ(drawn.pixel(5 * 32 + 11, 9 * 32 + 3), expectedPixel(after[9 * 16 + 5], 11, 3));

    // --render over the picture is refused before anything is written.
    const CliRun refused = Cli(convert + QStringList{"--out", path("never.scm"), "--render", path("bands.png")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("--render")) << refused.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("never.scm")));
    EXPECT_FALSE(QImage(path("bands.png")).isNull());
}

// Private device nodes, FIFOs and links: the POSIX file kinds.
#ifndef _WIN32
// The kind of file a path names, without following a last link.
QString KindOf(const QString &path)
{
    // lstat() describes a link itself where stat() would describe its target. The word struct is
    // needed because stat is also the name of a function.
    struct stat info {};
    // A path that cannot be looked up counts as "none", which is what the cases with new names and
    // a missing folder expect.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return "none";
    return S_ISCHR(info.st_mode)    ? "device"
           : S_ISFIFO(info.st_mode) ? "fifo"
           : S_ISLNK(info.st_mode)  ? "link"
           : S_ISREG(info.st_mode)  ? "file"
                                    : "other";
}

// Where render --out and convert --render may write: what stands there stays unless it is a
// PNG picture the user may write, or --force says so; a link is written through.
TEST_F(RenderCommandTest, APictureDestinationIsNeverAnInputANonFileOrTheDataFolder)
{
    const QString in = map("two-copies.scx", TwoTerrainCopies());
    // Drawn at 2 pixels a tile, so the old picture is 6 × 4. A full-size drawing is 96 × 64, and
    // the size alone tells later whether the file was replaced.
    ASSERT_EQ(Cli({"render", in, "--out", path("old.png"), "--data", path("data"), "--tilesize", "2"}).exitCode, 0);
    const QByteArray oldPicture = FileBytes(path("old.png"));
    // Private device nodes (null, full) and a FIFO, never the machine's own.
    ASSERT_EQ(::mknod(QFile::encodeName(path("null")).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    // Device 1, 7 is Linux's full device, on which a write fails for lack of space. Making device
    // nodes takes privileges, and the test ends here without them.
    ASSERT_EQ(::mknod(QFile::encodeName(path("full")).constData(), S_IFCHR | 0666, makedev(1, 7)), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    // A Jungle render does not read this file, so the refusal has to come from its place in the
    // data folder and not from the check on inputs.
    ASSERT_TRUE(WriteBytes(path("data/Badlands_terrain.dat"), "another tileset's"));
    ASSERT_TRUE(WriteBytes(path("notes.txt"), "not a picture"));
    ASSERT_TRUE(QFile::copy(path("old.png"), path("locked.png")));
    ASSERT_TRUE(
        QFile::setPermissions(path("locked.png"), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // kind is what must still stand at the path after the refusal, "none" where nothing may have
    // been created.
    const struct {
        QString out;
        const char *message;
        const char *kind;
    } refused[] = {
        {path("null"), "is a device, pipe or socket, not a picture file", "device"},
        {path("full"), "is a device, pipe or socket, not a picture file", "device"},
        {path("fifo"), "is a device, pipe or socket, not a picture file", "fifo"},
        {path("data/Badlands_terrain.dat"), "is in the data folder", "file"},
        {path("data/new.png"), "is in the data folder", "none"},
        {path("notes.txt"), "exists and is no PNG picture; choose another file, or give --force", "file"},
        {path("locked.png"), "is write-protected; choose another file, or give --force", "file"},
        {in, "names a file this command reads", "file"},
        {path("no/such/folder/x.png"), "does not exist", "none"},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.out.toStdString());
        // Only regular files are read: opening the FIFO for reading would wait for a writer that
        // does not exist.
        const QByteArray before = KindOf(c.out) == "file" ? FileBytes(c.out) : QByteArray();
        const CliRun render = Cli({"render", in, "--out", c.out, "--data", path("data")});
        EXPECT_EQ(render.exitCode, 1);
        EXPECT_TRUE(render.err.contains(c.message)) << render.err.toStdString();
        const QString converted = path("converted.scx");
        // The picture is 6 × 4 but the map 3 × 2, which convert would refuse as well. Getting the
        // message about the destination shows that --render is judged first.
        const CliRun convert = Cli({"convert", "--picture", path("old.png"), "--map", in, "--out", converted, "--render", c.out,
                                    "--data", path("data")});
        EXPECT_EQ(convert.exitCode, 1);
        EXPECT_TRUE(convert.err.contains("--render")) << convert.err.toStdString();
        EXPECT_TRUE(convert.err.contains(c.message)) << convert.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(converted)); // refused before anything is written
        EXPECT_EQ(KindOf(c.out), c.kind);
        // Empty for devices, the FIFO and absent paths, for which the check of the kind has to do.
        if (!before.isEmpty()) {
            EXPECT_EQ(FileBytes(c.out), before);
        }
    }
    EXPECT_EQ(FileBytes(path("old.png")), oldPicture);

    // --force replaces a file that is no PNG or is write-protected, with a picture.
    for (const char *name : {"notes.txt", "locked.png"}) {
        const CliRun forced = Cli({"render", in, "--out", path(name), "--data", path("data"), "--force"});
        EXPECT_EQ(forced.exitCode, 0) << forced.err.toStdString();
        EXPECT_EQ(picture(name).size(), QSize(96, 64)) << name;
    }
    // A name of 255 bytes: the temporary file beside it takes a shorter one.
    const QString longest = path(QString(251, QChar(0xAC00 + 7)).left(83) + "ab.png");
    // The character takes three bytes in UTF-8, so 83 × 3 + 6 = 255, the longest file name common
    // Linux file systems accept. A temporary name made by adding to it would not fit.
    ASSERT_EQ(QFile::encodeName(QFileInfo(longest).fileName()).size(), 255);
    const CliRun longName = Cli({"render", in, "--out", longest, "--data", path("data")});
    EXPECT_EQ(longName.exitCode, 0) << longName.err.toStdString();
    EXPECT_EQ(QImage(longest).size(), QSize(96, 64));
    // A link is written through: it stays a link, and the file it leads to gets the picture.
    ASSERT_TRUE(QFile::link(path("old.png"), path("link.png")));
    const CliRun through = Cli({"render", in, "--out", path("link.png"), "--data", path("data")});
    ASSERT_EQ(through.exitCode, 0) << through.err.toStdString();
    EXPECT_EQ(KindOf(path("link.png")), "link");
    // Was 6 × 4 until now, so the new size shows that the picture went through the link to the
    // file behind it.
    EXPECT_EQ(picture("old.png").size(), QSize(96, 64));
}

#endif

// Raw standard output of a quorvel-cli run.
QByteArray RawOutputOf(const QStringList &args, int &exitCode)
{
    // A picture is binary, so the bytes are taken straight from the process; CliRun offers its
    // output as text.
    QProcess process;
    process.start(QStringLiteral(QUORVEL_BIN_DIR "/quorvel-cli"), args);
    process.waitForFinished(60000);
    // A crash gives -1, which no test mistakes for one of the program's own exit codes.
    exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return process.readAllStandardOutput();
}

TEST_F(RenderCommandTest, ADashIsStandardOutputForRenderAndRefusedByConvert)
{
    const QString in = map("two-copies.scx", TwoTerrainCopies());
    ASSERT_EQ(Cli({"render", in, "--out", path("file.png"), "--data", path("data")}).exitCode, 0);
    int exitCode = -1;
    const QByteArray png = RawOutputOf({"render", in, "--out", "-", "--data", path("data")}, exitCode);
    EXPECT_EQ(exitCode, 0);
    // Equal bytes show that drawing is repeatable and that no report line was mixed into standard
    // output.
    EXPECT_EQ(png, FileBytes(path("file.png")));
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath("-")));
#ifndef _WIN32
    // Standard output on a full device (a private node): the failure is told, not hidden.
    ASSERT_EQ(::mknod(QFile::encodeName(path("full")).constData(), S_IFCHR | 0666, makedev(1, 7)), 0);
    // The process writes directly to the node, so the error arises in the program's own write and
    // not in a pipe to this test.
    QProcess full;
    full.setStandardOutputFile(path("full"));
    full.start(QStringLiteral(QUORVEL_BIN_DIR "/quorvel-cli"), {"render", in, "--out", "-", "--data", path("data")});
    ASSERT_TRUE(full.waitForFinished(60000));
    EXPECT_EQ(full.exitCode(), 1);
    EXPECT_TRUE(full.readAllStandardError().contains("Cannot write the picture to standard output: No space left on device"));
#endif

    // 3 × 2 pixels match the map, so the size of the picture is no reason for a refusal. Its
    // pixels are left unset, as the words are refused before colours matter.
    ASSERT_TRUE(QImage(3, 2, QImage::Format_RGB32).save(path("p.png")));
    const QStringList convert{"convert", "--picture", path("p.png"), "--map", in, "--out", path("c.scx"), "--data", path("data")};
    const struct {
        QString option;
        const char *message;
    } dashes[] = {
        {"--out", "--out takes a file name: convert writes no map or picture to standard output"},
        {"--render", "--render takes a file name"},
        {"--picture", "--picture takes a file name: convert reads nothing from standard input"},
        {"--map", "--map takes a file name"},
        {"--assign", "--assign takes a file name"},
    };
    for (const auto &d : dashes) {
        SCOPED_TRACE(d.option.toStdString());
        // Options already among the words get their value replaced; --render and --assign are not
        // there and are appended. Every run thus has one dash and is otherwise complete.
        QStringList words = convert;
        if (words.contains(d.option))
            words[words.indexOf(d.option) + 1] = "-";
        else
            words << d.option << "-";
        const CliRun run = Cli(words);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(d.message)) << run.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path("c.scx")));
    }
}

// A render that fails after the convert wrote the map says that the map was written.
TEST_F(RenderCommandTest, ConvertSaysTheMapWasWrittenWhenOnlyThePictureFailed)
{
    const QString in = map("flat.scm", MakeScenario(4, 4, kJungle));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    ASSERT_TRUE(image.save(path("p.png")));
    // 0A141E is the picture's single colour (10, 20, 30), so the convert can finish with tile 5
    // while the terrain data needed for drawing are gone.
    ASSERT_TRUE(WriteBytes(path("assign.csv"), "0A141E,5\r\n"));
    ASSERT_TRUE(QFile::remove(path("data/Jungle_terrain.dat")));
    const CliRun run = Cli({"convert", "--picture", path("p.png"), "--map", in, "--out", path("out.scx"), "--assign",
                            path("assign.csv"), "--render", path("out.png"), "--data", path("data")});
    // The exit code reports the failed picture although the map is good; the message has to tell
    // the two apart, and the map must stay.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("The map \"" + QDir::toNativeSeparators(path("out.scx"))
                                 + "\" was written; the picture was not: "
                                   "no terrain data for the tileset Jungle"))
        << run.err.toStdString();
    EXPECT_TRUE(HasArchiveHeader(path("out.scx")));
    EXPECT_FALSE(QFileInfo::exists(path("out.png")));
}

// Signals and a file system mounted for the test: Linux only.
#ifndef _WIN32
// Entries of a folder whose names say they are our temporary files.
QStringList TemporariesIn(const QString &folder)
{
    // Hidden files are included because a temporary name may begin with a dot, which a plain
    // listing would leave out.
    return QDir(folder).entryList({"*.tmp"}, QDir::Files | QDir::Hidden);
}

// A render ended by a signal just before its complete new picture takes the old one's place
// leaves the old picture; its temporary file goes at once (SIGTERM) or with the next run (SIGKILL).
TEST_F(RenderCommandTest, ARenderEndedBeforeItsRenameLeavesTheOldPictureAndNothingAfterTheNextRun)
{
    // A child process inherits an ignored signal. If SIGTERM were ignored here, the render below
    // would ignore it too and not end.
    std::signal(SIGTERM, SIG_DFL);
    const QString in = map("two-copies.scx", TwoTerrainCopies());
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A private TMPDIR lets the last check see whether a run left scratch files there.
    environment.insert("TMPDIR", temp.path());
    ASSERT_EQ(RunProgram(QUORVEL_BIN_DIR "/quorvel-cli",
                         {"render", in, "--out", path("old.png"), "--data", path("data"), "--tilesize", "2"}, environment)
                  .exitCode,
              0);
    const QByteArray old = FileBytes(path("old.png"));
    // SIGKILL cannot be caught, so the program gets no chance to tidy up and its temporary file
    // stays; on SIGTERM it removes the file itself.
    for (const int signal : {SIGKILL, SIGTERM}) {
        SCOPED_TRACE(signal);
        QProcess render;
        QProcessEnvironment paused = environment;
        // Makes the program stop and report just before the rename, so the signal arrives at a
        // known point and not at a matter of luck.
        paused.insert("QUORVEL_TEST_PAUSE_IN_RENDER", "1");
        render.setProcessEnvironment(paused);
        // waitForReadyRead() waits on the current channel, and the program reports its pause on
        // standard error.
        render.setReadChannel(QProcess::StandardError);
        render.start(QStringLiteral(QUORVEL_BIN_DIR "/quorvel-cli"),
                     {"render", in, "--out", path("old.png"), "--data", path("data")});
        ASSERT_TRUE(render.waitForStarted(10000));
        QByteArray said;
        // Ends when the pause is reported, when the process is gone or after 30 seconds of
        // silence, so a broken build fails the check below and does not hang.
        while (!said.contains("paused in render") && render.state() == QProcess::Running && render.waitForReadyRead(30000))
            said += render.readAllStandardError();
        ASSERT_TRUE(said.contains("paused in render")) << said.toStdString();
        ASSERT_EQ(TemporariesIn(folder.path()).size(), 1); // the whole new picture, beside the old
        ::kill(pid_t(render.processId()), signal);
        ASSERT_TRUE(render.waitForFinished(10000));
        EXPECT_EQ(FileBytes(path("old.png")), old);
        EXPECT_EQ(TemporariesIn(folder.path()).size(), signal == SIGKILL ? 1 : 0);

        // Not a render this time: clearing what a killed run left must not depend on drawing the
        // same picture again. After SIGTERM there is nothing left to clear and the run must simply
        // succeed.
        const CliRun next = RunProgram(QUORVEL_BIN_DIR "/quorvel-cli", {"inspect", in}, environment);
        EXPECT_EQ(next.exitCode, 0) << next.err.toStdString();
        EXPECT_EQ(TemporariesIn(folder.path()), QStringList());
        EXPECT_EQ(FileBytes(path("old.png")), old);
        EXPECT_TRUE(QDir(temp.path()).isEmpty());
    }
}

// A small file system of its own, mounted for the test (root only), filled to the last byte.
class SmallDisk {
public:
    SmallDisk()
    {
        // mounted stays false here and when the mount fails, and the test that uses the disk has
        // to check it.
        if (!folder.isValid())
            return;
        const QByteArray where = QFile::encodeName(folder.path());
        mounted = ::mount("quorvel-test", where.constData(), "tmpfs", 0, "size=512k") == 0;
    }
    // The body of a destructor runs before the members are destroyed, so the disk is unmounted
    // before QTemporaryDir deletes the folder. MNT_DETACH lets go of the mount even if something
    // still holds it open.
    ~SmallDisk()
    {
        if (mounted)
            ::umount2(QFile::encodeName(folder.path()).constData(), MNT_DETACH);
    }
    // Fills all but leave bytes with one file.
    void fill(qint64 leave) const
    {
        // Opening for writing empties an existing filler, so every call starts again from the full
        // free space and may leave a different amount.
        QFile filler(folder.filePath("filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'x');
        // Whole blocks first, then single bytes until not one fits. The file is unbuffered so that
        // a failed write shows at once; cutting the end off then frees the room asked for, with 0
        // as the lower limit.
        while (filler.write(block) == block.size()) {}
        while (filler.write(block.constData(), 1) == 1) {}
        filler.resize(std::max<qint64>(0, filler.size() - leave));
    }
    QTemporaryDir folder;
    bool mounted = false;
};

TEST_F(RenderCommandTest, ARenderOntoAFullDiskSaysSoAndLeavesTheOldPictureAlone)
{
    const SmallDisk disk;
    if (!disk.mounted)
        GTEST_SKIP() << "a tmpfs cannot be mounted here (not root)";
    // 1024 x 1024 pixels of varied tiles: far more than the room left.
    QByteArray tiles;
    // 7 and 48 have no common factor, so the groups are all visited: i = 10 gives group 70 % 48 =
    // 22 and tile 22 × 16 + 10 = 362. Such varied tiles compress poorly, which keeps the picture
    // larger than the room left.
    for (int i = 0; i < 32 * 32; ++i)
        tiles += Words({(i * 7 % kGroups) * 16 + i % 16});
    const QString in =
        map("varied.scm", Section("ERA ", Words({kJungle})) + Section("DIM ", DimData(32, 32)) + Section("MTXM", tiles));
    const QString out = disk.folder.filePath("old.png");
    // Written while the disk is still empty, at one pixel a tile, so there is a small old picture
    // to lose.
    ASSERT_EQ(Cli({"render", in, "--out", out, "--data", path("data"), "--tilesize", "1"}).exitCode, 0);
    const QByteArray old = FileBytes(out);
    // Room for none, some or much of it: the write fails at its first bytes, in the middle or at its end.
    for (const qint64 leave : {0, 4096, 16384, 65536}) {
        SCOPED_TRACE(leave);
        disk.fill(leave);
        const CliRun full = Cli({"render", in, "--out", out, "--data", path("data")});
        EXPECT_EQ(full.exitCode, 1);
        EXPECT_TRUE(full.err.contains("Cannot write the picture \"" + out
                                      + "\": the disk is full (No space left on device); "
                                        "free some space there"))
            << full.err.toStdString();
        // The failed attempt must leave no trace: the old bytes are unchanged, and the unfinished
        // temporary file, which would keep the disk full, is gone.
        EXPECT_EQ(FileBytes(out), old);
        EXPECT_EQ(TemporariesIn(disk.folder.path()), QStringList());
    }
}

#endif

} // namespace
