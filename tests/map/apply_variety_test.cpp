/*
 * Applies one two-colour picture to the same scenario with and without a TileVariety, then
 * compares the written tiles cell by cell. A variety may swap a tile only for another of the same
 * minimap colour, so the tile table, the picture and the rows all share two colour constants. The
 * last test calls PictureTileValues directly, for pixels whose colour has no row.
 */
#include "../support/scenario_fixture.h"
#include "assign/tile_variety.h"
#include "base/command_error.h"
#include "map/map_scenario.h"
#include "map/tile_lookup.h"

#include <QHash>
#include <QSet>
#include <gtest/gtest.h>

namespace {

const ColorValue kRed = MakeColorValue(200, 30, 30), kGreen = MakeColorValue(30, 200, 30);

// A table over which each minimap colour has several tiles; its lines name the colour of each.
const TileTable kTable(QStringList{
    QStringLiteral("%1=3|1,20;2,20;3,21").arg(kRed),
    QStringLiteral("%1=2|4,22;5,22").arg(kGreen),
});

// The tiles of kTable worked out by hand as second number × 16 + first: 1,20 gives 321, 3,21 gives
// 339 and 5,22 gives 357.
QHash<quint16, ColorValue> MinimapColourOfTile()
{
    return {{321, kRed}, {322, kRed}, {339, kRed}, {356, kGreen}, {357, kGreen}};
}

PixelGrid Halves(int width, int height)
{
    PixelGrid picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, RgbOfColorValue(x < width / 2 ? kRed : kGreen));
    return picture;
}

TEST(ApplyWithVariety, TheMinimapStaysTheSameWhileAColourTakesSeveralTiles)
{
    const PixelGrid picture = Halves(16, 12);
    const QVector<AssignmentRow> rows{{kRed, "321", kRed}, {kGreen, "357", kGreen}};
    QByteArray plain = MakeScenario(16, 12, 4), varied = plain;
    ApplyAssignment(plain, QStringLiteral("plain.scx"), picture, rows, 4, {});
    TileVariety variety(kTable, 7);
    ApplyAssignment(varied, QStringLiteral("varied.scx"), picture, rows, 4, {}, &variety);

    const QVector<quint16> before = TileWordsOf(DeclaredSectionData(plain, "MTXM"));
    const QVector<quint16> after = TileWordsOf(DeclaredSectionData(varied, "MTXM"));
    ASSERT_EQ(after.size(), 16 * 12);
    EXPECT_EQ(TileWordsOf(DeclaredSectionData(varied, "TILE")), after);
    const QHash<quint16, ColorValue> colour = MinimapColourOfTile();
    QSet<quint16> redTiles, greenTiles;
    for (qsizetype i = 0; i < after.size(); ++i) {
        // For a missing key value() would return a default colour, so the tile must be known
        // before colours are compared.
        ASSERT_TRUE(colour.contains(after[i])) << after[i];
        EXPECT_EQ(colour.value(after[i]), colour.value(before[i])) << "cell " << i;
        (colour.value(after[i]) == kRed ? redTiles : greenTiles).insert(after[i]);
    }
    // Each half has 96 cells, and the sets must match exactly: every tile of a colour has to turn
    // up, and none from outside its line.
    EXPECT_EQ(redTiles, QSet<quint16>({321, 322, 339}));
    EXPECT_EQ(greenTiles, QSet<quint16>({356, 357}));
    EXPECT_EQ(QSet<quint16>(before.begin(), before.end()), QSet<quint16>({321, 357}));

    // The same seed over the same picture writes the same tiles.
    QByteArray again = MakeScenario(16, 12, 4);
    TileVariety sameSeed(kTable, 7);
    ApplyAssignment(again, QStringLiteral("again.scx"), picture, rows, 4, {}, &sameSeed);
    EXPECT_EQ(again, varied);
}

TEST(ApplyWithVariety, TileValuesOfThePictureCountColoursWithoutARowWhenAsked)
{
    PixelGrid picture = Halves(4, 2);
    // This is index 1 × 4 + 3 = 7 of the row-by-row result, the one cell expected to be 0.
    picture.setPixel(3, 1, RgbOfColorValue(MakeColorValue(1, 2, 3)));
    const QVector<AssignmentRow> rows{{kRed, "321", kRed}, {kGreen, "357", kGreen}};
    const TileLookup tiles = TileLookup::OverRows(rows);
    int unmatched = 0;
    EXPECT_EQ(PictureTileValues(picture, 4, 2, tiles, nullptr, &unmatched),
              (std::vector<quint16>{321, 321, 357, 357, 321, 321, 357, 0}));
    EXPECT_EQ(unmatched, 1);
    // With no counter passed, the same unmatched pixel is an error.
    EXPECT_THROW(PictureTileValues(picture, 4, 2, tiles), CommandError);
}

} // namespace
