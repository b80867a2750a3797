/*
 * Checks two things a data folder tells about its tilesets: which of them hold demo data, kept in
 * a marker file, and how many tile groups one has, read from the size of its pictures. Each test
 * fills a folder of its own and asks again after every change, so the order of the steps within a
 * test matters.
 */
#include "tileset/demo_data.h"

#include "../support/data_folder_fixture.h"
#include "tileset/data_file.h"
#include "tileset/tile_groups.h"
#include "tileset/tileset_files.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

const QStringList kAll = TilesetNames();

QStringList AllBut(const QStringList &left)
{
    // Removing names keeps the order of the rest, so the result can be compared directly with what
    // DemoTilesets returns.
    QStringList names = kAll;
    for (const QString &name : left)
        names.removeAll(name);
    return names;
}

TEST(DemoData, EachTilesetCarriesItsOwnMarkUntilItIsImported)
{
    DataFolderFixture data;
    EXPECT_TRUE(DemoTilesets(data.folder()).isEmpty()) << "a folder without marker holds no demo data";

    MarkDemoTilesets(data.folder(), {"Jungle", "Badlands"});
    // Marking adds to the marker: Badlands stays although this call does not name it, and Jungle,
    // named twice, is listed once.
    MarkDemoTilesets(data.folder(), {"Jungle", "Ice"});
    EXPECT_EQ(DemoTilesets(data.folder()), QStringList({"Badlands", "Jungle", "Ice"})) << "in tileset order, each once";
    EXPECT_TRUE(IsDemoTileset(data.folder(), "Ice"));
    EXPECT_FALSE(IsDemoTileset(data.folder(), "Space"));

    // Space was never marked; naming it changes nothing.
    UnmarkDemoTilesets(data.folder(), {"Jungle", "Space"});
    EXPECT_EQ(DemoTilesets(data.folder()), QStringList({"Badlands", "Ice"}));
    const QString marker = data.folder() + DemoDataMarkerFileName();
    EXPECT_TRUE(ReadDataFile(marker).join('\n').contains("quorvel-cli import-tilesets")) << "the marker says what to do";

    UnmarkDemoTilesets(data.folder(), {"Badlands", "Ice"});
    EXPECT_FALSE(QFile::exists(marker)) << "no demo tileset left, no marker";
}

TEST(DemoData, AMarkerNamingNoTilesetMarksTheWholeFolder)
{
    // The marker the first demo builds wrote: a text without tileset lines.
    DataFolderFixture data;
    data.write(DemoDataMarkerFileName(), {"Demo data: these tileset data files were made by Quorvel's demo kit"});
    EXPECT_EQ(DemoTilesets(data.folder()), kAll);
    // The marker lists no names to strike out, so taking one away has to leave the others marked
    // by name.
    UnmarkDemoTilesets(data.folder(), {"Jungle"});
    EXPECT_EQ(DemoTilesets(data.folder()), AllBut({"Jungle"})) << "a partial import keeps the other seven marked";
}

TEST(TileGroups, TheMinimapPictureThenTheSheetsGiveTheGroupCount)
{
    DataFolderFixture data;
    EXPECT_EQ(TilesetGroupCount(data.folder(), "Jungle"), std::nullopt);

    // Sheets only: two full pages of 128 groups and a last one of 5 groups.
    for (int page = 1; page <= 3; ++page) {
        // A group is a row 32 pixels high, so a full page of 4096 pixels holds 128 groups and the
        // last one, 160 pixels high, holds 5.
        QImage sheet(512, page < 3 ? 4096 : 5 * 32, QImage::Format_Indexed8);
        sheet.setColorTable({qRgb(0, 0, 0)});
        sheet.fill(0);
        ASSERT_TRUE(sheet.save(data.folder() + TileSheetFileName("Jungle", page)));
    }
    // 128 + 128 + 5 = 261.
    EXPECT_EQ(TilesetGroupCount(data.folder(), "Jungle"), 261);

    // The minimap picture, one row a group, says it more exactly.
    QImage minimap(16, 250, QImage::Format_RGB32);
    minimap.fill(Qt::black);
    ASSERT_TRUE(minimap.save(data.folder() + "Jungle_minimap.png"));
    // The sheets are still there and would still give 261, so 250 shows that the minimap picture
    // goes first.
    EXPECT_EQ(TilesetGroupCount(data.folder(), "Jungle"), 250);

    // A picture that is no PNG, or not 16 wide, tells nothing.
    data.write("Ice_minimap.png", {"not a picture"});
    // Ice has no sheets to fall back on, so the answer is no value rather than zero.
    EXPECT_EQ(TilesetGroupCount(data.folder(), "Ice"), std::nullopt);
    // With the width left unchecked, these 30 rows would pass for 30 groups.
    ASSERT_TRUE(QImage(17, 30, QImage::Format_RGB32).save(data.folder() + "Desert_minimap.png"));
    EXPECT_EQ(TilesetGroupCount(data.folder(), "Desert"), std::nullopt);
}

} // namespace
