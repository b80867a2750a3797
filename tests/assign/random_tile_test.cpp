/*
 * Checks the random choice of a tile with scripted draws, so the expected results are exact and
 * not statistical. Two draws r1 and r2 below n give the cell r1 % 8 + 8 * (r2 / 8), in lines of
 * eight. When n is above eight and no multiple of it, the last line is partly empty and the cell
 * can lie past the last tile. PickRandomTile returns such a cell as it is, while ChooseRandomTile
 * reseeds and draws again until the cell holds a tile.
 */
#include "assign/random_tile.h"
#include "scripted_random.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Every pair of draws (r1, r2) once: the exact probability of each cell, in 1/n² units.
std::map<int, int> CellWeights(int n)
{
    std::map<int, int> weights;
    for (int r1 = 0; r1 < n; ++r1) {
        for (int r2 = 0; r2 < n; ++r2) {
            ScriptedRandom random({r1, r2});
            ++weights[PickRandomTile(n, random)];
        }
    }
    return weights;
}

TEST(PickRandomTileTest, ColumnFromTheFirstDrawLineFromTheSecond)
{
    ScriptedRandom random({13, 9});
    EXPECT_EQ(PickRandomTile(20, random), 5 + 8 * 1);
    EXPECT_EQ(random.draws, 2);
}

TEST(PickRandomTileTest, UniformForAtMostEightAndForMultiplesOfEight)
{
    for (int n : {1, 5, 8, 16}) {
        const std::map<int, int> weights = CellWeights(n);
        ASSERT_EQ(int(weights.size()), n) << n;
        for (const auto &[cell, weight] : weights) {
            EXPECT_LT(cell, n);
            EXPECT_EQ(weight, n) << "cell " << cell << " of " << n;
        }
    }
}

TEST(PickRandomTileTest, TenTilesFavourTheFirstColumnsAndCanMiss)
{
    const std::map<int, int> weights = CellWeights(10);
    EXPECT_EQ(weights.at(0), 16) << "4/25";
    EXPECT_EQ(weights.at(9), 4) << "1/25";
    int past = 0;
    for (const auto &[cell, weight] : weights)
        if (cell >= 10)
            past += weight;
    // Columns 2 to 7 of the second line hold no tile: 6 cells of 2 * 2 pairs make 12.
    EXPECT_EQ(past, 12) << "3/25 past the last tile";
}

TEST(ChooseRandomTileTest, ReseedsAndDrawsAgainUntilACellHoldsATile)
{
    // n = 10: (3, 9) gives cell 11, past the last tile; (1, 9) gives cell 9.
    ScriptedRandom random({3, 9, 1, 9});
    EXPECT_EQ(ChooseRandomTile(10, random), 9);
    // One reseed per attempt, the missed first attempt included.
    EXPECT_EQ(random.reseeds, 2);
}

TEST(ChooseRandomTileTest, NoTilesNoChoiceAndAStuckSourceStillEndsOnATile)
{
    ScriptedRandom none({});
    EXPECT_FALSE(ChooseRandomTile(0, none).has_value());
    ScriptedRandom stuck({7});
    EXPECT_EQ(ChooseRandomTile(10, stuck), 7) << "(7, 7) is a tile";
    // Always (3, 9): cell 11 on every attempt; the tile one line above is taken.
    struct AlwaysMissing : RandomSource {
        void reseedFromClock() override {}
        // The first call turns flip to true and gives 3, the second gives 9, so the pair repeats
        // for as long as the chooser keeps trying.
        int next(int) override { return (flip = !flip) ? 3 : 9; }
        bool flip = false;
    } missing;
    EXPECT_EQ(ChooseRandomTile(10, missing), 3);
}

TEST(ClockSeededRandomTest, StaysInRange)
{
    const auto random = MakeClockSeededRandom();
    for (int i = 0; i < 1000; ++i) {
        random->reseedFromClock();
        const int value = random->next(7);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 7);
    }
    EXPECT_EQ(random->next(0), 0);
}

} // namespace
