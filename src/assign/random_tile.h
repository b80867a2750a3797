#pragma once

#include <memory>
#include <optional>

// The program's random generator as the automatic fill uses it: seeded again from the clock
// before each choice, then giving uniform integers in 0 to n − 1.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseedFromClock() = 0;
    // A uniform integer in 0 to n − 1; 0 when n is not positive.
    virtual int next(int n) = 0;
};

// The real source: seeded from the high-resolution clock.
std::unique_ptr<RandomSource> MakeClockSeededRandom();

// The automatic choice in a tile view of n tiles laid out eight to a line: a column from one
// draw, a line from a second. The cell may lie past the last tile when n is not a multiple of 8.
int PickRandomTile(int n, RandomSource &random);

// The automatic fill's tile choice: reseeds and picks again while the cell lies past the last
// tile, so that a colour with tiles always gets one of them; nothing for n = 0. After many
// misses (a source that keeps repeating itself) it takes the tile one line above the miss.
std::optional<int> ChooseRandomTile(int n, RandomSource &random);
