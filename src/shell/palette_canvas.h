#pragma once

#include "base/color_value.h"
#include "tileset/nearest_order.h"

#include <QImage>
#include <QPoint>
#include <QStringList>
#include <QVector>
#include <optional>
#include <utility>
#include <vector>

// The palette picture, drawn when someone looks at it. The automatic fill redraws the
// palette twice per row but reads only the colour at one sample point of a cell; keeping
// the drawing steps and replaying them on demand makes those rows cheap, and the picture
// that is finally shown is exactly the one the steps give.
class PaletteCanvas {
public:
    // A picture of the given height (193 wide), filled with one colour.
    void NewPicture(int height, ColorValue fill);
    // The palette of the order file lines on the background (DrawPalette).
    void NewPalette(const QStringList &lines, const QVector<ColorValue> &colors, ColorValue background);
    void FillSquare(int cell, ColorValue color);
    void DrawCross(int cell);
    // The candidates sorted nearest first (the partition sort) drawn into the cells of the
    // first `rows` rows, crosses in the cells after them, as FillSquare and DrawCross would.
    // Only the first place is sorted at once: the fill reads that one cell and then replaces
    // the palette, so the rest is sorted when another cell or the picture is read.
    void DrawNearestOrder(std::vector<DistanceCandidate> candidates, int rows);

    QSize Size() const { return m_size; }
    bool IsNull() const { return m_size.isEmpty(); }
    // The colour at a cell's sample point (12 × column + 1, 12 × row + 1); nothing outside.
    std::optional<ColorValue> CellSample(QPoint point) const;
    // The colour at every cell's sample point, in reading order; the cells of the picture's
    // full rows (height div 12) all lie inside it.
    const QVector<ColorValue> &CellSamples() const;
    const QImage &Picture() const;

private:
    void FinishOrder() const;
    void SetCellColor(int cell, ColorValue color) const;

    struct Step {
        enum Kind { Square, Cross, Order } kind;
        int cell;
        ColorValue color;
    };

    QSize m_size;
    ColorValue m_fill = 0;
    QStringList m_lines; // when the base is a drawn palette
    bool m_basePalette = false;
    mutable QVector<ColorValue> m_cellColor;        // what each cell's sample point shows
    QVector<Step> m_steps;                          // drawn over the base since it was made
    mutable std::vector<DistanceCandidate> m_order; // sorted but for the pending ranges
    mutable std::vector<std::pair<int, int>> m_pending;
    mutable bool m_orderPending = false;
    int m_orderCells = 0;
    mutable QImage m_picture;
    mutable bool m_drawn = false;
};
