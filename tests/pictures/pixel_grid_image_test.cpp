/*
 * Checks both directions of the conversion between QImage and PixelGrid. Small pictures in several
 * QImage formats go through PixelGridOfImage, and the grid is compared pixel by pixel with what
 * QImage::pixel reads, with premultiplied colours turned back to straight ones first. A separate
 * test measures how much colour survives premultiplying, and the last one sends a grid through
 * ImageOfPixelGrid and back. Pictures are computed from x and y, so a shifted, swapped or skipped
 * pixel tends to show as a wrong value.
 */
#include "pictures/formats/pixel_grid_image.h"

#include <gtest/gtest.h>

#include <QColor>
#include <functional>

namespace {

// 7 columns: rows of 8-bit formats are padded, so a copy that ignores the row length shows.
constexpr int kWidth = 7;
constexpr int kHeight = 5;

// Every alpha from clear to opaque, with colours that do not survive premultiplying whole.
QImage TranslucentPicture()
{
    // One alpha for each of the kWidth columns, since the index below is taken modulo kWidth. The
    // step of 2 * y rotates the list from row to row: row 0 starts with 0, row 1 with 77.
    const int alphas[] = {0, 1, 77, 128, 200, 254, 255};
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    // Red reaches 37 * 6 + 11 * 4 = 266 in the last corner; qRgba keeps the low 8 bits, so 10 is
    // stored there.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            image.setPixel(x, y, qRgba(37 * x + 11 * y, 255 - 29 * y, 3 + 41 * x, alphas[(x + 2 * y) % kWidth]));
    return image;
}

QImage OpaquePicture()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            image.setPixel(x, y, qRgb(36 * x, 60 * y + 5, 255 - 17 * (x + y)));
    return image;
}

QImage IndexedPicture(QImage::Format format, const QVector<QRgb> &table)
{
    // For indexed formats setPixel takes an index into the colour table, not a colour. The table
    // is therefore set first, and the modulo keeps each index inside it: with five colours, x = 2
    // and y = 1 give 7 % 5 = 2.
    QImage image(kWidth, kHeight, format);
    image.setColorTable(table);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            image.setPixel(x, y, uint((x * 3 + y) % table.size()));
    return image;
}

// 16-bit channels that are not whole 8-bit steps: the rounding to 8 bits must be the reader's.
QImage DeepPicture()
{
    // setPixelColor carries all 16 bits of a channel, where setPixel would take only 8. Alpha
    // starts at 0x7F, just under half of an 8-bit step of 257.
    QImage image(kWidth, kHeight, QImage::Format_RGBA64);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            image.setPixelColor(x, y,
                                QColor::fromRgba64(quint16(0x1234 * (x + 1) + y), quint16(0x0080 + 0x2F01 * y),
                                                   quint16(0xFFFF - 0x0101 * x * 9), quint16(0x0F00 * (x + y) + 0x7F)));
    return image;
}

TEST(PixelGridImage, EveryPixelIsWhatTheImageReads)
{
    struct Case {
        const char *name;
        std::function<QImage()> make;
        QImage::Format format;
    };
    const Case cases[] = {
        {"RGB32", OpaquePicture, QImage::Format_RGB32},
        {"ARGB32 translucent", TranslucentPicture, QImage::Format_ARGB32},
        {"ARGB32 premultiplied", [] { return TranslucentPicture().convertToFormat(QImage::Format_ARGB32_Premultiplied); },
         QImage::Format_ARGB32_Premultiplied},
        {"Indexed8",
         [] {
             return IndexedPicture(QImage::Format_Indexed8, {qRgb(200, 10, 30), qRgba(5, 250, 90, 128), qRgb(0, 0, 0),
                                                             qRgba(255, 255, 255, 0), qRgb(17, 34, 51)});
         },
         QImage::Format_Indexed8},
        {"Grayscale8", [] { return TranslucentPicture().convertToFormat(QImage::Format_Grayscale8); }, QImage::Format_Grayscale8},
        {"Mono",
         [] {
             return IndexedPicture(QImage::Format_Mono, {qRgb(250, 40, 0), qRgb(0, 90, 210)});
         },
         QImage::Format_Mono},
        {"RGB888", [] { return OpaquePicture().convertToFormat(QImage::Format_RGB888); }, QImage::Format_RGB888},
        {"RGBA64", DeepPicture, QImage::Format_RGBA64},
    };
    for (const Case &c : cases) {
        const QImage image = c.make();
        // Keeps a case from testing another format than its name says.
        ASSERT_EQ(image.format(), c.format) << c.name;
        const PixelGrid grid = PixelGridOfImage(image);
        ASSERT_EQ(grid.size(), image.size()) << c.name;
        // Counts all wrong pixels but prints the first three, because the counter moves on only
        // after a mismatch. The total is reported after the loops.
        int differing = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // A premultiplied image gives its colours straight, as every other format does.
                const QRgb expected =
                    image.format() == QImage::Format_ARGB32_Premultiplied ? qUnpremultiply(image.pixel(x, y)) : image.pixel(x, y);
                if (grid.pixel(x, y) != expected && differing++ < 3)
                    ADD_FAILURE() << c.name << " at " << x << "," << y << ": " << std::hex << grid.pixel(x, y) << " instead of "
                                  << expected;
            }
        EXPECT_EQ(differing, 0) << c.name;
    }
}

// The same half-transparent colours, premultiplied or not, come out the same within what
// premultiplying at that alpha keeps.
TEST(PixelGridImage, PremultipliedColoursComeOutStraight)
{
    const QImage straight = TranslucentPicture();
    const PixelGrid grid = PixelGridOfImage(straight.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const QRgb want = straight.pixel(x, y);
            const int alpha = qAlpha(want);
            // A premultiplied channel has only alpha + 1 levels. At alpha 77 one level stands for
            // 255 / 77 = 3.3 straight steps, so rounding can miss by more than 1; from 128 up a
            // level is less than 2 steps and the tolerance of 1 holds.
            if (alpha < 128)
                continue;
            const Rgb got = grid.pixel(x, y);
            EXPECT_EQ(int(got >> 24), alpha);
            EXPECT_NEAR(RedOfRgb(got), qRed(want), 1) << x << "," << y;
            EXPECT_NEAR(GreenOfRgb(got), qGreen(want), 1) << x << "," << y;
            EXPECT_NEAR(BlueOfRgb(got), qBlue(want), 1) << x << "," << y;
        }
}

TEST(PixelGridImage, NullStaysNullAndAnOpaqueGridComesBackWhole)
{
    EXPECT_TRUE(PixelGridOfImage(QImage()).isNull());
    EXPECT_TRUE(ImageOfPixelGrid(PixelGrid()).isNull());

    PixelGrid grid(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            grid.setPixel(x, y, MakeRgb(40 * x, 255 - 50 * y, x * y * 9));
    const QImage image = ImageOfPixelGrid(grid);
    ASSERT_EQ(image.size(), grid.size());
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(image.pixel(x, y), grid.pixel(x, y)) << x << "," << y;
    EXPECT_TRUE(PixelGridOfImage(image) == grid);

    // A half-transparent grid shows its stored colours, opaque.
    grid.setPixel(1, 1, 0x40C86432u);
    const QImage shown = ImageOfPixelGrid(grid);
    // Reads the stored 32 bits directly, because pixel() reports formats without alpha as opaque
    // whatever the top byte holds. The conversion below looks from the other side: had the alpha
    // 0x40 been applied, red 0xC8 would have dropped from 200 to about 50.
    EXPECT_EQ(reinterpret_cast<const QRgb *>(shown.constScanLine(1))[1], 0xFFC86432u);
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied).pixel(1, 1), 0xFFC86432u);
}

} // namespace
