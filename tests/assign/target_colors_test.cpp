/*
 * Checks how the colours of a picture are gathered, keyed by brightness and sorted. The key tests
 * fix the integer formula, and the sort tests fix the order in which equal keys end up. The
 * extraction tests then rely on both: the expected lists hold only if the scan order, the key and
 * the order of ties all stay as they are. The count is compared with the extracted list on the
 * same pictures.
 */
#include "assign/target_colors.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// The key is 3 * red + 4 * green + blue / 8 with the division cut to a whole number: white gives
// 765 + 1020 + 31 = 1816, and (5,5,5) gives 15 + 20 + 0 = 35.
TEST(BrightnessKeyTest, BlueAloneIsDividedByEight)
{
    EXPECT_EQ(BrightnessKey(0), 0);
    EXPECT_EQ(BrightnessKey(0xFFFFFF), 1816);
    EXPECT_EQ(BrightnessKey(MakeColorValue(255, 0, 0)), 765);
    EXPECT_EQ(BrightnessKey(MakeColorValue(0, 255, 0)), 1020);
    EXPECT_EQ(BrightnessKey(MakeColorValue(0, 0, 255)), 31);
    EXPECT_EQ(BrightnessKey(MakeColorValue(0, 0, 8)), 1);
    EXPECT_EQ(BrightnessKey(MakeColorValue(0, 0, 15)), 1);
    EXPECT_EQ(BrightnessKey(MakeColorValue(0, 0, 16)), 2);
    EXPECT_EQ(BrightnessKey(MakeColorValue(4, 4, 4)), 28);
    EXPECT_EQ(BrightnessKey(MakeColorValue(5, 5, 5)), 35);
}

// Each key gets its place in the input, counted from 1, as its colour. The returned list so tells
// which input element ended at each position, even among equal keys.
std::vector<int> SortedPlaces(const std::vector<int> &keys)
{
    QVector<TargetColor> colors;
    for (size_t i = 0; i < keys.size(); ++i)
        colors.append({ColorValue(i + 1), keys[i]});
    SortColorsByKey(colors, 0, int(colors.size()) - 1);
    std::vector<int> places;
    for (const TargetColor &c : colors)
        places.push_back(int(c.color));
    return places;
}

TEST(SortColorsByKeyTest, EqualKeysEndWhereThePartitionLeavesThem)
{
    // The sort is not stable: a stable one would give 2, 3, 1 here and 1, 2, 3, 4 for the four
    // equal keys. Replacing it with a standard sort would change the order of ties.
    EXPECT_EQ(SortedPlaces({5, 1, 1}), std::vector<int>({3, 2, 1}));
    EXPECT_EQ(SortedPlaces({4, 4, 4, 4}), std::vector<int>({3, 4, 1, 2}));
    EXPECT_EQ(SortedPlaces({3, 1, 2}), std::vector<int>({2, 3, 1}));
}

TEST(ExtractTargetColorsTest, ScansColumnByColumnWithinTheTopLeft128)
{
    PixelGrid picture(200, 50, MakeRgb(255, 255, 255));
    picture.setPixel(150, 10, MakeRgb(1, 1, 1)); // beyond x = 127: no row
    // Equal keys (1) in first-seen order: (0,0,8) at x = 3, (0,0,15) at x = 2 row 40, (0,0,9) at x = 2 row 5.
    picture.setPixel(3, 0, MakeRgb(0, 0, 8));
    picture.setPixel(2, 40, MakeRgb(0, 0, 15));
    // Column 2 is read from the top, so row 5 is seen before row 40, and both before column 3. A
    // scan row by row would meet (0,0,8) first, and the ties would end as 9, 15, 8 instead of 15,
    // 8, 9.
    picture.setPixel(2, 5, MakeRgb(0, 0, 9));
    picture.setPixel(127, 49, MakeRgb(0, 0, 255));
    const QVector<TargetColor> colors = ExtractTargetColors(picture);
    // First seen: white, (0,0,9), (0,0,15), (0,0,8), blue, with keys 1816, 1, 1, 1, 31; the sort
    // leaves the three of key 1 as third, fourth, second.
    const QVector<TargetColor> expected{{MakeColorValue(0, 0, 15), 1},
                                        {MakeColorValue(0, 0, 8), 1},
                                        {MakeColorValue(0, 0, 9), 1},
                                        {MakeColorValue(0, 0, 255), 31},
                                        {0xFFFFFF, 1816}};
    EXPECT_EQ(colors, expected);
    EXPECT_EQ(colors.size(), 5);
    EXPECT_EQ(colors.last().color, 0xFFFFFFu);
    EXPECT_EQ(CountTargetColors(picture), 5) << "the count covers the same pixels";
}

TEST(ExtractTargetColorsTest, OneColourAndNoPixels)
{
    // The mask clears the top byte of the pixel; the colour found must still be the plain
    // (10,20,30), listed once for the whole picture.
    const PixelGrid one(300, 300, MakeRgb(10, 20, 30) & 0x00FFFFFFu);
    EXPECT_EQ(ExtractTargetColors(one), QVector<TargetColor>({{MakeColorValue(10, 20, 30), 30 + 80 + 3}}))
        << "transparency plays no part";
    EXPECT_TRUE(ExtractTargetColors(PixelGrid()).isEmpty());
    EXPECT_TRUE(ExtractTargetColors(PixelGrid(0, 5)).isEmpty());
    EXPECT_EQ(CountTargetColors(one), 1);
    EXPECT_EQ(CountTargetColors(PixelGrid()), 0);
    EXPECT_EQ(CountTargetColors(PixelGrid(0, 5)), 0);
}

TEST(ExtractTargetColorsTest, SixteenThousandDistinctColoursAscendByKey)
{
    PixelGrid picture(128, 128);
    // Red and green alone differ for every pair of x and y, so all 128 * 128 = 16384 pixels have
    // different colours.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            picture.setPixel(x, y, MakeRgb(x * 2, y * 2, (x + y) % 256));
    const QVector<TargetColor> colors = ExtractTargetColors(picture);
    ASSERT_EQ(colors.size(), 16384);
    QSet<ColorValue> distinct;
    for (int i = 0; i < colors.size(); ++i) {
        distinct.insert(colors[i].color);
        ASSERT_EQ(colors[i].key, BrightnessKey(colors[i].color));
        // Keys lie between 0 and 1816, far fewer than the colours here, so neighbours often share
        // one and the check must allow equality.
        if (i > 0) {
            ASSERT_LE(colors[i - 1].key, colors[i].key);
        }
    }
    EXPECT_EQ(distinct.size(), 16384);
    EXPECT_EQ(CountTargetColors(picture), 16384);
}

} // namespace
