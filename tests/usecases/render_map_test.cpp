/*
 * Renders a 3 × 2 scenario with RenderMap and compares the decoded PNG and the report with the
 * expected sizes. Demo tileset files are written to one folder and imported into a data folder
 * first, because the render takes its tiles from there. Each case then sends the picture to a file
 * or to a callback, and both ways end in the same byte array, so one set of checks serves both.
 */
#include "../support/archive_fixture.h"
#include "../support/scenario_fixture.h"
#include "demo_tilesets.h"
#include "map/map_scenario.h"
#include "pictures/png_pixels.h"
#include "tileset/game_file_source.h"
#include "tileset/import/tileset_import.h"
#include "usecases/render_map.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int kJungle = 4;

// 3 × 2 tiles of Jungle, one of them a value with the top bit set.
QByteArray ThreeByTwo()
{
    // With sixteen tiles to a group, 0x21 to 0x25 are tiles 1 to 5 of group 2, well inside the 48
    // groups made below. 0x8026 is the one value that topBitTiles should count.
    return Section("VER ", Words({205})) + Section("ERA ", Words({kJungle})) + Section("DIM ", DimData(3, 2))
           + Section("MTXM", Words({0x21, 0x22, 0x23, 0x24, 0x25, 0x8026})) + Section("TILE", Words({1, 1, 1, 1, 1, 1}));
}

// The picture goes where the request says, through the handed-in writer for standard output,
// and the report tells what was drawn.
TEST(RenderMap, ThePictureGoesToTheFileOrTheHandedInWriterAndTheReportTellsWhatWasDrawn)
{
    QTemporaryDir folder, source;
    const DemoTilesetFiles files = MakeDemoTileset(kJungle, 48, false);
    WriteDemoTilesetFiles(source.path(), kJungle, files);
    const QString data = folder.filePath("data"), map = folder.filePath("in.scx"), file = folder.filePath("out.png");
    // Only the Jungle files are in the source folder, hence one import. A failure stops the test
    // here, before the render can fail for want of data.
    ASSERT_EQ(ImportTilesets(GameFileSource::Open({source.path()}), data).imported.size(), 1u);
    ASSERT_TRUE(MakeArchive(map, {{kScenarioNameInArchive, ThreeByTwo()}}));

    const struct {
        QString path;
        RenderSize size;
        int pixelWidth, pixelHeight;
    } cases[] = {{file, {}, 96, 64}, {"-", {}, 96, 64}, {"-", {8, std::nullopt}, 24, 16}, {file, {std::nullopt, 48}, 48, 32}};
    for (const auto &c : cases) {
        QByteArray written;
        PictureTarget out{"--out", c.path, {map}, false};
        out.standardOutput = [&](const QByteArray &png) { written = png; };
        const RenderReport report = RenderMap({map, out, data, c.size});
        if (c.path != "-")
            written = FileBytes(file);
        EXPECT_EQ(report.toStandardOutput, c.path == "-");
        EXPECT_EQ(report.width, 3);
        EXPECT_EQ(report.height, 2);
        EXPECT_EQ(report.tileset, "Jungle");
        EXPECT_EQ(report.tilesetNumber, kJungle);
        EXPECT_EQ(report.topBitTiles, 1);
        EXPECT_EQ(report.pixelWidth, c.pixelWidth);
        EXPECT_EQ(report.pixelHeight, c.pixelHeight);
        const std::optional<PixelGrid> picture = DecodePngPixels(written);
        ASSERT_TRUE(picture) << c.path.toStdString();
        EXPECT_EQ(picture->width(), c.pixelWidth);
        EXPECT_EQ(picture->height(), c.pixelHeight);
    }
}

} // namespace
