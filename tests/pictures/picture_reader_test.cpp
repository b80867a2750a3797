#include "magick_fixture.h"

#include "../support/test_files.h"
#include "base/command_error.h"
#include "pictures/formats/picture_file.h"
#include "pictures/picture_format.h"
#include "pictures/picture_reader.h"

#include <Magick++.h>
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdlib>
#include <functional>
#include <optional>

namespace {

using Adjust = std::function<void(Magick::Image &)>;

class PictureReaderTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return m_dir.path() + QLatin1Char('/') + name; }

    QString write(const QString &name, const QByteArray &bytes) const
    {
        WriteFile(path(name), bytes);
        return path(name);
    }

    // The refusal's text, or nothing when the file reads.
    std::optional<QString> refusal(const QString &file) const
    {
        try {
            ReadPictureFile(file);
            return std::nullopt;
        } catch (const CommandError &error) {
            return error.message();
        }
    }

private:
    QTemporaryDir m_dir;
};

// Where two readings differ by more than tolerance in red, green or blue, or (when compared)
// in alpha; the first few places, empty when they agree.
QString Differences(const PixelGrid &got, const PixelGrid &want, int tolerance, bool alpha)
{
    if (got.size() != want.size())
        return QStringLiteral("%1 x %2 instead of %3 x %4")
            .arg(got.width())
            .arg(got.height())
            .arg(want.width())
            .arg(want.height());
    QString text;
    int shown = 0;
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x) {
            const Rgb g = got.pixel(x, y), w = want.pixel(x, y);
            const bool near = std::abs(RedOfRgb(g) - RedOfRgb(w)) <= tolerance
                              && std::abs(GreenOfRgb(g) - GreenOfRgb(w)) <= tolerance
                              && std::abs(BlueOfRgb(g) - BlueOfRgb(w)) <= tolerance;
            if ((!near || (alpha && (g >> 24) != (w >> 24))) && shown++ < 4)
                text += QStringLiteral("(%1,%2) %3 instead of %4; ")
                            .arg(x)
                            .arg(y)
                            .arg(g, 8, 16, QLatin1Char('0'))
                            .arg(w, 8, 16, QLatin1Char('0'));
        }
    return text;
}

struct FormatCase {
    const char *label;
    const char *coder;
    std::vector<const char *> extensions;
    std::vector<Rgb> colours;
    Adjust adjust;
    int tolerance = 0; // lossy formats: the most a channel may differ from the PNG
    bool keepsAlpha = false;
};

Adjust Compress(Magick::CompressionType type)
{
    return [type](Magick::Image &image) { image.compressType(type); };
}

Adjust Type(Magick::ImageType type)
{
    return [type](Magick::Image &image) { image.type(type); };
}

// Every format GraphicsMagick writes here, under every extension the dialog offers for it:
// written by GraphicsMagick, read by Quorvel's reader, the colours those of the same picture
// written as PNG. Each picture holds only what its format can: greys for grey formats, black
// and white for one-bit formats, alpha only where the format stores it.
TEST_F(PictureReaderTest, EveryFormatGivesTheColoursOfItsPng)
{
    const FormatCase cases[] = {
        {"BMP 24-bit", "BMP", {"bmp", "dib", "rle"}, OpaqueColours(), {}},
        {"BMP 4-bit colour table", "BMP", {"bmp"}, OpaqueColours(), Type(Magick::PaletteType)},
        {"BMP half-transparent", "BMP", {"bmp"}, TranslucentColours(), {}, 0, true},
        {"JPEG quality 100", "JPEG", {"jfif"}, OpaqueColours(), [](Magick::Image &image) { image.quality(100); }, 3},
        {"TGA 24-bit", "TGA", {"tga", "vst", "vda", "icb", "win"}, OpaqueColours(), {}},
        {"TGA half-transparent", "TGA", {"tga", "icb"}, TranslucentColours(), {}, 0, true},
        {"TGA colour table", "TGA", {"tga"}, OpaqueColours(), Type(Magick::PaletteType)},
        {"TIFF", "TIFF", {"tif", "tiff"}, OpaqueColours(), {}},
        {"TIFF LZW", "TIFF", {"tif"}, OpaqueColours(), Compress(Magick::LZWCompression)},
        {"TIFF half-transparent", "TIFF", {"tif", "tiff"}, TranslucentColours(), {}, 0, true},
        {"TIFF fax compressed",
         "TIFF",
         {"fax", "tif"},
         BlackAndWhite(),
         [](Magick::Image &image) {
             image.type(Magick::BilevelType);
             image.compressType(Magick::FaxCompression);
         }},
        {"PCX 24-bit", "PCX", {"pcx", "pcc", "scr"}, OpaqueColours(), {}},
        {"PCX colour table", "PCX", {"pcx"}, OpaqueColours(), Type(Magick::PaletteType)},
        {"SGI", "SGI", {"sgi", "rgb"}, OpaqueColours(), {}},
        {"SGI run-length", "SGI", {"sgi"}, OpaqueColours(), Compress(Magick::RLECompression)},
        {"SGI half-transparent", "SGI", {"rgba", "sgi"}, TranslucentColours(), {}, 0, true},
        {"SGI grey", "SGI", {"bw"}, GreyColours(), Type(Magick::GrayscaleType)},
        {"PPM", "PPM", {"ppm"}, OpaqueColours(), {}},
        {"PGM", "PGM", {"pgm"}, GreyColours(), {}},
        {"PBM", "PBM", {"pbm"}, BlackAndWhite(), {}},
        {"PNG half-transparent", "PNG", {"png"}, TranslucentColours(), {}, 0, true},
        {"PNG 16-bit", "PNG", {"png"}, TranslucentColours(), [](Magick::Image &image) { image.depth(16); }, 0, true},
        {"GIF", "GIF", {"gif"}, OpaqueColours(), {}},
        {"WebP lossless",
         "WEBP",
         {"webp"},
         OpaqueColours(),
         [](Magick::Image &image) { image.defineValue("webp", "lossless", "true"); }},
    };
    for (const FormatCase &c : cases) {
        const PixelGrid picture = BlockPicture(c.colours, 4, 8);
        const PixelGrid png = ReadPictureFile(write(QStringLiteral("reference.png"), WriteWithMagick(picture, "PNG")));
        ASSERT_EQ(Differences(png, picture, 0, true).toStdString(), "") << c.label << ": the PNG itself";
        const QByteArray bytes = WriteWithMagick(picture, c.coder, c.adjust);
        for (const char *extension : c.extensions) {
            const QString file = write(QStringLiteral("picture.%1").arg(extension), bytes);
            try {
                const PixelGrid read = ReadPictureFile(file);
                EXPECT_EQ(Differences(read, png, c.tolerance, c.keepsAlpha).toStdString(), "") << c.label << " as ." << extension;
                if (!c.keepsAlpha) {
                    EXPECT_EQ(read.pixel(0, 0) >> 24, 0xFFu) << c.label << ": a format without alpha reads opaque";
                }
            } catch (const CommandError &error) {
                ADD_FAILURE() << c.label << " as ." << extension << ": " << error.message().toStdString();
            }
        }
    }
}

// GraphicsMagick's Photo CD writer and reader meet within this many steps per channel (23 at
// full red, green or blue: Photo YCC keeps its luma and chroma in a narrower range).
constexpr int kPhotoCdTolerance = 24;

// Photo CD holds its base picture of 768 by 512 in luma and half-resolution chroma: wide
// blocks of colour come back within a few steps, away from their edges.
TEST_F(PictureReaderTest, PhotoCdGivesItsBasePictureInNearColours)
{
    std::vector<Rgb> colours;
    for (int i = 0; i < 24; ++i)
        colours.push_back(OpaqueColours()[i % 8]);
    const PixelGrid picture = BlockPicture(colours, 6, 128);
    ASSERT_EQ(picture.size(), QSize(768, 512));
    const PixelGrid read = ReadPictureFile(write("picture.pcd", WriteWithMagick(picture, "PCD")));
    ASSERT_EQ(read.size(), picture.size());
    int most = 0;
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 768; ++x) {
            if (x % 128 < 4 || x % 128 > 123 || y % 128 < 4 || y % 128 > 123)
                continue;
            const Rgb g = read.pixel(x, y), w = picture.pixel(x, y);
            most = std::max({most, std::abs(RedOfRgb(g) - RedOfRgb(w)), std::abs(GreenOfRgb(g) - GreenOfRgb(w)),
                             std::abs(BlueOfRgb(g) - BlueOfRgb(w))});
        }
    EXPECT_LE(most, kPhotoCdTolerance);
}

// A raw Group 3 fax stores no width: its lines read 2592 pixels wide, the picture's own
// pixels first, white after them.
TEST_F(PictureReaderTest, RawFaxGivesItsLinesLeftAlignedOnWhite)
{
    const PixelGrid picture = BlockPicture(BlackAndWhite(), 4, 8);
    const PixelGrid read = ReadPictureFile(write("picture.fax", WriteWithMagick(picture, "FAX", Type(Magick::BilevelType))));
    ASSERT_GE(read.width(), picture.width());
    ASSERT_EQ(read.height(), picture.height());
    for (int y = 0; y < read.height(); ++y)
        for (int x = 0; x < qMin(read.width(), 128); ++x)
            ASSERT_EQ(read.pixel(x, y) & 0xFFFFFF,
                      (x < picture.width() ? picture.pixel(x, y) : MakeRgb(255, 255, 255)) & 0xFFFFFF)
                << x << "," << y;
}

QByteArray Le16(int value)
{
    QByteArray bytes(2, 0);
    qToLittleEndian<quint16>(quint16(value), bytes.data());
    return bytes;
}

QByteArray Le32(quint32 value)
{
    QByteArray bytes(4, 0);
    qToLittleEndian<quint32>(value, bytes.data());
    return bytes;
}

// A TGA as a painting program writes it, with neither the TrueVision 2.0 footer nor
// uncompressed pixels: run-length packets of true colour, bottom row first.
QByteArray RunLengthTga(const PixelGrid &picture)
{
    QByteArray bytes;
    bytes += char(0);          // no identification text
    bytes += char(0);          // no colour map
    bytes += char(10);         // run-length true colour
    bytes += QByteArray(5, 0); // colour map specification
    bytes += Le16(0) + Le16(0) + Le16(picture.width()) + Le16(picture.height());
    bytes += char(24);
    bytes += char(0); // origin at the bottom left
    for (int y = picture.height() - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width();) {
            int run = 1;
            while (x + run < picture.width() && run < 128 && picture.pixel(x + run, y) == picture.pixel(x, y))
                ++run;
            const Rgb rgb = picture.pixel(x, y);
            bytes += char(0x80 | (run - 1));
            bytes += char(BlueOfRgb(rgb));
            bytes += char(GreenOfRgb(rgb));
            bytes += char(RedOfRgb(rgb));
            x += run;
        }
    }
    return bytes;
}

// A run-length compressed 8-bit Windows bitmap (.rle): runs of one colour index per row,
// bottom row first, each row closed by 0 0 and the picture by 0 1.
QByteArray RunLengthBitmap(const PixelGrid &picture, const std::vector<Rgb> &table)
{
    QByteArray pixels;
    for (int y = picture.height() - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width();) {
            int run = 1;
            while (x + run < picture.width() && run < 255 && picture.pixel(x + run, y) == picture.pixel(x, y))
                ++run;
            const auto index = std::find(table.begin(), table.end(), picture.pixel(x, y)) - table.begin();
            pixels += char(run);
            pixels += char(index);
            x += run;
        }
        pixels += QByteArray("\0\0", 2);
    }
    pixels += QByteArray("\0\1", 2);
    QByteArray colours;
    for (const Rgb rgb : table)
        colours += QByteArray(1, char(BlueOfRgb(rgb))) + char(GreenOfRgb(rgb)) + char(RedOfRgb(rgb)) + char(0);
    const quint32 offset = 14 + 40 + quint32(colours.size());
    QByteArray bytes = "BM" + Le32(offset + quint32(pixels.size())) + Le32(0) + Le32(offset);
    bytes += Le32(40) + Le32(quint32(picture.width())) + Le32(quint32(picture.height())) + Le16(1) + Le16(8);
    bytes += Le32(1) + Le32(quint32(pixels.size())) + Le32(2835) + Le32(2835) + Le32(quint32(table.size())) + Le32(0);
    return bytes + colours + pixels;
}

// Encodings GraphicsMagick does not write, made here from the formats' descriptions.
TEST_F(PictureReaderTest, RunLengthTgaAndBitmapGiveTheirColours)
{
    const PixelGrid picture = BlockPicture(OpaqueColours(), 4, 8);
    for (const char *extension : {"tga", "vst", "vda", "icb", "win"}) {
        const QString file = write(QStringLiteral("runs.%1").arg(extension), RunLengthTga(picture));
        EXPECT_EQ(Differences(ReadPictureFile(file), picture, 0, true).toStdString(), "") << extension;
    }
    // With the TrueVision 2.0 footer: no extension area, no developer area.
    const QByteArray footer = Le32(0) + Le32(0) + QByteArray("TRUEVISION-XFILE.\0", 18);
    const QString withFooter = write("footer.tga", RunLengthTga(picture) + footer);
    EXPECT_EQ(Differences(ReadPictureFile(withFooter), picture, 0, true).toStdString(), "");
    const QString bitmap = write("runs.rle", RunLengthBitmap(picture, OpaqueColours()));
    EXPECT_EQ(Differences(ReadPictureFile(bitmap), picture, 0, true).toStdString(), "");
}

// Photoshop files written by ImageMagick (GraphicsMagick has no Photoshop coder): raw and
// run-length, grey, colour table, CMYK (no profile: within 1 step), 16-bit, with alpha.
TEST_F(PictureReaderTest, PhotoshopFilesGiveTheColoursOfTheirPng)
{
    struct Case {
        const char *label;
        QStringList options;
        std::vector<Rgb> colours;
        int tolerance;
    };
    const Case cases[] = {
        {"RGB", {"-compress", "None"}, OpaqueColours(), 0},    {"RGB run-length", {"-compress", "RLE"}, OpaqueColours(), 0},
        {"grey", {"-colorspace", "Gray"}, GreyColours(), 0},   {"colour table", {"-type", "Palette"}, OpaqueColours(), 0},
        {"CMYK", {"-colorspace", "CMYK"}, OpaqueColours(), 1}, {"16-bit", {"-depth", "16"}, OpaqueColours(), 0},
        {"with alpha", {}, TranslucentColours(), 0},
    };
    for (const Case &c : cases) {
        const PixelGrid picture = BlockPicture(c.colours, 4, 8);
        const QString png = write("source.png", WriteWithMagick(picture, "PNG"));
        for (const char *extension : {"psd", "pdd"}) {
            const QString psd = path(QStringLiteral("picture.%1").arg(extension));
            QProcess convert;
            convert.start(QStringLiteral("convert"), QStringList{png} + c.options + QStringList{"PSD:" + psd});
            ASSERT_TRUE(convert.waitForFinished(30000) && convert.exitCode() == 0)
                << "ImageMagick's convert (tools/install-deps.sh installs it): " << convert.errorString().toStdString()
                << convert.readAllStandardError().toStdString();
            try {
                const PixelGrid read = ReadPictureFile(psd);
                EXPECT_EQ(Differences(read, ReadPictureFile(png), c.tolerance, false).toStdString(), "")
                    << c.label << " ." << extension;
            } catch (const CommandError &error) {
                ADD_FAILURE() << c.label << " ." << extension << ": " << error.message().toStdString();
            }
        }
    }
}

// An Autodesk Animator picture: header, 256 colours of 6 bits, one byte a pixel.
QByteArray AutodeskCel(const PixelGrid &picture, const std::vector<Rgb> &table)
{
    QByteArray bytes("\x19\x91", 2);
    bytes += Le16(picture.width()) + Le16(picture.height()) + Le16(0) + Le16(0);
    bytes += char(8);
    bytes += char(0);
    bytes += Le32(quint32(picture.width() * picture.height()));
    bytes += QByteArray(16, 0);
    for (int i = 0; i < 256; ++i) {
        const Rgb rgb = i < int(table.size()) ? table[size_t(i)] : 0;
        bytes += char(RedOfRgb(rgb) * 63 / 255);
        bytes += char(GreenOfRgb(rgb) * 63 / 255);
        bytes += char(BlueOfRgb(rgb) * 63 / 255);
    }
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            bytes += char(std::find(table.begin(), table.end(), picture.pixel(x, y)) - table.begin());
    return bytes;
}

// A Dr. Halo picture (lines of runs, no colours) and its palette file beside it: 40 bytes of
// header, then red, green and blue as 16-bit words up to the largest value given, never across
// a 512-byte block.
QByteArray DrHaloCut(const PixelGrid &picture, const std::vector<Rgb> &table)
{
    QByteArray bytes = Le16(picture.width()) + Le16(picture.height()) + Le16(0);
    for (int y = 0; y < picture.height(); ++y) {
        QByteArray line;
        for (int x = 0; x < picture.width();) {
            int run = 1;
            while (x + run < picture.width() && run < 127 && picture.pixel(x + run, y) == picture.pixel(x, y))
                ++run;
            line += char(0x80 | run);
            line += char(std::find(table.begin(), table.end(), picture.pixel(x, y)) - table.begin());
            x += run;
        }
        line += char(0);
        bytes += Le16(int(line.size())) + line;
    }
    return bytes;
}

QByteArray DrHaloPalette(const std::vector<Rgb> &table)
{
    QByteArray bytes = "AH" + Le16(0xE3) + Le16(10);
    bytes += 'P';
    bytes += char(0);
    bytes += Le16(0) + Le16(0) + Le16(255) + Le16(255) + Le16(255) + Le16(255) + QByteArray(20, 0);
    for (int i = 0; i < 256; ++i) {
        if (bytes.size() % 512 > 512 - 6)
            bytes += QByteArray(512 - bytes.size() % 512, 0);
        const Rgb rgb = i < int(table.size()) ? table[size_t(i)] : 0;
        bytes += Le16(RedOfRgb(rgb)) + Le16(GreenOfRgb(rgb)) + Le16(BlueOfRgb(rgb));
    }
    return bytes;
}

// An Alias/Wavefront RLA: a 740-byte header naming the window and the "rgb" channels, a table
// of where each line starts (bottom line first), each line its three channels of runs.
QByteArray WavefrontRla(const PixelGrid &picture)
{
    auto be16 = [](int value) {
        QByteArray bytes(2, 0);
        qToBigEndian<quint16>(quint16(value), bytes.data());
        return bytes;
    };
    QByteArray header(740, 0);
    const QByteArray window = be16(0) + be16(picture.width() - 1) + be16(0) + be16(picture.height() - 1);
    header.replace(0, 8, window);
    header.replace(8, 8, window);
    header.replace(16, 10, be16(1) + be16(0) + be16(3) + be16(0) + be16(0));
    header.replace(26, 2, be16(0xFFFE));
    header.replace(580, 3, "rgb");
    header.replace(658, 2, be16(8));
    QList<QByteArray> lines;
    for (int y = picture.height() - 1; y >= 0; --y) {
        QByteArray line;
        for (int channel = 0; channel < 3; ++channel) {
            QByteArray runs;
            for (int x = 0; x < picture.width();) {
                int run = 1;
                while (x + run < picture.width() && run < 128 && picture.pixel(x + run, y) == picture.pixel(x, y))
                    ++run;
                runs += char(run - 1);
                runs += char((picture.pixel(x, y) >> (16 - 8 * channel)) & 0xFF);
                x += run;
            }
            line += be16(int(runs.size())) + runs;
        }
        lines << line;
    }
    QByteArray offsets;
    qint64 at = header.size() + 4 * qint64(lines.size());
    for (const QByteArray &line : lines) {
        QByteArray offset(4, 0);
        qToBigEndian<quint32>(quint32(at), offset.data());
        offsets += offset;
        at += line.size();
    }
    return header + offsets + lines.join();
}

// A Utah RLE picture (.rle, known by its mark): header, no background, then per line from
// the bottom each channel chosen and filled with runs, one line skipped after each.
QByteArray UtahRle(const PixelGrid &picture)
{
    QByteArray bytes = Le16(0xCC52) + Le16(0) + Le16(0) + Le16(picture.width()) + Le16(picture.height());
    bytes += QByteArray("\x02\x03\x08\0\0\0", 6); // no background, 3 channels of 8 bits, no map, filler
    for (int y = picture.height() - 1; y >= 0; --y) {
        for (int channel = 0; channel < 3; ++channel) {
            bytes += char(2);
            bytes += char(channel);
            auto value = [&](int x) { return int((picture.pixel(x, y) >> (16 - 8 * channel)) & 0xFF); };
            for (int x = 0; x < picture.width();) {
                int run = 1;
                while (x + run < picture.width() && run < 256 && value(x + run) == value(x))
                    ++run;
                bytes += char(6);
                bytes += char(run - 1);
                bytes += Le16(value(x));
                x += run;
            }
        }
        bytes += QByteArray("\x01\x01", 2);
    }
    return bytes + QByteArray("\x07\0", 2);
}

// Formats no library here writes (GraphicsMagick and ImageMagick only read RLA, CUT and Utah
// RLE, and neither knows Autodesk Animator): fixtures made from the formats' descriptions.
TEST_F(PictureReaderTest, FormatsWithoutAWriterGiveTheirColours)
{
    const PixelGrid picture = BlockPicture(OpaqueColours(), 4, 8);
    // Six bits a channel: the colours the format holds.
    std::vector<Rgb> sixBits;
    for (const Rgb rgb : OpaqueColours())
        sixBits.push_back(MakeRgb((RedOfRgb(rgb) * 63 / 255 * 255 + 31) / 63, (GreenOfRgb(rgb) * 63 / 255 * 255 + 31) / 63,
                                  (BlueOfRgb(rgb) * 63 / 255 * 255 + 31) / 63));
    for (const char *extension : {"cel", "pic"}) {
        const QString file = write(QStringLiteral("animation.%1").arg(extension), AutodeskCel(picture, OpaqueColours()));
        EXPECT_EQ(Differences(ReadPictureFile(file), BlockPicture(sixBits, 4, 8), 0, true).toStdString(), "") << extension;
    }
    const QString cut = write("halo.cut", DrHaloCut(picture, OpaqueColours()));
    // Without its palette a Dr. Halo picture's colour numbers read as greys.
    EXPECT_EQ(ReadPictureFile(cut).pixel(8, 0), MakeRgb(1, 1, 1));
    write("halo.pal", DrHaloPalette(OpaqueColours()));
    EXPECT_EQ(Differences(ReadPictureFile(cut), picture, 0, true).toStdString(), "");
    for (const char *extension : {"rla", "rpf"}) {
        const QString file = write(QStringLiteral("render.%1").arg(extension), WavefrontRla(picture));
        EXPECT_EQ(Differences(ReadPictureFile(file), picture, 0, true).toStdString(), "") << extension;
    }
    const QString utah = write("utah.rle", UtahRle(picture));
    EXPECT_EQ(Differences(ReadPictureFile(utah), picture, 0, true).toStdString(), "");
}

// A plain Photoshop file: RGB, 8 bits, no sections, the three channels raw.
QByteArray PhotoshopOf(const PixelGrid &picture)
{
    QByteArray bytes("8BPS\0\1", 6);
    bytes += QByteArray(6, 0);
    QByteArray numbers(18, 0);
    qToBigEndian<quint16>(3, numbers.data());
    qToBigEndian<quint32>(quint32(picture.height()), numbers.data() + 2);
    qToBigEndian<quint32>(quint32(picture.width()), numbers.data() + 6);
    qToBigEndian<quint16>(8, numbers.data() + 10);
    qToBigEndian<quint16>(3, numbers.data() + 12);
    bytes += numbers.first(14) + QByteArray(12, 0) + QByteArray(2, 0);
    for (int channel = 0; channel < 3; ++channel)
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                bytes += char((picture.pixel(x, y) >> (16 - 8 * channel)) & 0xFF);
    return bytes;
}

QByteArray Truncated(const QByteArray &bytes, double part)
{
    return bytes.first(qsizetype(bytes.size() * part));
}

QByteArray Flipped(QByteArray bytes, qsizetype from, qsizetype count)
{
    for (qsizetype i = from; i < from + count && i < bytes.size(); ++i)
        bytes[i] = char(~bytes[i]);
    return bytes;
}

// A damaged or short file is refused with a message naming it; nothing half-read comes back
// (a truncated BMP or JPEG once read with garbage rows that differed from run to run).
TEST_F(PictureReaderTest, DamagedFilesAreRefusedNamingTheFile)
{
    const PixelGrid picture = BlockPicture(OpaqueColours(), 4, 8);
    const PixelGrid big = BlockPicture(OpaqueColours(), 4, 32);
    const QByteArray jpeg = WriteWithMagick(big, "JPEG");
    const QByteArray png = WriteWithMagick(big, "PNG");
    struct Damage {
        const char *name;
        QByteArray bytes;
    };
    const Damage cases[] = {
        {"short.bmp", Truncated(WriteWithMagick(picture, "BMP"), 0.6)},
        {"short.rle", Truncated(RunLengthBitmap(picture, OpaqueColours()), 0.6)},
        {"short.jfif", Truncated(jpeg, 0.6)},
        {"short.tga", Truncated(WriteWithMagick(picture, "TGA"), 0.6)},
        {"short-runs.tga", Truncated(RunLengthTga(picture), 0.6)},
        {"short.tif", Truncated(WriteWithMagick(picture, "TIFF"), 0.6)},
        {"short.pcx", Truncated(WriteWithMagick(picture, "PCX"), 0.3)},
        {"short-table.pcx", Truncated(WriteWithMagick(picture, "PCX", Type(Magick::PaletteType)), 0.9)},
        {"short.sgi", Truncated(WriteWithMagick(picture, "SGI"), 0.6)},
        {"short.ppm", Truncated(WriteWithMagick(picture, "PPM"), 0.6)},
        {"short.png", Truncated(png, 0.6)},
        {"short.pcd", Truncated(WriteWithMagick(picture, "PCD"), 0.6)},
        {"flipped.png", Flipped(png, png.size() / 2, 4)},
        {"flipped.jfif", Flipped(jpeg, jpeg.size() / 2, 16)},
        {"flipped-header.bmp", Flipped(WriteWithMagick(picture, "BMP"), 18, 8)},
        {"flipped-header.tif", Flipped(WriteWithMagick(picture, "TIFF"), 4, 4)},
        {"short.cel", Truncated(AutodeskCel(picture, OpaqueColours()), 0.9)},
        {"short.cut", Truncated(DrHaloCut(picture, OpaqueColours()), 0.6)},
        {"short.rla", Truncated(WavefrontRla(picture), 0.8)},
        {"short-utah.rle", Truncated(UtahRle(picture), 0.6)},
        {"short.psd", Truncated(PhotoshopOf(picture), 0.8)},
        {"flipped-header.psd", Flipped(PhotoshopOf(picture), 22, 4)},
        {"empty.png", QByteArray()},
    };
    for (const Damage &c : cases) {
        const QString file = write(c.name, c.bytes);
        const std::optional<QString> refused = refusal(file);
        ASSERT_TRUE(refused.has_value()) << c.name << " was read";
        EXPECT_TRUE(refused->startsWith(PictureFailureMessage(file, QString()))) << c.name << ": " << refused->toStdString();
        EXPECT_GT(refused->size(), PictureFailureMessage(file, QString()).size() + 5) << c.name << ": no reason given";
    }
}

// Formats that are not read say why, by content and by extension; the dialog's metafiles
// and EPS are drawings, not pixels.
TEST_F(PictureReaderTest, FormatsWithoutAReaderAreRefusedWithTheReason)
{
    struct Refused {
        const char *name;
        QByteArray bytes;
        const char *reason;
    };
    const QByteArray placeable("\xd7\xcd\xc6\x9a\0\0\0\0\0\0\x40\x01\xc8\0\xa0\x05\0\0\0\0\0\0", 22);
    QByteArray emf = QByteArray("\x01\0\0\0", 4) + QByteArray(36, 0) + " EMF" + QByteArray(40, 0);
    const Refused cases[] = {
        {"drawing.wmf", placeable, "drawing"},
        {"drawing.emf", emf, "drawing"},
        {"drawing.eps", WriteWithMagick(BlockPicture(OpaqueColours(), 4, 8), "EPS"), "drawing"},
        {"large.psd", QByteArray("8BPS\0\2", 6) + QByteArray(40, 0), "PSB"},
        {"layers.psp", QByteArray("Paint Shop Pro Image File\n\x1a", 27) + QByteArray(40, 0), "Paint Shop Pro"},
        {"compressed.cel", QByteArray("\x19\x91\4\0\4\0\0\0\0\0\x08\x01", 12) + QByteArray(40, 0), "compression 1"},
        {"notes.txt", "just some words, not a picture", "not a picture"},
        {"notes.png", "just some words, not a picture", "not a PNG picture"},
        {"notes.jfif", "just some words, not a picture", "not a JPEG picture"},
        // The content decides: a drawing named as a TGA is still a drawing.
        {"drawing.tga", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n", "drawing"},
    };
    for (const Refused &c : cases) {
        const QString file = write(c.name, c.bytes);
        const std::optional<QString> refused = refusal(file);
        ASSERT_TRUE(refused.has_value()) << c.name << " was read";
        EXPECT_TRUE(refused->contains(QDir::toNativeSeparators(file))) << refused->toStdString();
        EXPECT_TRUE(refused->contains(QLatin1String(c.reason))) << c.name << ": " << refused->toStdString();
    }
    EXPECT_TRUE(refusal(path("missing.png"))->contains(QDir::toNativeSeparators(path("missing.png"))));
}

// The reader picks GraphicsMagick's coder itself; the bytes of a file named .tga cannot make
// GraphicsMagick run another coder (a drawing script, another file's name).
TEST_F(PictureReaderTest, TheCoderIsTheReadersChoiceNotTheContents)
{
    const QString secret = write("secret.png", WriteWithMagick(BlockPicture(OpaqueColours(), 4, 8), "PNG"));
    const QByteArray script =
        "push graphic-context\nviewbox 0 0 32 16\nimage over 0,0 32,16 '" + secret.toUtf8() + "'\npop graphic-context\n";
    EXPECT_TRUE(refusal(write("script.tga", script)).has_value());
    // A PNG under a TGA's name is read as the PNG it is: content comes first.
    const PixelGrid read = ReadPictureFile(write("really-a-png.tga", ReadFile(secret)));
    EXPECT_EQ(read, ReadPictureFile(secret));
}

TEST(PictureFormat, ContentComesFirstThenTheExtension)
{
    struct Case {
        QByteArray head;
        const char *name;
        PictureFormat format;
    };
    const QByteArray pcx = QByteArray("\x0a\x05\x01\x08", 4) + QByteArray(124, 0);
    const Case cases[] = {
        {"\x89PNG\r\n\x1a\n", "a.bmp", PictureFormat::Png},
        {"BM....", "a.png", PictureFormat::Bmp},
        {"\xff\xd8\xff\xe0", "a.tga", PictureFormat::Jpeg},
        {QByteArray("II*\0", 4), "a.fax", PictureFormat::Tiff},
        {QByteArray("MM\0*", 4), "a", PictureFormat::Tiff},
        {"\x01\xda\x01\x01", "a.bw", PictureFormat::Sgi},
        {"8BPS", "a.pdd", PictureFormat::Psd},
        {pcx, "a.scr", PictureFormat::Pcx},
        {"P6\n2 2\n255\n", "a.pic", PictureFormat::Pnm},
        {QByteArray(2048, 0) + "PCD_IPI", "a", PictureFormat::PhotoCd},
        {"GIF89a", "a.png", PictureFormat::Gif},
        {"\x52\xcc", "a.rle", PictureFormat::UtahRle},
        {"%!PS-Adobe", "a.tga", PictureFormat::PostScript},
        // No mark: the extension decides, whatever its letter case.
        {QByteArray(18, 0), "a.TGA", PictureFormat::Tga},
        {QByteArray(18, 0), "a.Win", PictureFormat::Tga},
        {QByteArray(18, 0), "a.vda", PictureFormat::Tga},
        {QByteArray(18, 0), "a.fax", PictureFormat::Fax},
        {QByteArray(18, 0), "a.cut", PictureFormat::Cut},
        {QByteArray(18, 0), "a.rpf", PictureFormat::Rla},
        {QByteArray(18, 0), "a.rla", PictureFormat::Rla},
        {QByteArray(18, 0), "a.rgba", PictureFormat::Sgi},
        {QByteArray(18, 0), "a.pcc", PictureFormat::Pcx},
        {QByteArray(18, 0), "a.jfif", PictureFormat::Jpeg},
        {QByteArray(18, 0), "a.dib", PictureFormat::Bmp},
        {QByteArray(18, 0), "a.xyz", PictureFormat::Unknown},
        {QByteArray(), "a", PictureFormat::Unknown},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RecognisePictureFormat(c.head, c.name), c.format) << c.name << " " << c.head.left(8).toHex().toStdString();
}

} // namespace
