/*
 * Checks the text lines generated from pictures: the tile table from a minimap picture and the
 * brightness order from a drawn palette. In the minimap picture, column and row are a tile's index
 * and group, and a colour is written as one number with red in the lowest byte.
 */
#include "tileset/data_generation.h"
#include "tileset/palette.h"

#include <gtest/gtest.h>

namespace {

PixelGrid MinimapPicture(int rows)
{
    return PixelGrid(16, rows, MakeRgb(0, 0, 0));
}

TEST(GenerateTileTableTest, BlackKeepsItsFirstTileOnly)
{
    PixelGrid picture = MinimapPicture(2);
    picture.setPixel(0, 0, MakeRgb(255, 0, 0));
    picture.setPixel(1, 0, MakeRgb(255, 0, 0));
    // 30 of the 32 cells are black, yet black gets count 1 and only (2,0), the first one met.
    EXPECT_EQ(GenerateTileTable(picture), QStringList({"255=2|0,0;1,0", "0=1|2,0"}));
}

TEST(GenerateTileTableTest, LinesInFirstMetOrderAndEntriesAscending)
{
    PixelGrid picture = MinimapPicture(5);
    picture.fill(MakeRgb(1, 2, 3));
    picture.setPixel(5, 3, MakeRgb(0, 0, 255));
    picture.setPixel(2, 4, MakeRgb(0, 0, 255));
    const QStringList lines = GenerateTileTable(picture);
    ASSERT_EQ(lines.size(), 2);
    // 1 + 2·256 + 3·65536 = 197121, and 5·16 cells less the two blue ones leave 78.
    EXPECT_TRUE(lines[0].startsWith("197121=78|0,0;1,0;")) << lines[0].toStdString();
    EXPECT_EQ(lines[1], "16711680=2|5,3;2,4");

    std::vector<std::pair<int, int>> progress;
    GenerateTileTable(picture, [&progress](int row, int last) { progress.emplace_back(row, last); });
    // The second number is the index of the last row, 4, not the row count 5.
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}));
}

TEST(GenerateBrightnessOrderTest, ListsEachColourOnceAndTheBackgroundAtItsFirstEmptyCell)
{
    QStringList lines;
    for (int i = 1; i <= 130; ++i)
        lines.append(QString::number(i * 1000));
    lines.insert(3, QStringLiteral("1000")); // a repeated colour is listed once
    const QStringList generated = GenerateBrightnessOrder(DrawPalette(lines, 0));
    // Of the 131 lines drawn the repeat drops out, and the background 0 joins the 130 colours
    // left.
    ASSERT_EQ(generated.size(), 131);
    EXPECT_EQ(generated.first(), "1000");
    EXPECT_EQ(generated[129], "130000");
    EXPECT_EQ(generated.last(), "0");
}

TEST(GenerateBrightnessOrderTest, ABackgroundThatIsAPaletteColourIsNotListedTwice)
{
    const QStringList generated = GenerateBrightnessOrder(DrawPalette({"5", "0", "7"}, 0));
    EXPECT_EQ(generated, QStringList({"5", "0", "7"}));
}

} // namespace
