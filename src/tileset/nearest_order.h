#pragma once

#include <utility>
#include <vector>

#include "base/color_value.h"
#include "tileset/palette_state.h"

#include <QVector>
#include <cstdlib>

// Closeness of palette colour q to the typed colour t: per channel |t − q|, halved (rounding
// down) where 2 × t's channel is at least the sum of t's other two channels.
// Inline: the ordering computes it for every palette cell of every row of a fill.
inline int ColorDistance(ColorValue q, ColorValue t)
{
    const int tr = RedOf(t), tg = GreenOf(t), tb = BlueOf(t);
    const int dr = std::abs(tr - RedOf(q)), dg = std::abs(tg - GreenOf(q)), db = std::abs(tb - BlueOf(q));
    return (2 * tr >= tg + tb ? dr / 2 : dr) + (2 * tg >= tb + tr ? dg / 2 : dg) + (2 * tb >= tr + tg ? db / 2 : db);
}

// One line of the candidate list: distance "=" colour.
struct DistanceCandidate {
    int distance = 0;
    ColorValue color = 0;
    bool operator==(const DistanceCandidate &) const = default;
};

// Sorts positions lo to hi by distance with the partition sort (not stable: ties end where
// the procedure leaves them).
void SortByDistance(DistanceCandidate *list, int lo, int hi);
inline void SortByDistance(QVector<DistanceCandidate> &list, int lo, int hi)
{
    SortByDistance(list.data(), lo, hi);
}

// Only the steps of SortByDistance(list, 0, count - 1) that put its first place, the nearest
// candidate; the ranges left unsorted go to pending, and sorting each of them afterwards gives
// exactly the full sort.
void PlaceNearestFirst(DistanceCandidate *list, int count, std::vector<std::pair<int, int>> &pending);

// The candidates that the ordering reads from a drawn palette: cell by cell in reading order
// over the view's rows, the colour at the cell's (1, 1), cells in the background left out.
QVector<DistanceCandidate> ReadPaletteCandidates(const PixelGrid &picture, int viewHeight, ColorValue background,
                                                 ColorValue typed);

struct NearestOrdering {
    PaletteNotices notices;
    QVector<DistanceCandidate> candidates; // nearest first, as drawn
};

// The nearest-colour ordering for a typed colour code: BuildPalette, read the candidates,
// background := typed colour, sort, switch the order choice to "(Result)" (which redraws the
// hue palette when another item stood), then draw the candidates over it, crosses after them.
NearestOrdering OrderByDistance(PaletteState &state, const QString &colorCode);
