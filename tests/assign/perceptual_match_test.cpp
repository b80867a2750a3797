/*
 * Checks the colour arithmetic behind the perceptual choice in stages: the CIEDE2000 difference,
 * CIELAB, linear light, the whole-number distance and the nearest colour of a palette. The
 * conversions and the difference are held to fixed reference values. The palette search is then
 * compared with a plain loop over its colours that uses those same functions, so its result means
 * little unless the earlier tests pass.
 */
#include "assign/perceptual_match.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// x and y are already CIELAB, so these pairs test the difference formula without the conversion
// from sRGB.
struct DifferencePair {
    LabColor x, y;
    double expected;
};

// Pairs with their CIEDE2000 differences as Sharma, Wu and Dalal publish them for checking an
// implementation: hue turning through 0 and 180 degrees, the blue region's rotation term,
// near-neutral and dark colours.
const DifferencePair kPublishedPairs[] = {
    {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
    {{50.0, 3.1571, -77.2803}, {50.0, 0.0, -82.7485}, 2.8615},
    {{50.0, 2.8361, -74.0200}, {50.0, 0.0, -82.7485}, 3.4412},
    {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
    {{50.0, -1.0, 2.0}, {50.0, 0.0, 0.0}, 2.3669},
    {{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0009}, 7.1792},
    {{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0011}, 7.2195},
    {{50.0, -0.001, 2.49}, {50.0, 0.0009, -2.49}, 4.8045},
    {{50.0, -0.001, 2.49}, {50.0, 0.0011, -2.49}, 4.7461},
    {{50.0, 2.5, 0.0}, {50.0, 0.0, -2.5}, 4.3065},
    {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
    {{50.0, 2.5, 0.0}, {61.0, -5.0, 29.0}, 22.8977},
    {{50.0, 2.5, 0.0}, {56.0, -27.0, -3.0}, 31.9030},
    {{50.0, 2.5, 0.0}, {58.0, 24.0, 15.0}, 19.4535},
    {{50.0, 2.5, 0.0}, {50.0, 3.1736, 0.5854}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

TEST(Ciede2000Test, GivesThePublishedDifferencesBothWaysRound)
{
    for (const DifferencePair &pair : kPublishedPairs) {
        // The expected values carry four decimals, so 5e-5 is half a unit of the last one. Pairs
        // such as b = 0.0009 against 0.0011 need care: crossing the opposite hue moves the result
        // from 7.1792 to 7.2195.
        EXPECT_NEAR(Ciede2000(pair.x, pair.y), pair.expected, 5e-5) << pair.x.L << " " << pair.x.a << " " << pair.x.b;
        EXPECT_NEAR(Ciede2000(pair.y, pair.x), pair.expected, 5e-5) << pair.y.L << " " << pair.y.a << " " << pair.y.b;
    }
}

TEST(CieLabTest, SrgbColoursLandWhereD65PutsThem)
{
    struct Case {
        ColorValue color;
        LabColor lab;
    };
    const Case cases[] = {
        {MakeColorValue(255, 255, 255), {100.0, 0.0, 0.0}},       {MakeColorValue(0, 0, 0), {0.0, 0.0, 0.0}},
        {MakeColorValue(255, 0, 0), {53.2408, 80.0925, 67.2032}}, {MakeColorValue(0, 0, 255), {32.2970, 79.1875, -107.8602}},
        {MakeColorValue(128, 128, 128), {53.5850, 0.0, 0.0}},
    };
    for (const Case &c : cases) {
        // White and grey must land at a and b near 0, which needs a white point that fits the
        // conversion from sRGB.
        const LabColor lab = CieLabOf(c.color);
        EXPECT_NEAR(lab.L, c.lab.L, 0.01) << ColorCodeText(c.color).toStdString();
        EXPECT_NEAR(lab.a, c.lab.a, 0.01) << ColorCodeText(c.color).toStdString();
        EXPECT_NEAR(lab.b, c.lab.b, 0.01) << ColorCodeText(c.color).toStdString();
    }
}

TEST(LinearLightTest, EveryByteComesBackFromItsLinearValue)
{
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_EQ(SrgbByteOfLinear(LinearOfSrgbByte(byte)), byte);
    // Light outside 0 to 1 is clamped to the end bytes and must not wrap round.
    EXPECT_EQ(SrgbByteOfLinear(-0.5), 0);
    EXPECT_EQ(SrgbByteOfLinear(2.0), 255);
    // Half the light of white is far brighter than the byte half way.
    EXPECT_EQ(SrgbByteOfLinear(0.5), 188);
}

TEST(PerceptualDistanceTest, OnlyTheSameColourIsNothingApart)
{
    EXPECT_EQ(PerceptualDistance(MakeColorValue(40, 90, 200), MakeColorValue(40, 90, 200)), 0);
    // One step of one channel in the dark, where CIEDE2000 is smallest, still counts.
    EXPECT_GT(PerceptualDistance(MakeColorValue(0, 0, 0), MakeColorValue(0, 0, 1)), 0);
    EXPECT_GT(PerceptualDistance(MakeColorValue(255, 255, 255), MakeColorValue(255, 255, 254)), 0);
    const ColorValue a = MakeColorValue(200, 30, 60), b = MakeColorValue(20, 160, 90);
    EXPECT_EQ(PerceptualDistance(a, b), PerceptualDistance(b, a));
    // The distance counts thousandths, rounded up: a difference of 0.0004 becomes 1, where
    // rounding to nearest would give 0 and make two different colours seem equal.
    EXPECT_EQ(PerceptualDistance(a, b), int(std::ceil(Ciede2000(CieLabOf(a), CieLabOf(b)) * 1000)));
}

TEST(PerceptualPaletteTest, FindsTheNearestByCiede2000)
{
    std::mt19937 engine(7);
    std::uniform_int_distribution<int> byte(0, 255);
    QVector<ColorValue> colors;
    for (int i = 0; i < 40; ++i)
        colors.append(MakeColorValue(byte(engine), byte(engine), byte(engine)));
    const PerceptualPalette palette(colors);
    for (int i = 0; i < 300; ++i) {
        const ColorValue wanted = MakeColorValue(byte(engine), byte(engine), byte(engine));
        const ColorValue found = palette.nearest(wanted);
        ASSERT_TRUE(colors.contains(found));
        const double foundDistance = Ciede2000(CieLabOf(wanted), CieLabOf(found));
        // Both sides come from the same function, so no tolerance is needed, and equally near
        // colours pass. A search on whole thousandths could fail here, since 2.0001 and 2.0009
        // both round up to 2001.
        for (ColorValue other : colors)
            ASSERT_LE(foundDistance, Ciede2000(CieLabOf(wanted), CieLabOf(other))) << ColorCodeText(wanted).toStdString();
    }
}

TEST(PerceptualPaletteTest, ChoosesOtherwiseThanTheChannelRule)
{
    const ColorValue black = 0, blue = MakeColorValue(0, 0, 255), white = MakeColorValue(255, 255, 255);
    // A dark blue: the channel rule calls it black, the eye a darker blue.
    EXPECT_EQ(PerceptualPalette({black, blue, white}).nearest(MakeColorValue(0, 0, 0x66)), blue);
    const ColorValue grey = MakeColorValue(128, 128, 128);
    // A repeated palette colour is allowed and must not disturb the search.
    EXPECT_EQ(PerceptualPalette({white, grey, grey, black}).nearest(MakeColorValue(120, 120, 120)), grey);
    // An empty palette hands the wanted colour back, so the result alone does not tell a caller
    // that nothing was matched.
    EXPECT_EQ(PerceptualPalette({}).nearest(grey), grey);
}

} // namespace
