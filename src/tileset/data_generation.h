#pragma once

#include "base/pixel_grid.h"

#include <QStringList>
#include <functional>

// Table file lines from a minimap colour picture: one pixel row per tile group, pixel (x, y)
// the minimap colour of tile index x of group y. Lines in the order colours are first met
// (group by group, index by index), entries ascending; black keeps its first tile only.
// progress, when given, is called before each row with the row and the last row number.
QStringList GenerateTileTable(const PixelGrid &minimapColors, const std::function<void(int row, int lastRow)> &progress = {});

// Brightness order file lines from a drawn palette picture: the colour at (2, 2) of every
// 12 by 12 cell in reading order, each colour once (the background at its first empty cell).
QStringList GenerateBrightnessOrder(const PixelGrid &palette);
