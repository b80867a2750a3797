/*
 * Checks the table that turns a pixel's colour into a tile number, built either straight from an
 * assignment file's text or over rows already parsed. Both ways must give the same answers: the
 * first row of a colour wins, an absent colour gives -1, and a bad tile number throws when it is
 * asked for.
 */
#include "assign/assignment_file.h"
#include "base/command_error.h"
#include "map/tile_lookup.h"

#include <gtest/gtest.h>

namespace {

const ColorValue kRed = MakeColorValue(0xC8, 0x1E, 0x1E), kGreen = MakeColorValue(0x1E, 0xC8, 0x1E),
                 kBlue = MakeColorValue(0x1E, 0x1E, 0xC8), kAbsent = MakeColorValue(1, 2, 3);

TEST(TileLookupTest, FileTextAndRowsGiveTheFirstRowOfEachColour)
{
    // Line ends of every kind; the mixed one has fewer LFs than lines, so the first guess of
    // the table size falls short and the table must grow.
    const QByteArray texts[] = {
        "C81E1E,7\n1EC81E,8\n1ec81e,9\n1E1EC8,+010\n",
        "C81E1E,7\r\n1EC81E,8\r\n1ec81e,9\r\n1E1EC8,10",
        "C81E1E,7\r1EC81E,8\r1ec81e,9\r1E1EC8,10\r",
        "C81E1E,7\r1EC81E,8\r\r1ec81e,9\n\n1E1EC8,10\n",
    };
    // Green comes twice, the second time in lower case: both spell one colour, and the first row's
    // 8 wins over 9. +010 and 10 are the same tile.
    for (const QByteArray &text : texts) {
        const QVector<AssignmentRow> rows = ParseAssignmentText(text);
        const TileLookup fromText = TileLookup::FromAssignmentText(text);
        const TileLookup overRows = TileLookup::OverRows(rows);
        for (const TileLookup *tiles : {&fromText, &overRows}) {
            EXPECT_EQ(tiles->wordOf(kRed), 7) << text.constData();
            EXPECT_EQ(tiles->wordOf(kGreen), 8) << text.constData();
            EXPECT_EQ(tiles->wordOf(kBlue), 10) << text.constData();
            EXPECT_EQ(tiles->wordOf(kAbsent), -1) << text.constData();
        }
    }
}

TEST(TileLookupTest, ThousandsOfColoursBehindShortLineCounts)
{
    // Lines ended by CR while one LF stands at the end: the line count guesses two lines.
    QByteArray text;
    // Red and green together count up i, 4999 being (135, 19, 7), so no colour comes twice and
    // each must keep its own number while the table grows.
    for (int i = 0; i < 5000; ++i)
        text += (ColorCodeText(MakeColorValue(i % 256, i / 256, 7)) + QStringLiteral(",%1\r").arg(i)).toLatin1();
    text += "\n";
    const TileLookup tiles = TileLookup::FromAssignmentText(text);
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(tiles.wordOf(MakeColorValue(i % 256, i / 256, 7)), i) << i;
    EXPECT_EQ(tiles.wordOf(MakeColorValue(0, 0, 8)), -1);
}

TEST(TileLookupTest, ATileIsCheckedOnlyWhenAPixelNeedsIt)
{
    const QVector<AssignmentRow> rows = {{kRed, "70000", 0}, {kGreen, "twelve", 0}, {kBlue, "65535", 0}};
    const TileLookup overRows = TileLookup::OverRows(rows);
    // Green's tile here is -1, the very value wordOf gives for an absent colour, so asking for it
    // must throw and not return it.
    const TileLookup fromText = TileLookup::FromAssignmentText("C81E1E,70000\n1E1EC8,65535\n1EC81E,-1\n");
    for (const TileLookup *tiles : {&overRows, &fromText}) {
        EXPECT_EQ(tiles->wordOf(kBlue), 65535);
        try {
            tiles->wordOf(kRed);
            ADD_FAILURE() << "70000 was written";
        } catch (const CommandError &error) {
            EXPECT_TRUE(error.message().contains("70000")) << error.message().toStdString();
        }
    }
    EXPECT_THROW(overRows.wordOf(kGreen), CommandError);
    EXPECT_THROW(fromText.wordOf(kGreen), CommandError);
    // A line that is no row at all fails at once, while the text is read.
    EXPECT_THROW(TileLookup::FromAssignmentText("C81E1E,7\nnot a row\n"), CommandError);
}

TEST(TileLookupTest, TheTextsLowestAndHighestTileValuesKeepTheirLines)
{
    // Every line counts, the ones of a colour already given too.
    const TileLookup tiles = TileLookup::FromAssignmentText("C81E1E,7\n\n1EC81E,-4\nC81E1E,900\n1E1EC8,12\n");
    EXPECT_EQ(tiles.lowestLine().value, -4);
    EXPECT_EQ(tiles.lowestLine().lineNumber, 3);
    EXPECT_EQ(tiles.highestLine().value, 900);
    EXPECT_EQ(tiles.highestLine().lineNumber, 4);
    EXPECT_EQ(tiles.highestLine().color, kRed);
    EXPECT_EQ(tiles.wordOf(kRed), 7) << "the colour's first line still gives its tile";
}

} // namespace
