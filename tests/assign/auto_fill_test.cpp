/*
 * Checks filling assignment rows automatically from a tileset's two text files, the colour list in
 * _hue.db and the tiles of each colour in table.db. The fixtures write small versions of both
 * files, turn plain colours into targets and run AutoFillAssignments with scripted draws, so the
 * exact tile can be foretold. A parameterised test sends the same colours through the palette
 * state row by row and demands equal rows, or an equal error, from both ways. A later group
 * compares the classic colour choice with the perceptual one.
 */
#include "../support/data_folder_fixture.h"
#include "assign/auto_fill.h"
#include "base/command_error.h"
#include "scripted_random.h"
#include "tileset/palette.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// The window's road: a fresh palette state, then per row the ordering, the first cell and a tile.
QVector<AssignmentRow> FillThroughThePalette(const QString &folder, const QVector<TargetColor> &colors, RandomSource &random)
{
    // One state serves all rows, because the background left by one row changes the ordering of
    // the next. No tileset is named here, so the comparison rests on a fresh state standing for
    // Jungle, the name the other way is given.
    PaletteState state;
    state.dataFolder = folder;
    BuildPalette(state);
    QVector<AssignmentRow> rows = MakeAssignmentRows(colors);
    for (AssignmentRow &row : rows)
        AutoFillRow(state, row, random);
    return rows;
}

class AutoFillTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Colours are decimal with red in the low byte, so 255 is red, 65280 green and 16711680
        // blue.
        data.write("Jungle_hue.db", {"255", "65280", "16711680"});
        // A table line reads colour=count|column,row;column,row. With 16 tiles to a row, 4,10 is
        // tile 10 * 16 + 4 = 164 and 7,1 is tile 23.
        data.write("Jungletable.db", {"255=2|3,10;4,10", "65280=1|7,1", "16711680=10|0,0;1,0;2,0;3,0;4,0;5,0;6,0;7,0;8,0;9,0"});
    }
    QVector<AssignmentRow> Fill(const QVector<ColorValue> &colors, RandomSource &random)
    {
        QVector<TargetColor> targets;
        for (ColorValue c : colors)
            targets.append({c, BrightnessKey(c)});
        return AutoFillAssignments(data.folder(), "Jungle", targets, random);
    }
    DataFolderFixture data;
};

TEST_F(AutoFillTest, AColourTheTilesetHasGetsOneOfItsTiles)
{
    ScriptedRandom random({1, 0});
    const QVector<AssignmentRow> rows = Fill({255}, random);
    EXPECT_EQ(rows, QVector<AssignmentRow>({{255, "164", 255}})) << "cell 1: 4,10";
}

TEST_F(AutoFillTest, AColourTheTilesetLacksGetsATileOfTheNearestColour)
{
    ScriptedRandom random({0, 0});
    const QVector<AssignmentRow> rows = Fill({MakeColorValue(10, 200, 30)}, random);
    EXPECT_EQ(rows, QVector<AssignmentRow>({{MakeColorValue(10, 200, 30), "23", 65280}}));
}

TEST_F(AutoFillTest, TheLastRowsColourIsLeftOutOfTheNextOrdering)
{
    // Both rows are nearest to red; after the first, red is the palette background and the
    // second row's ordering passes it by.
    ScriptedRandom random({0});
    const QVector<AssignmentRow> rows = Fill({255, MakeColorValue(250, 0, 0)}, random);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].swatch, 255u);
    EXPECT_NE(rows[1].swatch, 255u);
}

TEST_F(AutoFillTest, AMissedCellIsDrawnAgain)
{
    // Blue has 10 tiles: (3, 9) misses (cell 11), then (9, 1) gives cell 1.
    ScriptedRandom random({3, 9, 9, 1});
    const QVector<AssignmentRow> rows = Fill({16711680}, random);
    EXPECT_EQ(rows[0].tileText, "1");
    // The two attempts at this one row go with two reseeds, so a redraw reseeds as well.
    EXPECT_EQ(random.reseeds, 2);
}

TEST_F(AutoFillTest, AColourWithoutTilesKeepsItsRow)
{
    data.write("Jungletable.db", {"255=0|"});
    ScriptedRandom random({0});
    // The row keeps its starting tile text 0 and swatch 0, although red itself is in the colour
    // list.
    EXPECT_EQ(Fill({255}, random), QVector<AssignmentRow>({{255, "0", 0}}));
    EXPECT_TRUE(Fill({}, random).isEmpty());
}

TEST_F(AutoFillTest, MissingAndDamagedFilesStopTheFill)
{
    ScriptedRandom random({0});
    // The second entry has a column but no row, and the message must name the colour whose line is
    // damaged.
    data.write("Jungletable.db", {"255=2|3,10;4"});
    try {
        Fill({255}, random);
        FAIL();
    } catch (const CommandError &error) {
        EXPECT_EQ(error.message(), "먼짓햇냐? 255");
    }
    data.write("Jungletable.db", {"65280=1|7,1"});
    EXPECT_THROW(Fill({255}, random), CommandError) << "the nearest colour has no table line";
    QFile::remove(data.folder() + "Jungle_hue.db");
    try {
        Fill({255}, random);
        FAIL();
    } catch (const CommandError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("에러. db파일 어디다 빼먹었니? ㅉㅉ\r\n") + data.folder() + "Jungle_hue.db");
    }
}

struct EquivalenceCase {
    const char *name;
    QStringList palette;
    bool completes; // false: a row's nearest colour has no table line, and both roads stop there
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EquivalenceCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const EquivalenceCase &c, std::ostream *out)
{
    *out << c.name;
}

class AutoFillEquivalenceTest : public testing::TestWithParam<EquivalenceCase> {};

TEST_P(AutoFillEquivalenceTest, ReadingTheFilesOnceGivesTheRowsOfTheWindowsRoad)
{
    DataFolderFixture data;
    const QStringList palette = GetParam().palette;
    data.write("Jungle_hue.db", palette);
    QStringList table;
    std::mt19937 engine(7);
    for (int i = 0; i < palette.size(); ++i) {
        QStringList entries;
        const int count = 1 + int(engine() % 21);
        // Each palette line owns two tile rows, so tile number 32 * i + k names both the palette
        // line and the cell: i = 3, k = 17 gives 1,7, which is 7 * 16 + 1 = 113. A wrong pick
        // therefore shows in the row's tile text.
        for (int k = 0; k < count; ++k)
            entries.append(QStringLiteral("%1,%2").arg(k % 16).arg(i * 2 + k / 16));
        table.append(palette[i] + "=" + QString::number(count) + "|" + entries.join(';'));
    }
    data.write("Jungletable.db", table);

    // Target colours: palette colours themselves (ties at distance 0, background exclusion),
    // their neighbours and random ones, in brightness order as the picture gives them.
    PixelGrid picture(64, 8);
    for (int x = 0; x < 64; ++x) {
        for (int y = 0; y < 8; ++y) {
            ColorValue c = MakeColorValue(int(engine() % 256), int(engine() % 256), int(engine() % 256));
            if (y < 3 && !palette.isEmpty())
                c = ReadPaletteColor(palette[int(engine() % palette.size())]) & 0xFFFFFF;
            // Flipping bit 0 changes red by one step; the mask drops whatever stands above the
            // three colour bytes.
            if (y == 3 && !palette.isEmpty())
                c = (ReadPaletteColor(palette[int(engine() % palette.size())]) ^ 1) & 0xFFFFFF;
            picture.setPixel(x, y, RgbOfColorValue(c));
        }
    }
    const QVector<TargetColor> colors = ExtractTargetColors(picture);
    // Four of the eight pixel rows are random, 256 pixels, so even a palette of one or two colours
    // leaves enough targets for a telling comparison.
    ASSERT_GT(colors.size(), 100);

    // Equal seeds give equal draws only while both ways draw equally often and in the same order;
    // one extra draw would shift the draws of the rows after it.
    SeededRandom fast(99), slow(99);
    QVector<AssignmentRow> expected;
    QString expectedError;
    try {
        expected = FillThroughThePalette(data.folder(), colors, slow);
    } catch (const CommandError &error) {
        expectedError = error.message();
    }
    EXPECT_EQ(expectedError.isEmpty(), GetParam().completes) << expectedError.toStdString();
    try {
        const QVector<AssignmentRow> rows = AutoFillAssignments(data.folder(), "Jungle", colors, fast);
        ASSERT_TRUE(expectedError.isEmpty()) << "the window's road stopped with " << expectedError.toStdString();
        ASSERT_EQ(rows.size(), expected.size());
        for (int i = 0; i < rows.size(); ++i)
            ASSERT_EQ(rows[i], expected[i]) << "row " << i << " colour " << rows[i].color;
    } catch (const CommandError &error) {
        // If the other way finished, the expected text is empty, so an error with a message fails
        // here.
        EXPECT_EQ(error.message(), expectedError);
    }
}

TEST_F(AutoFillTest, AFirstRowWithoutCandidatesTakesTheFirstHueColour)
{
    // Every palette colour is the fresh background (black): the first ordering has no
    // candidates, and the redrawn hue palette still shows black in its first cell.
    data.write("Jungle_hue.db", {"0", "0"});
    data.write("Jungletable.db", {"0=1|2,3"});
    ScriptedRandom random({0});
    const QVector<TargetColor> colors{{MakeColorValue(9, 9, 9), BrightnessKey(MakeColorValue(9, 9, 9))}};
    EXPECT_EQ(AutoFillAssignments(data.folder(), "Jungle", colors, random), QVector<AssignmentRow>({{colors[0].color, "50", 0}}));
    ScriptedRandom again({0});
    EXPECT_EQ(FillThroughThePalette(data.folder(), colors, again), QVector<AssignmentRow>({{colors[0].color, "50", 0}}));
}

QStringList ManyColours()
{
    QStringList lines;
    std::mt19937 engine(3);
    for (int i = 0; i < 200; ++i)
        lines.append(QString::number(engine() % 0x1000000));
    // 0 equals the background of a fresh palette, so the first ordering has to leave it out.
    lines.append("0");
    lines.append(lines[5]); // a repeated colour
    lines.append(QString::number(MakeColorValue(254, 0, 0)));
    lines.append(QString::number(MakeColorValue(255, 0, 0)));
    return lines;
}

// With one colour, the first row turns it into the background and the second row has no candidate
// left, so that case cannot complete. The lambda takes test names from the name member, which may
// therefore hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Palettes, AutoFillEquivalenceTest,
                         testing::Values(EquivalenceCase{"many", ManyColours(), true},
                                         EquivalenceCase{"few", {"255", "65280", "16711680", "0"}, true},
                                         EquivalenceCase{"one", {"8421504"}, false}, EquivalenceCase{"black", {"0", "0"}, false}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

namespace {

// Runs the same colours under either ColorMatch. Each palette colour has a single tile, so the
// tile text shows which colour was chosen: 16 for kBlack, 32 for kBlue, 48 for kWhite.
class PerceptualFillTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Near black (the fill's first background is black itself), blue, white, each with
        // tiles of its own group.
        data.write("Jungle_hue.db", {QString::number(kBlack), QString::number(kBlue), QString::number(kWhite)});
        data.write("Jungletable.db",
                   {QString::number(kBlack) + "=1|0,1", QString::number(kBlue) + "=1|0,2", QString::number(kWhite) + "=1|0,3"});
    }
    QVector<AssignmentRow> Fill(const QVector<ColorValue> &colors, ColorMatch match)
    {
        QVector<TargetColor> targets;
        for (ColorValue c : colors)
            targets.append({c, BrightnessKey(c)});
        ScriptedRandom random({0});
        return AutoFillAssignments(data.folder(), "Jungle", targets, random, match);
    }
    // kBlack is 8, 8, 8 and not 0, since the classic ordering would leave out a colour equal to
    // the fresh background.
    static constexpr ColorValue kBlack = 0x080808, kBlue = 0xFF0000, kWhite = 0xFFFFFF;
    DataFolderFixture data;
};

TEST_F(PerceptualFillTest, EachColourTakesItsNearestByCiede2000)
{
    struct Case {
        ColorValue color;
        ColorValue classic, perceptual;
    };
    // In the dark blue, the blue channel 0x66 = 102 lies 94 from kBlack's 8 but 153 from kBlue's
    // 255, hence the classic choice of black. CIEDE2000 weighs hue as well and prefers blue.
    const Case cases[] = {
        {MakeColorValue(0, 0, 0x66), kBlack, kBlue},        // dark blue: black to the channel rule
        {MakeColorValue(0x20, 0x20, 0x20), kBlack, kBlack}, // dark grey: black either way
        {MakeColorValue(0xE0, 0xE0, 0xF0), kWhite, kWhite},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Fill({c.color}, ColorMatch::Classic)[0].swatch, c.classic) << ColorCodeText(c.color).toStdString();
        const QVector<AssignmentRow> rows = Fill({c.color}, ColorMatch::Perceptual);
        EXPECT_EQ(rows[0].swatch, c.perceptual) << ColorCodeText(c.color).toStdString();
        EXPECT_EQ(rows[0].tileText, QString::number(16 * (c.perceptual == kBlack ? 1 : c.perceptual == kBlue ? 2 : 3)));
    }
}

TEST_F(PerceptualFillTest, TheLastRowsColourStaysACandidate)
{
    // The channel rule's ordering leaves the last row's colour out; the nearest does not.
    const QVector<ColorValue> twoDarkColours{kBlack, MakeColorValue(9, 9, 9)};
    const QVector<AssignmentRow> rows = Fill(twoDarkColours, ColorMatch::Perceptual);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].swatch, kBlack);
    EXPECT_EQ(rows[1].swatch, kBlack);
    EXPECT_NE(Fill(twoDarkColours, ColorMatch::Classic)[1].swatch, kBlack);
}

TEST_F(PerceptualFillTest, ManyColoursGetTheSameRowsAsOneAtATime)
{
    // Enough rows for the nearest to be looked up on several threads; the draws stay in row order.
    QVector<ColorValue> colors;
    // The three channels repeat after 256 rows, so many rows share a colour; each must still get a
    // row of its own, in its place.
    for (int i = 0; i < 3000; ++i)
        colors.append(MakeColorValue(i % 256, (i * 7) % 256, (i * 13) % 256));
    const QVector<AssignmentRow> rows = Fill(colors, ColorMatch::Perceptual);
    ASSERT_EQ(rows.size(), colors.size());
    const PerceptualPalette palette({kBlack, kBlue, kWhite});
    for (int i = 0; i < rows.size(); ++i)
        ASSERT_EQ(rows[i].swatch, palette.nearest(rows[i].color)) << i;
}

TEST_F(PerceptualFillTest, ThePaletteIsTheHueFilesColours)
{
    // 0x7F00FF00 has a top byte that is no part of the colour; reading must drop it and leave
    // 0xFF00.
    data.write("Jungle_hue.db", {"0", QString::number(0x7F00FF00u), "16777215"});
    EXPECT_EQ(ReadFillPalette(data.folder(), "Jungle"), QVector<ColorValue>({0, 0xFF00, 0xFFFFFF}));
    QFile::remove(data.folder() + "Jungle_hue.db");
    EXPECT_THROW(ReadFillPalette(data.folder(), "Jungle"), CommandError);
}

} // namespace
