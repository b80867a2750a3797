#include "shell/palette_canvas.h"

#include "tileset/palette.h"

namespace {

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
    m_cellColor.fill(ColorValueOfRgb(RgbOfColorValue(fill)), CellCount(m_size));
    m_steps.clear();
    m_drawn = false;
}

void PaletteCanvas::NewPalette(const QStringList &lines, const QVector<ColorValue> &colors, ColorValue background)
{
    NewPicture(PaletteHeightFor(int(lines.size())), background);
    m_basePalette = true;
    m_lines = lines;
    for (int i = 0; i < colors.size() && i < m_cellColor.size(); ++i)
        m_cellColor[i] = ColorValueOfRgb(RgbOfColorValue(colors[i]));
}

void PaletteCanvas::FillSquare(int cell, ColorValue color)
{
    if (cell >= 0 && cell < m_cellColor.size() && PaletteCell * (cell / PaletteColumns) + 1 < m_size.height())
        m_cellColor[cell] = ColorValueOfRgb(RgbOfColorValue(color));
    m_steps.append({Step::Square, cell, color});
    m_drawn = false;
}

void PaletteCanvas::DrawCross(int cell)
{
    m_steps.append({Step::Cross, cell, 0});
    m_drawn = false;
}

std::optional<ColorValue> PaletteCanvas::CellSample(QPoint point) const
{
    if (point.x() < 0 || point.y() < 0 || point.x() >= m_size.width() || point.y() >= m_size.height())
        return std::nullopt;
    const int cell = (point.y() / PaletteCell) * PaletteColumns + point.x() / PaletteCell;
    const bool samplePoint = point.x() % PaletteCell == 1 && point.y() % PaletteCell == 1 && point.x() < PaletteWidth - 1;
    if (!samplePoint || cell >= m_cellColor.size())
        return ColorValueOfRgb(Picture().pixel(point));
    return m_cellColor[cell];
}

const QImage &PaletteCanvas::Picture() const
{
    if (m_drawn)
        return m_picture;
    if (m_size.isEmpty()) {
        m_picture = QImage();
    } else if (m_basePalette) {
        m_picture = DrawPalette(m_lines, m_fill);
    } else {
        m_picture = QImage(m_size, QImage::Format_RGB32);
        m_picture.fill(RgbOfColorValue(m_fill));
    }
    for (const Step &step : m_steps) {
        if (step.kind == Step::Square)
            FillPaletteSquare(m_picture, step.cell, step.color);
        else
            DrawEmptyCellCross(m_picture, step.cell);
    }
    m_drawn = true;
    return m_picture;
}
