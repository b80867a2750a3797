/*
 * Paints a grid of colour swatches from text lines and turns a click on that picture back into a
 * colour. DrawPalette sizes the picture, then fills or crosses its cells in turn; a click is first
 * snapped to a cell corner, which PaletteClickColor samples. Drawing and clicking share the cell
 * grid and the background colour, so a change to one side must be matched in the other.
 */
#include "tileset/palette.h"

#include "tileset/tile_table.h"

#include <optional>

int PaletteHeightFor(int colorCount)
{
    // 40 colours give 2 × 12 + 13 = 37, three rows and a closing pixel line; 16 colours already
    // give 25, a second row.
    return (colorCount / PaletteColumns) * PaletteCell + 13;
}

ColorValue ReadPaletteColor(const QString &line)
{
    return ColorValue(ReadDecimal(line).value_or(0));
}

namespace {

QPoint CellCorner(int cell)
{
    return QPoint(PaletteCell * (cell % PaletteColumns), PaletteCell * (cell / PaletteColumns));
}

void SetPixelInside(PixelGrid &picture, int x, int y, Rgb rgb)
{
    if (x >= 0 && y >= 0 && x < picture.width() && y < picture.height())
        picture.setPixel(x, y, rgb);
}

} // namespace

void FillPaletteSquare(PixelGrid &picture, int cell, ColorValue color)
{
    const QPoint corner = CellCorner(cell);
    const Rgb rgb = RgbOfColorValue(color);
    for (int y = 1; y <= 11; ++y)
        for (int x = 1; x <= 11; ++x)
            SetPixelInside(picture, corner.x() + x, corner.y() + y, rgb);
}

void DrawEmptyCellCross(PixelGrid &picture, int cell)
{
    const QPoint corner = CellCorner(cell);
    const Rgb black = MakeRgb(0, 0, 0);
    for (int k = 3; k <= 9; ++k) {
        // Both strokes stay within 3 to 9, clear of pixel (1, 1), which a click reads.
        SetPixelInside(picture, corner.x() + k, corner.y() + k, black);
        SetPixelInside(picture, corner.x() + k, corner.y() + 12 - k, black);
    }
}

PixelGrid DrawPalette(const QStringList &lines, ColorValue background)
{
    const int n = int(lines.size());
    PixelGrid picture(PaletteWidth, PaletteHeightFor(n), RgbOfColorValue(background));
    // Must agree with the rows of PaletteHeightFor: 40 lines give 48 cells, the last 8 crossed.
    const int cells = (n / PaletteColumns + 1) * PaletteColumns;
    for (int i = 0; i < cells; ++i) {
        if (i < n)
            FillPaletteSquare(picture, i, ReadPaletteColor(lines[i]));
        else
            DrawEmptyCellCross(picture, i);
    }
    return picture;
}

QPoint PaletteCellCornerAt(QPoint position, QSize viewSize)
{
    int x = position.x();
    int y = position.y();
    // In a view 193 wide, x = 192 becomes 191 and gives corner 180, the last column, instead of
    // 192, a column that does not exist.
    if (x == viewSize.width() - 1)
        --x;
    if (y == viewSize.height() - 1)
        --y;
    return QPoint(x - x % PaletteCell, y - y % PaletteCell);
}

std::optional<ColorValue> PaletteClickColor(const PixelGrid &picture, ColorValue background, QPoint cellCorner)
{
    const QPoint sample = cellCorner + QPoint(1, 1);
    if (!picture.valid(sample))
        return std::nullopt;
    const ColorValue color = ColorValueOfRgb(picture.pixel(sample));
    if (color == background && cellCorner != QPoint(0, 0))
        return std::nullopt;
    return color;
}
