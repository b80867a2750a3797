/*
 * Makes demo tilesets, writes them as game files into a temporary folder or archive, imports them,
 * and compares the resulting tables, colour orders, sheets and minimaps with colours computed here
 * from the raw bytes. That second computation shares no code with the format readers, so an error
 * in them cannot hide itself. Other tests import damaged or incomplete sources, directly and
 * through the command-line program, and check what is reported and which files are left untouched.
 * Tests that need built programs or data skip when those are absent.
 */
#include "../../support/cli_run.h"
#include "../../support/game_archive_fixture.h"
#include "base/command_error.h"
#include "demo_tilesets.h"
#include "tileset/data_file.h"
#include "tileset/demo_data.h"
#include "tileset/game_file_source.h"
#include "tileset/import/tileset_import.h"
#include "tileset/terrain_data.h"
#include "tileset/tile_table.h"
#include "tileset/tileset_files.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Positions in the tileset list, counted from zero, so Jungle is the fifth of eight in progress
// lines.
constexpr int kJungle = 4;
constexpr int kTwilight = 7;

// The rule straight from the bytes, independent of the readers: CV5 megatile at 0x14 + 2i,
// VX4 entry (u16 or u32), VR4 byte 55, WPE red, green, blue.
quint32 VxEntry(const DemoTilesetFiles &f, int megatile, int slot)
{
    const auto *data = reinterpret_cast<const uchar *>(f.vx4.constData());
    // Both widths come back as 32 bits, so callers can take the flip from bit 0 and the number
    // from the bits above it without knowing the format.
    return f.extendedVx4 ? qFromLittleEndian<quint32>(data + (megatile * 16 + slot) * 4)
                         : qFromLittleEndian<quint16>(data + (megatile * 16 + slot) * 2);
}
int MegatileOf(const DemoTilesetFiles &f, int group, int index)
{
    // Group 2, index 3, for example, is read at 2 * 52 + 20 + 6 = byte 130.
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(f.cv5.constData()) + group * 52 + 0x14 + 2 * index);
}
ColorValue ColorOfPaletteIndex(const DemoTilesetFiles &f, int i)
{
    // The casts matter where char is signed: a component of 200 would otherwise arrive as -56.
    return MakeColorValue(uchar(f.wpe[4 * i]), uchar(f.wpe[4 * i + 1]), uchar(f.wpe[4 * i + 2]));
}
ColorValue ExpectedMinimapColor(const DemoTilesetFiles &f, int group, int index)
{
    // Slot 0 is the top-left minitile, the only one that decides a tile's minimap colour. The flip
    // bit is shifted out below and has no effect on which byte is read.
    const quint32 entry = VxEntry(f, MegatileOf(f, group, index), 0);
    return ColorOfPaletteIndex(f, uchar(f.vr4[qsizetype(entry >> 1) * 64 + 55]));
}
ColorValue ExpectedPixel(const DemoTilesetFiles &f, int group, int index, int x, int y)
{
    // Finds the minitile first and the pixel in it second. For (12, 21) the slot is 2 * 4 + 1 = 9
    // and the pixel is (4, 5); when flipped, column 4 becomes 3.
    const quint32 entry = VxEntry(f, MegatileOf(f, group, index), (y / 8) * 4 + x / 8);
    const int column = (entry & 1) ? 7 - x % 8 : x % 8;
    return ColorOfPaletteIndex(f, uchar(f.vr4[qsizetype(entry >> 1) * 64 + (y % 8) * 8 + column]));
}

struct ChosenTile {
    int group, index;
};

// Tiles whose top-left minitile is flipped and tiles whose one is not, from the given files.
std::vector<ChosenTile> ChooseTiles(const DemoTilesetFiles &f, int groups)
{
    std::vector<ChosenTile> flipped, plain;
    // Sorts every tile by the flip bit of its top-left minitile, so that both kinds are
    // represented in the choice.
    for (int g = 0; g < groups; ++g)
        for (int i = 0; i < 16; ++i)
            ((VxEntry(f, MegatileOf(f, g, i), 0) & 1) ? flipped : plain).push_back({g, i});
    std::vector<ChosenTile> chosen;
    for (const auto *list : {&flipped, &plain})
        for (size_t k = 0; k < list->size() && k < 60; k += 7)
            chosen.push_back((*list)[k]);
    return chosen;
}

QStringList ReadLines(const QString &path)
{
    return ReadDataFile(path);
}

QSet<QString> TableColors(const QStringList &table)
{
    QSet<QString> colors;
    // A table line is the colour as a decimal number, then "=", then its tiles. Only the part
    // before the first "=" is kept, and the set would hide a colour listed twice.
    for (const QString &line : table)
        colors.insert(line.section(QLatin1Char('='), 0, 0));
    return colors;
}

ImportReport ImportFolder(const QString &from, const QString &to)
{
    // The source stays open until the import returns, because the import reads its files through
    // it.
    const GameFileSource source = GameFileSource::Open({from});
    return ImportTilesets(source, to);
}

} // namespace

TEST(TilesetImport, TableAndSheetsFollowTheGameFilesForChosenTilesVx4AndVx4ex)
{
    const int groups = 40;
    // The two formats name their files differently and differ in entry width, so the whole path
    // from writing to import is run for each.
    for (bool extended : {false, true}) {
        SCOPED_TRACE(extended ? "vx4ex" : "vx4");
        QTemporaryDir in, out;
        const DemoTilesetFiles files = MakeDemoTileset(kJungle, groups, extended);
        WriteDemoTilesetFiles(in.path(), kJungle, files);
        const ImportReport report = ImportFolder(in.path(), out.path());
        // The folder holds one tileset, so one is imported. The other seven count as missing and
        // not as failed, which is why `failed` must be empty.
        ASSERT_EQ(report.imported.size(), 1u);
        EXPECT_TRUE(report.failed.isEmpty());

        const TileTable table(ReadLines(out.filePath(QStringLiteral("Jungletable.db"))));
        const QImage sheet(out.filePath(QStringLiteral("Jungle_01.png")));
        // Sixteen tiles of 32 pixels make 512 across, with 32 rows of pixels for each group: 1280
        // for 40 groups.
        ASSERT_EQ(sheet.size(), QSize(512, 32 * groups));
        const std::vector<ChosenTile> chosen = ChooseTiles(files, groups);
        // Without this, an empty choice would let the loops below pass with nothing checked.
        ASSERT_GE(chosen.size(), 6u);
        for (const ChosenTile &t : chosen) {
            const ColorValue color = ExpectedMinimapColor(files, t.group, t.index);
            // Black keeps only its first tile; every other tile is listed under its colour.
            if (color != 0) {
                const QVector<TileEntry> tiles = ReadColorTiles(table.value(color), color).tiles;
                // TileEntry takes the index first and the group second, the reverse of ChosenTile.
                EXPECT_TRUE(tiles.contains(TileEntry{t.index, t.group})) << t.group << "," << t.index;
            }
            // The corners (0, 0) and (31, 31), the pixel (7, 6) that gives the minimap colour, one
            // in the top row where a mirrored column shows, and one inside another minitile.
            for (const QPoint p : {QPoint(0, 0), QPoint(7, 6), QPoint(3, 0), QPoint(31, 31), QPoint(12, 21)})
                EXPECT_EQ(ColorValueOfRgb(sheet.pixel(32 * t.index + p.x(), 32 * t.group + p.y())),
                          ExpectedPixel(files, t.group, t.index, p.x(), p.y()))
                    << t.group << "," << t.index << " at " << p.x() << "," << p.y();
        }
        // The minimap picture holds the colour of every tile.
        const QImage minimap(out.filePath(QStringLiteral("Jungle_minimap.png")));
        // One pixel for each tile: index across, group down. Black tiles are included here
        // although the table drops most of them.
        ASSERT_EQ(minimap.size(), QSize(16, groups));
        for (const ChosenTile &t : chosen)
            EXPECT_EQ(ColorValueOfRgb(minimap.pixel(t.index, t.group)), ExpectedMinimapColor(files, t.group, t.index));
    }
}

TEST(TilesetImport, TableLinesReadBackAsTheTilesOfEachColour)
{
    QTemporaryDir in, out;
    const int groups = 30;
    const DemoTilesetFiles files = MakeDemoTileset(kJungle, groups, false);
    WriteDemoTilesetFiles(in.path(), kJungle, files);
    ImportFolder(in.path(), out.path());
    const QStringList lines = ReadLines(out.filePath(QStringLiteral("Jungletable.db")));
    const TileTable table(lines);
    int tiles = 0;
    // Walks the table from the other side: every tile a line lists must really have that line's
    // colour, which the test of chosen tiles does not show.
    for (int i = 0; i < table.lines().size(); ++i) {
        const QString colorText = table.colorTextOfLine(i);
        const ColorValue color = colorText.toUInt();
        const ColorTiles read = ReadColorTiles(table.value(colorText), color);
        // The count written in the line must agree with the tiles that follow it.
        EXPECT_EQ(read.tiles.size(), read.countText.toInt());
        // Below the smallest tile value, 0, so the first tile passes. Requiring strict growth
        // proves ascending order and rules out a tile listed twice within a colour.
        int previous = -1;
        for (const TileEntry &entry : read.tiles) {
            EXPECT_EQ(ExpectedMinimapColor(files, entry.group, entry.index), color);
            EXPECT_GT(entry.tileValue(), previous);
            previous = entry.tileValue();
        }
        tiles += int(read.tiles.size());
    }
    // The demo's black group (group 1) lists only its first tile.
    const ColorTiles black = ReadColorTiles(table.value(QStringLiteral("0")), 0);
    ASSERT_EQ(black.tiles.size(), 1);
    // Index 0 of group 1, in the same index-then-group order.
    EXPECT_EQ(black.tiles[0], (TileEntry{0, 1}));
    // The black group gives one tile instead of 16, so 30 * 16 - 15 = 465. Any other tile lost or
    // listed twice would change the sum.
    EXPECT_EQ(tiles, groups * 16 - 15);
    // And the file itself ends every line with CR LF.
    QFile raw(out.filePath(QStringLiteral("Jungletable.db")));
    // Opened without text mode, so that no line ending is translated before the bytes are
    // compared.
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), lines.size());
}

TEST(TilesetImport, SheetsOfMoreThan128GroupsSplitAtGroup128)
{
    QTemporaryDir in, out;
    // Two groups more than one sheet holds: page 1 is full at 128 * 32 = 4096 pixels and page 2 is
    // 64 high.
    const int groups = 130;
    const DemoTilesetFiles files = MakeDemoTileset(kTwilight, groups, true);
    WriteDemoTilesetFiles(in.path(), kTwilight, files);
    // A sheet of page 3 left from an earlier, larger import must go.
    QImage(8, 8, QImage::Format_RGB32).save(out.filePath(QStringLiteral("Twilight_03.png")));
    ImportFolder(in.path(), out.path());

    const QImage page1(out.filePath(QStringLiteral("Twilight_01.png")));
    const QImage page2(out.filePath(QStringLiteral("Twilight_02.png")));
    ASSERT_EQ(page1.size(), QSize(512, 4096));
    ASSERT_EQ(page2.size(), QSize(512, 64));
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("Twilight_03.png"))));
    for (int index : {0, 5, 15})
        for (const QPoint p : {QPoint(0, 0), QPoint(9, 4), QPoint(31, 31)}) {
            // Group 127 is the last on page 1, starting at pixel row 127 * 32 = 4064. Groups 128
            // and 129 start over at rows 0 and 32 of page 2, so these three groups cover both
            // sides of the split.
            EXPECT_EQ(ColorValueOfRgb(page1.pixel(32 * index + p.x(), 4064 + p.y())),
                      ExpectedPixel(files, 127, index, p.x(), p.y()));
            EXPECT_EQ(ColorValueOfRgb(page2.pixel(32 * index + p.x(), p.y())), ExpectedPixel(files, 128, index, p.x(), p.y()));
            EXPECT_EQ(ColorValueOfRgb(page2.pixel(32 * index + p.x(), 32 + p.y())),
                      ExpectedPixel(files, 129, index, p.x(), p.y()));
        }
    // Index 5 gives x = 160. Group 127 must still count as the bottom row of its own sheet.
    EXPECT_EQ(TileSquareOnSheet(5, 127), QPoint(160, 4064));
}

TEST(TilesetImport, PaletteOrderFilesListEachTableColourOnceInOrder)
{
    QTemporaryDir in, out;
    // Both go through a single import, one narrow and one wide, so colours of one tileset leaking
    // into the other's lists would be caught.
    for (int t : {kJungle, kTwilight})
        WriteDemoTilesetFiles(in.path(), t, MakeDemoTileset(t, 48, t == kTwilight));
    ImportFolder(in.path(), out.path());
    for (const QString &name : {QStringLiteral("Jungle"), QStringLiteral("Twilight")}) {
        SCOPED_TRACE(name.toStdString());
        const QSet<QString> tableColors = TableColors(ReadLines(out.filePath(name + QLatin1String("table.db"))));
        for (const QString &order : {QStringLiteral("hue"), QStringLiteral("lumina")}) {
            const QStringList lines = ReadLines(out.filePath(name + QLatin1Char('_') + order + QLatin1String(".db")));
            // The set drops repeats, so equal sizes mean that no colour occurs twice. Comparing
            // with the table's colours then shows that none is missing or added.
            EXPECT_EQ(QSet<QString>(lines.begin(), lines.end()).size(), lines.size()) << order.toStdString();
            EXPECT_EQ(QSet<QString>(lines.begin(), lines.end()), tableColors) << order.toStdString();
        }
        const QStringList lumina = ReadLines(out.filePath(name + QLatin1String("_lumina.db")));
        for (int i = 1; i < lumina.size(); ++i) {
            const ColorValue a = lumina[i - 1].toUInt(), b = lumina[i].toUInt();
            // Whole-number brightness: blue is divided by 8 before it is added, so blues of 0 to 7
            // all add nothing.
            auto key = [](ColorValue c) { return 3 * RedOf(c) + 4 * GreenOf(c) + BlueOf(c) / 8; };
            // Colours of equal brightness go by their numeric value, which leaves exactly one
            // permitted order.
            EXPECT_TRUE(key(a) < key(b) || (key(a) == key(b) && a < b)) << a << " before " << b;
        }
        const QStringList hue = ReadLines(out.filePath(name + QLatin1String("_hue.db")));
        EXPECT_EQ(hue.first(), QStringLiteral("0")); // black: a grey, the darkest
        // Qt gives greys the hue -1, so the greys at the front pass, and a grey after any real hue
        // fails.
        int lastHue = -1;
        for (const QString &line : hue) {
            const ColorValue c = line.toUInt();
            const int h = QColor(RedOf(c), GreenOf(c), BlueOf(c)).hsvHue();
            EXPECT_GE(h, lastHue) << c; // greys (-1) first, then ascending hue
            lastHue = h;
        }
    }
}

TEST(TilesetImport, OrdersTieBreakAsDescribed)
{
    // Two colours of one BrightnessKey (3·r + 4·g + b/8): (4, 0, 0) and (0, 3, 0) both give 12.
    const ColorValue red4 = MakeColorValue(4, 0, 0), green3 = MakeColorValue(0, 3, 0);
    // Black has the key 0 and comes first. The other two tie at 12, so the lower colour value,
    // red4, goes ahead.
    EXPECT_EQ(BrightnessOrder({red4, green3, 0}), (std::vector<ColorValue>{0, red4, green3}));
    const ColorValue grey = MakeColorValue(90, 90, 90), white = MakeColorValue(255, 255, 255);
    const ColorValue pureRed = MakeColorValue(255, 0, 0), darkRed = MakeColorValue(128, 0, 0);
    const ColorValue paleRed = MakeColorValue(255, 128, 128), green = MakeColorValue(0, 255, 0);
    // Greys lead, dark before light. The three reds share hue 0: the pale one is the least
    // saturated and comes first although it is the brightest, then the two fully saturated ones go
    // dark before bright. Green, at hue 120, ends the list.
    EXPECT_EQ(HueOrder({green, white, pureRed, grey, paleRed, darkRed}),
              (std::vector<ColorValue>{grey, white, paleRed, darkRed, pureRed, green}));
}

TEST(TilesetImport, DamagedOrMissingTilesetIsReportedAndTheOthersStillWritten)
{
    QTemporaryDir in, out;
    for (int t = 0; t < 8; ++t)
        WriteDemoTilesetFiles(in.path(), t, MakeDemoTileset(t, 20, false));
    // Jungle: truncated CV5, with an earlier table that must survive. Ice: palette gone.
    // Desert: a VX4 naming minitiles beyond its VR4.
    QFile cv5(in.filePath(QStringLiteral("jungle.cv5")));
    // Twenty groups take 1040 bytes. The 1037 left are no whole number of 52-byte records.
    ASSERT_TRUE(cv5.resize(cv5.size() - 3));
    ASSERT_TRUE(QFile::remove(in.filePath(QStringLiteral("ice.wpe"))));
    QFile vr4(in.filePath(QStringLiteral("desert.vr4")));
    // Ten whole minitiles, so the vr4's own length is valid and the fault appears only when the
    // vx4's numbers are compared with it.
    ASSERT_TRUE(vr4.resize(64 * 10));
    // Stands for the result of an earlier import, and its single line is easy to recognise
    // afterwards.
    WriteDataFile(out.filePath(QStringLiteral("Jungletable.db")), {QStringLiteral("255=1|0,0")});

    QStringList progress;
    const GameFileSource source = GameFileSource::Open({in.path()});
    // The callback collects one line for each tileset, including those that are missing or fail,
    // hence eight below.
    const ImportReport report = ImportTilesets(source, out.path(), [&](const QString &line) { progress << line; });

    // Eight less one missing and two failed.
    EXPECT_EQ(report.imported.size(), 5u);
    // An absent file makes a tileset missing, while a file that is there but broken makes it
    // failed. The two are kept apart because the command treats only the second as an error.
    ASSERT_EQ(report.missing.size(), 1);
    EXPECT_TRUE(report.missing[0].startsWith(QLatin1String("Ice"))) << report.missing[0].toStdString();
    EXPECT_TRUE(report.missing[0].contains(QLatin1String("ice.wpe")));
    // Failures follow the tileset order, so Jungle (4) comes before Desert (5).
    ASSERT_EQ(report.failed.size(), 2);
    EXPECT_TRUE(report.failed[0].contains(QLatin1String("jungle.cv5")) && report.failed[0].contains(QLatin1String("truncated")))
        << report.failed[0].toStdString();
    EXPECT_TRUE(report.failed[1].contains(QLatin1String("desert.vx4")) && report.failed[1].contains(QLatin1String("minitile")))
        << report.failed[1].toStdString();
    EXPECT_EQ(progress.size(), 8);

    // A tileset that cannot be read must leave its earlier output as it was.
    EXPECT_EQ(ReadLines(out.filePath(QStringLiteral("Jungletable.db"))), QStringList{QStringLiteral("255=1|0,0")});
    for (const QString &name : {QStringLiteral("Jungle"), QStringLiteral("Ice"), QStringLiteral("Desert")}) {
        // Nothing may be written for a tileset before all its files have proved readable; a sheet
        // without a matching table would be left behind otherwise.
        EXPECT_FALSE(QFile::exists(out.filePath(name + QLatin1String("_01.png")))) << name.toStdString();
        EXPECT_FALSE(QFile::exists(out.filePath(name + QLatin1String("_hue.db")))) << name.toStdString();
    }
    for (const QString &name : {QStringLiteral("Badlands"), QStringLiteral("Space"), QStringLiteral("Installation"),
                                QStringLiteral("Ash"), QStringLiteral("Twilight")})
        EXPECT_TRUE(QFile::exists(out.filePath(name + QLatin1String("table.db")))) << name.toStdString();
}

TEST(TilesetImport, CommandReportsMissingTilesetsAndFailsOnDamage)
{
    const QString cli = QStringLiteral(QUORVEL_BIN_DIR "/quorvel-cli");
    if (!QFile::exists(cli))
        GTEST_SKIP() << "quorvel-cli is not built at " << cli.toStdString();
    QTemporaryDir in, out;
    WriteDemoTilesetFiles(in.path(), kJungle, MakeDemoTileset(kJungle, 10, false));
    // The marker makes the output folder count as demo data before the import, which the later
    // check of the remaining demo tilesets depends on.
    WriteDataFile(out.filePath(DemoDataMarkerFileName()), {QStringLiteral("demo")});
    QProcess run;
    run.start(cli, {QStringLiteral("import-tilesets"), in.path(), QStringLiteral("--out"), out.path()});
    ASSERT_TRUE(run.waitForFinished(60000));
    const QString output = QString::fromUtf8(run.readAllStandardOutput());
    const QString errors = QString::fromUtf8(run.readAllStandardError());
    // Seven tilesets are missing here, and that alone does not make the command fail.
    EXPECT_EQ(run.exitCode(), 0) << errors.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("[5/8] Jungle: 10 tile groups"))) << output.toStdString();
    EXPECT_TRUE(
        errors.contains(QLatin1String("missing tileset: Badlands (badlands.cv5, badlands.vx4, badlands.vr4, badlands.wpe)")))
        << errors.toStdString();
    EXPECT_TRUE(QFile::exists(out.filePath(QStringLiteral("Jungletable.db"))));
    // Jungle is imported data now; the seven tilesets the source lacked are still demo data.
    QStringList stillDemo = TilesetNames();
    // Importing Jungle takes it off the demo list and leaves the order of the others unchanged.
    stillDemo.removeAll(QStringLiteral("Jungle"));
    EXPECT_EQ(DemoTilesets(out.path()), stillDemo);
    EXPECT_TRUE(output.contains(
        QLatin1String("still demo data, not the game's: Badlands, Space, Installation, Ash, Desert, Ice, Twilight")))
        << output.toStdString();

    QFile wpe(in.filePath(QStringLiteral("jungle.wpe")));
    // A palette is 256 colours of 4 bytes, so 1000 bytes is 24 short.
    ASSERT_TRUE(wpe.resize(1000));
    // The same process object can be started again because its first run has ended. Its earlier
    // output was already read, so what follows belongs to this run.
    run.start(cli, {QStringLiteral("import-tilesets"), in.path(), QStringLiteral("--out"), out.path()});
    ASSERT_TRUE(run.waitForFinished(60000));
    // Damage, unlike absence, sets the exit code, even though the other seven tilesets are just as
    // missing as before.
    EXPECT_EQ(run.exitCode(), 1);
    EXPECT_TRUE(
        QString::fromUtf8(run.readAllStandardError()).contains(QLatin1String("jungle.wpe: a palette must be 1024 bytes")));
}

TEST(TilesetImport, CommandSaysWhatToNameForABadSource)
{
    QTemporaryDir in, out;
    // A text file under an archive's name: it exists, so the complaint must be about its content.
    // It is also what makes the input folder one that holds MPQ archives but no tileset files.
    WriteDataFile(in.filePath("StarDat.mpq"), {"not an archive"});
    // `sources` are the paths given to the command, and `says` is a part of the error output that
    // must appear.
    struct Case {
        QStringList sources;
        QString says;
    };
    // In turn: a path that does not exist, a file that is no archive, a folder mixed with an
    // archive, and a folder without tileset files. Other.mpq does not exist either, yet the
    // mixture is what gets reported.
    const Case cases[] = {
        {{in.filePath("nowhere")}, "\"" + in.filePath("nowhere") + "\" does not exist: name the StarCraft folder"},
        {{in.filePath("StarDat.mpq")}, "\"" + in.filePath("StarDat.mpq") + "\" is not an MPQ archive that can be read"},
        {{out.path(), in.filePath("Other.mpq")}, "is a folder, given together with archives"},
        {{in.path()}, "No tileset files found in " + in.path() + ". Name the StarCraft folder"},
    };
    for (const Case &c : cases) {
        const CliRun run = Cli(QStringList{"import-tilesets"} + c.sources + QStringList{"--out", out.filePath("data")});
        EXPECT_EQ(run.exitCode, 1) << c.says.toStdString();
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
        // A bad source is refused before anything is written, so not even the output folder
        // appears.
        EXPECT_FALSE(QFile::exists(out.filePath("data"))) << c.says.toStdString();
    }
    // The same folder again, now for the second part of the advice: its files are MPQ archives and
    // have to be named one by one.
    EXPECT_TRUE(
        Cli({"import-tilesets", in.path(), "--out", out.path()}).err.contains("This folder holds MPQ archives: name them"));
}

TEST(TilesetImport, BuildLeavesAWorkingDemoDataFolder)
{
    const QString data = QStringLiteral(QUORVEL_BIN_DIR "/data/");
    if (!QFile::exists(data + QStringLiteral("Jungletable.db")))
        GTEST_SKIP() << "no data folder at " << data.toStdString() << " (the demo data target was not built)";
    // No marker means that game data was imported into the build's folder. That is a valid state,
    // so the test steps aside instead of failing.
    if (!QFile::exists(data + DemoDataMarkerFileName()))
        GTEST_SKIP() << "the data folder holds imported data, not the demo data";
    // Every tileset needs its table, both colour orders, its first sheet and its terrain data.
    // Reading them, and not just finding them, shows that they have usable content.
    for (const QString &name : TilesetNames()) {
        SCOPED_TRACE(name.toStdString());
        const TileTable table(ReadLines(data + TileTableFileName(name)));
        EXPECT_GT(table.lines().size(), 20);
        EXPECT_FALSE(ReadLines(data + PaletteOrderFileName(name, QStringLiteral("hue"))).isEmpty());
        EXPECT_FALSE(ReadLines(data + PaletteOrderFileName(name, QStringLiteral("lumina"))).isEmpty());
        EXPECT_FALSE(QImage(data + TileSheetFileName(name, 1)).isNull());
        EXPECT_GT(ReadTerrainDataFile(data + TerrainDataFileName(name)).groups.size(), 20u);
    }
}

TEST(TilesetImport, ArchivesGiveTheSameDataAsTheExtractedFiles)
{
    QTemporaryDir in, fromFolder, fromArchive;
    // Tileset 6 is Ice. One narrow and one wide tileset, so the archive is searched for both vx4
    // names.
    const DemoTilesetFiles ice = MakeDemoTileset(6, 25, false);
    const DemoTilesetFiles twilight = MakeDemoTileset(kTwilight, 25, true);
    WriteDemoTilesetFiles(in.path(), 6, ice);
    WriteDemoTilesetFiles(in.path(), kTwilight, twilight);
    // Must run before the archive is made below, because that archive is put into the same input
    // folder and this import should see only the loose files.
    ImportFolder(in.path(), fromFolder.path());

    // The files compressed into a game-like archive under tileset\.
    const QString archivePath = in.filePath(QStringLiteral("StarDat.mpq"));
    const QList<std::pair<const char *, QByteArray>> files = {
        {"tileset\\ice.cv5", ice.cv5},           {"tileset\\ice.vx4", ice.vx4},
        {"tileset\\ice.vr4", ice.vr4},           {"tileset\\ice.wpe", ice.wpe},
        {"tileset\\twilight.cv5", twilight.cv5}, {"tileset\\twilight.vx4ex", twilight.vx4},
        {"tileset\\twilight.vr4", twilight.vr4}, {"tileset\\twilight.wpe", twilight.wpe}};
    // A fatal failure inside the helper would end only the helper. The wrapper stops this test
    // too, so it does not go on with half an archive.
    ASSERT_NO_FATAL_FAILURE(MakeArchive(archivePath, files, 32));

    const GameFileSource source = GameFileSource::Open({archivePath});
    const ImportReport report = ImportTilesets(source, fromArchive.path());
    ASSERT_EQ(report.imported.size(), 2u);
    // The archive holds two of the eight tilesets.
    EXPECT_EQ(report.missing.size(), 6);
    // The loose-file import is the reference: text files are compared line by line and the sheet
    // pixel by pixel, so any byte changed by packing or unpacking that reaches the output shows.
    for (const QString &name : {QStringLiteral("Ice"), QStringLiteral("Twilight")})
        for (const QString &file :
             {name + QLatin1String("table.db"), name + QLatin1String("_hue.db"), name + QLatin1String("_lumina.db")})
            EXPECT_EQ(ReadLines(fromArchive.filePath(file)), ReadLines(fromFolder.filePath(file))) << file.toStdString();
    EXPECT_EQ(QImage(fromArchive.filePath(QStringLiteral("Twilight_01.png"))),
              QImage(fromFolder.filePath(QStringLiteral("Twilight_01.png"))));
}
