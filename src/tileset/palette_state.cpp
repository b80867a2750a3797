/*
 * Turns a chosen order or tileset item into a drawn palette and a loaded tile table. The choices
 * put names into the shared PaletteState and BuildPalette derives the file paths from them, so the
 * names must be set before it runs.
 */
#include "tileset/palette_state.h"

#include "tileset/data_file.h"
#include "tileset/palette.h"
#include "tileset/tileset_files.h"

#include <QCoreApplication>
#include <QFileInfo>

QString PaletteOrderOfItem(int item)
{
    // OrderResult and unknown items fall through to the hue file.
    return item == OrderBrightness ? QStringLiteral("lumina") : QStringLiteral("hue");
}

QString TilesetOfItem(int item)
{
    return TilesetNames().value(item, QStringLiteral("Jungle"));
}

QString MissingPaletteFileMessage(const QString &path)
{
    return QCoreApplication::translate("Messages", "에러. db파일 어디다 빼먹었니? ㅉㅉ\r\n%1").arg(path);
}

PaletteNotices BuildPalette(PaletteState &state)
{
    const QString orderPath = state.dataFolder + PaletteOrderFileName(state.tileset, state.order);
    if (!QFileInfo(orderPath).isFile())
        return {MissingPaletteFileMessage(orderPath)};
    const QStringList lines = ReadDataFile(orderPath);
    state.picture = DrawPalette(lines, state.background);
    state.viewHeight = state.picture.height();
    const QString tablePath = state.dataFolder + TileTableFileName(state.tileset);
    state.table.replaceLines(ReadDataFile(tablePath), tablePath);
    // Sheet pages count from 1, so 0 matches no page.
    state.loadedSheetPage = 0;
    return {};
}

PaletteNotices ChoosePaletteOrder(PaletteState &state, int item)
{
    state.orderItem = item;
    state.order = PaletteOrderOfItem(item);
    return BuildPalette(state);
}
