#pragma once

#include "base/color_value.h"

#include <QPoint>
#include <QStringList>
#include <optional>

// Palette picture: 193 wide, 16 cells of 12 pixels to a row, (n div 16) + 1 rows for n colours;
// a filled cell is the 11 by 11 square at (12 × column + 1, 12 × row + 1); cells past the last
// colour stay in the background with a black cross.
constexpr int PaletteWidth = 193;
constexpr int PaletteCell = 12;
constexpr int PaletteColumns = 16;

int PaletteHeightFor(int colorCount);

// A palette order file line: its decimal value; anything else, the empty line included, is 0.
ColorValue ReadPaletteColor(const QString &line);

// A picture of 193 × PaletteHeightFor(lines) filled with the background and drawn from the lines.
PixelGrid DrawPalette(const QStringList &lines, ColorValue background);

// The drawing primitives, for pictures whose height the ordering sets on its own.
void FillPaletteSquare(PixelGrid &picture, int cell, ColorValue color);
void DrawEmptyCellCross(PixelGrid &picture, int cell);

// The cell corner that a click at (x, y) of a view of the given size falls in: the view's last
// pixel column and row count for the cell before them.
QPoint PaletteCellCornerAt(QPoint position, QSize viewSize);
// The colour a click takes, read at the cell's (1, 1); nothing for an empty cell, that is one
// whose colour is the background, except the first cell, which is always taken.
std::optional<ColorValue> PaletteClickColor(const PixelGrid &picture, ColorValue background, QPoint cellCorner);
