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
    // value() gives an empty text both for a colour without a line and for a line that ends at its
    // equals sign; lineOf tells the two apart.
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
    // The colour lookup and the tile search both have to follow the new list; an index left from
    // the old one would still answer for colour 1 or tile 0,0.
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
    for (const char *value :
         {"2|3,10;4,10", "2|3,10;4,10;", "2|3,10;;4,10;;", "2||3,10;4,10", "2|3,10;4,10|ignored", "2|3,,10;4,10"}) {
        const ColorTiles tiles = ReadColorTiles(QString::fromLatin1(value), 255);
        EXPECT_EQ(tiles.tiles, expected) << value;
        EXPECT_EQ(tiles.countText, "2") << value;
    }
    EXPECT_EQ(TileEntry({3, 10}).tileValue(), 163);
}

TEST(ColorTilesTest, ASmallerCountShowsOnlyTheFirstEntries)
{
    // The count decides how many entries are parsed, so the unreadable third one raises nothing;
    // the raw text and the split list still hold all three.
    const ColorTiles tiles = ReadColorTiles(QStringLiteral("1|3,10;4,10;bad"), 255);
    EXPECT_EQ(tiles.tiles, QVector<TileEntry>({{3, 10}}));
    EXPECT_EQ(tiles.entriesText, "3,10;4,10;bad");
    EXPECT_EQ(tiles.entries, QStringList({"3,10", "4,10", "bad"}));
}

TEST(ColorTilesTest, ZeroTilesAreAllowed)
{
    // A count of zero needs no entries, with or without the bar after it.
    EXPECT_TRUE(ReadColorTiles(QStringLiteral("0|"), 1).tiles.isEmpty());
    EXPECT_TRUE(ReadColorTiles(QStringLiteral("0"), 1).tiles.isEmpty());
}

// Returns the message ReadColorTiles throws for colour 255, or a fixed text when it returns
// normally, so success and failure are compared in the same way.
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
    // An entry with one number or with three gives the short message that ends in the colour. A
    // number that cannot be read is quoted instead, with its blank, since ' 10' is not trimmed.
    EXPECT_EQ(ErrorOf("2|3,10;4"), "먼짓햇냐? 255");
    EXPECT_EQ(ErrorOf("1|3,10,1"), "먼짓햇냐? 255");
    EXPECT_EQ(ErrorOf("x|3,10"), "타일 표의 'x'은(는) 정수가 아닙니다");
    EXPECT_EQ(ErrorOf("1|a,10"), "타일 표의 'a'은(는) 정수가 아닙니다");
    EXPECT_EQ(ErrorOf("1|3, 10"), "타일 표의 ' 10'은(는) 정수가 아닙니다");
    EXPECT_EQ(ErrorOf("3|3,10;4,10"), "타일 개수는 3인데 타일은 2개뿐입니다");
    EXPECT_EQ(ErrorOf("-1|3,10"), "타일 개수 -1은(는) 음수입니다");
    EXPECT_EQ(ErrorOf(""), "타일 표의 ''은(는) 정수가 아닙니다") << "a line with nothing after its =";
}

// Tile values y × 16 + x beyond 32 bits are damaged lines; the largest that fit are tiles.
TEST(ColorTilesTest, TileValuesMustFitIn32Bits)
{
    struct Case {
        const char *value;
        bool fits;
    } cases[] = {
        {"1|15,134217727", true}, // 2147483647
        {"1|0,134217728", false}, // 2147483648
        {"1|2147483647,134217728", false}, {"1|5,2147483647", false},
        {"1|-2147483648,0", true},         {"1|-1,-134217728", false}, // -2147483649
        {"1|0,-134217728", true},                                      // -2147483648
    };
    for (const Case &c : cases) {
        const std::string error = ErrorOf(QString::fromLatin1(c.value));
        if (c.fits)
            EXPECT_EQ(error, "no error") << c.value;
        else
            EXPECT_NE(error.find("32비트"), std::string::npos) << c.value << ": " << error;
    }
}

// A value that does not read whole keeps what was read before its fault, as the palette
// click shows it: the count and the entries before the faulty one.
TEST(ColorTilesTest, ReadingStopsAtTheFaultAndKeepsWhatCameBefore)
{
    // The third entry fails after two were taken, so the count and both tiles survive. The last
    // argument is the place that the message puts in brackets.
    const ColorTiles entryFault = ReadColorTilesUpToFault("3|1,2;7,2;x,2", 255, "here");
    EXPECT_TRUE(entryFault.countRead);
    EXPECT_EQ(entryFault.count, 3);
    EXPECT_EQ(entryFault.tiles, (QVector<TileEntry>{{1, 2}, {7, 2}}));
    EXPECT_EQ(entryFault.fault, "타일 표의 'x'은(는) 정수가 아닙니다 (here)");

    // A negative count is a fault of the count itself: countRead stays false and no tiles come
    // with it.
    const ColorTiles countFault = ReadColorTilesUpToFault("-3|1,2", 255, "here");
    EXPECT_FALSE(countFault.countRead);
    EXPECT_TRUE(countFault.tiles.isEmpty());

    const ColorTiles whole = ReadColorTilesUpToFault("1|1,2;x", 255, "here");
    EXPECT_TRUE(whole.fault.isEmpty()) << "entries past the count are not read";
    EXPECT_EQ(whole.entries, QStringList({"1,2", "x"}));
}

// Messages name the table file and the line of the colour, counted from 1.
TEST(ColorTilesTest, MessagesNameTheFileAndTheLine)
{
    const TileTable table(QStringList{"7=1|0,0", "", "255=2|3,10;4", "9=x|1,1"}, "/data/Jungletable.db");
    EXPECT_EQ(ReadColorTilesOf(table, 255).fault, "먼짓햇냐? 255") << "the quoted message stays as it is";
    EXPECT_EQ(ReadColorTilesOf(table, 9).fault, "타일 표의 'x'은(는) 정수가 아닙니다 (/data/Jungletable.db 4번째 줄)");
    const ColorTiles missing = ReadColorTilesOf(table, 8);
    EXPECT_FALSE(missing.countRead);
    EXPECT_EQ(missing.fault, "타일 표에 색상 8의 줄이 없습니다 (/data/Jungletable.db)");
    EXPECT_TRUE(ReadColorTilesOf(table, 7).fault.isEmpty());
    try {
        // 99999999999 does not fit in 32 bits and so counts as unreadable. A single entry is
        // reported by throwing, with the line looked up from colour 7.
        ReadTileEntry("1,99999999999", 7, table);
        ADD_FAILURE() << "no error";
    } catch (const CommandError &error) {
        EXPECT_EQ(error.message(), "타일 표의 '99999999999'은(는) 정수가 아닙니다 (/data/Jungletable.db 1번째 줄)");
    }
}

TEST(ReadDecimalTest, ReadsSignedDecimalWithin32Bits)
{
    EXPECT_EQ(ReadDecimal("0"), 0);
    EXPECT_EQ(ReadDecimal("16711680"), 16711680);
    EXPECT_EQ(ReadDecimal("-5"), -5);
    EXPECT_EQ(ReadDecimal("2147483647"), 2147483647);
    EXPECT_EQ(ReadDecimal("-2147483648"), INT32_MIN);
    // Blanks, a lone minus, exponents and hex forms are refused, and so is 2147483648, one past
    // the largest value.
    for (const char *bad : {"", "-", " 1", "1 ", "2147483648", "abc", "1e3", "0x10", "99999999999999999999"})
        EXPECT_FALSE(ReadDecimal(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(TilesetFilesTest, NamesFilesAndSheetPages)
{
    EXPECT_EQ(TilesetNames().size(), 8);
    EXPECT_EQ(TilesetNames()[4], "Jungle");
    // A tileset is found by name or by its index written as digits; with eight names, 7 is the
    // last index and 8 is refused.
    EXPECT_EQ(TilesetIndexOf("Ice"), 6);
    EXPECT_EQ(TilesetIndexOf("twilight"), 7);
    EXPECT_EQ(TilesetIndexOf("0"), 0);
    EXPECT_EQ(TilesetIndexOf("7"), 7);
    EXPECT_FALSE(TilesetIndexOf("8").has_value());
    EXPECT_FALSE(TilesetIndexOf("Space Platform").has_value());

    EXPECT_EQ(TileTableFileName("Ice"), "Icetable.db");
    EXPECT_EQ(PaletteOrderFileName("Ice", "hue"), "Ice_hue.db");
    EXPECT_EQ(PaletteOrderFileName("Desert", "lumina"), "Desert_lumina.db");
    // The page number is padded to two digits, and a longer one is kept whole.
    EXPECT_EQ(TileSheetFileName("Ice", 1), "Ice_01.png");
    EXPECT_EQ(TileSheetFileName("Ice", 10), "Ice_10.png");
    EXPECT_EQ(TileSheetFileName("Ice", 123), "Ice_123.png");

    // A page holds 128 groups, one per row of 32-pixel squares. Group 127 is the last row of page
    // 1, at 127 × 32 = 4064; group 130 is row 2 of page 2, at 2 × 32 = 64, with column 5 at 160.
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
