#pragma once

#include <utility>
#include <vector>

// One partition of lo..hi: pivot the key at (lo + hi) div 2, scan from both ends, exchange.
// Returns (i, j): lo..j and i..hi are what is left to sort.
template <class KeyAt, class Exchange>
std::pair<int, int> PartitionStep(int lo, int hi, const KeyAt &keyAt, const Exchange &exchange)
{
    int i = lo;
    int j = hi;
    const auto pivot = keyAt((lo + hi) / 2);
    do {
        while (keyAt(i) < pivot)
            ++i;
        while (keyAt(j) > pivot)
            --j;
        if (i <= j) {
            exchange(i, j);
            ++i;
            --j;
        }
    } while (i <= j);
    return {i, j};
}

// The recursive partition sort that the palette ordering and the target colours use, over
// positions lo to hi (inclusive): one PartitionStep, then sort lo..j and i..hi. Equal keys end
// where exactly these steps leave them.
// The two sub-ranges are disjoint, so the smaller is recursed into and the larger looped on,
// which keeps the stack shallow without changing the result.
template <class KeyAt, class Exchange>
void PartitionSort(int lo, int hi, const KeyAt &keyAt, const Exchange &exchange)
{
    while (lo < hi) {
        const auto [i, j] = PartitionStep(lo, hi, keyAt, exchange);
        if (j - lo < hi - i) {
            if (lo < j)
                PartitionSort(lo, j, keyAt, exchange);
            lo = i;
        } else {
            if (i < hi)
                PartitionSort(i, hi, keyAt, exchange);
            hi = j;
        }
    }
}

// The steps of PartitionSort(lo, hi) that put the right key at position `first`, and no
// others: the sub-ranges not containing `first` are left in `pending`. Sorting each of them
// afterwards with PartitionSort gives exactly PartitionSort's result, since sub-ranges never
// touch each other. The nearest-colour ordering mostly needs its first place only.
template <class KeyAt, class Exchange>
void PartitionSortPlacing(int first, int lo, int hi, const KeyAt &keyAt, const Exchange &exchange,
                          std::vector<std::pair<int, int>> &pending)
{
    while (lo < hi) {
        const auto [i, j] = PartitionStep(lo, hi, keyAt, exchange);
        const bool left = first <= j;
        const bool right = first >= i;
        if (!left && lo < j)
            pending.emplace_back(lo, j);
        if (!right && i < hi)
            pending.emplace_back(i, hi);
        if (left)
            hi = j;
        else if (right)
            lo = i;
        else
            return;
    }
}
