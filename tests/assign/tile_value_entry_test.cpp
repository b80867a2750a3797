/*
 * Checks how a typed tile value is read and looked up in the tile table. The text becomes a 32-bit
 * number, the number splits into an index and a group of 16, and that pair is searched for in the
 * table lines to find the colour of the swatch. A last test covers the fresh assignment rows and
 * the lookup of a row by its colour.
 */
#include "assign/assignment_table.h"
#include "assign/tile_value_entry.h"
#include "base/command_error.h"

#include <gtest/gtest.h>

namespace {

TEST(ReadTileValueTextTest, ReadsLikeTheIntegerConversion)
{
    // A sign may stand before the number and before a hexadecimal prefix, which is $, x or 0x:
    // -$10 is -16. Spaces are accepted in front but not behind. Text that does not read, or a
    // number outside 32 bits, gives 0 and is not cut to the nearest limit.
    struct Case {
        const char *text;
        qint32 value;
    };
    for (Case c : {Case{"37", 37},
                   Case{"-1", -1},
                   Case{"abc", 0},
                   Case{"007", 7},
                   Case{"$25", 37},
                   Case{"70000", 70000},
                   Case{"", 0},
                   Case{"  12", 12},
                   Case{"12 ", 0},
                   Case{"+5", 5},
                   Case{"0x1F", 31},
                   Case{"0X1f", 31},
                   Case{"x10", 16},
                   Case{"-$10", -16},
                   Case{"$", 0},
                   Case{"0x", 0},
                   Case{"$G", 0},
                   Case{"2147483647", 2147483647},
                   Case{"2147483648", 0},
                   Case{"-2147483648", INT32_MIN},
                   Case{"99999999999", 0},
                   Case{"1.5", 0}}) {
        EXPECT_EQ(ReadTileValueText(QString::fromLatin1(c.text)), c.value) << c.text;
    }
}

TEST(ReadTileValueTextTest, IndexAndGroupTruncateTowardZero)
{
    // 37 = 2 * 16 + 5, so group 2 and index 5. Negative values follow the C++ operators / and %:
    // -17 gives -1 and -1, where a shift and a mask would give -2 and 15.
    EXPECT_EQ(TileIndexOfValue(37), 5);
    EXPECT_EQ(TileGroupOfValue(37), 2);
    EXPECT_EQ(TileIndexOfValue(-1), -1);
    EXPECT_EQ(TileGroupOfValue(-1), 0);
    EXPECT_EQ(TileIndexOfValue(70000), 0);
    EXPECT_EQ(TileGroupOfValue(70000), 4375);
    EXPECT_EQ(TileIndexOfValue(-17), -1);
    EXPECT_EQ(TileGroupOfValue(-17), -1);
}

TEST(ReadTypedTileTest, TheFirstLineListingThePairGivesTheSwatch)
{
    const TileTable table(QStringList{"100=2|15,2;5,20", "200=2|1,1;5,2", "300=1|5,2", "400=1|0,0"});
    const TypedTile found = ReadTypedTile("37", table);
    EXPECT_EQ(found.tileText, "37");
    EXPECT_EQ(found.swatch, 200u);
    EXPECT_EQ(found.lineColorText, "200");

    const TypedTile only = ReadTypedTile("abc", table);
    EXPECT_EQ(only.tileText, "0");
    EXPECT_EQ(only.swatch, 400u) << "the only pair of a one-tile line";

    const TypedTile missing = ReadTypedTile("-1", table);
    EXPECT_EQ(missing.tileText, "-1");
    EXPECT_EQ(missing.swatch, 0u);
    EXPECT_FALSE(missing.lineColorText.has_value());

    // The tile text is the number written out in decimal, not the text as typed.
    EXPECT_EQ(ReadTypedTile("007", table).tileText, "7");
    EXPECT_EQ(ReadTypedTile("$25", table).tileText, "37");
}

TEST(ReadTypedTileTest, AColourTextThatDoesNotReadIsAFaultNamingTheLine)
{
    const TileTable table(QStringList{"1=1|0,0", "red=1|5,2"}, "/data/Icetable.db");
    const TypedTile typed = ReadTypedTile("37", table);
    EXPECT_EQ(typed.tileText, "37");
    EXPECT_EQ(typed.lineColorText, "red");
    EXPECT_EQ(typed.swatch, 0u);
    // The fault counts lines from 1 and carries the file name given to the table. Only the line
    // that matches matters: 0 is found in the first line, so the bad colour after it raises no
    // fault.
    EXPECT_EQ(typed.fault, "타일 표의 색상 'red'은(는) 정수가 아닙니다 (/data/Icetable.db 2번째 줄)");
    EXPECT_TRUE(ReadTypedTile("0", table).fault.isEmpty());
}

TEST(AssignmentRowsTest, FreshRowsAndTheirIndex)
{
    const QVector<AssignmentRow> rows = MakeAssignmentRows({{5, 1}, {9, 2}});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1], (AssignmentRow{9, "0", 0}));
    const ColorRowIndex index(rows);
    EXPECT_EQ(index.rowOf(9), 1);
    EXPECT_EQ(index.rowOf(5), 0);
    // A colour without a row gives -1, so callers must check before they use the result as an
    // index.
    EXPECT_EQ(index.rowOf(6), -1);
}

} // namespace
