/*
 * Orders palette colours by their distance to a typed colour and redraws the palette in that
 * order. The drawn picture itself is the input: candidates are sampled from its cells, sorted in
 * place by the partition sort, and painted back as squares.
 */
#include "tileset/nearest_order.h"

#include "base/partition_sort.h"
#include "tileset/palette.h"

#include <cstdlib>

namespace {

// The partition sort sees only positions; this and ExchangeIn give it access to the list. Both
// hold a bare pointer, so the list must not reallocate during a sort.
auto DistanceAt(const DistanceCandidate *list)
{
    return [list](int i) { return list[i].distance; };
}

auto ExchangeIn(DistanceCandidate *list)
{
    return [list](int i, int j) { std::swap(list[i], list[j]); };
}

} // namespace

void SortByDistance(DistanceCandidate *list, int lo, int hi)
{
    PartitionSort(lo, hi, DistanceAt(list), ExchangeIn(list));
}

void PlaceNearestFirst(DistanceCandidate *list, int count, std::vector<std::pair<int, int>> &pending)
{
    // An empty list would otherwise give the range 0 to -1.
    if (count > 0)
        PartitionSortPlacing(0, 0, count - 1, DistanceAt(list), ExchangeIn(list), pending);
}

QVector<DistanceCandidate> ReadPaletteCandidates(const PixelGrid &picture, int viewHeight, ColorValue background,
                                                 ColorValue typed)
{
    QVector<DistanceCandidate> list;
    const int rows = viewHeight / PaletteCell;
    const int columns = PaletteWidth / PaletteCell;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QPoint sample(PaletteCell * column + 1, PaletteCell * row + 1);
            // Cells whose sample point falls outside the picture are skipped.
            if (!picture.valid(sample))
                continue;
            const ColorValue q = ColorValueOfRgb(picture.pixel(sample));
            if (q != background)
                list.append({ColorDistance(q, typed), q});
        }
    }
    return list;
}

NearestOrdering OrderByDistance(PaletteState &state, const QString &colorCode)
{
    NearestOrdering result;
    result.notices = BuildPalette(state);
    const ColorValue typed = ReadColorCode(colorCode);
    // Must come before the background changes: empty cells are recognised by the old background
    // colour, with which the picture was drawn.
    result.candidates = ReadPaletteCandidates(state.picture, state.viewHeight, state.background, typed);
    state.background = typed;
    const int m = int(result.candidates.size());
    if (m > 0)
        SortByDistance(result.candidates, 0, m - 1);

    // The height now follows the number of candidates, and the fresh picture is filled with the
    // typed colour as its new background.
    state.viewHeight = PaletteHeightFor(m);
    state.picture = PixelGrid(PaletteWidth, state.viewHeight, RgbOfColorValue(typed));

    if (state.orderItem != OrderResult)
        result.notices += ChoosePaletteOrder(state, OrderResult);

    const int rows = state.viewHeight / PaletteCell;
    for (int column = 0; column < PaletteColumns; ++column) {
        for (int row = 0; row < rows; ++row) {
            // Cells are visited column by column, but i counts in reading order, so the nearest
            // candidate lands top left and the crosses take the places from m on.
            const int i = PaletteColumns * row + column;
            if (i < m)
                FillPaletteSquare(state.picture, i, result.candidates[i].color);
            else
                DrawEmptyCellCross(state.picture, i);
        }
    }
    return result;
}
