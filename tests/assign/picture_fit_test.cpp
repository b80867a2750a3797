/*
 * Checks how a picture is brought to the size of a map: averaging by area in linear light, then
 * fitting with the aspect ratio kept. The averaging tests resize tiny grids and compare single
 * pixels with sums worked out from hand-written weights. The fitting test uses pictures of one
 * colour, so that each pixel of the result shows whether it belongs to the picture or to the
 * border. Equal sizes and empty input come last.
 */
#include "assign/perceptual_match.h"
#include "assign/picture_fit.h"

#include <gtest/gtest.h>

namespace {

PixelGrid Checker(int width, int height, Rgb a, Rgb b)
{
    PixelGrid picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, (x + y) % 2 ? b : a);
    return picture;
}

TEST(AreaAverageTest, MeansAreTakenInLinearLight)
{
    // Black and white in equal parts are half the light: byte 188, not 128.
    const PixelGrid mixed = AreaAverageResize(Checker(4, 4, MakeRgb(0, 0, 0), MakeRgb(255, 255, 255)), QSize(2, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(mixed.pixel(x, y), MakeRgb(188, 188, 188));
}

TEST(AreaAverageTest, EachNewPixelWeighsTheOldOnesByTheAreaItCovers)
{
    // A new column covers from / to old ones. For 3 into 2 that is 1.5, so column 0 takes 1 / 1.5
    // = 2/3 of old column 0 and 0.5 / 1.5 = 1/3 of old column 1.
    struct Case {
        int from, to;
        int column;        // of the result
        double weights[3]; // of old columns 0, 1, 2
    };
    // Three columns into two: the first new one covers all of column 0 and half of column 1.
    const Case cases[] = {
        {3, 2, 0, {2 / 3.0, 1 / 3.0, 0}},
        {3, 2, 1, {0, 1 / 3.0, 2 / 3.0}},
        {3, 1, 0, {1 / 3.0, 1 / 3.0, 1 / 3.0}},
        {2, 4, 1, {1, 0, 0}},
        {2, 4, 2, {0, 1, 0}},
        {3, 3, 2, {0, 0, 1}},
    };
    const int bytes[3] = {10, 120, 250};
    PixelGrid picture(3, 2);
    // Both rows are alike, so going from two rows to one leaves the result to the column weights
    // alone. Blue is 7 everywhere and must come out as 7.
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y)
            picture.setPixel(x, y, MakeRgb(bytes[x], 255 - bytes[x], 7));
    for (const Case &c : cases) {
        PixelGrid source(c.from, 2);
        for (int x = 0; x < c.from; ++x)
            for (int y = 0; y < 2; ++y)
                source.setPixel(x, y, picture.pixel(x, y));
        const PixelGrid resized = AreaAverageResize(source, QSize(c.to, 1));
        ASSERT_EQ(resized.size(), QSize(c.to, 1));
        double red = 0, green = 0;
        // The weights apply to linear values, and the sum becomes a byte once, at the end.
        // Weighing the bytes themselves would give other colours.
        for (int k = 0; k < 3; ++k) {
            red += c.weights[k] * LinearOfSrgbByte(bytes[k]);
            green += c.weights[k] * LinearOfSrgbByte(255 - bytes[k]);
        }
        EXPECT_EQ(resized.pixel(c.column, 0), MakeRgb(SrgbByteOfLinear(red), SrgbByteOfLinear(green), 7))
            << c.from << " into " << c.to << ", column " << c.column;
    }
}

TEST(PictureFitTest, KeepsTheAspectRatioCentredInTheBackground)
{
    struct Case {
        QSize picture, map;
        QRect placed;
        double scale;
    };
    // 200 × 100 into 64 × 64 scales by min(64 / 200, 64 / 100) = 0.32 to 64 × 32, with (64 - 32) /
    // 2 = 16 rows above. For 1000 × 3 the height 3 * 0.064 = 0.192 still gives one row, not none.
    const Case cases[] = {
        {{200, 100}, {64, 64}, {0, 16, 64, 32}, 0.32}, {{100, 300}, {128, 96}, {48, 0, 32, 96}, 0.32},
        {{64, 64}, {128, 128}, {0, 0, 128, 128}, 2.0}, {{1000, 3}, {64, 64}, {0, 32, 64, 1}, 0.064},
        {{96, 128}, {96, 128}, {0, 0, 96, 128}, 1.0},
    };
    const Rgb inside = MakeRgb(90, 200, 30);
    const ColorValue border = MakeColorValue(0x12, 0x34, 0x56);
    for (const Case &c : cases) {
        const FittedPicture fitted = FitPicture(PixelGrid(c.picture, inside), c.map, border);
        EXPECT_EQ(fitted.placed, c.placed) << c.picture.width() << " × " << c.picture.height();
        EXPECT_NEAR(fitted.scale, c.scale, 1e-9);
        ASSERT_EQ(fitted.picture.size(), c.map);
        for (int y = 0; y < c.map.height(); ++y)
            for (int x = 0; x < c.map.width(); ++x)
                ASSERT_EQ(fitted.picture.pixel(x, y), c.placed.contains(x, y) ? inside : RgbOfColorValue(border))
                    << x << ", " << y;
    }
}

TEST(PictureFitTest, ThePictureOfAFullSizeMapIsLeftAsItIs)
{
    const PixelGrid picture = Checker(16, 8, MakeRgb(1, 2, 3), MakeRgb(250, 20, 90));
    // With equal sizes the result must match pixel for pixel; a checker would show any blending of
    // neighbours. A null picture or a map without width gives a null picture.
    EXPECT_EQ(FitPicture(picture, QSize(16, 8), 0).picture, picture);
    EXPECT_TRUE(FitPicture(PixelGrid(), QSize(16, 8), 0).picture.isNull());
    EXPECT_TRUE(FitPicture(picture, QSize(0, 8), 0).picture.isNull());
}

} // namespace
