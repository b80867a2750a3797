#include "../support/data_folder_fixture.h"
#include "base/command_error.h"
#include "tileset/palette.h"
#include "tileset/palette_state.h"
#include "tileset/tileset_choice.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

ColorValue At(const PixelGrid &picture, int x, int y)
{
    return ColorValueOfRgb(picture.pixel(x, y));
}

// Gives n consecutive decimal lines from first, so a cell's expected colour is first plus its
// index.
QStringList Colors(int n, int first = 1)
{
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines.append(QString::number(first + i));
    return lines;
}

TEST(PaletteTest, GeometryFollowsTheNumberOfLines)
{
    struct Case {
        int n;
        int height;
    };
    // Height is 12 * (n / 16 + 1) + 1 with whole division: 15 lines give 13, 16 give 25 and 130
    // give 109. The extra 1 is the closing line at the bottom, just as the width is 16 * 12 + 1 =
    // 193.
    for (Case c : {Case{0, 13}, Case{1, 13}, Case{15, 13}, Case{16, 25}, Case{130, 109}}) {
        const PixelGrid picture = DrawPalette(Colors(c.n), 0x123456);
        EXPECT_EQ(picture.size(), QSize(193, c.height)) << c.n;
        EXPECT_EQ(PaletteHeightFor(c.n), c.height);
    }
}

TEST(PaletteTest, SquaresLinesAndCrosses)
{
    const ColorValue background = 0x00FF00;
    const PixelGrid picture = DrawPalette(Colors(130, 100), background);
    // Cell 17: row 1, column 1; its square spans (13..23, 13..23).
    for (int y = 13; y <= 23; ++y)
        for (int x = 13; x <= 23; ++x)
            ASSERT_EQ(At(picture, x, y), 117u) << x << "," << y;
    EXPECT_EQ(At(picture, 12, 15), background) << "line between squares";
    EXPECT_EQ(At(picture, 24, 15), background);
    EXPECT_EQ(At(picture, 15, 12), background);
    EXPECT_EQ(At(picture, 192, 5), background) << "right-most column";
    EXPECT_EQ(At(picture, 5, 108), background) << "bottom row";

    // Cell 129 (row 8, column 1) is the last colour; cell 130 (column 2) is empty.
    EXPECT_EQ(At(picture, 13, 97), 229u);
    // Corner of the empty cell 130: column 2 * 12 and row 8 * 12. The cross runs along both
    // diagonals from offset 3 to 9, clear of the cell's edges.
    const int cx = 24, cy = 96;
    for (int k = 3; k <= 9; ++k) {
        EXPECT_EQ(At(picture, cx + k, cy + k), 0u);
        EXPECT_EQ(At(picture, cx + k, cy + 12 - k), 0u);
    }
    EXPECT_EQ(At(picture, cx + 1, cy + 1), background) << "empty cell is not filled";
    EXPECT_EQ(At(picture, cx + 3, cy + 4), background);
    EXPECT_EQ(At(picture, cx + 2, cy + 2), background);
    EXPECT_EQ(At(picture, 12 * 15 + 6, cy + 6), 0u) << "crosses up to the last column";
}

TEST(PaletteTest, MultipleOfSixteenEndsWithARowOfCrosses)
{
    // Sixteen colours fill row 0 exactly, yet the height rule still adds a row, which then holds
    // nothing but crosses.
    const PixelGrid picture = DrawPalette(Colors(16), 0xFFFFFF);
    for (int column = 0; column < 16; ++column) {
        EXPECT_EQ(At(picture, 12 * column + 1, 1), ColorValue(1 + column));
        EXPECT_EQ(At(picture, 12 * column + 6, 12 + 6), 0u);
        EXPECT_EQ(At(picture, 12 * column + 1, 13), 0xFFFFFFu);
    }
}

TEST(PaletteTest, LinesThatAreNotDecimalAreBlackAndEmptyLinesTakeACell)
{
    EXPECT_EQ(ReadPaletteColor("16711680"), 16711680u);
    EXPECT_EQ(ReadPaletteColor("abc"), 0u);
    EXPECT_EQ(ReadPaletteColor(""), 0u);
    // Even a leading space makes the line unreadable as a number, so it becomes black instead of
    // 5.
    EXPECT_EQ(ReadPaletteColor(" 5"), 0u);
    // Unreadable lines keep their place; if they were dropped, 65280 would move from cell 3 to
    // cell 1.
    const PixelGrid picture = DrawPalette({"255", "", "red", "65280"}, 0xFFFFFF);
    EXPECT_EQ(At(picture, 1, 1), 255u);
    EXPECT_EQ(At(picture, 13, 1), 0u);
    EXPECT_EQ(At(picture, 25, 1), 0u);
    EXPECT_EQ(At(picture, 37, 1), 65280u);
}

TEST(PaletteTest, ClickPositionsAndEmptyCells)
{
    const PixelGrid picture = DrawPalette(Colors(17, 1), 0);
    const QSize view = picture.size();
    // 192 / 12 would be column 16, which does not exist, so the result is held at column 15,
    // corner 180. The bottom pixel row is held to the last row in the same way.
    EXPECT_EQ(PaletteCellCornerAt({192, 5}, view), QPoint(180, 0)) << "last pixel column counts for column 15";
    EXPECT_EQ(PaletteCellCornerAt({12, 5}, view), QPoint(12, 0)) << "the line at x = 12 belongs to column 1";
    EXPECT_EQ(PaletteCellCornerAt({5, view.height() - 1}, view), QPoint(0, 12));
    EXPECT_EQ(PaletteClickColor(picture, 0, {12, 0}), 2u);
    EXPECT_FALSE(PaletteClickColor(picture, 0, {24, 12}).has_value()) << "crossed cell";

    // A real colour equal to the background looks like an empty cell, so the second 7 cannot be
    // picked. The first cell is exempt from that test.
    const PixelGrid allBackground = DrawPalette({"7", "7"}, 7);
    EXPECT_EQ(PaletteClickColor(allBackground, 7, {0, 0}), 7u) << "the first cell is always taken";
    EXPECT_FALSE(PaletteClickColor(allBackground, 7, {12, 0}).has_value());
}

class BuildPaletteTest : public testing::Test {
protected:
    void SetUp() override
    {
        data.write("Jungle_hue.db", Colors(20, 1));
        data.write("Jungletable.db", {"1=1|0,0"});
        data.write("Desert_lumina.db", Colors(3, 50));
        data.write("Deserttable.db", {"50=1|0,1"});
        // Ash gets an order file but no table, and Jungle has no brightness file; the failure
        // tests rely on these gaps.
        data.write("Ash_hue.db", Colors(2, 90));
        state.dataFolder = data.folder();
    }
    DataFolderFixture data;
    PaletteState state;
};

TEST_F(BuildPaletteTest, DrawsTheOrderFileAndReloadsTheTable)
{
    // A nonzero page makes the reset to 0 visible once the table is reloaded.
    state.loadedSheetPage = 3;
    state.background = 0xABCDEF;
    EXPECT_TRUE(BuildPalette(state).isEmpty());
    EXPECT_EQ(state.picture.size(), QSize(193, 25));
    EXPECT_EQ(state.viewHeight, 25);
    EXPECT_EQ(At(state.picture, 192, 0), 0xABCDEFu);
    EXPECT_EQ(state.table.value(1), "1|0,0");
    EXPECT_EQ(state.loadedSheetPage, 0);
}

TEST_F(BuildPaletteTest, BrightnessOfDesertReadsItsOwnFiles)
{
    // Desert has only a brightness file, so its palette can be drawn only after the order changes
    // in the next step.
    ChooseTileset(state, 5, QString());
    ChoosePaletteOrder(state, OrderBrightness);
    EXPECT_EQ(state.order, "lumina");
    EXPECT_EQ(state.tileset, "Desert");
    EXPECT_EQ(At(state.picture, 13, 1), 51u);
    EXPECT_EQ(state.table.value(50), "1|0,1");
}

TEST_F(BuildPaletteTest, MissingOrderFileChangesNothing)
{
    BuildPalette(state);
    const PixelGrid before = state.picture;
    state.loadedSheetPage = 2;
    // Set directly, without ChoosePaletteOrder, so that the BuildPalette call below is the one to
    // meet the missing file and return the notice.
    state.order = "lumina";
    const PaletteNotices notices = BuildPalette(state);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0], QStringLiteral("에러. db파일 어디다 빼먹었니? ㅉㅉ\r\n") + data.folder() + "Jungle_lumina.db");
    // A missing order file is reported in the returned list, not thrown, and the picture, table
    // and page all stay as they were.
    EXPECT_EQ(state.picture, before);
    EXPECT_EQ(state.table.value(1), "1|0,0");
    EXPECT_EQ(state.loadedSheetPage, 2);
}

TEST_F(BuildPaletteTest, MissingTableFileStopsAfterDrawing)
{
    BuildPalette(state);
    state.loadedSheetPage = 2;
    state.tileset = "Ash";
    // Unlike a missing order file, a missing table throws, and by then the picture is already
    // replaced. The state is left mixed: Ash's colours beside Jungle's table and the old page
    // number.
    EXPECT_THROW(BuildPalette(state), CommandError);
    EXPECT_EQ(At(state.picture, 1, 1), 90u) << "the new palette is drawn";
    EXPECT_EQ(state.table.value(1), "1|0,0") << "the table keeps the previous lines";
    EXPECT_EQ(state.loadedSheetPage, 2);
}

} // namespace
