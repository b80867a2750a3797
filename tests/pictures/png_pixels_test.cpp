/*
 * Holds DecodePngPixels to Qt's own PNG reader. Each file of the first test is built in memory, by
 * Qt's writer or by libpng from a PngSpec, and read both ways; the decoder must give the same
 * pixels or, where the case says so, an empty result. Qt's image passes through PixelGridOfImage
 * before the comparison, so that conversion is part of the expected value. The second test damages
 * one good file at offsets found through its chunks and expects an empty result for each variant.
 */
#include "pictures/formats/pixel_grid_image.h"
#include "pictures/png_pixels.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>
#include <csetjmp>
#include <functional>
#include <optional>
#include <vector>

namespace {

// --- PNG files made with Qt's writer ---

QByteArray QtPng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

// Channels that differ from each other, so a swapped order shows.
QImage Filled(int width, int height, QImage::Format format)
{
    // Blue passes 255 in larger pictures and wraps, as qRgb keeps 8 bits: at x = 10, y = 8 it is
    // 278, stored as 22.
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 17 + y, 255 - x * 9, y * 31 + x * 3));
    return image;
}

// At 13 pixels of one bit, a row ends inside its second byte. Neither colour is black or white, so
// mistaking the palette for plain grey would show.
QImage Mono()
{
    QImage image(13, 7, QImage::Format_Mono);
    image.setColorCount(2);
    image.setColor(0, qRgb(0x10, 0x20, 0x30));
    image.setColor(1, qRgb(0xe0, 0xd0, 0xc0));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (x * 3 + y) % 5 < 2 ? 1 : 0);
    return image;
}

// With translucent set, entries 0 to 3 get the alphas 0, 60, 120 and 180 and the rest stay opaque.
// The 95 pixels run through all 40 entries in turn, so each entry is used at least twice.
QImage Indexed(bool translucent)
{
    QImage image(19, 5, QImage::Format_Indexed8);
    image.setColorCount(40);
    for (int i = 0; i < 40; ++i) {
        const int alpha = !translucent || i >= 4 ? 255 : i * 60; // 0: transparent with a colour
        image.setColor(i, qRgba(i * 6, 200 - i * 3, 50 + i, alpha));
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, uint((x + y * 19) % 40));
    return image;
}

// Equal channels keep their value when setPixel reduces the colour to grey, whatever the weights.
// The largest is 16 * 15 + 5 = 245, so nothing wraps.
QImage Gray(QImage::Format format)
{
    QImage image(17, 6, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 15 + y, x * 15 + y, x * 15 + y));
    return image;
}

QImage Translucent()
{
    QImage image = Filled(11, 9, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb rgb = image.pixel(x, y);
            // Every third diagonal is fully transparent but keeps its colour, so a reader that
            // clears hidden colours would differ.
            const int alpha = (x + y) % 3 == 0 ? 0 : (x * 23 + y * 7) % 256;
            image.setPixel(x, y, qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), alpha));
        }
    return image;
}

// The largest channel is 6 * 9000 = 54000, which fits 16 bits.
QImage Rgba64()
{
    QImage image(7, 5, QImage::Format_RGBA64);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor::fromRgba64(QRgba64::fromRgba64(x * 9000, y * 11000, 300, 40000)));
    return image;
}

// --- PNG files written with libpng directly, for what Qt's writer does not make ---

struct PngSpec {
    // The cases below fill this with designated initialisers, which must follow the order of
    // declaration; moving a field breaks them.
    int width = 0;
    int height = 0;
    int bitDepth = 8;
    int colorType = PNG_COLOR_TYPE_RGB;
    bool interlaced = false;
    // Called once for each channel of each pixel. LibpngPng keeps only the low bitDepth bits of
    // the result, so it may run past the range.
    std::function<int(int x, int y, int channel)> sample;
    std::vector<png_color> palette;
    // Alphas for the first palette entries; entries beyond the end of this list stay opaque.
    std::vector<png_byte> transAlpha;
    // The one grey or RGB colour that is to be transparent, in the sample depth of the file. The
    // members are index, red, green, blue, grey, in that order.
    std::optional<png_color_16> transColor;
    // 0 leaves the gAMA chunk out.
    double gamma = 0;
    std::optional<png_color_8> significantBits;
};

// Palette and plain grey images both fall to the default: one sample per pixel.
int ChannelsOf(int colorType)
{
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;
    }
}

// Write callback for libpng. The io pointer is the QByteArray handed to png_set_write_fn, so the
// file grows there piece by piece.
void AppendBytes(png_structp png, png_bytep data, size_t length)
{
    static_cast<QByteArray *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data), qsizetype(length));
}

// Empty but needed: given a null flush function, libpng falls back to its own, which takes the io
// pointer for a FILE.
void Flush(png_structp)
{
}

// Returns false when libpng reports an error, which it does by jumping back to the setjmp. The
// jump runs no destructors, so the vectors and the libpng structs belong to the caller, and this
// frame holds only plain values and pointers.
bool WriteWithLibpng(png_structp png, png_infop info, const PngSpec *spec, png_bytepp rows, QByteArray *out)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_benign_errors(png, 1); // indices past the palette are written on purpose
    png_set_write_fn(png, out, AppendBytes, Flush);
    // The header goes first because libpng checks the palette against its colour type and depth.
    // All png_set calls must come before png_write_info, which writes the chunks they describe.
    png_set_IHDR(png, info, png_uint_32(spec->width), png_uint_32(spec->height), spec->bitDepth, spec->colorType,
                 spec->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!spec->palette.empty())
        png_set_PLTE(png, info, spec->palette.data(), int(spec->palette.size()));
    // One chunk type serves two uses: a list of alphas for palette images, a single colour for
    // grey and RGB. The part that is not set is passed as null.
    if (!spec->transAlpha.empty() || spec->transColor) {
        png_color_16 color = spec->transColor.value_or(png_color_16{});
        png_set_tRNS(png, info, spec->transAlpha.empty() ? nullptr : spec->transAlpha.data(), int(spec->transAlpha.size()),
                     spec->transColor ? &color : nullptr);
    }
    if (spec->gamma > 0)
        png_set_gAMA(png, info, spec->gamma);
    if (spec->significantBits) {
        png_color_8 bits = *spec->significantBits;
        png_set_sBIT(png, info, &bits);
    }
    png_write_info(png, info);
    // Takes whole rows for interlaced files too; libpng picks the pixels of each pass itself.
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

// Packs the samples into rows as PNG stores them and has libpng write the file. Depths of 1, 2, 4
// and 8 bits work, as a sample then never crosses a byte. If writing fails, the test is marked as
// failed and the bytes written so far are returned.
QByteArray LibpngPng(const PngSpec &spec)
{
    const int channels = ChannelsOf(spec.colorType);
    // Rounded up to whole bytes: 21 pixels of one bit need (21 + 7) / 8 = 3.
    const size_t rowBytes = (size_t(spec.width) * channels * spec.bitDepth + 7) / 8;
    // Starts as zeros because samples are merged in with OR. The row pointers below point into
    // this vector, so it must not be resized after them.
    std::vector<png_byte> data(rowBytes * size_t(spec.height), 0);
    std::vector<png_bytep> rows(size_t(spec.height));
    for (int y = 0; y < spec.height; ++y) {
        png_bytep row = data.data() + size_t(y) * rowBytes;
        rows[size_t(y)] = row;
        for (int x = 0; x < spec.width; ++x)
            for (int c = 0; c < channels; ++c) {
                const int value = spec.sample(x, y, c) & ((1 << spec.bitDepth) - 1);
                // The leftmost pixel takes the highest bits. At 4 bits, x = 2 starts at bit 8 and
                // is shifted by 4 into the upper half of byte 1; x = 3 starts at bit 12 and stays
                // unshifted in the lower half.
                const size_t bit = (size_t(x) * channels + c) * spec.bitDepth;
                row[bit / 8] |= png_byte(value << (8 - spec.bitDepth - int(bit % 8)));
            }
    }
    QByteArray out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const bool written = WriteWithLibpng(png, info, &spec, rows.data(), &out);
    // Reached after success and failure alike, since the error jump ends inside WriteWithLibpng.
    png_destroy_write_struct(&png, &info);
    EXPECT_TRUE(written);
    return out;
}

// Entry 2 is (100, 160, 14). Up to 8 entries fit without wrapping; a ninth would need a red of
// 280.
std::vector<png_color> Palette(int count)
{
    std::vector<png_color> palette;
    for (int i = 0; i < count; ++i)
        palette.push_back(png_color{png_byte(40 + i * 30), png_byte(200 - i * 20), png_byte(i * 7)});
    return palette;
}

// Neighbouring channels lie 71 apart. Sums above 255 are cut to the sample depth by LibpngPng: x =
// 10, y = 8, channel 3 gives 607, stored as 95 at 8 bits.
int Varied(int x, int y, int channel)
{
    return x * 29 + y * 13 + channel * 71;
}

// --- chunks, for damaging files ---

// Offset of the first chunk of this type (at its length field), or -1.
qsizetype ChunkAt(const QByteArray &png, const char *type)
{
    // Chunks start after the 8 signature bytes. Each has 12 bytes around its data: length, type
    // and check sum, 4 each. The header chunk holds 13 bytes of data, so the second chunk is at 8
    // + 12 + 13 = 33.
    qsizetype at = 8;
    while (at + 12 <= png.size()) {
        if (png.mid(at + 4, 4) == type)
            return at;
        at += 12 + qsizetype(qFromBigEndian<quint32>(png.constData() + at));
    }
    return -1;
}

// Makes a chunk valid again after its data was edited. The sum covers the type and the data but
// not the length field, hence 4 + length bytes from chunk + 4, and it is stored right behind the
// data. The length must still be correct.
void FixChecksum(QByteArray &png, qsizetype chunk)
{
    const quint32 length = qFromBigEndian<quint32>(png.constData() + chunk);
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(png.constData() + chunk + 4), uInt(4 + length)));
    qToBigEndian(crc, png.data() + chunk + 8 + length);
}

// Works on its own copy, so the caller's file stays whole. XOR with a value other than zero always
// changes the byte.
QByteArray WithFlippedByte(QByteArray png, qsizetype at)
{
    png[at] = char(png[at] ^ 0x5a);
    return png;
}

// QtOnly and Neither ask the same of DecodePngPixels, an empty result; they differ in whether Qt's
// reader must return an image.
enum class Outcome {
    SameAsQt, // decoded, pixel for pixel what Qt's reader gives
    QtOnly,   // nothing: Qt's reader decides (and reads it)
    Neither,  // Qt's reader refuses it too
};

// make runs inside the loop of the test, after SCOPED_TRACE, so a failure while building a file is
// reported under the name of its case.
struct PngCase {
    const char *name;
    std::function<QByteArray()> make;
    int colorType; // what the file holds, so that the case is what its name says
    int bitDepth;
    Outcome outcome;
};

// Walks the size of a and reads b at the same places, so both must have equal sizes; the test
// asserts that first.
std::optional<QPoint> FirstDifference(const PixelGrid &a, const PixelGrid &b)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QPoint(x, y);
    return std::nullopt;
}

// Gives a null image when Qt cannot read the bytes.
QImage QtRead(const QByteArray &bytes)
{
    return QImage::fromData(bytes);
}

} // namespace

TEST(PngPixels, GivesWhatQtsReaderGivesOrNothing)
{
    const std::vector<PngCase> cases = {
        {"Qt Mono", [] { return QtPng(Mono()); }, PNG_COLOR_TYPE_PALETTE, 1, Outcome::SameAsQt},
        {"Qt Indexed8 opaque", [] { return QtPng(Indexed(false)); }, PNG_COLOR_TYPE_PALETTE, 8, Outcome::SameAsQt},
        {"Qt Indexed8 translucent entries", [] { return QtPng(Indexed(true)); }, PNG_COLOR_TYPE_PALETTE, 8, Outcome::SameAsQt},
        {"Qt Grayscale8", [] { return QtPng(Gray(QImage::Format_Grayscale8)); }, PNG_COLOR_TYPE_GRAY, 8, Outcome::SameAsQt},
        {"Qt Grayscale16", [] { return QtPng(Gray(QImage::Format_Grayscale16)); }, PNG_COLOR_TYPE_GRAY, 16, Outcome::QtOnly},
        {"Qt RGB888", [] { return QtPng(Filled(10, 4, QImage::Format_RGB888)); }, PNG_COLOR_TYPE_RGB, 8, Outcome::SameAsQt},
        {"Qt RGB32", [] { return QtPng(Filled(10, 4, QImage::Format_RGB32)); }, PNG_COLOR_TYPE_RGB, 8, Outcome::SameAsQt},
        {"Qt ARGB32 translucent and transparent", [] { return QtPng(Translucent()); }, PNG_COLOR_TYPE_RGB_ALPHA, 8,
         Outcome::SameAsQt},
        {"Qt RGBA64", [] { return QtPng(Rgba64()); }, PNG_COLOR_TYPE_RGB_ALPHA, 16, Outcome::QtOnly},
        {"interlaced RGBA",
         [] {
             // 11 by 9 is no multiple of the 8 by 8 interlace pattern, so the passes end in partly
             // filled blocks.
             return LibpngPng(
                 {.width = 11, .height = 9, .colorType = PNG_COLOR_TYPE_RGB_ALPHA, .interlaced = true, .sample = Varied});
         },
         PNG_COLOR_TYPE_RGB_ALPHA, 8, Outcome::SameAsQt},
        {"interlaced grey 1 bit with tRNS of black",
         [] {
             // The sample value 2 loses its upper bit and becomes 0, so remainders 0 and 2 are
             // both black and transparent, and 1 is opaque white.
             return LibpngPng({.width = 21,
                               .height = 10,
                               .bitDepth = 1,
                               .colorType = PNG_COLOR_TYPE_GRAY,
                               .interlaced = true,
                               .sample = [](int x, int y, int) { return (x * y + x) % 3; },
                               .transColor = png_color_16{0, 0, 0, 0, 0}});
         },
         PNG_COLOR_TYPE_GRAY, 1, Outcome::SameAsQt},
        {"interlaced palette 4 bit",
         [] {
             return LibpngPng({.width = 9,
                               .height = 11,
                               .bitDepth = 4,
                               .colorType = PNG_COLOR_TYPE_PALETTE,
                               .interlaced = true,
                               .sample = [](int x, int y, int) { return (x + 2 * y) % 6; },
                               .palette = Palette(6)});
         },
         PNG_COLOR_TYPE_PALETTE, 4, Outcome::SameAsQt},
        {"grey and alpha",
         [] { return LibpngPng({.width = 12, .height = 5, .colorType = PNG_COLOR_TYPE_GRAY_ALPHA, .sample = Varied}); },
         PNG_COLOR_TYPE_GRAY_ALPHA, 8, Outcome::SameAsQt},
        {"RGB with tRNS",
         [] {
             // Odd columns are exactly 10, 11, 12 and turn transparent; even ones, 200, 201, 202,
             // stay opaque.
             return LibpngPng({.width = 8,
                               .height = 8,
                               .colorType = PNG_COLOR_TYPE_RGB,
                               .sample = [](int x, int, int c) { return x % 2 ? 10 + c : 200 + c; },
                               .transColor = png_color_16{0, 10, 11, 12, 0}});
         },
         PNG_COLOR_TYPE_RGB, 8, Outcome::SameAsQt},
        {"grey 8 bit with tRNS",
         [] {
             // Grey 33 occurs once, at x = 2, y = 1.
             return LibpngPng({.width = 16,
                               .height = 3,
                               .colorType = PNG_COLOR_TYPE_GRAY,
                               .sample = [](int x, int y, int) { return x * 16 + y; },
                               .transColor = png_color_16{0, 0, 0, 0, 33}});
         },
         PNG_COLOR_TYPE_GRAY, 8, Outcome::SameAsQt},
        {"grey 2 bit with tRNS",
         [] {
             // The transparent grey is given in 2-bit samples. Level 2 becomes 170 when widened to
             // 8 bits, so comparing the widened value with 2 would find nothing. It matches where
             // x + y is 2 or 6.
             return LibpngPng({.width = 7,
                               .height = 3,
                               .bitDepth = 2,
                               .colorType = PNG_COLOR_TYPE_GRAY,
                               .sample = [](int x, int y, int) { return x + y; },
                               .transColor = png_color_16{0, 0, 0, 0, 2}});
         },
         PNG_COLOR_TYPE_GRAY, 2, Outcome::SameAsQt},
        {"grey 1 bit with tRNS of white",
         [] {
             return LibpngPng({.width = 9,
                               .height = 2,
                               .bitDepth = 1,
                               .colorType = PNG_COLOR_TYPE_GRAY,
                               .sample = [](int x, int, int) { return x % 2; },
                               .transColor = png_color_16{0, 0, 0, 0, 1}});
         },
         PNG_COLOR_TYPE_GRAY, 1, Outcome::SameAsQt},
        {"palette 8 bit with a shorter tRNS",
         [] {
             // Two alphas for five colours: entry 0 is clear, entry 1 has alpha 90, entries 2 to 4
             // are opaque.
             return LibpngPng({.width = 6,
                               .height = 4,
                               .colorType = PNG_COLOR_TYPE_PALETTE,
                               .sample = [](int x, int y, int) { return (x + y) % 5; },
                               .palette = Palette(5),
                               .transAlpha = {0, 90}});
         },
         PNG_COLOR_TYPE_PALETTE, 8, Outcome::SameAsQt},
        {"palette 4 bit with indices past the palette",
         [] {
             // Columns 5 to 15 use indices that have no palette entry; what they show is whatever
             // Qt's reader makes of them.
             return LibpngPng({.width = 16,
                               .height = 2,
                               .bitDepth = 4,
                               .colorType = PNG_COLOR_TYPE_PALETTE,
                               .sample = [](int x, int, int) { return x; },
                               .palette = Palette(5),
                               .transAlpha = {120}});
         },
         PNG_COLOR_TYPE_PALETTE, 4, Outcome::SameAsQt},
        {"palette 1 bit of one colour with index 1",
         [] {
             // The smallest palette with an index beyond it: columns 0, 3, 6 and 9 hold index 1,
             // while only entry 0 exists.
             return LibpngPng({.width = 10,
                               .height = 2,
                               .bitDepth = 1,
                               .colorType = PNG_COLOR_TYPE_PALETTE,
                               .sample = [](int x, int, int) { return x % 3 == 0; },
                               .palette = Palette(1)});
         },
         PNG_COLOR_TYPE_PALETTE, 1, Outcome::SameAsQt},
        {"grey with gAMA 1.0",
         [] {
             // A gamma of 1.0 is far from the usual 0.45455, so applying it in one reader alone
             // would shift the greys.
             return LibpngPng({.width = 16,
                               .height = 2,
                               .colorType = PNG_COLOR_TYPE_GRAY,
                               .sample = [](int x, int y, int) { return x * 16 + y * 7; },
                               .gamma = 1.0});
         },
         PNG_COLOR_TYPE_GRAY, 8, Outcome::SameAsQt},
        {"RGB with gAMA 1.0",
         [] { return LibpngPng({.width = 16, .height = 2, .colorType = PNG_COLOR_TYPE_RGB, .sample = Varied, .gamma = 1.0}); },
         PNG_COLOR_TYPE_RGB, 8, Outcome::SameAsQt},
        {"RGB with sBIT of 5 bits",
         [] {
             // The samples use all 8 bits although the chunk declares 5, so cutting them down to 5
             // in one reader alone would show.
             return LibpngPng({.width = 16,
                               .height = 2,
                               .colorType = PNG_COLOR_TYPE_RGB,
                               .sample = Varied,
                               .significantBits = png_color_8{5, 5, 5, 0, 0}});
         },
         PNG_COLOR_TYPE_RGB, 8, Outcome::SameAsQt},
        {"end chunk without its check sum",
         [] {
             // The last 4 bytes are the check sum of the end chunk; its length and type remain.
             // Losing the whole chunk is another matter, and gives nothing in the test below.
             QByteArray png = QtPng(Translucent());
             png.chop(4);
             return png;
         },
         PNG_COLOR_TYPE_RGB_ALPHA, 8, Outcome::SameAsQt},
        {"gAMA chunk with a wrong check sum",
         [] {
             QByteArray png =
                 LibpngPng({.width = 5, .height = 5, .colorType = PNG_COLOR_TYPE_RGB, .sample = Varied, .gamma = 0.45455});
             // The 4 bytes of gamma start at offset 8 of the chunk, so offset 12 is the first byte
             // of its check sum. The chunk is not needed for decoding, and the picture must still
             // come out.
             return WithFlippedByte(png, ChunkAt(png, "gAMA") + 12);
         },
         PNG_COLOR_TYPE_RGB, 8, Outcome::SameAsQt},
        {"16384 wide",
         [] {
             // The greatest width that the decoder is expected to take; one pixel more, in the
             // next case, is left to Qt.
             return LibpngPng(
                 {.width = 1 << 14, .height = 1, .bitDepth = 1, .colorType = PNG_COLOR_TYPE_GRAY, .sample = [](int x, int, int) {
                      return x % 7 == 0;
                  }});
         },
         PNG_COLOR_TYPE_GRAY, 1, Outcome::SameAsQt},
        {"16385 wide",
         [] {
             return LibpngPng({.width = (1 << 14) + 1,
                               .height = 1,
                               .bitDepth = 1,
                               .colorType = PNG_COLOR_TYPE_GRAY,
                               .sample = [](int, int, int) { return 0; }});
         },
         PNG_COLOR_TYPE_GRAY, 1, Outcome::QtOnly},
        {"4096 by 8193 pixels, past Qt's allocation limit",
         [] {
             // At four bytes a pixel this makes 134,234,112 bytes, one row of 16 KiB above 128
             // MiB, though the file itself stores one bit a pixel.
             return LibpngPng({.width = 1 << 12,
                               .height = (1 << 13) + 1,
                               .bitDepth = 1,
                               .colorType = PNG_COLOR_TYPE_GRAY,
                               .sample = [](int, int, int) { return 0; }});
         },
         PNG_COLOR_TYPE_GRAY, 1, Outcome::Neither},
    };

    for (const PngCase &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QByteArray bytes = testCase.make();
        // 8 bytes of signature, 8 of chunk length and type and 13 of header data make 29. Width is
        // at 16, height at 20, bit depth at 24 and colour type at 25.
        ASSERT_GE(bytes.size(), 29);
        EXPECT_EQ(int(uchar(bytes[25])), testCase.colorType);
        EXPECT_EQ(int(uchar(bytes[24])), testCase.bitDepth);
        const QImage image = QtRead(bytes);
        // Qt's side is checked first, so a change in Qt's reader is not mistaken for one in the
        // decoder.
        ASSERT_EQ(image.isNull(), testCase.outcome == Outcome::Neither);
        const std::optional<PixelGrid> grid = DecodePngPixels(bytes);
        if (testCase.outcome != Outcome::SameAsQt) {
            EXPECT_FALSE(grid.has_value());
            continue;
        }
        ASSERT_TRUE(grid.has_value());
        const PixelGrid expected = PixelGridOfImage(image);
        ASSERT_EQ(grid->size(), expected.size());
        if (const std::optional<QPoint> at = FirstDifference(*grid, expected))
            ADD_FAILURE() << "pixel (" << at->x() << ", " << at->y() << "): " << std::hex << grid->pixel(*at)
                          << ", Qt's reader gives " << expected.pixel(*at);
    }
}

TEST(PngPixels, DamagedOrForeignBytesGiveNothing)
{
    const QByteArray png = QtPng(Translucent());
    // The undamaged file must decode, or the empty results below would prove nothing.
    ASSERT_TRUE(DecodePngPixels(png).has_value());
    const qsizetype idat = ChunkAt(png, "IDAT");
    ASSERT_GT(idat, 0);
    const qsizetype idatLength = qsizetype(qFromBigEndian<quint32>(png.constData() + idat));
    // The check sum is renewed after the edit, so the refusal has to come from the width and not
    // from the sum.
    QByteArray zeroWidth = png;
    qToBigEndian(quint32(0), zeroWidth.data() + 16);
    FixChecksum(zeroWidth, 8);

    // The offsets follow the chunk layout: 20 is right after the width, 33 the end of the header
    // chunk, idat + 8 the start of the image data, and 12 bytes the size of the empty end chunk.
    // The flips at idat + 8 + idatLength + 1 and at 8 + 8 + 13 = 29 hit stored check sums and
    // leave the data intact.
    const std::vector<std::pair<const char *, QByteArray>> cases = {
        {"empty", QByteArray()},
        {"not a PNG", QByteArray("GIF89a this is no PNG at all, though long enough")},
        {"signature only", png.left(8)},
        {"cut inside the header", png.left(20)},
        {"cut after the header", png.left(33)},
        {"cut inside the image data", png.left(idat + 8 + idatLength / 2)},
        {"cut before the end chunk", png.left(png.size() - 12)},
        {"flipped byte in the image data", WithFlippedByte(png, idat + 8 + idatLength / 2)},
        {"wrong check sum of the image data", WithFlippedByte(png, idat + 8 + idatLength + 1)},
        {"wrong check sum of the header", WithFlippedByte(png, 8 + 8 + 13)},
        {"zero width", zeroWidth},
    };
    for (const auto &[name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(DecodePngPixels(bytes).has_value());
    }
}
