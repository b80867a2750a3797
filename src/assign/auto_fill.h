#pragma once

#include "assign/assignment_table.h"
#include "assign/perceptual_match.h"
#include "assign/random_tile.h"
#include "assign/target_colors.h"
#include "tileset/palette_state.h"

#include <QString>
#include <QVector>

// The automatic fill without a window, as the window's fill leaves the rows when it starts
// from a fresh palette state (hue order, black background): row by row, the palette ordered
// by closeness to the row's colour (the background then becomes that colour, which the next
// row's ordering leaves out), its first cell, a random tile of that colour. Each row gets the
// tile's value as text and the first cell's colour as swatch; a colour without tiles keeps its
// row unassigned. The order and table files are read once.
// Throws CommandError for a missing order or table file (the missing-file message for the
// former) and for damaged table data (as the palette click reports it); no rows then.
// With ColorMatch::Perceptual each row takes the palette colour nearest to it by CIEDE2000
// instead, the last row's colour not left out.
QVector<AssignmentRow> AutoFillAssignments(const QString &dataFolder, const QString &tileset, const QVector<TargetColor> &colors,
                                           RandomSource &random, ColorMatch match = ColorMatch::Classic);

// The palette the fill chooses from: the hue order file's colours, three channel bytes each.
// Throws CommandError with the missing-file message when the file is missing.
QVector<ColorValue> ReadFillPalette(const QString &dataFolder, const QString &tileset);

// One pass of the fill over the window's palette state: the nearest-colour ordering for the
// row's colour, the first palette cell, a random tile of it written into the row. Returns the
// palette's notices. Throws CommandError where the palette click does.
PaletteNotices AutoFillRow(PaletteState &state, AssignmentRow &row, RandomSource &random);

// The tile of a palette colour that the fill writes: the colour's entries looked up and read
// as the palette click reads them, one chosen by ChooseRandomTile. Writes the row; leaves it
// unchanged when the colour lists no entries.
void AssignRandomTileOfColor(const TileTable &table, ColorValue paletteColor, AssignmentRow &row, RandomSource &random);
