/*
 * Keeps a palette picture as a list of drawing steps and a sample colour for each cell, and paints
 * the pixels late, when Picture runs. The drawing methods add a step and clear m_drawn, while
 * CellSample can answer for a cell's sample point without painting. A nearest-first order is put
 * off further: its first cell is right at once, and FinishOrder sorts the rest before they are
 * needed.
 */
#include "shell/palette_canvas.h"

#include "pictures/formats/pixel_grid_image.h"
#include "tileset/palette.h"

#include <algorithm>

namespace {

// The division drops a part row at the bottom, and the added row makes room for it. At an exact
// multiple there is one row too many, which SetCellColor's height test leaves alone.
int CellCount(QSize size)
{
    return (size.height() / PaletteCell + 1) * PaletteColumns;
}

} // namespace

void PaletteCanvas::NewPicture(int height, ColorValue fill)
{
    m_size = QSize(PaletteWidth, height);
    m_fill = fill;
    m_basePalette = false;
    m_lines.clear();
    // Going to RGB and back matches what CellSample does with a pixel read from the picture.
    m_cellColor.fill(ColorValueOfRgb(RgbOfColorValue(fill)), CellCount(m_size));
    m_steps.clear();
    m_order.clear();
    m_pending.clear();
    m_orderPending = false;
    m_drawn = false;
}

void PaletteCanvas::NewPalette(const QStringList &lines, const QVector<ColorValue> &colors, ColorValue background)
{
    // Must come first, as it clears the base palette flag and the lines set below.
    NewPicture(PaletteHeightFor(int(lines.size())), background);
    m_basePalette = true;
    m_lines = lines;
    const qsizetype count = std::min(colors.size(), m_cellColor.size());
    const ColorValue *from = colors.constData();
    ColorValue *cells = m_cellColor.data();
    for (qsizetype i = 0; i < count; ++i)
        cells[i] = ColorValueOfRgb(RgbOfColorValue(from[i]));
}

void PaletteCanvas::FillSquare(int cell, ColorValue color)
{
    // An order still pending would later write its colours over this square's sample.
    FinishOrder();
    SetCellColor(cell, color);
    m_steps.append({Step::Square, cell, color});
    m_drawn = false;
}

void PaletteCanvas::DrawCross(int cell)
{
    FinishOrder();
    m_steps.append({Step::Cross, cell, 0});
    m_drawn = false;
}

void PaletteCanvas::DrawNearestOrder(std::vector<DistanceCandidate> candidates, int rows)
{
    FinishOrder();
    // An earlier order on the same picture becomes plain steps: the steps keep one order only.
    QVector<Step> steps;
    for (const Step &step : std::as_const(m_steps)) {
        if (step.kind != Step::Order) {
            steps.append(step);
            continue;
        }
        // Runs while m_order and m_orderCells still describe the earlier order, sorted by the
        // FinishOrder above. With 3 candidates, cells 0 to 2 become squares and the later ones
        // crosses.
        for (int i = 0; i < m_orderCells; ++i)
            steps.append(i < int(m_order.size()) ? Step{Step::Square, i, m_order[i].color} : Step{Step::Cross, i, 0});
    }
    m_steps = steps;
    m_order = std::move(candidates);
    m_pending.clear();
    m_orderCells = std::max(0, rows) * PaletteColumns;
    const int m = int(m_order.size());
    if (m > 0 && m_orderCells > 0) {
        PlaceNearestFirst(m_order.data(), m, m_pending);
        SetCellColor(0, m_order[0].color);
        m_orderPending = true;
    }
    m_steps.append({Step::Order, 0, 0});
    m_drawn = false;
}

void PaletteCanvas::SetCellColor(int cell, ColorValue color) const
{
    // The sample lies one pixel below the cell's top edge; a cell whose sample line is past the
    // picture's bottom is skipped.
    if (cell >= 0 && cell < m_cellColor.size() && PaletteCell * (cell / PaletteColumns) + 1 < m_size.height())
        m_cellColor[cell] = ColorValueOfRgb(RgbOfColorValue(color));
}

void PaletteCanvas::FinishOrder() const
{
    if (!m_orderPending)
        return;
    for (const auto &[lo, hi] : m_pending)
        SortByDistance(m_order.data(), lo, hi);
    m_pending.clear();
    for (int i = 0; i < int(m_order.size()) && i < m_orderCells; ++i)
        SetCellColor(i, m_order[i].color);
    m_orderPending = false;
}

const QVector<ColorValue> &PaletteCanvas::CellSamples() const
{
    FinishOrder();
    return m_cellColor;
}

std::optional<ColorValue> PaletteCanvas::CellSample(QPoint point) const
{
    if (point.x() < 0 || point.y() < 0 || point.x() >= m_size.width() || point.y() >= m_size.height())
        return std::nullopt;
    const int cell = (point.y() / PaletteCell) * PaletteColumns + point.x() / PaletteCell;
    // One pixel in from the cell's left and top edges; a point elsewhere is read from the painted
    // picture.
    const bool samplePoint = point.x() % PaletteCell == 1 && point.y() % PaletteCell == 1 && point.x() < PaletteWidth - 1;
    if (!samplePoint || cell >= m_cellColor.size())
        return ColorValueOfRgb(Picture().pixel(point));
    // Cell 0 got its colour when the order was drawn, so reading it does not force the sort.
    if (cell != 0)
        FinishOrder();
    return m_cellColor[cell];
}

const QImage &PaletteCanvas::Picture() const
{
    if (m_drawn)
        return m_picture;
    FinishOrder();
    PixelGrid grid;
    if (m_basePalette && !m_size.isEmpty())
        grid = DrawPalette(m_lines, m_fill);
    else
        grid = PixelGrid(m_size, RgbOfColorValue(m_fill));
    // Replayed in the order they were made, since a later step paints over an earlier one in the
    // same cell.
    for (const Step &step : m_steps) {
        if (step.kind == Step::Square) {
            FillPaletteSquare(grid, step.cell, step.color);
        } else if (step.kind == Step::Cross) {
            DrawEmptyCellCross(grid, step.cell);
        } else {
            for (int i = 0; i < m_orderCells; ++i) {
                if (i < int(m_order.size()))
                    FillPaletteSquare(grid, i, m_order[i].color);
                else
                    DrawEmptyCellCross(grid, i);
            }
        }
    }
    m_picture = ImageOfPixelGrid(grid);
    m_drawn = true;
    return m_picture;
}
