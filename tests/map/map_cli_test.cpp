/*
 * Drives the inspect and convert commands of quorvel-cli and judges them by exit code, by what
 * they print and by the map they leave behind. A typical test puts its own inputs beside those of
 * the fixture, runs Cli, checks the exit code before it opens the result, and reads the terrain
 * back with tilesOf, which also expects TILE to equal MTXM. Refusals are checked by their wording
 * and by the output or input file staying as it was. The folder is new for each fixture test, but
 * the runs within one test share it, so their order counts: a later run may replace out.scx or go
 * by a changed data folder. The test on real maps stands apart, with its own temporary folder and
 * a skip when the maps are not there.
 */
#include "../support/archive_fixture.h"
#include "../support/cli_run.h"
#include "../support/raw_mpq_fixture.h"
#include "../support/scenario_fixture.h"
#include "archive/mpq_control.h"
#include "assign/assignment_file.h"
#include "map/game_terrain.h"
#include "map/map_scenario.h"
#include "map/scenario_sections.h"
#include "map_cli_fixture.h"
#include "tileset/demo_data.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

using namespace cli_fixture;

TEST_F(MapCliTest, InspectPrintsTilesetSizeAndSections)
{
    const CliRun run = Cli({"inspect", map});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Number and name must agree: the fixture built its map with tileset 4.
    EXPECT_TRUE(run.out.contains("tileset Jungle (4)\n")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("size 8 x 8\n"));
    EXPECT_TRUE(run.out.contains("required sections present\n"));
    // The length follows from the map's size: 8 × 8 cells of two bytes each make 128.
    EXPECT_TRUE(run.out.contains("section MTXM at 32 length 128\n")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("section UNIT at "));
}

// A later "ERA " or "DIM " is what the game reads; inspect and convert say so, and the result
// reads in the game as convert reported.
TEST_F(MapCliTest, LaterEraAndDimCopiesAreReadAsTheGameReadsThem)
{
    // The scenario already holds an "ERA " of 4 (Jungle), so the one appended after it, 1 (Space),
    // contradicts it. A reader that stops at the first copy would print Jungle.
    ASSERT_TRUE(MakeArchive(path("era.scx"), {{kScenarioNameInArchive, MakeScenario(8, 8, 4) + Section("ERA ", Words({1}))}}));
    // The first "DIM " says 16 × 12 and the appended one 8 × 8. The converts below depend on the
    // later one as well, since the picture is 8 × 8 and would not fit a 16 × 12 map.
    ASSERT_TRUE(
        MakeArchive(path("dim.scx"), {{kScenarioNameInArchive, MakeScenario(16, 12, 4) + Section("DIM ", DimData(8, 8))}}));
    const CliRun era = Cli({"inspect", path("era.scx")});
    EXPECT_TRUE(era.out.contains("tileset Space (1)\n")) << era.out.toStdString();
    const CliRun dim = Cli({"inspect", path("dim.scx")});
    EXPECT_TRUE(dim.out.contains("size 8 x 8\n")) << dim.out.toStdString();

    for (const QString &name : {QStringLiteral("era.scx"), QStringLiteral("dim.scx")}) {
        SCOPED_TRACE(name.toStdString());
        const QString out = path("out-" + name);
        // Jungle is what the first "ERA " of era.scx says and its last one does not. Forcing it
        // therefore has to reach the copy that counts; if only the first were written, the result
        // would still read as Space.
        const CliRun run = Cli({"convert", "--picture", path("picture.png"), "--map", path(name), "--out", out, "--tileset",
                                "Jungle", "--assign", path("assign.csv")});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains("tileset Jungle (4)")) << run.out.toStdString();
        // Read back through ReadGameTerrain and not through tilesOf, because this scenario has a
        // section twice and the check is about which copy takes effect.
        const GameTerrain game = ReadGameTerrain(TMpqControl().ArchiveReadFile(out, kScenarioNameInArchive));
        EXPECT_EQ(game.tilesetNumber, 4);
        ASSERT_EQ(game.width, 8);
        ASSERT_EQ(game.height, 8);
        for (int i = 0; i < 64; ++i)
            EXPECT_EQ(game.tiles[size_t(i)], 100 + ColourAt(i % 8, i / 8)) << "cell " << i;
    }
}

TEST_F(MapCliTest, ConvertWithAssignmentFileForcesTilesetAndWritesTiles)
{
    const QByteArray before = Checksum(map);
    // Two things at once: the picture's name has no extension, so its format can only come from
    // its content, and Space is forced on a map that says Jungle, so the notice must appear.
    const CliRun run = Cli({"convert", "--picture", path("picture-without-extension"), "--map", map, "--out", path("out.scx"),
                            "--tileset", "Space", "--assign", path("assign.csv")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(kTilesetNoticeText)) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("4 colours, 64 tiles written, tileset Space (1)")) << run.out.toStdString();
    // The tiles are expected row by row, two bytes each, so y has to be the outer loop. Cell x 1,
    // y 0 has colour (1 * 3 + 0) % 4 = 3 and so tile 103; cell x 0, y 1 has colour 1 and tile 101.
    QByteArray expected;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            expected += EncodeTileValue(100 + ColourAt(x, y));
    EXPECT_EQ(tilesOf(path("out.scx")), expected);
    EXPECT_EQ(ReadTilesetNumber(TMpqControl().ArchiveReadFile(path("out.scx"), kScenarioNameInArchive)), 1);
    // With a different --out the source map must stay byte for byte what it was, although its
    // tileset was overridden for the result.
    EXPECT_EQ(Checksum(map), before);
}

TEST_F(MapCliTest, PicturesAreRecognisedByTheirContentNotTheirName)
{
    // One expectation serves all the formats. It holds only for formats that keep the four colours
    // exactly, as a lossy one could shift a colour away from its line in assign.csv.
    QByteArray expected;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            expected += EncodeTileValue(100 + ColourAt(x, y));
    // Qt's own decoders (read without the plugins) and plugin formats, each under a wrong name.
    struct Case {
        const char *format;
        const char *name;
    } cases[] = {
        {"BMP", "bmp-as.png"}, {"PPM", "ppm-as.gif"}, {"PNG", "png-as.bmp"}, {"ICO", "ico-as.png"}, {"TIFF", "tiff-as.ppm"},
    };
    for (const Case &c : cases) {
        // Qt lists its formats in lower case, hence toLower. A format this Qt cannot write counts
        // as a failure but does not end the test, so the remaining formats are still tried.
        if (!QImageWriter::supportedImageFormats().contains(QByteArray(c.format).toLower())) {
            ADD_FAILURE() << "Qt cannot write " << c.format << " here";
            continue;
        }
        // The explicit format overrides the extension; without it Qt would go by the name and the
        // file would not be mislabelled at all.
        ASSERT_TRUE(Picture(8, 8).save(path(c.name), c.format)) << c.format;
        const CliRun run =
            Cli({"convert", "--picture", path(c.name), "--map", map, "--out", path("out.scx"), "--assign", path("assign.csv")});
        // This has to be an ASSERT: out.scx is the same file in each round, and after a failed
        // convert the tile check would read the previous round's map and pass.
        ASSERT_EQ(run.exitCode, 0) << c.format << ": " << run.err.toStdString();
        EXPECT_EQ(tilesOf(path("out.scx")), expected) << c.format;
    }
    // A known signature in front of a damaged body is still refused clearly.
    ASSERT_TRUE(WriteBytes(path("broken.png"), QByteArray("\x89PNG\r\n\x1a\n") + QByteArray(40, 'x')));
    const CliRun broken = Cli(
        {"convert", "--picture", path("broken.png"), "--map", map, "--out", path("broken.scx"), "--assign", path("assign.csv")});
    // The eight signature bytes are enough to take the file for a PNG, but the 40 bytes after them
    // are no PNG chunks, so loading fails only once the format has been chosen.
    EXPECT_NE(broken.exitCode, 0);
    EXPECT_TRUE(broken.err.contains("Cannot load the picture")) << broken.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("broken.scx")));
}

TEST_F(MapCliTest, ColourCountCoversTheTopLeft128ColumnsOnly)
{
    // A 130-wide map: the two columns past 128 hold a fifth colour, which the count leaves out
    // (as the extraction does) but the assignment still covers.
    ASSERT_TRUE(MakeArchive(path("wide.scx"), {{kScenarioNameInArchive, MakeScenario(130, 2, 1)}}));
    // Row 0 alone already shows the four colours within its first four pixels (0, 3, 2, 1), so the
    // count is 4 before the fifth colour is painted in.
    QImage picture = Picture(130, 2);
    const ColorValue fifth = MakeColorValue(1, 2, 3);
    for (int y = 0; y < 2; ++y)
        for (int x = 128; x < 130; ++x)
            picture.setPixel(x, y, RgbOfColorValue(fifth));
    ASSERT_TRUE(picture.save(path("wide.png")));
    QVector<AssignmentRow> rows;
    for (int i = 0; i < 4; ++i)
        rows.push_back({kColours[i], QString::number(100 + i), 0});
    // The fifth colour needs its line although it is not counted: a picture colour without a line
    // makes convert fail, as the partial assignment files in other tests show.
    rows.push_back({fifth, "7", 0});
    WriteAssignmentFile(path("five.csv"), rows);
    const CliRun run = Cli({"convert", "--picture", path("wide.png"), "--map", path("wide.scx"), "--out", path("out.scx"),
                            "--assign", path("five.csv")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // 130 × 2 = 260 cells. The four cells in columns 128 and 129 are among them, so they are
    // written even though their colour is missing from the count of 4.
    EXPECT_TRUE(run.out.contains("4 colours, 260 tiles written")) << run.out.toStdString();
}

TEST_F(MapCliTest, AutomaticFillTakesTilesOfTheNearestColourAndRepeatsWithASeed)
{
    // There is no --assign here, and that is what selects the automatic fill from the data folder.
    // The tileset is given as a number; 1 is Space, whose table and hue order the fixture wrote.
    const QStringList common = {"convert", "--picture", path("picture.png"), "--map", map, "--tileset",
                                "1",       "--data",    path("data")};
    const CliRun first = Cli(common + QStringList{"--out", path("a.scx"), "--seed", "7"});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    const CliRun second = Cli(common + QStringList{"--out", path("b.scx"), "--seed", "7"});
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    const QByteArray tiles = tilesOf(path("a.scx"));
    // The terrain is compared, not the archives: the same seed promises the same tiles, and
    // nothing here asks for two identical files.
    EXPECT_EQ(tilesOf(path("b.scx")), tiles);
    QHash<int, int> tileOfColour;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Two bytes a cell, row by row: cell x 3, y 2 starts at 2 * (2 * 8 + 3) = 38.
            const int at = 2 * (y * 8 + x);
            // Low byte first. The quint8 casts matter where char is signed: tile 160 is stored as
            // A0 00, and a plain char would widen A0 to a negative number and spoil the OR.
            const int value = quint8(tiles[at]) | quint8(tiles[at + 1]) << 8;
            EXPECT_TRUE(kTilesOf[ColourAt(x, y)].contains(value)) << x << "," << y << ": " << value;
            // value() falls back to the tile just read when the colour is new, so the first cell
            // of a colour passes and fixes its tile; later cells of that colour must repeat it.
            EXPECT_EQ(tileOfColour.value(ColourAt(x, y), value), value); // one tile per colour
            tileOfColour[ColourAt(x, y)] = value;
        }
}

// A colour whose nearest palette colour lists no tiles gets no tile: its row stays
// unassigned and its pixels become tile 0, as the window's fill leaves such a row.
TEST_F(MapCliTest, AutomaticFillLeavesAColourWithoutTilesUnassigned)
{
    // The table is built as in the fixture except for colour 3. The hue order from SetUp stays, so
    // that colour is still in the palette and still the nearest one to its own pixels; it just has
    // no tiles to offer.
    QByteArray table;
    for (int i = 0; i < 4; ++i) {
        QStringList pairs;
        // The table holds pairs of index and group, not tile values: tile 81 is 81 % 16 = 1 and 81
        // / 16 = 5, written "1,5". Colour 0 thus becomes "=2|1,5;2,5" after its number.
        for (int value : kTilesOf[i])
            pairs << QStringLiteral("%1,%2").arg(value % 16).arg(value / 16);
        // A count of 0 with nothing after the bar is a well-formed entry without tiles. That
        // differs from a damaged entry, on which convert fails.
        table += (i == 3 ? QStringLiteral("%1=0|\r\n").arg(kColours[i])
                         : QStringLiteral("%1=%2|%3\r\n").arg(kColours[i]).arg(kTilesOf[i].size()).arg(pairs.join(';')))
                     .toUtf8();
    }
    ASSERT_TRUE(WriteBytes(path("data/Spacetable.db"), table));
    const CliRun run = Cli({"convert", "--picture", path("picture.png"), "--map", map, "--tileset", "1", "--data", path("data"),
                            "--out", path("out.scx"), "--seed", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray tiles = tilesOf(path("out.scx"));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const int at = 2 * (y * 8 + x);
            const int value = quint8(tiles[at]) | quint8(tiles[at + 1]) << 8;
            // Tile 0 is in none of the lists of kTilesOf, so a 0 can only mean unassigned and
            // cannot be mistaken for a chosen tile.
            if (ColourAt(x, y) == 3)
                EXPECT_EQ(value, 0) << x << "," << y;
            else
                EXPECT_TRUE(kTilesOf[ColourAt(x, y)].contains(value)) << x << "," << y << ": " << value;
        }
}

TEST_F(MapCliTest, FailuresExplainThemselvesAndWriteNothing)
{
    // One column too many for the 8 × 8 map, while the height fits: a mismatch in one direction is
    // enough for a refusal.
    ASSERT_TRUE(Picture(9, 8).save(path("wide.png")));
    // Covers colours 0 and 1 only. Row 0 of the picture starts with the colours 0, 3, 2, 1, so the
    // first pixel without a line is x 1, y 0 in #FAFAFA, which is what the "colour" case expects.
    ASSERT_TRUE(WriteBytes(path("partial.csv"), "C81E1E,1\r\n1EC81E,2\r\n"));
    ASSERT_TRUE(WriteBytes(path("text.scx"), "not a map"));
    // A semicolon where the format wants a comma, so the very first line is the one to be
    // reported.
    ASSERT_TRUE(WriteBytes(path("bad.csv"), "C81E1E;1\r\n"));
    struct Case {
        const char *name;
        QStringList args;
        QString expected;
    };
    // The cases share one output path and are expected to leave it empty, so a file left by one
    // case would also fail those after it.
    const QString out = path("out.scx");
    const Case cases[] = {
        {"size", {"--picture", path("wide.png"), "--map", map, "--assign", path("assign.csv")}, kMessageSizeMismatch},
        {"colour",
         {"--picture", path("picture.png"), "--map", map, "--assign", path("partial.csv")},
         "The colour #FAFAFA of the picture (first at x 1, y 0) has no line in the assignment file"},
        {"not a map", {"--picture", path("picture.png"), "--map", path("text.scx"), "--assign", path("assign.csv")}, "text.scx"},
        {"no picture",
         {"--picture", path("assign.csv"), "--map", map, "--assign", path("assign.csv")},
         "Cannot load the picture"},
        {"bad csv", {"--picture", path("picture.png"), "--map", map, "--assign", path("bad.csv")}, "line 1"},
        {"tileset", {"--picture", path("picture.png"), "--map", map, "--tileset", "Mars"}, "Mars"},
        {"no data", {"--picture", path("picture.png"), "--map", map, "--data", path("nowhere")}, "nowhere"},
    };
    const QByteArray before = Checksum(map);
    for (const Case &c : cases) {
        // The last two cases give no --assign and so reach the tileset name and the data folder;
        // in the others the assignment file decides.
        const CliRun run = Cli(QStringList{"convert"} + c.args + QStringList{"--out", out});
        EXPECT_NE(run.exitCode, 0) << c.name;
        EXPECT_TRUE(run.err.contains(c.expected)) << c.name << ": " << run.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out)) << c.name;
    }
    // The wide picture once more, this time for the words a user needs to see, independent of how
    // the shared message constant is worded.
    const CliRun size =
        Cli({"convert", "--picture", path("wide.png"), "--map", map, "--assign", path("assign.csv"), "--out", out});
    EXPECT_TRUE(size.err.contains("width and height")) << size.err.toStdString();
    EXPECT_NE(Cli({"convert", "--picture", path("picture.png"), "--map", map}).exitCode, 0);
    EXPECT_EQ(Checksum(map), before);
}

TEST_F(MapCliTest, OutMayNotNameAnotherInputNorReplaceWhatIsNoMap)
{
    ASSERT_TRUE(WriteBytes(path("notes.txt"), "my notes"));
    // QFile::link makes a symbolic link here, so the name differs and ends in .scx, yet writing to
    // it would hit the picture.
    ASSERT_TRUE(QFile::link(path("picture.png"), path("picture-link.scx")));
    // A hard link is a second name for the same file, with no target path to follow. Comparing
    // resolved paths cannot find it; the identity of the file has to be compared.
    ASSERT_EQ(::link(QFile::encodeName(path("assign.csv")).constData(), QFile::encodeName(path("assign-hard.scx")).constData()),
              0);
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.scx"));
    const QStringList inputs = {"--picture", path("picture.png"), "--map", map, "--assign", path("assign.csv")};
    // extra holds the options added after --out. Running picture.png with and without --force
    // shows that --force does not lift the ban on naming an input, whereas for notes.txt the
    // message offers it as the way out.
    struct Case {
        const char *out;
        QStringList extra;
        const char *expected;
    } refused[] = {
        {"picture.png", {}, "names the file given with --picture"},
        {"picture.png", {"--force"}, "names the file given with --picture"},
        {"picture-link.scx", {"--force"}, "names the file given with --picture"},
        {"assign-hard.scx", {"--force"}, "names the file given with --assign"},
        {"notes.txt", {}, "exists and is no StarCraft map; choose another file, or give --force"},
        {"folder.scx", {"--force"}, "it is a folder"},
    };
    for (const Case &c : refused) {
        const QByteArray before = FileBytes(path(c.out));
        const CliRun run = Cli(QStringList{"convert"} + inputs + QStringList{"--out", path(c.out)} + c.extra);
        EXPECT_EQ(run.exitCode, 1) << c.out;
        // The message has to carry both the reason and the path that was given, so that a link is
        // reported under the name the user typed.
        EXPECT_TRUE(run.err.contains(c.expected) && run.err.contains(c.out)) << c.out << ": " << run.err.toStdString();
        EXPECT_EQ(FileBytes(path(c.out)), before) << c.out;
    }
    // A private null device, never the machine's own.
    const QString null = path("null");
    // Making a device node needs privileges on Linux. Without them mknod returns -1 and the ASSERT
    // ends the test here, before the replacements below are tried.
    ASSERT_EQ(::mknod(QFile::encodeName(null).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    const CliRun devNull = Cli(QStringList{"convert"} + inputs + QStringList{"--out", null, "--force"});
    EXPECT_TRUE(devNull.err.contains("device, pipe or socket")) << devNull.err.toStdString();
    // Existing but not a plain file means the node is still a device. A save that renames a
    // finished map over its target would have left an ordinary file here.
    EXPECT_TRUE(QFileInfo(null).exists() && !QFileInfo(null).isFile());

    // Given --force, a file that is no map is replaced; a map is replaced without it, as is --map itself.
    const CliRun forced = Cli(QStringList{"convert"} + inputs + QStringList{"--out", path("notes.txt"), "--force"});
    ASSERT_EQ(forced.exitCode, 0) << forced.err.toStdString();
    EXPECT_EQ(tilesOf(path("notes.txt")).size(), 128);
    // The same command that was refused for notes.txt above. It passes now because the forced run
    // turned that file into a map, which needs no --force.
    const CliRun again = Cli(QStringList{"convert"} + inputs + QStringList{"--out", path("notes.txt")});
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    const CliRun backOverMap = Cli(QStringList{"convert"} + inputs + QStringList{"--out", map});
    EXPECT_EQ(backOverMap.exitCode, 0) << backOverMap.err.toStdString();
    // --map may be its own --out, unlike the picture and the assignment file. Same picture and
    // same assignment give the same terrain, so in.scx must now match the earlier result.
    EXPECT_EQ(tilesOf(map), tilesOf(path("notes.txt")));
}

TEST_F(MapCliTest, TheTilesetNoticeComesOnlyForADifferentTilesetAndAfterTheMapIsWritten)
{
    // 0x24: Jungle (4) by its low three bits, with bits a protector sets.
    ASSERT_TRUE(MakeArchive(path("masked.scx"), {{kScenarioNameInArchive, MakeScenario(8, 8, 0x24)}}));
    // Both input and output are fixed here, so each successful run below replaces out.scx; what is
    // read from it belongs to the latest run that succeeded.
    const QStringList common = {"convert",          "--picture", path("picture.png"), "--map",
                                path("masked.scx"), "--out",     path("out.scx")};
    const CliRun own = Cli(common + QStringList{"--assign", path("assign.csv")});
    ASSERT_EQ(own.exitCode, 0) << own.err.toStdString();
    EXPECT_FALSE(own.out.contains(kTilesetNoticeText)) << own.out.toStdString();
    EXPECT_TRUE(own.out.contains("tileset Jungle (4)")) << own.out.toStdString();
    // Jungle is 4, and 0x24 & 7 is 4 as well, so the request changes nothing and the notice must
    // stay away. Comparing the whole number 0x24 with 4 would wrongly see a difference.
    const CliRun same = Cli(common + QStringList{"--assign", path("assign.csv"), "--tileset", "Jungle"});
    EXPECT_FALSE(same.out.contains(kTilesetNoticeText)) << same.out.toStdString();
    // The raw number is expected, not 4: when the tileset is already the right one, the extra bits
    // in "ERA " are kept as they were.
    EXPECT_EQ(ReadTilesetNumber(TMpqControl().ArchiveReadFile(path("out.scx"), kScenarioNameInArchive)), 0x24);

    // A run that fails after the tileset would be forced says nothing of forcing it.
    ASSERT_TRUE(WriteBytes(path("partial.csv"), "C81E1E,1\r\n"));
    // Ice differs from the map's Jungle, so forcing is due, but the assignment file has a line for
    // colour 0 only and the run fails on the picture's other colours.
    const CliRun failed = Cli(common + QStringList{"--assign", path("partial.csv"), "--tileset", "Ice"});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_FALSE(failed.out.contains(kTilesetNoticeText)) << failed.out.toStdString();
    const CliRun forced = Cli(common + QStringList{"--assign", path("assign.csv"), "--tileset", "Ice"});
    ASSERT_EQ(forced.exitCode, 0) << forced.err.toStdString();
    EXPECT_LT(forced.out.indexOf(kTilesetNoticeText), forced.out.indexOf("converted")) << forced.out.toStdString();
}

TEST_F(MapCliTest, RefusalsSayWhatTheMapLacksAndBothSizes)
{
    // A scenario with tileset, size and both tile sections, 64 zero tiles of two bytes in each.
    // ISOM is the one thing the message may complain about.
    const QByteArray noIsom = Section("ERA ", Words({4})) + Section("DIM ", DimData(8, 8)) + Section("MTXM", QByteArray(128, 0))
                              + Section("TILE", QByteArray(128, 0));
    ASSERT_TRUE(MakeArchive(path("no-isom.scx"), {{kScenarioNameInArchive, noIsom}}));
    // 9 × 7 differs from the map in both directions, one larger and one smaller, so the message
    // cannot mix up width and height unnoticed.
    ASSERT_TRUE(Picture(9, 7).save(path("small.png")));
    const CliRun sections = Cli({"convert", "--picture", path("picture.png"), "--map", path("no-isom.scx"), "--out",
                                 path("out.scx"), "--assign", path("assign.csv")});
    EXPECT_TRUE(sections.err.contains(kMessageNoRequiredSections) && sections.err.contains("no-isom.scx")
                && sections.err.contains("it has no ISOM section"))
        << sections.err.toStdString();
    // Only what is lacking may be listed; a fixed list of the required sections would also name
    // ERA and DIM, which this map has.
    EXPECT_FALSE(sections.err.contains("ERA, DIM")) << sections.err.toStdString();
    const CliRun sizes =
        Cli({"convert", "--picture", path("small.png"), "--map", map, "--out", path("out.scx"), "--assign", path("assign.csv")});
    EXPECT_TRUE(sizes.err.contains("the picture is 9 × 7, the map") && sizes.err.contains("in.scx\" 8 × 8"))
        << sizes.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("out.scx")));
}

TEST_F(MapCliTest, DamagedArchiveHeadersAreRefusedNotCrashedOn)
{
    // Starts from the intact fixture map, so the one changed byte is the only reason for a
    // refusal. 512 << 31 is 2 to the power 40, whose low 32 bits are all zero, hence the zero
    // divisor in 32-bit arithmetic.
    QByteArray bytes = FileBytes(map);
    bytes[14] = char(0x1F); // a sector size of 512 << 31 made StormLib divide by zero
    ASSERT_TRUE(WriteBytes(path("shift.scx"), bytes));
    for (const QStringList &args : {QStringList{"inspect", path("shift.scx")},
                                    QStringList{"convert", "--picture", path("picture.png"), "--map", path("shift.scx"), "--out",
                                                path("out.scx"), "--assign", path("assign.csv")}}) {
        const CliRun run = Cli(args);
        EXPECT_EQ(run.exitCode, 1) << args.first().toStdString() << ": " << run.err.toStdString();
        // The message must name the file and the bad value, which shows that the header was
        // checked and that the refusal did not come from some later step.
        EXPECT_TRUE(run.err.contains("shift.scx") && run.err.contains("512 << 31")) << run.err.toStdString();
    }
}

// A damaged map given as the source is named as the source, never as the destination that
// does not exist yet.
TEST_F(MapCliTest, DamagedSourcesAreNamedAsTheSource)
{
    const QByteArray scenario = MakeScenario(8, 8, 4);
    // The listfile's content: one name of 21 characters and a line end, 23 bytes. In the first
    // case its block claims 23 + 200 = 223 bytes.
    const QByteArray names = "staredit\\scenario.chk\r\n";
    const struct {
        const char *what;
        std::vector<raw_mpq::Block> blocks;
        // The word that tells the two kinds of damage apart in the message: "damaged" for the
        // listfile, "empty" for a scenario without a single byte.
        const char *said;
    } cases[] = {
        {"a listfile whose block declares more bytes than it holds",
         {{kScenarioNameInArchive.toLatin1(), scenario, quint32(scenario.size()), 0x80000000u},
          {"(listfile)", names, quint32(names.size()), 0x81000000u, names.size() + 200},
          {"staredit\\wav\\pad.wav", QByteArray(4000, 'p'), 4000, 0x80000000u}},
         "damaged"},
        {"a scenario stored with size 0",
         {{kScenarioNameInArchive.toLatin1(), QByteArray(), 0, 0x80000000u},
          {"(listfile)", names, quint32(names.size()), 0x80000000u}},
         "empty"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteBytes(path("downloaded.scx"), raw_mpq::ArchiveOfBlocks(c.blocks)));
        const CliRun run = Cli({"convert", "--picture", path("picture.png"), "--map", path("downloaded.scx"), "--out",
                                path("out.scx"), "--assign", path("assign.csv")});
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("downloaded.scx") && run.err.contains(c.said)) << run.err.toStdString();
        // The input is called downloaded.scx, which does not contain "out.scx", so this check can
        // only trip over the destination's name.
        EXPECT_FALSE(run.err.contains("out.scx")) << run.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path("out.scx")));
    }
}

TEST_F(MapCliTest, AssignedTileValuesMustBeTilesOfTheTileset)
{
    // Space has 7 tile groups by its minimap picture: tile values 0 to 111.
    QImage minimap(16, 7, QImage::Format_RGB32);
    // Only the size of the picture matters for the limit: 7 rows are 7 groups of 16 tiles, so the
    // highest value is 7 * 16 - 1 = 111. The black content is never looked at here.
    minimap.fill(Qt::black);
    ASSERT_TRUE(minimap.save(path("data/Space_minimap.png")));
    ASSERT_TRUE(WriteBytes(path("beyond.csv"), "C81E1E,100\r\n1EC81E,101\r\n1E1EC8,200\r\nFAFAFA,-3\r\n010203,5000\r\n"));
    ASSERT_TRUE(WriteBytes(path("far.csv"), "C81E1E,100\r\n1EC81E,101\r\n1E1EC8,102\r\nFAFAFA,70000\r\n"));
    const QStringList space = {"convert", "--picture", path("picture.png"), "--map", map, "--tileset",
                               "Space",   "--data",    path("data")};

    const CliRun refused = Cli(space + QStringList{"--assign", path("beyond.csv"), "--out", path("out.scx")});
    EXPECT_EQ(refused.exitCode, 1);
    for (const char *said : {"beyond.csv", "line 3 (#1E1EC8): 200", "line 4 (#FAFAFA): -3", "line 5 (#010203): 5000",
                             "tileset Space does not have", "Its 7 tile groups give tile values 0 to 111", "--tileset"})
        EXPECT_TRUE(refused.err.contains(said)) << said << ": " << refused.err.toStdString();
    EXPECT_FALSE(refused.err.contains("line 1")) << refused.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("out.scx")));

    // The control run: 100 to 103 lie below the limit of 111, so the refusal above came from the
    // values and not from the data folder.
    const CliRun fits = Cli(space + QStringList{"--assign", path("assign.csv"), "--out", path("fits.scx")});
    EXPECT_EQ(fits.exitCode, 0) << fits.err.toStdString();

    // Demo data says nothing of the game's groups: only what a map can hold is refused.
    ASSERT_TRUE(WriteBytes(path("game.csv"), "C81E1E,100\r\n1EC81E,101\r\n1E1EC8,200\r\nFAFAFA,3000\r\n"));
    // Must come after the two runs above, because the mark switches off the limit they test. From
    // here on Space has no known group count, and 200 and 3000 pass although the minimap picture
    // still has 7 rows.
    MarkDemoTilesets(path("data"), {"Space"});
    const CliRun demo = Cli(space + QStringList{"--assign", path("game.csv"), "--out", path("demo.scx")});
    EXPECT_EQ(demo.exitCode, 0) << demo.err.toStdString();
    // A tile is stored in 16 bits, so 70000 cannot be written whatever the tileset; cut to 16 bits
    // it would silently become 70000 - 65536 = 4464.
    const CliRun tooFar = Cli(space + QStringList{"--assign", path("far.csv"), "--out", path("far.scx")});
    EXPECT_EQ(tooFar.exitCode, 1);
    EXPECT_TRUE(tooFar.err.contains("line 4 (#FAFAFA): 70000")) << tooFar.err.toStdString();
    EXPECT_TRUE(tooFar.err.contains("no map can hold")) << tooFar.err.toStdString();
    EXPECT_TRUE(tooFar.err.contains("Tile values are 0 to 65535")) << tooFar.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("far.scx")));

    // Without tile pictures the groups are not known either, and the check says so.
    ASSERT_TRUE(QDir(folder.path()).mkdir("bare"));
    // An empty data folder is enough here because --assign supplies the tiles. Only the check
    // against the groups suffers, so the run succeeds and the remark goes to standard error.
    const CliRun bare = Cli({"convert", "--picture", path("picture.png"), "--map", map, "--tileset", "Space", "--data",
                             path("bare"), "--assign", path("game.csv"), "--out", path("bare.scx")});
    EXPECT_EQ(bare.exitCode, 0) << bare.err.toStdString();
    EXPECT_TRUE(bare.err.contains("checked against 0 to 65535 only")) << bare.err.toStdString();
}

TEST_F(MapCliTest, ConvertSaysWhenTheTerrainIsDemoData)
{
    // The same fill runs three times with only the output and the marks changing, so a difference
    // in the warnings comes from the marks alone.
    const QStringList fill = {"convert", "--picture", path("picture.png"), "--map",  map, "--tileset",
                              "Space",   "--data",    path("data"),        "--seed", "1"};
    const CliRun imported = Cli(fill + QStringList{"--out", path("a.scx")});
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    EXPECT_FALSE(imported.err.contains("demo")) << imported.err.toStdString();

    MarkDemoTilesets(path("data"), {"Space"});
    const CliRun demo = Cli(fill + QStringList{"--out", path("b.scx")});
    ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString();
    for (const char *said :
         {"warning: the data of the tileset Space", "are demo data", "not the game's", "quorvel-cli import-tilesets"})
        EXPECT_TRUE(demo.err.contains(said)) << said << ": " << demo.err.toStdString();
    // The demo mark leads to a warning, not a refusal: the exit code is 0 and the map is still
    // written.
    EXPECT_TRUE(demo.out.contains("converted")) << demo.out.toStdString();
    // Another tileset of the same folder is not demo data.
    MarkDemoTilesets(path("data"), {"Ice"});
    // Leaves Ice marked and Space not, so the last run shows that the mark is kept per tileset and
    // not for the folder as a whole.
    UnmarkDemoTilesets(path("data"), {"Space"});
    EXPECT_FALSE(Cli(fill + QStringList{"--out", path("c.scx")}).err.contains("demo"));
}

TEST_F(MapCliTest, DataFailuresNameTheFileAndWhatToDo)
{
    ASSERT_TRUE(QDir(folder.path()).mkpath("lacking"));
    // A table without the hue order beside it: the fill needs both, and the message must name the
    // file that is absent, not the one that is there.
    ASSERT_TRUE(WriteBytes(path("lacking/Spacetable.db"), "1=1|0,0\r\n"));
    ASSERT_TRUE(QDir(folder.path()).mkpath("broken"));
    QByteArray table, hue;
    for (const ColorValue colour : kColours) {
        // The entry announces one tile, but "5" is no index,group pair because the comma and the
        // second number are missing. The hue order is written in full, so the table is the only
        // thing wrong in this folder.
        table += QByteArray::number(colour) + "=1|5\r\n";
        hue += QByteArray::number(colour) + "\r\n";
    }
    ASSERT_TRUE(WriteBytes(path("broken/Spacetable.db"), table));
    ASSERT_TRUE(WriteBytes(path("broken/Space_hue.db"), hue));
    struct Case {
        const char *name;
        QString data;
        QStringList says;
    };
    const Case cases[] = {
        {"no folder",
         path("nowhere"),
         {"The data folder \"" + path("nowhere/") + "\" does not exist", "import-tilesets", "--data DIR"}},
        {"no hue order",
         path("lacking"),
         {"has no Space_hue.db (the palette in hue order of the tileset Space)", "import-tilesets"}},
        {"broken entry",
         path("broken"),
         {"The tile table \"" + path("broken/Spacetable.db") + "\" is damaged", "(#1E1EC8)", "\"index,group\"",
          "To mend it, import the game's tilesets"}},
    };
    for (const Case &c : cases) {
        // No --assign, since with one the tiles would not have to come from the data folder and
        // these faults might never be met.
        const CliRun run = Cli({"convert", "--picture", path("picture.png"), "--map", map, "--tileset", "Space", "--data", c.data,
                                "--out", path("out.scx")});
        EXPECT_EQ(run.exitCode, 1) << c.name;
        for (const QString &said : c.says)
            EXPECT_TRUE(run.err.contains(said)) << c.name << " lacks " << said.toStdString() << ": " << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QStringLiteral("먼짓햇냐"))) << c.name << ": the command line speaks English";
        EXPECT_FALSE(QFileInfo::exists(path("out.scx"))) << c.name;
    }

    // Past the top-left 128 × 128 the fill assigns nothing; the message names the first such pixel.
    ASSERT_TRUE(MakeArchive(path("wide.scx"), {{kScenarioNameInArchive, MakeScenario(130, 2, 1)}}));
    QImage wide = Picture(130, 2);
    // Only this one pixel gets a new colour. The rest of columns 128 and 129 repeats the four
    // colours found further left and so has tiles; x 129, y 1 is then the first and only pixel
    // without one.
    wide.setPixel(129, 1, qRgb(1, 2, 3));
    ASSERT_TRUE(wide.save(path("wide.png")));
    // No --tileset is needed: the map itself says 1, Space, and that is the tileset the fixture's
    // data folder describes.
    const CliRun outside = Cli(
        {"convert", "--picture", path("wide.png"), "--map", path("wide.scx"), "--data", path("data"), "--out", path("out.scx")});
    EXPECT_EQ(outside.exitCode, 1);
    EXPECT_TRUE(outside.err.contains("The colour #010203 at x 129, y 1 lies outside the top-left 128 × 128 pixels"))
        << outside.err.toStdString();
}

TEST(MapCliRealMaps, InspectAndConvertTheLadderMaps)
{
    const QString maps = QStringLiteral(QUORVEL_SHARED_DIR "/fixtures/maps");
    // Checked before anything else, so that a checkout without these maps reports a skip and not a
    // row of failures.
    if (!QFileInfo(maps).isDir())
        GTEST_SKIP() << "no shared map fixtures at " << maps.toStdString() << " (a clone without ../shared)";
    QTemporaryDir folder;
    const CliRun benzene = Cli({"inspect", maps + "/benzene.scx"});
    ASSERT_EQ(benzene.exitCode, 0) << benzene.err.toStdString();
    EXPECT_TRUE(benzene.out.contains("size 128 x 112\n"));
    EXPECT_TRUE(benzene.out.contains("Space by its low three bits")) << benzene.out.toStdString();
    EXPECT_TRUE(benzene.out.contains("required sections present\n"));
    const CliRun spirit = Cli({"inspect", maps + "/fighting_spirit.scx"});
    ASSERT_EQ(spirit.exitCode, 0) << spirit.err.toStdString();
    // inspect lists each copy of a section, not each name once, so a map that carries MTXM three
    // times shows three lines.
    EXPECT_EQ(spirit.out.count("section MTXM "), 3) << spirit.out.toStdString();
    EXPECT_TRUE(spirit.out.contains("required sections missing\n"));

    const CliRun darkness = Cli({"inspect", maps + "/into_the_darkness_2.scm"});
    ASSERT_EQ(darkness.exitCode, 0) << darkness.err.toStdString();
    EXPECT_TRUE(darkness.out.contains("size 128 x 128\n"));
    EXPECT_TRUE(darkness.out.contains("required sections missing\n"));
    EXPECT_FALSE(darkness.out.contains("section ISOM "));

    QVector<AssignmentRow> rows;
    for (int i = 0; i < 4; ++i)
        rows.push_back({kColours[i], QString::number(40 + i), 0});
    WriteAssignmentFile(folder.filePath("assign.csv"), rows);
    // convert demands equal sizes, so each picture is cut to its map: 128 × 112 for this one, 128
    // × 128 for the square one used in the refusals below.
    ASSERT_TRUE(Picture(128, 112).save(folder.filePath("benzene.png")));
    ASSERT_TRUE(Picture(128, 128).save(folder.filePath("square.png")));
    const CliRun converted = Cli({"convert", "--picture", folder.filePath("benzene.png"), "--map", maps + "/benzene.scx", "--out",
                                  folder.filePath("benzene.scx"), "--assign", folder.filePath("assign.csv")});
    ASSERT_EQ(converted.exitCode, 0) << converted.err.toStdString();
    // 128 × 112 = 14336, one tile for each cell of the map.
    EXPECT_TRUE(converted.out.contains("14336 tiles written, tileset Space (1)")) << converted.out.toStdString();
    // Its "ERA " has bits above the low three set; the tileset stays Space Platform, unforced.
    EXPECT_FALSE(converted.out.contains(kTilesetNoticeText)) << converted.out.toStdString();

    for (const char *name : {"into_the_darkness_2.scm", "fighting_spirit.scx"}) {
        // The shared maps are used in place and not copied, so the checksum taken here also guards
        // the fixtures against being changed by the test.
        const QByteArray before = Checksum(maps + "/" + name);
        const CliRun refused = Cli({"convert", "--picture", folder.filePath("square.png"), "--map", maps + "/" + name, "--out",
                                    folder.filePath("refused.scx"), "--assign", folder.filePath("assign.csv")});
        EXPECT_NE(refused.exitCode, 0) << name;
        EXPECT_TRUE(refused.err.contains(kMessageNoRequiredSections) && refused.err.contains(name)
                    && refused.err.contains("it has no ISOM section"))
            << refused.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(folder.filePath("refused.scx")));
        EXPECT_EQ(Checksum(maps + "/" + name), before);
    }
}

} // namespace

using namespace cli_fixture;

// The map commands run with Qt Core alone: a quorvel-cli without its picture module next to it
// still converts a PNG, and says what is missing when a picture needs Qt's readers.
TEST_F(MapCliTest, ConvertOfAPngNeedsNoPictureModule)
{
    // The program is started from a folder of its own. QFile::copy takes the executable alone, so
    // whatever normally lies beside it in the build folder cannot be found next to this copy.
    const QString lone = path("lone/quorvel-cli");
    ASSERT_TRUE(QDir(folder.path()).mkdir("lone"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEL_BIN_DIR "/quorvel-cli"), lone));
    ASSERT_TRUE(Picture(8, 8).save(path("picture.bmp"), "BMP"));
    // Cli is not used here because the copy has to be the program that runs. Each call waits for
    // the process to end before it reads exit code and error text, as neither is complete earlier.
    const auto run = [&](const QString &picture, const QString &out) {
        QProcess process;
        process.start(lone, {"convert", "--picture", picture, "--map", map, "--out", out, "--assign", path("assign.csv")});
        EXPECT_TRUE(process.waitForFinished(60000));
        return std::make_pair(process.exitCode(), QString::fromUtf8(process.readAllStandardError()));
    };

    const auto [pngCode, pngErr] = run(path("picture.png"), path("from-png.scx"));
    ASSERT_EQ(pngCode, 0) << pngErr.toStdString();
    QByteArray expected;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            expected += Words({100 + ColourAt(x, y)});
    // Success alone would not prove much; the tiles must also be those of the picture, so that the
    // PNG was really decoded without the module.
    EXPECT_EQ(tilesOf(path("from-png.scx")), expected);

    const auto [bmpCode, bmpErr] = run(path("picture.bmp"), path("from-bmp.scx"));
    EXPECT_NE(bmpCode, 0);
    // The same picture as a BMP must fail with a message that names what is missing, unlike a
    // damaged picture, which is reported as one that cannot be loaded.
    EXPECT_TRUE(bmpErr.contains("picture module")) << bmpErr.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("from-bmp.scx")));
}

namespace {

using namespace cli_fixture;

// A map its owner may not write is replaced only when --force says so.
TEST_F(MapCliTest, AWriteProtectedMapIsReplacedOnlyWithForce)
{
    const QString locked = path("locked.scx");
    ASSERT_TRUE(QFile::copy(map, locked));
    // Only the file becomes read-only; its folder stays writable. On Unix that is enough to rename
    // another file over it, so the mode does not prevent a replacement by itself and convert has
    // to look at it.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QByteArray before = FileBytes(locked);
    const QStringList convert = {"convert", "--picture", path("picture.png"), "--map", map, "--assign", path("assign.csv"),
                                 "--out",   locked};
    const CliRun refused = Cli(convert);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(
        refused.err.contains("--out \"" + locked + "\" is write-protected (read-only); choose another file, or give --force"))
        << refused.err.toStdString();
    // The refusal must come before anything is written, so the whole file is compared and not just
    // its terrain.
    EXPECT_EQ(FileBytes(locked), before);
    const CliRun forced = Cli(convert + QStringList{"--force"});
    ASSERT_EQ(forced.exitCode, 0) << forced.err.toStdString();
    // locked.scx began as a copy of the unconverted map, so different bytes show that the forced
    // run did replace it.
    EXPECT_NE(FileBytes(locked), before);
    EXPECT_EQ(tilesOf(locked).size(), 128);
    EXPECT_FALSE(QFileInfo(locked).permissions() & QFileDevice::WriteOwner); // it keeps its mode
}

// Pictures and assignment files are read only when they are plain files within their limit:
// a device or a pipe never ends or never answers.
TEST_F(MapCliTest, InputsThatAreNoPlainFileOrTooLargeAreRefusedAtOnce)
{
    ASSERT_EQ(::mknod(QFile::encodeName(path("zero")).constData(), S_IFCHR | 0666, makedev(1, 5)), 0);
    // Nobody ever opens the pipe for writing, so a plain open for reading would block for good.
    // The refusal has to come from the file's type, before it is opened that way.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    // Sparse: their sizes, not their bytes, take no room.
    for (const auto &[name, size] : {std::pair{"huge.png", qint64(257) << 20}, std::pair{"huge.csv", qint64(17) << 20}}) {
        // resize only sets the length. 257 and 17 MiB are each one MiB above the limits of 256 and
        // 16, and the refusal has to rest on the size, as there is no content worth reading.
        QFile huge(path(name));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(size));
    }
    // The option decides which input is swapped for the bad file, and %1 in the message stands for
    // its full path.
    const struct {
        const char *option;
        const char *file;
        const char *message;
    } cases[] = {
        {"--picture", "zero", "Cannot load the picture \"%1\": it is a device, pipe or socket, not a file"},
        {"--picture", "fifo", "Cannot load the picture \"%1\": it is a device, pipe or socket, not a file"},
        {"--picture", "huge.png",
         "Cannot load the picture \"%1\": the file is 257 MiB, more than the 256 MiB a minimap picture may have"},
        {"--assign", "zero", "Cannot read the assignment file \"%1\": it is a device, pipe or socket, not a file"},
        {"--assign", "fifo", "Cannot read the assignment file \"%1\": it is a device, pipe or socket, not a file"},
        {"--assign", "huge.csv",
         "Cannot read the assignment file \"%1\": the file is 17 MiB, more than the 16 MiB an assignment file may have"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        // Built anew in each round so that the swap of one case does not carry over into the next;
        // the other input stays a good one.
        QStringList words = {"convert",          "--picture", path("picture.png"), "--map", map, "--assign",
                             path("assign.csv"), "--out",     path("out.scx")};
        // The value follows its option in the list. The option must occur there: for an unknown
        // one indexOf gives -1, and the sum 0 would overwrite the word "convert".
        words[words.indexOf(c.option) + 1] = path(c.file);
        const CliRun run = Cli(words);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.message).arg(path(c.file)))) << run.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path("out.scx")));
    }
}

// An assignment file saved with a byte order mark reads as without it; a bad line is shown cut
// short, its control characters visible.
TEST_F(MapCliTest, AssignmentFilesMayStartWithAByteOrderMarkAndBadLinesAreShownShort)
{
    ASSERT_TRUE(WriteBytes(path("bom.csv"), "\xEF\xBB\xBF" + FileBytes(path("assign.csv"))));
    // Ends with --assign so that each run only has to append a file name.
    const QStringList convert = {"convert", "--picture", path("picture.png"), "--map", map, "--out", path("out.scx"), "--assign"};
    const CliRun bom = Cli(convert + QStringList{path("bom.csv")});
    ASSERT_EQ(bom.exitCode, 0) << bom.err.toStdString();
    const CliRun plain = Cli(convert + QStringList{path("assign.csv")});
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();

    const struct {
        const char *name;
        // The second case holds a zero byte, hence the explicit length of 13: 7 for "C81E1E,",
        // then the zero, 1, tab, quote, x, quote. The literal is split after \0 because "\01"
        // would be read as one octal escape.
        QByteArray line;
        // The long line is 8 + 1048576 = 1048584 bytes, of which the first 60 are shown:
        // "C81E1E,1" and 52 sevens. In the other case zero, tab and quotes appear as \x00, \x09
        // and \x22, so a quote in the line cannot be taken for the closing one.
        QString shown;
    } cases[] = {
        {"long.csv", "C81E1E,1" + QByteArray(1 << 20, '7'),
         "Assignment line 2 is not \"RRGGBB,tile\": \"C81E1E,1" + QString(52, '7') + "\" ... (1048584 bytes in all)"},
        {"nul.csv",
         QByteArray("C81E1E,\0"
                    "1\t\"x\"",
                    13),
         "Assignment line 2 is not \"RRGGBB,tile\": \"C81E1E,\\x001\\x09\\x22x\\x22\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteBytes(path(c.name), "1EC81E,2\r\n" + c.line + "\r\n"));
        const CliRun run = Cli(convert + QStringList{path(c.name)});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(c.shown)) << run.err.toStdString();
        // The bound covers the whole error output, so the megabyte line may not slip in anywhere
        // else either.
        EXPECT_LT(run.err.size(), 400);
    }
}

} // namespace
