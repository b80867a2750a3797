/*
 * Checks redrawing a picture in the colours of a palette while the error of each choice is carried
 * on to other pixels. Small flat, patterned or random pictures go through DiffuseOntoPalette, in
 * several tests once per kernel, and the result is judged by exact pixels, by the set of colours
 * used or by average light. OkLabDistance works out the colour distance separately, so the chosen
 * colour can be compared with a look at every palette colour. Pictures hold Rgb and palettes
 * ColorValue, so values are converted wherever the two meet.
 */
#include "assign/error_diffusion.h"
#include "assign/perceptual_match.h"

#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>
#include <random>

namespace {

// The loops over this table repeat a test for each kernel; an added kernel must be listed here to
// be covered.
const DiffusionKernel kKernels[] = {DiffusionKernel::FloydSteinberg, DiffusionKernel::Sierra};

const ColorValue kBlack = 0, kWhite = MakeColorValue(255, 255, 255), kRed = MakeColorValue(200, 20, 20),
                 kGreen = MakeColorValue(30, 160, 40);

PixelGrid Flat(int width, int height, ColorValue color)
{
    return PixelGrid(width, height, RgbOfColorValue(color));
}

// Nothing is clipped here, so callers keep the rectangle inside the picture; x0 + width and y0 +
// height are the first column and row left alone. A later rectangle paints over an earlier one.
void FillRect(PixelGrid &picture, int x0, int y0, int width, int height, ColorValue color)
{
    for (int y = y0; y < y0 + height; ++y)
        for (int x = x0; x < x0 + width; ++x)
            picture.setPixel(x, y, RgbOfColorValue(color));
}

// Averages linear light, not bytes, as only linear values add up the way light does. Red alone is
// enough for greys, whose channels are equal. The rectangle must not be empty, as its area is the
// divisor.
double MeanLinearRed(const PixelGrid &picture, int x0, int y0, int width, int height)
{
    double sum = 0;
    for (int y = y0; y < y0 + height; ++y)
        for (int x = x0; x < x0 + width; ++x)
            sum += LinearOfSrgbByte(RedOfRgb(picture.pixel(x, y)));
    return sum / (width * height);
}

TEST(ErrorDiffusionTest, ALogoOfPaletteColoursStaysExactlyAsItIs)
{
    // Flat areas with sharp edges, and beside them an area the palette lacks, whose error
    // must not leak into the exact colours around it.
    PixelGrid logo = Flat(40, 30, kWhite);
    FillRect(logo, 5, 5, 12, 8, kRed);
    FillRect(logo, 20, 10, 15, 15, kGreen);
    FillRect(logo, 8, 16, 9, 9, MakeColorValue(120, 120, 120));
    for (DiffusionKernel kernel : kKernels) {
        const PixelGrid result = DiffuseOntoPalette(logo, {kBlack, kWhite, kRed, kGreen}, kernel);
        for (int y = 0; y < logo.height(); ++y)
            for (int x = 0; x < logo.width(); ++x) {
                // The grey area spans columns 8 to 16 and rows 16 to 24. Its pixels must take
                // other colours and so leave an error; a leak would show in white pixels just
                // outside, such as (17, 16).
                const bool grey = x >= 8 && x < 17 && y >= 16 && y < 25;
                if (!grey) {
                    ASSERT_EQ(result.pixel(x, y), logo.pixel(x, y)) << x << ", " << y;
                }
            }
    }
}

QSet<Rgb> ColoursOf(const PixelGrid &picture)
{
    QSet<Rgb> used;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            used.insert(picture.pixel(x, y));
    return used;
}

TEST(ErrorDiffusionTest, AColourBetweenPaletteColoursKeepsItsLightOnAverage)
{
    // Mid grey lies between black and white: the nearest alone would make it all one of them;
    // the full error carried in linear light mixes them so that the light of the area stays.
    const ColorValue grey = MakeColorValue(128, 128, 128);
    const PixelGrid picture = Flat(48, 48, grey);
    for (DiffusionKernel kernel : kKernels) {
        DiffusionOptions options;
        options.kernel = kernel;
        options.space = DiffusionSpace::LinearLight;
        // At full strength no error is held back, so the average can be held to 0.01. Byte 128 is
        // about 0.216 in linear light, so some 497 of the 2304 pixels should be white.
        options.strength = 1;
        const PixelGrid result = DiffuseOntoPalette(picture, {kBlack, kWhite}, options);
        EXPECT_EQ(ColoursOf(result), QSet<Rgb>({RgbOfColorValue(kBlack), RgbOfColorValue(kWhite)}));
        EXPECT_NEAR(MeanLinearRed(result, 0, 0, 48, 48), LinearOfSrgbByte(128), 0.01);
    }
    // Carried in OKLab, the mix keeps the lightness the eye sees instead, less the share held back.
    for (DiffusionKernel kernel : kKernels) {
        const PixelGrid result = DiffuseOntoPalette(picture, {kBlack, kWhite}, kernel);
        EXPECT_EQ(ColoursOf(result), QSet<Rgb>({RgbOfColorValue(kBlack), RgbOfColorValue(kWhite)}));
        // Black has lightness 0 and white 1, so the share of white pixels is the mean lightness.
        // Grey 128 has about 0.6, far from its 0.216 in linear light, so a tolerance of 0.1 still
        // tells the two spaces apart.
        const double whiteShare =
            std::count(result.constBits(), result.constBits() + 48 * 48, RgbOfColorValue(kWhite)) / (48.0 * 48.0);
        const float greyLightness =
            OkLabOfLinear(float(LinearOfSrgbByte(128)), float(LinearOfSrgbByte(128)), float(LinearOfSrgbByte(128))).L;
        EXPECT_NEAR(whiteShare, greyLightness, 0.1);
    }
}

TEST(ErrorDiffusionTest, EveryPixelTakesAPaletteColour)
{
    std::mt19937 engine(3);
    std::uniform_int_distribution<int> byte(0, 255);
    PixelGrid picture(37, 23);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, MakeRgb(byte(engine), byte(engine), byte(engine)));
    QVector<ColorValue> palette;
    for (int i = 0; i < 25; ++i)
        palette.append(MakeColorValue(byte(engine), byte(engine), byte(engine)));
    for (DiffusionKernel kernel : kKernels) {
        const PixelGrid result = DiffuseOntoPalette(picture, palette, kernel);
        ASSERT_EQ(result.size(), picture.size());
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                ASSERT_TRUE(palette.contains(ColorValueOfRgb(result.pixel(x, y)))) << x << ", " << y;
    }
}

// Squared distance with the a and b parts scaled by chromaWeight. The root is left out because it
// would not change which colour is nearest. With weight 2, a gap of 0.1 in L counts 0.01 and the
// same gap in a counts 0.02.
float OkLabDistance(ColorValue c, ColorValue d, float chromaWeight)
{
    auto lab = [](ColorValue v) {
        return OkLabOfLinear(float(LinearOfSrgbByte(RedOf(v))), float(LinearOfSrgbByte(GreenOf(v))),
                             float(LinearOfSrgbByte(BlueOf(v))));
    };
    const OkLabColor x = lab(c), y = lab(d);
    return (x.L - y.L) * (x.L - y.L) + chromaWeight * ((x.a - y.a) * (x.a - y.a) + (x.b - y.b) * (x.b - y.b));
}

TEST(ErrorDiffusionTest, APixelWithoutErrorTakesTheNearestInOkLab)
{
    // A single pixel carries no error: its choice is the plain nearest, which the search by
    // lightness must find as a look at every palette colour does.
    std::mt19937 engine(11);
    std::uniform_int_distribution<int> byte(0, 255);
    QVector<ColorValue> palette;
    for (int i = 0; i < 60; ++i)
        palette.append(MakeColorValue(byte(engine), byte(engine), byte(engine)));
    for (float chromaWeight : {1.0f, 2.0f, 5.0f}) {
        DiffusionOptions options;
        options.chromaWeight = chromaWeight;
        for (int i = 0; i < 300; ++i) {
            const ColorValue wanted = MakeColorValue(byte(engine), byte(engine), byte(engine));
            const ColorValue chosen = ColorValueOfRgb(DiffuseOntoPalette(Flat(1, 1, wanted), palette, options).pixel(0, 0));
            // Distances are compared, not colours, so either of two equally near colours passes;
            // 1e-6 takes up float rounding.
            for (ColorValue other : palette)
                ASSERT_LE(OkLabDistance(wanted, chosen, chromaWeight), OkLabDistance(wanted, other, chromaWeight) + 1e-6f)
                    << ColorCodeText(wanted).toStdString() << " weight " << chromaWeight;
        }
    }
}

TEST(ErrorDiffusionTest, KnownOkLabValues)
{
    const OkLabColor white = OkLabOfLinear(1, 1, 1), red = OkLabOfLinear(1, 0, 0);
    EXPECT_NEAR(white.L, 1.0, 1e-4);
    EXPECT_NEAR(white.a, 0.0, 1e-4);
    EXPECT_NEAR(white.b, 0.0, 1e-4);
    EXPECT_NEAR(red.L, 0.62796, 1e-4);
    EXPECT_NEAR(red.a, 0.22486, 1e-4);
    EXPECT_NEAR(red.b, 0.12585, 1e-4);
}

TEST(ErrorDiffusionTest, WithoutAPaletteThePictureStays)
{
    // The one odd pixel would expose a result that was merely filled with a single colour.
    PixelGrid picture = Flat(5, 4, MakeColorValue(1, 2, 3));
    picture.setPixel(2, 2, MakeRgb(90, 80, 70));
    EXPECT_EQ(DiffuseOntoPalette(picture, {}), picture);
    EXPECT_TRUE(DiffuseOntoPalette(PixelGrid(), {kBlack}).isNull());
}

} // namespace
