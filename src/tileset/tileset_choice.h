#pragma once

#include "tileset/palette_state.h"

#include <QString>

// The tileset choice changed: tileset from the item, BuildPalette, and while "(Result)" stands
// the nearest-colour ordering again for the colour code. It sits above both the palette state
// and the ordering, so that neither needs the other's caller.
PaletteNotices ChooseTileset(PaletteState &state, int item, const QString &colorCode);
