/*
 * Switches the tileset, rebuilds the palette first, then repeats the distance ordering if the
 * result item is chosen, joining both sets of notices.
 */
#include "tileset/tileset_choice.h"

#include "tileset/nearest_order.h"

PaletteNotices ChooseTileset(PaletteState &state, int item, const QString &colorCode)
{
    state.tilesetItem = item;
    state.tileset = TilesetOfItem(item);
    PaletteNotices notices = BuildPalette(state);
    if (state.orderItem == OrderResult)
        notices += OrderByDistance(state, colorCode).notices;
    return notices;
}
