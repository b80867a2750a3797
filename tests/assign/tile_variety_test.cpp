#include "assign/tile_variety.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Red is shown by four tiles, green by one, black by its first black tile only; a damaged line
// and a line whose count is smaller than its entries.
const TileTable kTable(QStringList{
    "255=4|3,10;4,10;0,11;15,2",
    "65280=1|7,5",
    "0=1|0,1",
    "777=x|1,30;2,30",
    "16711680=2|5,40;6,40;7,40",
});

std::vector<quint16> Values(std::initializer_list<int> values)
{
    return std::vector<quint16>(values.begin(), values.end());
}

TEST(TileVariety, ATileMayBecomeAnyTileOfItsTableLine)
{
    TileVariety variety(kTable, 1);
    const struct {
        int value;
        std::vector<quint16> choices;
    } cases[] = {
        {10 * 16 + 3, Values({163, 164, 176, 47})}, // the assigned tile's own line
        {2 * 16 + 15, Values({163, 164, 176, 47})}, // whichever of its tiles was assigned
        {5 * 16 + 7, Values({87})},                 // a colour of one tile keeps it
        {1 * 16 + 0, Values({16})},                 // black keeps its one tile
        {1 * 16 + 1, Values({17})},                 // a black tile the table does not list stays
        {30 * 16 + 1, Values({481})},               // a line that does not read changes nothing
        {40 * 16 + 6, Values({645, 646})},          // only the first count entries
        {40 * 16 + 7, Values({645, 646})},          // listed past the count: still its line
        {999, Values({999})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(variety.choicesOf(quint16(c.value)), c.choices) << c.value;
}

TEST(TileVariety, TheSameSeedGivesTheSameTilesAndEveryChoiceComesUp)
{
    const auto draws = [](quint64 seed) {
        TileVariety variety(kTable, seed);
        std::vector<quint16> picked;
        for (int i = 0; i < 400; ++i)
            picked.push_back(variety.pick(163));
        return picked;
    };
    const std::vector<quint16> first = draws(42);
    EXPECT_EQ(draws(42), first);
    EXPECT_NE(draws(43), first);
    const QSet<quint16> seen(first.begin(), first.end());
    EXPECT_EQ(seen, QSet<quint16>({163, 164, 176, 47}));
    for (quint16 value : QSet<quint16>({163, 164, 176, 47}))
        EXPECT_GT(std::count(first.begin(), first.end(), value), 50) << value; // about 100 each
}

} // namespace
