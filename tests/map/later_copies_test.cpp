/*
 * Appends further DIM and ERA sections to a complete scenario and checks that the map functions
 * and ReadGameTerrain settle on the same copy. The first test only reads. The other two run
 * ApplyAssignment and read the result back, once for the tileset and once for the size the picture
 * must have.
 */
#include "../support/command_failure.h"
#include "../support/scenario_fixture.h"
#include "apply_fixture.h"
#include "map/game_terrain.h"
#include "map/map_refusal.h"
#include "map/map_scenario.h"
#include "map/scenario_sections.h"

#include <gtest/gtest.h>

// A map may hold several copies of "DIM " and "ERA "; the game takes the last one of the right
// size, and so must everything that reads or writes a map.

namespace {

struct CopiesCase {
    const char *what;
    QByteArray scenario;
    int width, height, tileset;
};

TEST(LaterCopies, SizeAndTilesetAreReadAsTheGameReadsThem)
{
    const QByteArray base = MakeScenario(128, 112, 4);
    // Each addition goes at the end, which makes it the later copy. The 3-byte DIM begins with 40
    // 00, so a reader that wrongly took it would report a width of 64 instead of 128.
    const std::vector<CopiesCase> cases = {
        {"one copy each", base, 128, 112, 4},
        {"a later ERA", base + Section("ERA ", Words({1})), 128, 112, 1},
        {"a later DIM", base + Section("DIM ", DimData(64, 64)), 64, 64, 4},
        {"later copies of both", base + Section("DIM ", DimData(96, 80)) + Section("ERA ", Words({2})), 96, 80, 2},
        {"a later DIM of 3 bytes, which the game skips", base + Section("DIM ", QByteArray::fromHex("400040")), 128, 112, 4},
        {"a later ERA of 1 byte, which the game skips", base + Section("ERA ", QByteArray::fromHex("01")), 128, 112, 4},
    };
    for (const CopiesCase &c : cases) {
        SCOPED_TRACE(c.what);
        const MapSize size = ReadMapSize(c.scenario);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
        EXPECT_EQ(ReadTilesetNumber(c.scenario), c.tileset);
        // The same bytes go through the second reader, so a difference between the two shows up
        // even where one of them is right.
        const GameTerrain game = ReadGameTerrain(c.scenario);
        EXPECT_EQ(game.width, size.width);
        EXPECT_EQ(game.height, size.height);
        EXPECT_EQ(game.tilesetNumber, c.tileset);
    }
}

TEST(LaterCopies, TheApplyWritesTheTilesetIntoEveryEraAndTheGameReadsIt)
{
    QByteArray scenario = MakeScenario(16, 12, 4) + Section("ERA ", Words({1}));
    const PixelGrid picture = FourColourPicture(16, 12);
    ApplyAssignment(scenario, QStringLiteral("two-eras.scx"), picture, FourColourRows(), 4, {});
    // The offset points at the section's name, and the value follows 8 bytes later. If only the
    // first ERA were rewritten, the game would still take the 1 from the second.
    for (const SectionHeader &era : FindSections(scenario, "ERA "))
        EXPECT_EQ(scenario.mid(era.offset + 8, 2), Words({4}));
    const GameTerrain game = ReadGameTerrain(scenario);
    EXPECT_EQ(game.tilesetNumber, 4);
    EXPECT_EQ(game.width, 16);
    QByteArray tiles;
    for (const quint16 tile : game.tiles)
        tiles += EncodeTileValue(tile);
    EXPECT_EQ(tiles, ExpectedWords(16, 12));
}

TEST(LaterCopies, ThePictureMustHaveTheSizeOfTheDimTheGameUses)
{
    // The first DIM says 32 × 28 and the later one 16 × 16, so a picture fitted to the first must
    // be turned down.
    const QByteArray scenario = MakeScenario(32, 28, 4) + Section("DIM ", DimData(16, 16));
    QByteArray refused = scenario;
    try {
        ApplyAssignment(refused, QStringLiteral("two-dims.scx"), FourColourPicture(32, 28), FourColourRows(), 4, {});
        ADD_FAILURE() << "a 32 × 28 picture was applied to a map the game reads as 16 × 16";
    } catch (const MapRefusal &refusal) {
        EXPECT_EQ(refusal.kind(), MapRefusalKind::SizeMismatch);
        EXPECT_EQ(refusal.facts().map, QSize(16, 16));
    }
    // A refusal must come before anything is written: the scenario keeps every byte.
    EXPECT_EQ(refused, scenario);

    QByteArray applied = scenario;
    ApplyAssignment(applied, QStringLiteral("two-dims.scx"), FourColourPicture(16, 16), FourColourRows(), 4, {});
    const GameTerrain game = ReadGameTerrain(applied);
    ASSERT_EQ(game.width, 16);
    ASSERT_EQ(game.height, 16);
    QByteArray tiles;
    // The section was made for 32 × 28 cells, but only the first 256 tiles belong to the 16 × 16
    // map and are compared.
    for (const quint16 tile : game.tiles)
        tiles += EncodeTileValue(tile);
    EXPECT_EQ(tiles, ExpectedWords(16, 16));
}

} // namespace
