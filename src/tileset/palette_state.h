#pragma once

#include "base/color_value.h"
#include "tileset/tile_table.h"

#include <QString>
#include <QStringList>

// Palette order choice items: "Hue", "Brightness", "(Result)" (the last is chosen only by the
// nearest-colour ordering and draws the hue file).
enum PaletteOrderItem { OrderHue = 0, OrderBrightness = 1, OrderResult = 2 };
QString PaletteOrderOfItem(int item);
// Tileset choice items: the index of a tileset name.
QString TilesetOfItem(int item);

// What the palette commands read and write; the window holds one for the run.
struct PaletteState {
    QString dataFolder; // ends with a separator
    QString tileset = QStringLiteral("Jungle");
    QString order = QStringLiteral("hue");
    int orderItem = OrderHue;
    int tilesetItem = 4;
    ColorValue background = 0;
    PixelGrid picture; // the palette picture, as wide as the view
    int viewHeight = 0;
    TileTable table;
    int loadedSheetPage = 0;
};

// Messages the commands show in a plain message box without stopping (one per line).
using PaletteNotices = QStringList;

// Redraws the palette from the order file of the tileset on the background, sets the view's
// height, reloads the table file and resets the held sheet page. A missing order file gives
// the notice "에러. db파일 어디다 빼먹었니? ㅉㅉ" CR LF path and changes nothing; a table file that
// does not read throws CommandError after the palette was drawn, the table and page unchanged.
PaletteNotices BuildPalette(PaletteState &state);

// The order choice changed: order from the item, then BuildPalette.
PaletteNotices ChoosePaletteOrder(PaletteState &state, int item);

QString MissingPaletteFileMessage(const QString &path);
