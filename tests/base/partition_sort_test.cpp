#include "base/partition_sort.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace {

struct Keyed {
    int key;
    int tag; // tells equal keys apart, so that tie order is compared too
    bool operator==(const Keyed &) const = default;
};

void SortAll(std::vector<Keyed> &list, int lo, int hi)
{
    Keyed *data = list.data();
    PartitionSort(
        lo, hi, [data](int i) { return data[i].key; }, [data](int i, int j) { std::swap(data[i], data[j]); });
}

// Placing one position, then sorting what is left pending, must give exactly the full sort,
// ties included; the placed position must be final before the rest is sorted.
TEST(PartitionSortPlacingTest, PlacedThenFinishedEqualsTheFullSort)
{
    std::mt19937 random(7);
    for (int round = 0; round < 400; ++round) {
        const int n = 1 + int(random() % 300);
        const int keys = 1 + int(random() % (round % 4 == 0 ? 3 : 400));
        std::vector<Keyed> input(n);
        for (int k = 0; k < n; ++k)
            input[k] = {int(random() % keys), k};
        std::vector<Keyed> full = input;
        SortAll(full, 0, n - 1);

        const int first = round % 3 == 0 ? 0 : int(random() % n);
        std::vector<Keyed> placed = input;
        std::vector<std::pair<int, int>> pending;
        Keyed *data = placed.data();
        PartitionSortPlacing(
            first, 0, n - 1, [data](int i) { return data[i].key; }, [data](int i, int j) { std::swap(data[i], data[j]); },
            pending);
        ASSERT_EQ(placed[first], full[first]) << "round " << round;
        for (const auto &[lo, hi] : pending) {
            ASSERT_TRUE(lo < hi && (first < lo || first > hi)) << "round " << round;
            SortAll(placed, lo, hi);
        }
        ASSERT_EQ(placed, full) << "round " << round;
    }
}

} // namespace
