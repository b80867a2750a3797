/*
 * Draws tile positions in a view eight tiles wide, reseeding from the clock and drawing again when
 * a position falls past the last tile.
 */
#include "assign/random_tile.h"

#include <chrono>
#include <random>

namespace {

class ClockSeededRandom : public RandomSource {
public:
    void reseedFromClock() override
    {
        m_engine.seed(std::minstd_rand::result_type(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    }
    int next(int n) override
    {
        if (n <= 0)
            return 0;
        return std::uniform_int_distribution<int>(0, n - 1)(m_engine);
    }

private:
    // Small state: it is seeded again before every choice.
    std::minstd_rand m_engine;
};

} // namespace

std::unique_ptr<RandomSource> MakeClockSeededRandom()
{
    auto random = std::make_unique<ClockSeededRandom>();
    random->reseedFromClock();
    return random;
}

int PickRandomTile(int n, RandomSource &random)
{
    const int r1 = random.next(n);
    const int r2 = random.next(n);
    return r1 % 8 + 8 * (r2 / 8);
}

std::optional<int> ChooseRandomTile(int n, RandomSource &random)
{
    if (n <= 0)
        return std::nullopt;
    constexpr int attempts = 64;
    int cell = 0;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        random.reseedFromClock();
        cell = PickRandomTile(n, random);
        if (cell < n)
            return cell;
    }
    // A miss needs n of at least 9 and lies in the unfinished last line, so eight less is a valid
    // cell.
    return cell - 8;
}
