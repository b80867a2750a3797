/*
 * Checks terrain pictures pixel by pixel against colours worked out directly from raw tileset
 * bytes. Tests build a tileset by hand or take a demo one, lay tile values out in a grid, draw and
 * encode it as PNG, then decode the PNG and compare. RawTileset serves as the independent
 * reference, while the drawing code gets a GameTileset that came from the same bytes. Further
 * tests cover averaged smaller pictures, a second PNG reader written in Python, replacing a file
 * on disk and refusing damaged terrain data.
 */
#include "../support/terrain_fixture.h"

#include "../support/test_files.h"
#include "base/command_error.h"
#include "demo_tilesets.h"
#include "pictures/png_pixels.h"
#include "render/terrain_picture.h"
#include "render/terrain_png.h"
#include "tileset/game_file_source.h"
#include "tileset/import/tileset_import.h"
#include "tileset/terrain_data.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

constexpr int kJungle = 4;
constexpr int kTwilight = 7;

// Filled by position, so the order here must follow the members of RawTileset; two swapped byte
// arrays would still compile and only show up as wrong pixels.
RawTileset RawOf(const DemoTilesetFiles &files)
{
    return {files.cv5, files.vx4, files.vr4, files.wpe, files.extendedVx4};
}

// Writes the low byte first whatever the host's byte order. There is no bounds check: the caller
// must have sized the array to hold at + 2 bytes.
void PutU16(QByteArray &bytes, qsizetype at, quint16 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

// A hand-made tileset: 3 groups, 6 megatiles, 5 minitiles, each minitile a pattern whose
// mirror differs. Megatile 2 has flipped minitiles; megatile 4 names minitile 9 (beyond the
// five); group 2 index 5 names megatile 40 (beyond the six).
RawTileset HandMadeTileset()
{
    RawTileset t;
    t.vr4 = QByteArray(5 * 64, '\0');
    // Bytes run from 1 to 191 (1 + 4 * 40 + 28 + 2), and the ranges of the five minitiles do not
    // overlap. A wrong minitile or column therefore gives another index, and index 0 never comes
    // from a pattern.
    for (int m = 0; m < 5; ++m)
        for (int p = 0; p < 64; ++p)
            t.vr4[m * 64 + p] = char(1 + m * 40 + (p % 8) * 4 + p / 8 % 3);
    t.vx4 = QByteArray(6 * 32, '\0');
    for (int mega = 0; mega < 6; ++mega)
        for (int slot = 0; slot < 16; ++slot) {
            int minitile = (mega + slot) % 5;
            // Megatile 2 mixes both kinds: slots 1, 4, 7, 10 and 13 stay unflipped and the other
            // eleven are mirrored.
            bool flip = mega == 2 && slot % 3 != 1;
            if (mega == 4 && slot == 6)
                minitile = 9;
            // The low bit holds the flip and the bits above it the minitile, so minitile 3 flipped
            // is stored as 7.
            PutU16(t.vx4, (mega * 16 + slot) * 2, quint16(minitile << 1 | (flip ? 1 : 0)));
        }
    t.cv5 = QByteArray(3 * 52, '\0');
    // A group takes 52 bytes, with its sixteen megatile numbers in the last 32, from 0x14 on.
    // Group 1 index 4 sits at 52 + 20 + 8 = 80 and names megatile 20 % 6 = 2.
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < 16; ++i)
            PutU16(t.cv5, g * 52 + 0x14 + 2 * i, quint16(g == 2 && i == 5 ? 40 : (g * 16 + i) % 6));
    t.wpe = QByteArray(1024, '\0');
    // Red equals the index, so no two palette entries share a colour and comparing colours also
    // compares indices. The fourth byte of each entry stays zero.
    for (int i = 0; i < 256; ++i) {
        t.wpe[4 * i] = char(i);
        t.wpe[4 * i + 1] = char(255 - i);
        t.wpe[4 * i + 2] = char(i * 7);
    }
    return t;
}

// Every pixel of the decoded picture against the composition straight from the bytes.
void ExpectEveryPixel(const PixelGrid &picture, const RawTileset &raw, const TerrainGrid &grid)
{
    // A failed ASSERT leaves only this helper, not the calling test, but it keeps the loop from
    // reading outside the grid or the picture.
    ASSERT_EQ(picture.width(), grid.width * 32);
    ASSERT_EQ(picture.height(), grid.height * 32);
    int wrong = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // Tiles are stored row by row. In a grid two tiles wide, pixel 40,20 belongs to cell 1
            // and lies at 8,20 inside it.
            const quint16 value = grid.tiles[size_t((y / 32) * grid.width + x / 32)];
            const Rgb expected = raw.color(raw.pixelIndex(raw.drawnMegatile(value), x % 32, y % 32));
            // Every mismatch is counted but only the first five are reported, so a wholly wrong
            // picture does not flood the log.
            if (picture.pixel(x, y) != expected && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " of tile value " << value;
        }
    EXPECT_EQ(wrong, 0);
}

PixelGrid Decoded(const QByteArray &png)
{
    const std::optional<PixelGrid> grid = DecodePngPixels(png);
    return grid ? *grid : PixelGrid();
}

// Each cell a different tile where the tileset has them, and two tile rows repeated, so that
// the picture also holds bands written once for two places.
TerrainGrid GridOverAllTiles(int groups, int width, int height)
{
    TerrainGrid grid{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The last row copies row 0, which gives the picture two equal tile rows far apart.
            const int row = y == height - 1 ? 0 : y;
            // 7 shares no factor with the 480 or 320 tile values used here, so values repeat only
            // after all have been used. With 30 groups and a 17 by 9 grid, the 136 cells above the
            // last row all differ.
            grid.tiles.push_back(quint16((row * width + x) * 7 % (groups * 16)));
        }
    return grid;
}

TEST(TerrainPicture, EveryPixelIsTheMegatilesMinitilesFromTheImportedDemoTilesets)
{
    for (const auto &[tileset, name] : {std::pair(kJungle, "Jungle"), std::pair(kTwilight, "Twilight")}) {
        SCOPED_TRACE(name);
        const int groups = 30;
        const DemoTilesetFiles files = MakeDemoTileset(tileset, groups, tileset == kTwilight);
        QTemporaryDir in, data;
        WriteDemoTilesetFiles(in.path(), tileset, files);
        ASSERT_EQ(ImportTilesets(GameFileSource::Open({in.path()}), data.path()).imported.size(), 1u);
        // The picture is drawn from the imported data but compared with the files that went into
        // the import, so a loss on the way through the data file shows up as wrong pixels.
        const GameTileset imported = ReadTerrainDataFile(QDir(data.path()).filePath(TerrainDataFileName(name)));

        const TerrainGrid grid = GridOverAllTiles(groups, 17, 9);
        const TerrainPicture picture(imported, grid);
        // Row 8 is the last of nine and repeats row 0.
        EXPECT_EQ(picture.firstEqualTileRow(8), 0);
        EXPECT_EQ(picture.missingTiles(), 0);
        const QByteArray png = EncodeTerrainPng(picture);
        ExpectEveryPixel(Decoded(png), RawOf(files), grid);
        // Qt's reader sees the same picture, and zlib's deflate gives the same pixels.
        EXPECT_EQ(QImage::fromData(png).convertToFormat(QImage::Format_RGB32),
                  QImage::fromData(EncodeTerrainPng(picture, PngDeflate::Zlib)).convertToFormat(QImage::Format_RGB32));
        // This also rules out a PNG that Qt cannot read: two null images would compare equal
        // above, but a null image has no Indexed8 format.
        EXPECT_EQ(QImage::fromData(png).format(), QImage::Format_Indexed8);
    }
}

TEST(TerrainPicture, TilesBeyondTheFilesAreDrawnAsTileZeroAndCounted)
{
    const RawTileset raw = HandMadeTileset();
    // Encoding and decoding first means that references to missing megatiles and minitiles have to
    // survive the data format too.
    const GameTileset tileset = DecodeTerrainData(EncodeTerrainData(raw.unchecked()), "hand-made");
    struct Case {
        quint16 value;
        int drawnMegatile; // what the game draws
        bool counted;      // the tileset does not have it
    };
    const Case cases[] = {
        {0x0000, 0, false}, // tile 0 itself
        {0x0002, 2, false}, // flipped minitiles
        {0x0012, 0, false}, // group 1 index 2: megatile (16 + 2) mod 6 = 0
        {0x0014, 2, false}, // group 1 index 4: megatile 2 again
        {0x0016, 0, true},  // group 1 index 6 names megatile 4, whose minitile 9 is missing
        {0x0025, 0, true},  // group 2 index 5 names megatile 40 of 6
        {0x0030, 0, true},  // group 3 of 3
        {0xFFFF, 0, true},  // group 2047
        {0x8001, 1, false}, // the top bit does not count: group 0 index 1
    };
    TerrainGrid grid{int(std::size(cases)), 2, {}};
    // The second row repeats the first, and the counts below are doubled for it: missing tiles are
    // counted per cell, even where a tile row equals an earlier one.
    for (int y = 0; y < 2; ++y)
        for (const Case &c : cases)
            grid.tiles.push_back(c.value);
    // Holds the reference itself to the table before it is used to judge the picture; otherwise
    // both could share one mistake.
    for (const Case &c : cases)
        EXPECT_EQ(raw.drawnMegatile(c.value), c.drawnMegatile) << "fixture rule for " << c.value;

    const TerrainPicture picture(tileset, grid);
    EXPECT_EQ(picture.missingTiles(),
              2 * int(std::count_if(std::begin(cases), std::end(cases), [](const Case &c) { return c.counted; })));
    // 0xFFFF and 0x8001 carry the top bit, once in each of the two rows.
    EXPECT_EQ(picture.topBitTiles(), 2 * 2);
    ExpectEveryPixel(Decoded(EncodeTerrainPng(picture)), raw, grid);
}

TEST(TerrainPicture, WithoutADrawableTileZeroMissingTilesArePaletteIndexZero)
{
    RawTileset raw = HandMadeTileset();
    PutU16(raw.cv5, 0x14, 4); // tile 0 now names the megatile with the missing minitile
    const TerrainGrid grid{2, 1, {0x0000, 0x0030}};
    const TerrainPicture picture(raw.unchecked(), grid);
    // Tile 0 now counts as missing itself, along with 0x0030, which lies beyond the last group.
    EXPECT_EQ(picture.missingTiles(), 2);
    const PixelGrid pixels = Decoded(EncodeTerrainPng(picture));
    ExpectEveryPixel(pixels, raw, grid);
    // Pixel 40,20 is in the second tile. No minitile byte is 0, so this colour can only come from
    // the fallback.
    EXPECT_EQ(pixels.pixel(40, 20), raw.color(0));
}

// The mean of the full-size pixels under each smaller pixel, weighted by the exact overlap.
PixelGrid AveragedByHand(const PixelGrid &full, int width, int height)
{
    PixelGrid out(width, height);
    const qint64 W = full.width(), H = full.height();
    for (int Y = 0; Y < height; ++Y)
        for (int X = 0; X < width; ++X) {
            // In units where a full pixel is width × height and a small one W × H.
            qint64 sum[3] = {0, 0, 0};
            // Runs from the first full row touched to the last, rounding the end up. With 192 full
            // pixels across 5, pixel 0 covers 0 to 38.4: x goes from 0 to 38, and column 38 weighs
            // 192 - 190 = 2 units instead of 5.
            for (qint64 y = Y * H / height; y < std::min(H, ((Y + 1) * H + height - 1) / height); ++y) {
                const qint64 oy = std::min((y + 1) * height, (Y + 1) * H) - std::max(y * height, Y * H);
                for (qint64 x = X * W / width; x < std::min(W, ((X + 1) * W + width - 1) / width); ++x) {
                    const qint64 ox = std::min((x + 1) * width, (X + 1) * W) - std::max(x * width, X * W);
                    const Rgb c = full.pixel(int(x), int(y));
                    sum[0] += ox * oy * RedOfRgb(c), sum[1] += ox * oy * GreenOfRgb(c), sum[2] += ox * oy * BlueOfRgb(c);
                }
            }
            // The weights under one small pixel add up to W * H, whatever its position. Adding
            // half of that before dividing rounds to the nearest value.
            const qint64 area = W * H;
            out.setPixel(
                X, Y, MakeRgb(int((sum[0] + area / 2) / area), int((sum[1] + area / 2) / area), int((sum[2] + area / 2) / area)));
        }
    return out;
}

TEST(TerrainPicture, SmallerPicturesAverageThePixelsTheyCover)
{
    const DemoTilesetFiles files = MakeDemoTileset(kJungle, 20, false);
    const TerrainGrid grid = GridOverAllTiles(20, 6, 4);
    const GameTileset tileset = RawOf(files).unchecked();
    const TerrainPicture picture(tileset, grid);
    const PixelGrid full = Decoded(EncodeTerrainPng(picture));
    struct Size {
        const char *what;
        PictureSize size;
    };
    const Size sizes[] = {
        {"8 pixels a tile", SizeAtTileSize(6, 4, 8)},
        {"5 pixels a tile (32 is no multiple of 5)", SizeAtTileSize(6, 4, 5)},
        {"fitted within 5 x 5 (under a pixel a tile)", SizeFittedWithin(6, 4, 5)},
        {"fitted within 100 x 100", SizeFittedWithin(6, 4, 100)},
    };
    // Full size is 192 by 128. Fitting drops the fraction of the shorter side: 5 * 128 / 192 =
    // 3.33 becomes 3, and 66.67 becomes 66.
    EXPECT_EQ(sizes[0].size.width, 48);
    EXPECT_EQ(sizes[1].size.height, 20);
    EXPECT_EQ(sizes[2].size.width, 5);
    EXPECT_EQ(sizes[2].size.height, 3);
    EXPECT_EQ(sizes[3].size.width, 100);
    EXPECT_EQ(sizes[3].size.height, 66);
    for (const Size &s : sizes) {
        SCOPED_TRACE(s.what);
        const ScaledTerrainPicture scaled(picture, s.size.width, s.size.height);
        const QByteArray png = EncodeTerrainPng(scaled);
        // There is no tolerance: the scaler must agree with the hand average in every channel,
        // rounding included.
        EXPECT_EQ(Decoded(png), AveragedByHand(full, s.size.width, s.size.height));
        EXPECT_EQ(Decoded(EncodeTerrainPng(scaled, PngDeflate::Zlib)), Decoded(png));
    }
    // No larger than full size, and fitting keeps the shape.
    EXPECT_EQ(SizeFittedWithin(6, 4, 100000).width, 6 * 32);
    EXPECT_EQ(SizeAtTileSize(6, 4, 40).width, 6 * 32);
}

// Chunk by chunk with Python's zlib, as another program reads the file: every CRC, the one
// zlib stream across the IDAT chunks and its checksum; prints the inflated size.
TEST(TerrainPicture, AnotherReaderAcceptsEveryChunkAndTheOneStream)
{
    QTemporaryDir folder;
    const DemoTilesetFiles files = MakeDemoTileset(kJungle, 20, false);
    const TerrainGrid grid = GridOverAllTiles(20, 40, 30);
    const TerrainPicture picture(RawOf(files).unchecked(), grid);
    const QString path = folder.filePath("terrain.png");
    WriteTerrainPng(path, picture);
    QProcess python;
    // The path after the script arrives as sys.argv[1]. Each step of 12 + n skips length, name,
    // data and CRC. A failed assert or a broken stream ends Python with a non-zero exit code,
    // which is checked below.
    python.start("python3", {"-c", R"(
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n'
pos, idat, names = 8, b'', []
while pos < len(data):
    n, = struct.unpack('>I', data[pos:pos + 4])
    name = data[pos + 4:pos + 8]
    assert zlib.crc32(data[pos + 4:pos + 8 + n]) == struct.unpack('>I', data[pos + 8 + n:pos + 12 + n])[0], name
    if name == b'IDAT':
        idat += data[pos + 8:pos + 8 + n]
    names.append(name)
    pos += 12 + n
assert names[0] == b'IHDR' and names[1] == b'PLTE' and names[-1] == b'IEND'
print(len(zlib.decompress(idat)))
)",
                             path});
#ifdef Q_OS_WIN
    if (!python.waitForStarted(10000))
        GTEST_SKIP() << "no Python for Windows here: the Linux build runs this reader";
#endif
    // Where the skip above is not compiled in, a python3 that cannot start fails the test here.
    ASSERT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // Each of the 960 pixel rows is one filter byte and 1280 one-byte palette indices, 1229760
    // bytes in all.
    EXPECT_EQ(python.readAllStandardOutput().trimmed().toLongLong(), qint64(30 * 32) * (1 + 40 * 32));
    ExpectEveryPixel(Decoded(ReadFile(path)), RawOf(files), grid);
}

TEST(TerrainPicture, WritingReplacesTheOldPictureWholeAndLeavesNoTemporaryFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("terrain.png");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Far longer than a 96 by 64 picture needs, so a tail left from the old file would break the
    // byte comparison below.
    old.write(QByteArray(100000, 'x'));
    old.close();
    const DemoTilesetFiles files = MakeDemoTileset(kJungle, 20, false);
    const TerrainPicture picture(RawOf(files).unchecked(), GridOverAllTiles(20, 3, 2));
    WriteTerrainPng(path, picture);
    EXPECT_EQ(ReadFile(path), EncodeTerrainPng(picture));
    // Hidden files are listed too, so a leftover temporary file with a leading dot would be seen.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"terrain.png"});

    // A folder that does not exist: a clear error, nothing made.
    EXPECT_THROW(WriteTerrainPng(folder.filePath("no/such/folder/t.png"), picture), CommandError);
    // Here the target path is itself an existing folder.
    EXPECT_THROW(WriteTerrainPng(folder.path(), picture), CommandError);
}

TEST(TerrainData, RoundTripsAndRefusesDamagedFiles)
{
    const RawTileset raw = HandMadeTileset();
    const GameTileset tileset = raw.unchecked();
    const QByteArray bytes = EncodeTerrainData(tileset);
    const GameTileset back = DecodeTerrainData(bytes, "t");
    EXPECT_EQ(back.groups, tileset.groups);
    EXPECT_EQ(back.megatiles, tileset.megatiles);
    EXPECT_EQ(back.minitiles, tileset.minitiles);
    EXPECT_EQ(back.palette, tileset.palette);
    // One byte short, one byte long, two short inputs, and one of the right length with the byte
    // at offset 4 replaced.
    for (const QByteArray &damaged : {bytes.left(bytes.size() - 1), bytes + "x", QByteArray("QVTD"), QByteArray("PNG....."),
                                      QByteArray(bytes).replace(4, 1, "\x02")}) {
        // Caught by hand because the message matters as well: it must start with the name passed
        // in and mention import-tilesets.
        try {
            DecodeTerrainData(damaged, "Jungle_terrain.dat");
            ADD_FAILURE() << "decoded " << damaged.size() << " bytes";
        } catch (const CommandError &error) {
            EXPECT_TRUE(error.message().startsWith("Jungle_terrain.dat: ")) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains("import-tilesets")) << error.message().toStdString();
        }
    }
}

} // namespace
