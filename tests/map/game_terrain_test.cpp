/*
 * Builds small scenarios section by section and checks which size, tileset and tiles
 * ReadGameTerrain gets from them, and how many terrain copies it counts. Head supplies all that is
 * needed except the terrain, so a test can place MTXM sections before or after it in the order it
 * wants them walked. Further tests cover lengths that lead backwards, refused scenarios and a real
 * map, whose test is skipped when the file is absent.
 */
#include "../support/scenario_fixture.h"
#include "base/command_error.h"
#include "map/game_terrain.h"
#include "map/map_scenario.h"
#include "map/scratch_folder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

[[maybe_unused]] QByteArray Fill(int words, int value)
{
    QByteArray bytes;
    for (int i = 0; i < words; ++i)
        bytes += Words({value});
    return bytes;
}

std::vector<quint16> Tiles(std::initializer_list<int> values)
{
    return std::vector<quint16>(values.begin(), values.end());
}

QByteArray Head(int width, int height, int era = 4)
{
    return Section("VER ", Words({205})) + Section("ERA ", Words({era})) + Section("DIM ", DimData(width, height));
}

TEST(GameTerrain, LaterTerrainCopiesOverwriteAsManyBytesAsTheyHold)
{
    struct Case {
        const char *what;
        QByteArray scenario;
        std::vector<quint16> tiles; // a 2 × 2 map
        int copies;
    };
    // Tiles are little-endian words, so the bytes 05 05 06 laid over 0x1111 0x2222 replace the
    // first tile and the low byte of the second, giving 0x2206. The third argument of Section
    // declares a length other than that of the data: 0x20001 is one byte over the limit and the
    // copy is not even counted, while 8 declared with 4 bytes present still counts.
    const Case cases[] = {
        {"one copy", Head(2, 2) + Section("MTXM", Words({1, 2, 3, 4})), Tiles({1, 2, 3, 4}), 1},
        {"a short copy after a full one changes the start only",
         Head(2, 2) + Section("MTXM", Words({1, 2, 3, 4})) + Section("MTXM", Words({9})), Tiles({9, 2, 3, 4}), 2},
        {"an odd length overwrites a low byte alone",
         Head(2, 2) + Section("MTXM", Words({0x1111, 0x2222, 0x3333, 0x4444})) + Section("MTXM", Words({0x0505}) + "\x06"),
         Tiles({0x0505, 0x2206, 0x3333, 0x4444}), 2},
        {"a short copy alone leaves null tiles", Head(2, 2) + Section("MTXM", Words({7, 8})), Tiles({7, 8, 0, 0}), 1},
        {"what lies past the map is ignored", Head(2, 2) + Section("MTXM", Words({1, 2, 3, 4, 5, 6})), Tiles({1, 2, 3, 4}), 1},
        {"a copy declared longer than 0x20000 bytes is not read",
         Head(2, 2) + Section("MTXM", Words({1, 2, 3, 4})) + Section("MTXM", Words({5, 5, 5, 5}), 0x20001), Tiles({1, 2, 3, 4}),
         1},
        {"a copy that runs past the end of the file counts with what it has",
         Head(2, 2) + Section("MTXM", Words({1, 2, 3, 4})) + Section("MTXM", Words({5, 6}), 8), Tiles({5, 6, 3, 4}), 2},
        {"the size comes from the last DIM of 4 bytes, wherever the terrain is",
         Section("MTXM", Words({1, 2, 3, 4, 5, 6})) + Head(3, 3) + Section("DIM ", DimData(2, 2))
             + Section("DIM ", Words({3, 3, 3})),
         Tiles({1, 2, 3, 4}), 1},
        {"a name inside another section's data is no section",
         Head(2, 2) + Section("MTXM", Words({1, 2, 3, 4})) + Section("STR ", Section("MTXM", Words({7, 7, 7, 7}))),
         Tiles({1, 2, 3, 4}), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const GameTerrain terrain = ReadGameTerrain(c.scenario);
        // Every case ends up 2 × 2, even the one whose Head says 3 × 3.
        EXPECT_EQ(terrain.width, 2);
        EXPECT_EQ(terrain.height, 2);
        EXPECT_EQ(terrain.tiles, c.tiles);
        EXPECT_EQ(terrain.terrainCopies, c.copies);
    }
}

TEST(GameTerrain, ANegativeLengthJumpsBackAndAWalkInACircleEnds)
{
    // "JUNK" holds a small terrain copy and then a section whose length leads past the end;
    // "BACK" jumps back into JUNK's data, so the walk reads that hidden copy after the real one.
    const QByteArray hidden = Section("MTXM", Words({7})) + Section("SKIP", QByteArray(), 1000);
    QByteArray scenario = Head(2, 2) + Section("MTXM", Words({1, 2, 3, 4})) + Section("JUNK", hidden);
    const qsizetype back = scenario.size();
    // JUNK's data is the tail of the scenario at this point, so the hidden copy starts its own
    // size before the end.
    const qsizetype hiddenAt = back - hidden.size();
    // The walk goes on at header + 8 + length. The hidden part has 18 bytes, 10 for MTXM and 8 for
    // SKIP, so the length is -26 and leads from the end of BACK's header to the hidden MTXM.
    // SKIP's length of 1000 then leaves the file, which ends the walk.
    scenario += Section("BACK", QByteArray(), std::int64_t(hiddenAt - (back + 8)));
    EXPECT_EQ(ReadGameTerrain(scenario).tiles, Tiles({7, 2, 3, 4}));
    EXPECT_EQ(ReadGameTerrain(scenario).terrainCopies, 2);

    // A section that jumps back to itself would be walked for ever.
    const QByteArray circle = Head(2, 2) + Section("MTXM", Words({1, 2, 3, 4})) + Section("LOOP", QByteArray(), -8);
    // The 8 bytes of header and the length of -8 cancel out, so the walk would never advance.
    EXPECT_EQ(ReadGameTerrain(circle).tiles, Tiles({1, 2, 3, 4}));
}

TEST(GameTerrain, TheTilesetIsTheLowThreeBitsOfTheLastEraOfTwoBytes)
{
    const QByteArray terrain = Section("MTXM", Words({1}));
    EXPECT_EQ(ReadGameTerrain(Head(1, 1, 4) + terrain).tilesetNumber, 4);
    // 0xE1 is 1110 0001 in binary, and its low three bits give 1.
    EXPECT_EQ(ReadGameTerrain(Head(1, 1, 0xE1) + terrain).tilesetNumber, 1);
    EXPECT_EQ(ReadGameTerrain(Head(1, 1, 4) + Section("ERA ", Words({6})) + terrain).tilesetNumber, 6);
    EXPECT_EQ(ReadGameTerrain(Head(1, 1, 4) + Section("ERA ", QByteArray("\x06", 1)) + terrain).tilesetNumber, 4);
}

TEST(GameTerrain, ScenariosWithoutAMapTheGameReadsAreRefused)
{
    const QByteArray terrain = Section("MTXM", Words({1}));
    // The message is the part of the error text that shows the right reason was found: the section
    // that is missing or unusable, or the size.
    const struct {
        const char *what;
        QByteArray scenario;
        const char *message;
    } cases[] = {
        {"no DIM", Section("ERA ", Words({4})) + terrain, "\"DIM \""},
        {"a DIM of 3 bytes", Section("ERA ", Words({4})) + Section("DIM ", Words({1}) + "\x01") + terrain, "\"DIM \""},
        {"no ERA", Section("DIM ", DimData(1, 1)) + terrain, "\"ERA \""},
        {"no terrain", Head(1, 1), "\"MTXM\""},
        {"terrain too large to read", Head(1, 1) + Section("MTXM", Words({1}), 0x30000), "\"MTXM\""},
        {"width 0", Head(0, 4) + terrain, "0 x 4"},
        {"wider than the game plays", Head(257, 4) + terrain, "257 x 4"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ReadGameTerrain(c.scenario);
            ADD_FAILURE() << "read";
        } catch (const CommandError &error) {
            // The × is replaced because QLatin1String reads one character per byte and would not
            // match a × stored as two UTF-8 bytes.
            EXPECT_TRUE(error.message().replace(QStringLiteral(" × "), QStringLiteral(" x ")).contains(QLatin1String(c.message)))
                << error.message().toStdString();
        }
    }
}

TEST(GameTerrain, AProtectedMapShowsItsThreeTerrainCopiesLaidOverEachOther)
{
    const QString map = QStringLiteral(QUORVEL_SHARED_DIR "/fixtures/maps/fighting_spirit.scx");
    if (!QFileInfo::exists(map))
        GTEST_SKIP() << "no shared map fixtures beside the project";
    ScratchFolder scratch{QDir::tempPath()};
    const QByteArray scenario = OpenMapScenario(scratch, map).scenario;
    // The three copies as the map holds them, found by their known places in this file.
    const qsizetype copies[3][2] = {{64937, 32768}, {97751, 12328}, {110116, 2137}};
    // Room for 128 × 128 tiles of 2 bytes. Each copy is laid from byte 0 in file order, so the
    // start comes from the last and shortest one: its 2137 bytes are 1068 whole tiles and the low
    // byte of the next.
    QByteArray expected(32768, '\0');
    for (const auto &[at, length] : copies) {
        // The offsets hold for this very file only, so the test stops if no section name is found
        // there. The data follows 8 bytes after the name.
        ASSERT_EQ(scenario.mid(at, 4), QByteArray("MTXM"));
        expected.replace(0, length, scenario.mid(at + 8, length));
    }
    const GameTerrain terrain = ReadGameTerrain(scenario);
    EXPECT_EQ(terrain.width, 128);
    EXPECT_EQ(terrain.height, 128);
    EXPECT_EQ(terrain.tilesetNumber, 4);
    EXPECT_EQ(terrain.terrainCopies, 3);
    const QVector<quint16> words = TileWordsOf(expected);
    EXPECT_EQ(QVector<quint16>(terrain.tiles.begin(), terrain.tiles.end()), words);
    // Not what the first copy alone says.
    EXPECT_NE(words, TileWordsOf(scenario.mid(64937 + 8, 32768)));
}

} // namespace
