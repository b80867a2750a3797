#include "../support/data_folder_fixture.h"
#include "base/command_error.h"
#include "tileset/nearest_order.h"
#include "tileset/palette.h"
#include "tileset/tileset_choice.h"

#include <gtest/gtest.h>

namespace {

// Converts a pixel to the number used in the palette files, so a picture can be compared directly
// with their decimal lines.
ColorValue At(const PixelGrid &picture, int x, int y)
{
    return ColorValueOfRgb(picture.pixel(x, y));
}

TEST(ColorCodeTest, ReadsRedGreenBlueDigits)
{
    // Red sits in the low byte and blue in the high one: "0000FF" is 255 * 65536 = 16711680, while
    // "FF0000" is plain 255.
    EXPECT_EQ(ReadColorCode("0000FF"), 16711680u);
    EXPECT_EQ(ReadColorCode("FF0000"), 255u);
    EXPECT_EQ(ReadColorCode("00ff00"), 65280u);
    EXPECT_EQ(ReadColorCode("123456"), MakeColorValue(0x12, 0x34, 0x56));
    EXPECT_EQ(ReadColorCode("FF"), MakeColorValue(0, 0, 0xFF)) << "short codes are numbers too";
    // A bad code yields 0, the same value as black, so a caller cannot tell the two apart from the
    // result.
    for (const char *bad : {"", "GG0000", "12 456", "-1", "$FF"})
        EXPECT_EQ(ReadColorCode(bad), 0u) << bad;
    EXPECT_EQ(ColorCodeText(MakeColorValue(255, 128, 0)), "FF8000");
    EXPECT_EQ(ColorCodeText(16711680), "0000FF");
}

TEST(ColorDistanceTest, HalvesTheStrongChannelsOfTheTypedColour)
{
    // The second argument is the typed colour, and its strong red halves the red difference: 55 /
    // 2 = 27, plus 10 and 10, makes 47.
    EXPECT_EQ(ColorDistance(MakeColorValue(200, 10, 10), MakeColorValue(255, 0, 0)), 47);
    EXPECT_EQ(ColorDistance(MakeColorValue(10, 20, 30), 0), 30);
    // Here green and blue are halved but red is not: 10 + 10 / 2 + 20 / 2 = 25.
    EXPECT_EQ(ColorDistance(MakeColorValue(110, 140, 180), MakeColorValue(100, 150, 200)), 25);
    EXPECT_EQ(ColorDistance(MakeColorValue(254, 0, 0), MakeColorValue(255, 0, 0)), 0);
    // Each channel is halved and truncated before the sum, giving 3 * 127 = 381; halving the total
    // of 765 would give 382.
    EXPECT_EQ(ColorDistance(0xFFFFFF, 0), 381);
    EXPECT_EQ(ColorDistance(0, MakeColorValue(255, 255, 0)), 127 + 127 + 0);
}

// The candidates numbered 1, 2, 3 ... in their order before the sort.
std::vector<int> SortedLineNumbers(const std::vector<int> &distances)
{
    QVector<DistanceCandidate> list;
    // The colour field carries the starting position, counted from 1, so the sorted list shows
    // where each entry came from.
    for (size_t i = 0; i < distances.size(); ++i)
        list.append({distances[i], ColorValue(i + 1)});
    // The upper bound is inclusive, hence the size minus one.
    SortByDistance(list, 0, int(list.size()) - 1);
    std::vector<int> order;
    for (const DistanceCandidate &c : list)
        order.push_back(int(c.color));
    return order;
}

TEST(SortByDistanceTest, EqualDistancesEndWhereThePartitionLeavesThem)
{
    EXPECT_EQ(SortedLineNumbers({5, 1, 1}), std::vector<int>({3, 2, 1}));
    // Equal entries are swapped too: the outer and inner pairs trade places to give 4 3 2 1, then
    // each half is swapped again, giving 3 4 1 2.
    EXPECT_EQ(SortedLineNumbers({4, 4, 4, 4}), std::vector<int>({3, 4, 1, 2}));
    EXPECT_EQ(SortedLineNumbers({7, 2, 2, 9, 2}), std::vector<int>({3, 5, 2, 1, 4}));
    EXPECT_EQ(SortedLineNumbers({9}), std::vector<int>({1}));
}

// Lists where the pivot's place decides how equal distances end: the middle line (lo + hi)
// div 2 gives these orders; the line after it, the first or the last line give others.
TEST(SortByDistanceTest, ThePivotIsTheMiddleLine)
{
    // The middle value 2 first trades with the last 1, leaving 1 2 5 4 in front of 3. The next
    // pivot is at (0 + 3) div 2 = 1, a 0, which leads to 4 2 5 1; swapping the tied 5 and 1
    // finishes the order.
    EXPECT_EQ(SortedLineNumbers({1, 0, 2, 0, 1}), std::vector<int>({4, 2, 1, 5, 3}));
    EXPECT_EQ(SortedLineNumbers({2, 1, 2, 1}), std::vector<int>({4, 2, 1, 3}));
    EXPECT_EQ(SortedLineNumbers({3, 1, 2, 1, 3, 2}), std::vector<int>({4, 2, 6, 3, 1, 5}));
}

TEST(SortByDistanceTest, SortsLargeListsAscending)
{
    std::vector<int> distances;
    // 7919 and 766 share no factor, so the values run through all of 0 to 765 before repeating,
    // which gives a scrambled list with many ties.
    for (int i = 0; i < 5000; ++i)
        distances.push_back((i * 7919) % 766);
    QVector<DistanceCandidate> list;
    for (int d : distances)
        list.append({d, 0});
    SortByDistance(list, 0, int(list.size()) - 1);
    for (int i = 1; i < list.size(); ++i)
        ASSERT_LE(list[i - 1].distance, list[i].distance);
}

class OrderByDistanceTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Red, a red at distance 0 from red, green, blue, black.
        data.write("Jungle_hue.db", {"255", "254", "65280", "16711680", "0"});
        data.write("Jungle_lumina.db", {"16711680", "65280"});
        data.write("Jungletable.db", {"255=1|0,0"});
        data.write("Ice_hue.db", {"65280", "16711680"});
        data.write("Icetable.db", {"65280=1|0,1"});
        state.dataFolder = data.folder();
        // Draws Jungle by hue on the initial black background, so each test starts from a finished
        // picture.
        BuildPalette(state);
    }
    QVector<ColorValue> Colors(const NearestOrdering &ordering)
    {
        QVector<ColorValue> colors;
        for (const DistanceCandidate &c : ordering.candidates)
            colors.append(c.color);
        return colors;
    }
    DataFolderFixture data;
    PaletteState state;
};

TEST_F(OrderByDistanceTest, OrdersThePaletteByClosenessOnTheTypedColour)
{
    // Red and 254 are at distance 0; green and blue are both at 127 + 255 = 382. Both ties come
    // out reversed from their file order.
    const NearestOrdering ordering = OrderByDistance(state, "FF0000");
    // Black matches the background (black) and is no candidate; red and 254 tie at 0.
    ASSERT_EQ(ordering.candidates.size(), 4);
    EXPECT_EQ(ordering.candidates[0].distance, 0);
    EXPECT_EQ(ordering.candidates[1].distance, 0);
    EXPECT_EQ(Colors(ordering), QVector<ColorValue>({254, 255, 16711680, 65280}));
    EXPECT_EQ(state.background, 255u);
    EXPECT_EQ(state.orderItem, OrderResult);
    EXPECT_EQ(state.order, "hue");
    EXPECT_EQ(state.viewHeight, 13);
    EXPECT_EQ(At(state.picture, 1, 1), 254u);
    EXPECT_EQ(At(state.picture, 13, 1), 255u) << "the typed colour itself, equal to the background";
    EXPECT_EQ(At(state.picture, 25, 1), 16711680u);
    EXPECT_EQ(At(state.picture, 37, 1), 65280u);
    // Cell 4 held black in the hue palette redrawn on the typed colour: it keeps it under a cross.
    EXPECT_EQ(At(state.picture, 49, 1), 0u);
    EXPECT_EQ(At(state.picture, 48 + 3, 3), 0u);
    EXPECT_EQ(At(state.picture, 61, 1), 255u) << "cells past the palette are in the typed colour";
    EXPECT_EQ(At(state.picture, 60 + 6, 6), 0u);
}

TEST_F(OrderByDistanceTest, TheLastTypedColourIsNoCandidateOfTheNext)
{
    OrderByDistance(state, "FF0000");
    // Distances to green are 0 for green, 127 for black, 381 for 254 and 382 for blue, so no tie
    // affects this order.
    const NearestOrdering next = OrderByDistance(state, "00FF00");
    // Red (255) now matches the background; black is a candidate again.
    EXPECT_EQ(Colors(next), QVector<ColorValue>({65280, 0, 254, 16711680}));
    EXPECT_EQ(state.viewHeight, 13);
    EXPECT_EQ(At(state.picture, 1, 1), 65280u);
    EXPECT_EQ(At(state.picture, 49, 1), 65280u) << "past the candidates: background, no square";
    EXPECT_EQ(At(state.picture, 48 + 3, 3), 0u);
}

TEST_F(OrderByDistanceTest, StartingFromBrightnessReadsItsCandidatesThenShowsHue)
{
    // The brightness file holds two colours and the hue file five, so the two results show which
    // file supplied the candidates and which the redrawn picture.
    ChoosePaletteOrder(state, OrderBrightness);
    const NearestOrdering ordering = OrderByDistance(state, "0000FF");
    EXPECT_EQ(Colors(ordering), QVector<ColorValue>({16711680, 65280}));
    EXPECT_EQ(state.order, "hue");
    EXPECT_EQ(state.orderItem, OrderResult);
    EXPECT_EQ(At(state.picture, 1, 1), 16711680u);
    EXPECT_EQ(At(state.picture, 13, 1), 65280u);
    EXPECT_EQ(At(state.picture, 25, 1), 65280u) << "hue cell 2 stays, crossed";
    EXPECT_EQ(At(state.picture, 24 + 3, 3), 0u);
}

TEST_F(OrderByDistanceTest, NoCandidatesDrawsCrossesOnly)
{
    // SetUp already drew five colours; an empty result shows that the ordering rereads the file
    // before collecting candidates.
    data.write("Jungle_hue.db", {});
    const NearestOrdering ordering = OrderByDistance(state, "808080");
    EXPECT_TRUE(ordering.candidates.isEmpty());
    EXPECT_EQ(state.picture.size(), QSize(193, 13));
    EXPECT_EQ(At(state.picture, 1, 1), 0x808080u);
    EXPECT_EQ(At(state.picture, 3, 3), 0u);
}

TEST_F(OrderByDistanceTest, MissingOrderFileGoesOnWithThePaletteAsItWas)
{
    QFile::remove(data.folder() + "Jungle_hue.db");
    const NearestOrdering ordering = OrderByDistance(state, "FF0000");
    ASSERT_EQ(ordering.notices.size(), 2) << "the first BuildPalette and the switch to (Result)";
    // The candidates come from the picture still held in the state, so they match those found with
    // the file present.
    EXPECT_EQ(Colors(ordering), QVector<ColorValue>({254, 255, 16711680, 65280}));
}

TEST_F(OrderByDistanceTest, MissingTableFileStopsTheOrdering)
{
    QFile::remove(data.folder() + "Jungletable.db");
    EXPECT_THROW(OrderByDistance(state, "FF0000"), CommandError);
    // The exception leaves before the typed colour becomes the background, so the old black stays.
    EXPECT_EQ(state.background, 0u);
}

TEST_F(OrderByDistanceTest, ATilesetChangeWhileResultStandsOrdersAgain)
{
    OrderByDistance(state, "0000FF");
    // The typed colour is passed again because the new tileset's palette has to be ordered by it
    // while the result order is selected.
    ChooseTileset(state, 6, "0000FF");
    EXPECT_EQ(state.tileset, "Ice");
    EXPECT_EQ(At(state.picture, 1, 1), 65280u) << "0000FF is the background now, so blue is left out";
    EXPECT_EQ(At(state.picture, 13, 1), 16711680u) << "an empty cell in the typed colour";
    EXPECT_EQ(At(state.picture, 12 + 3, 3), 0u);
    EXPECT_EQ(state.table.value(65280), "1|0,1");
}

} // namespace
