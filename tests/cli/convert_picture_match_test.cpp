/*
 * Checks how the convert command picks tiles for the pixels of a picture: by classic or perceptual
 * match, by dithering, and after scaling with --fit. The fixture builds a throwaway data folder
 * for Jungle that knows four colours with one tile apiece, so a written tile value tells which
 * colour was chosen. A test draws a picture, runs the command line on it through convert() and
 * reads the result back with tiles(). That order matters, because tiles() reads the out.scx that
 * the latest successful run left.
 */
#include "../support/archive_fixture.h"
#include "../support/cli_run.h"
#include "../support/scenario_fixture.h"
#include "archive/mpq_control.h"
#include "map/map_scenario.h"
#include "map/scenario_sections.h"
#include "tileset/data_file.h"

#include <QDir>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int kMapSize = 16;

// A palette of four colours, each with one tile of its own group (tile value 16 × group).
struct PaletteColour {
    QRgb rgb;
    int group;
};
// No two colours share a tile value: blue in group 2 gives 16 × 2 = 32, white gives 48 and red 64.
// The tests rely on this to trace a written tile back to its colour.
const PaletteColour kPalette[] = {{qRgb(8, 8, 8), 1}, {qRgb(0, 0, 255), 2}, {qRgb(255, 255, 255), 3}, {qRgb(200, 20, 20), 4}};
const QRgb kNearBlack = kPalette[0].rgb, kBlue = kPalette[1].rgb, kWhite = kPalette[2].rgb, kRed = kPalette[3].rgb;

// Packs red into the lowest byte and blue into the highest, the reverse of QRgb, because the data
// files are keyed by this number: blue (0, 0, 255) becomes 255 << 16 = 16711680.
quint32 ValueOf(QRgb rgb)
{
    return quint32(qRed(rgb)) | quint32(qGreen(rgb)) << 8 | quint32(qBlue(rgb)) << 16;
}

// Compares the whole QRgb, alpha included, so the colour must come from qRgb() or from an RGB32
// image. A colour outside the palette gives -1, which equals no written tile value.
int TileOf(QRgb rgb)
{
    for (const PaletteColour &c : kPalette)
        if (c.rgb == rgb)
            return 16 * c.group;
    return -1;
}

class ConvertPictureMatchTest : public testing::Test {
protected:
    void SetUp() override
    {
        QDir(folder.path()).mkdir("data");
        QStringList hue, table;
        for (const PaletteColour &c : kPalette) {
            hue.append(QString::number(ValueOf(c.rgb)));
            // Both data files are keyed by the same packed colour; the table line of blue reads
            // 16711680=1|0,2, with its group as the last number.
            table.append(QStringLiteral("%1=1|0,%2").arg(ValueOf(c.rgb)).arg(c.group));
        }
        WriteDataFile(path("data/Jungle_hue.db"), hue);
        WriteDataFile(path("data/Jungletable.db"), table);
        // Tileset 4 is Jungle, which is why the data files above carry that name.
        ASSERT_TRUE(MakeArchive(path("map.scx"), {{kScenarioNameInArchive, MakeScenario(kMapSize, kMapSize, 4)}}));
    }
    QString path(const QString &name) const { return folder.filePath(name); }
    QString picture(const QImage &image, const QString &name = "picture.png") const
    {
        // EXPECT, not ASSERT: the fatal form cannot be used in a function that returns a value.
        EXPECT_TRUE(image.save(path(name), "PNG"));
        return path(name);
    }
    CliRun convert(const QString &picturePath, const QStringList &extra)
    {
        // Some tests convert several times. Without this, a run that writes nothing could pass off
        // the previous out.scx as its own result.
        QFile::remove(path("out.scx"));
        return Cli(QStringList{"convert", "--picture", picturePath, "--map", path("map.scx"), "--out", path("out.scx"), "--data",
                               path("data"), "--seed", "5"}
                   + extra);
    }
    // The written tile values, row by row.
    QVector<quint16> tiles() const
    {
        // The 8 bytes skipped are the section's name and its length, four bytes each. After them
        // come 16 × 16 tile values of two bytes, 512 bytes in total. The scenario must hold an
        // MTXM section.
        const QByteArray scenario = TMpqControl().ArchiveReadFile(path("out.scx"), kScenarioNameInArchive);
        return TileWordsOf(scenario.mid(*FindSection(scenario, "MTXM") + 8, kMapSize * kMapSize * 2));
    }
    QTemporaryDir folder;
};

QImage Flat(int width, int height, QRgb rgb)
{
    // A new QImage has undefined pixels until fill() sets them.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(rgb);
    return image;
}

TEST_F(ConvertPictureMatchTest, WrongWordsAreRefusedBeforeAnythingIsRead)
{
    struct Case {
        QStringList words;
        const char *said;
    };
    // "12345" is one digit short, while "GG0000" has the right length but is not hexadecimal, so
    // both halves of that rule are covered.
    const Case cases[] = {
        {{"--match", "nearest"}, "--match takes classic or perceptual, not \"nearest\""},
        {{"--fit", "--fit-background", "12345"}, "--fit-background takes six hexadecimal digits RRGGBB, not \"12345\""},
        {{"--fit", "--fit-background", "GG0000"}, "not \"GG0000\""},
        {{"--fit-background", "000000"}, "give --fit too"},
        {{"--dither", "--assign", "assign.csv"}, "leave one out"},
        {{"--match", "perceptual", "--assign", "assign.csv"}, "leave one out"},
    };
    for (const Case &c : cases) {
        // The picture does not exist. Exit code 2 with the message about the words therefore shows
        // that they are judged before the picture is opened.
        const CliRun run = convert(path("no-such-picture.png"), c.words);
        EXPECT_EQ(run.exitCode, 2) << c.words.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.said))) << run.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path("out.scx")));
    }
}

TEST_F(ConvertPictureMatchTest, ThePerceptualMatchChoosesByTheEyeAndClassicStaysTheDefault)
{
    // This dark blue lies nearer to near-black in plain RGB distance (8² + 8² + 94² = 8964) than
    // to pure blue (153² = 23409), yet the eye sees blue. The two matches must therefore part on
    // it.
    const QString dark = picture(Flat(kMapSize, kMapSize, qRgb(0, 0, 0x66)));
    struct Case {
        QStringList words;
        int tile;
    };
    const Case cases[] = {
        {{}, TileOf(kNearBlack)}, {{"--match", "classic"}, TileOf(kNearBlack)}, {{"--match", "perceptual"}, TileOf(kBlue)}};
    for (const Case &c : cases) {
        const CliRun run = convert(dark, c.words);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains("1 colours, 256 tiles written")) << run.out.toStdString();
        EXPECT_EQ(tiles(), QVector<quint16>(kMapSize * kMapSize, quint16(c.tile))) << c.words.join(' ').toStdString();
    }
}

TEST_F(ConvertPictureMatchTest, DitheringMixesWhatThePaletteLacksAndLeavesItsOwnColoursFlat)
{
    // Left half a logo of palette colours, right half a grey the palette lacks.
    QImage image = Flat(kMapSize, kMapSize, kWhite);
    // The red block covers columns 2 to 5 of rows 4 to 11, so the left half has edges inside it
    // and a border with the grey at column 8.
    for (int y = 0; y < kMapSize; ++y)
        for (int x = 0; x < kMapSize; ++x) {
            if (x >= 8)
                image.setPixel(x, y, qRgb(128, 128, 128));
            else if (y >= 4 && y < 12 && x >= 2 && x < 6)
                image.setPixel(x, y, kRed);
        }
    const CliRun run = convert(picture(image), {"--dither"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QVector<quint16> written = tiles();
    QSet<quint16> greyTiles;
    for (int y = 0; y < kMapSize; ++y)
        for (int x = 0; x < kMapSize; ++x) {
            const quint16 tile = written[y * kMapSize + x];
            // No error from the grey may spill over: a pixel whose colour the palette has must
            // keep the tile of that colour.
            if (x < 8)
                ASSERT_EQ(tile, TileOf(image.pixel(x, y))) << x << ", " << y;
            else
                greyTiles.insert(tile);
        }
    EXPECT_TRUE(greyTiles.contains(quint16(TileOf(kNearBlack)))) << "the grey is mixed of dark and light";
    EXPECT_TRUE(greyTiles.contains(quint16(TileOf(kWhite))));
    // As a colour has one tile here, the number of different tiles written must equal the number
    // of colours reported.
    QSet<quint16> all(written.begin(), written.end());
    EXPECT_TRUE(run.out.contains(QStringLiteral("%1 colours, 256 tiles written").arg(all.size()))) << run.out.toStdString();
}

TEST_F(ConvertPictureMatchTest, FitScalesALargerPictureIntoTheMapAndSaysSo)
{
    // 48 × 24: a white picture with a red left half, a third of its size in the map.
    QImage image = Flat(48, 24, kWhite);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            image.setPixel(x, y, kRed);
    const QString large = picture(image);

    // The words are valid but the picture does not suit the map, hence exit code 1 and not 2.
    const CliRun refused = convert(large, {});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(
        refused.err.contains("the picture must have exactly the map's width and height in pixels: the picture is 48 × 24"))
        << refused.err.toStdString();

    // 16 / 48 = 0.3333 is the scale that fits the width; the height becomes 24 / 3 = 8, which
    // leaves (16 - 8) / 2 = 4 border rows above and below. The colour is typed in lower case and
    // reported in upper case.
    const CliRun run = convert(large, {"--fit", "--fit-background", "0000ff"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(
        run.err.contains("fit: the picture's 48 × 24 scaled by 0.3333 to 16 × 8 at (0, 4) in the map's 16 × 16, border 0000FF"))
        << run.err.toStdString();
    const QVector<quint16> written = tiles();
    for (int y = 0; y < kMapSize; ++y)
        for (int x = 0; x < kMapSize; ++x) {
            // Red filled source columns 0 to 23, which shrink to 0 to 7, and the edge must stay
            // sharp, with no blended column.
            const QRgb expected = y < 4 || y >= 12 ? kBlue : x < 8 ? kRed : kWhite;
            ASSERT_EQ(written[y * kMapSize + x], TileOf(expected)) << x << ", " << y;
        }

    // With an assignment file the fitted picture's colours are looked up in it.
    WriteDataFile(path("assign.csv"), {"0000FF,7", "C81414,8", "FFFFFF,9"});
    // The border colour is looked up like the rest, so the file needs a line for it: blue, red and
    // white make the 3 colours.
    const CliRun assigned = convert(large, {"--fit", "--fit-background", "0000FF", "--assign", path("assign.csv")});
    ASSERT_EQ(assigned.exitCode, 0) << assigned.err.toStdString();
    EXPECT_TRUE(assigned.out.contains("3 colours, 256 tiles written")) << assigned.out.toStdString();
    const QVector<quint16> fromFile = tiles();
    // 7, 8 and 9 are no palette tile values, so finding them proves that they came from the file.
    // The values in written were read before this run replaced out.scx.
    for (int i = 0; i < kMapSize * kMapSize; ++i)
        ASSERT_EQ(fromFile[i], written[i] == TileOf(kBlue) ? 7 : written[i] == TileOf(kRed) ? 8 : 9) << i;

    // A smaller picture grows to the map, its pixels each a square of pixels.
    const CliRun grown = convert(picture(Flat(4, 4, kRed), "small.png"), {"--fit"});
    ASSERT_EQ(grown.exitCode, 0) << grown.err.toStdString();
    EXPECT_TRUE(grown.err.contains("scaled by 4 to 16 × 16 at (0, 0)")) << grown.err.toStdString();
    EXPECT_EQ(tiles(), QVector<quint16>(kMapSize * kMapSize, quint16(TileOf(kRed))));
}

} // namespace
