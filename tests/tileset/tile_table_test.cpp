#include "base/command_error.h"
#include "tileset/tile_table.h"
#include "tileset/tileset_files.h"

#include <gtest/gtest.h>

namespace {

TEST(TileTableTest, LookupTakesTheFirstLineWhoseTextBeforeTheFirstEqualsMatches)
{
    const TileTable table(QStringList{"77", " 78=1|0,9", "77=1|0,5", "77=1|1,5", "79=a=b", "", "80="});
    EXPECT_EQ(table.value(QStringLiteral("77")), "1|0,5");
    EXPECT_EQ(table.value(77), "1|0,5");
    EXPECT_EQ(table.value(78), "") << "no trimming";
    EXPECT_EQ(table.value(QStringLiteral(" 78")), "1|0,9");
    EXPECT_EQ(table.value(79), "a=b") << "the first = ends the colour";
    EXPECT_EQ(table.value(80), "");
    EXPECT_TRUE(table.lineOf(QStringLiteral("80")).has_value());
    EXPECT_FALSE(table.lineOf(QStringLiteral("81")).has_value());
    EXPECT_EQ(table.lineOf(QStringLiteral("77")), 2);
}

TEST(TileTableTest, LineWithoutEqualsIsNeverFound)
{
    const TileTable table(QStringList{"77"});
    EXPECT_FALSE(table.lineOf(QStringLiteral("77")).has_value());
    EXPECT_EQ(table.value(77), "");
}

TEST(TileTableTest, ReplacingLinesRebuildsTheLookups)
{
    TileTable table(QStringList{"1=1|0,0"});
    table.replaceLines({"2=1|3,4"});
    EXPECT_EQ(table.value(1), "");
    EXPECT_EQ(table.value(2), "1|3,4");
    EXPECT_FALSE(table.lineListingTile(0, 0).has_value());
    EXPECT_EQ(table.lineListingTile(3, 4), 0);
}

TEST(TileTableTest, PairSearchFindsTheFirstLineListingAnyOfItsPairs)
{
    const TileTable table(QStringList{"10=2|15,2;5,20", "11=3|1,1;2,2;5,2", "12=1|5,2", "13=1|7,7", "14=2|8,8;;9,9;"});
    EXPECT_EQ(table.lineListingTile(5, 2), 1) << "last pair of its line; 15,2 and 5,20 are other pairs";
    EXPECT_EQ(table.lineListingTile(1, 1), 1);
    EXPECT_EQ(table.lineListingTile(7, 7), 3) << "the only pair of a one-tile line";
    EXPECT_EQ(table.lineListingTile(9, 9), 4);
    EXPECT_FALSE(table.lineListingTile(5, 0).has_value());
    EXPECT_FALSE(table.lineListingTile(-1, 0).has_value());
    EXPECT_EQ(table.colorTextOfLine(1), "11");
}

TEST(TileTableTest, DuplicateColoursAndPairsFollowTheListOrder)
{
    const TileTable table(QStringList{"5=1|0,1", "6=1|0,1", "5=1|0,2"});
    EXPECT_EQ(table.value(5), "1|0,1");
    EXPECT_EQ(table.lineListingTile(0, 1), 0);
    EXPECT_EQ(table.lineListingTile(0, 2), 2);
}

TEST(ColorTilesTest, TrailingAndDoubledSeparatorsDoNoHarm)
{
    const QVector<TileEntry> expected{{3, 10}, {4, 10}};
    for (const char *value : {"2|3,10;4,10", "2|3,10;4,10;", "2|3,10;;4,10;;", "2||3,10;4,10", "2|3,10;4,10|ignored",
                              "2|3,,10;4,10"}) {
        const ColorTiles tiles = ReadColorTiles(QString::fromLatin1(value), 255);
        EXPECT_EQ(tiles.tiles, expected) << value;
        EXPECT_EQ(tiles.countText, "2") << value;
    }
    EXPECT_EQ(TileEntry({3, 10}).tileValue(), 163);
}

TEST(ColorTilesTest, ASmallerCountShowsOnlyTheFirstEntries)
{
    const ColorTiles tiles = ReadColorTiles(QStringLiteral("1|3,10;4,10;bad"), 255);
    EXPECT_EQ(tiles.tiles, QVector<TileEntry>({{3, 10}}));
    EXPECT_EQ(tiles.entriesText, "3,10;4,10;bad");
    EXPECT_EQ(tiles.entries, QStringList({"3,10", "4,10", "bad"}));
}

TEST(ColorTilesTest, ZeroTilesAreAllowed)
{
    EXPECT_TRUE(ReadColorTiles(QStringLiteral("0|"), 1).tiles.isEmpty());
    EXPECT_TRUE(ReadColorTiles(QStringLiteral("0"), 1).tiles.isEmpty());
}

std::string ErrorOf(const QString &value)
{
    try {
        ReadColorTiles(value, 255);
    } catch (const CommandError &error) {
        return error.message().toStdString();
    }
    return "no error";
}

TEST(ColorTilesTest, DamagedValuesStopWithAnError)
{
    EXPECT_EQ(ErrorOf("2|3,10;4"), "먼짓햇냐? 255");
    EXPECT_EQ(ErrorOf("1|3,10,1"), "먼짓햇냐? 255");
    EXPECT_EQ(ErrorOf("x|3,10"), "'x' is not a valid integer value");
    EXPECT_EQ(ErrorOf("1|a,10"), "'a' is not a valid integer value");
    EXPECT_EQ(ErrorOf("1|3, 10"), "' 10' is not a valid integer value");
    EXPECT_NE(ErrorOf("3|3,10;4,10"), "no error") << "count larger than the entries";
    EXPECT_NE(ErrorOf(""), "no error") << "a colour without a line";
}

TEST(ReadDecimalTest, ReadsSignedDecimalWithin32Bits)
{
    EXPECT_EQ(ReadDecimal("0"), 0);
    EXPECT_EQ(ReadDecimal("16711680"), 16711680);
    EXPECT_EQ(ReadDecimal("-5"), -5);
    EXPECT_EQ(ReadDecimal("2147483647"), 2147483647);
    EXPECT_EQ(ReadDecimal("-2147483648"), INT32_MIN);
    for (const char *bad : {"", "-", " 1", "1 ", "2147483648", "abc", "1e3", "0x10", "99999999999999999999"})
        EXPECT_FALSE(ReadDecimal(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(TilesetFilesTest, NamesFilesAndSheetPages)
{
    EXPECT_EQ(TilesetNames().size(), 8);
    EXPECT_EQ(TilesetNames()[4], "Jungle");
    EXPECT_EQ(TilesetIndexOf("Ice"), 6);
    EXPECT_EQ(TilesetIndexOf("twilight"), 7);
    EXPECT_EQ(TilesetIndexOf("0"), 0);
    EXPECT_EQ(TilesetIndexOf("7"), 7);
    EXPECT_FALSE(TilesetIndexOf("8").has_value());
    EXPECT_FALSE(TilesetIndexOf("Space Platform").has_value());

    EXPECT_EQ(TileTableFileName("Ice"), "Icetable.db");
    EXPECT_EQ(PaletteOrderFileName("Ice", "hue"), "Ice_hue.db");
    EXPECT_EQ(PaletteOrderFileName("Desert", "lumina"), "Desert_lumina.db");
    EXPECT_EQ(TileSheetFileName("Ice", 1), "Ice_01.png");
    EXPECT_EQ(TileSheetFileName("Ice", 10), "Ice_10.png");
    EXPECT_EQ(TileSheetFileName("Ice", 123), "Ice_123.png");

    EXPECT_EQ(SheetPageOfGroup(0), 1);
    EXPECT_EQ(SheetPageOfGroup(127), 1);
    EXPECT_EQ(TileSquareOnSheet(0, 127), QPoint(0, 4064));
    EXPECT_EQ(SheetPageOfGroup(128), 2);
    EXPECT_EQ(TileSquareOnSheet(0, 128), QPoint(0, 0));
    EXPECT_EQ(SheetPageOfGroup(130), 2);
    EXPECT_EQ(TileSquareOnSheet(5, 130), QPoint(160, 64));
    EXPECT_EQ(WithTrailingSeparator("/x/data"), "/x/data/");
    EXPECT_EQ(WithTrailingSeparator("/x/data/"), "/x/data/");
}

} // namespace
