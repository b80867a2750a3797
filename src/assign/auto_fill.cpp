/*
 * Fills assignment rows with a random tile of the palette colour nearest to each row's colour.
 * AutoFillAssignments does all rows from the data files, while AutoFillRow does one row on a live
 * palette state. Both end in AssignRandomTileOfColor, which does the actual writing of a row. Rows
 * depend on the one before through the background colour, so their order affects the result.
 */
#include "assign/auto_fill.h"

#include "base/command_error.h"
#include "tileset/data_file.h"
#include "tileset/nearest_order.h"
#include "tileset/palette.h"
#include "tileset/tileset_files.h"

#include <QFileInfo>

void AssignRandomTileOfColor(const TileTable &table, ColorValue paletteColor, AssignmentRow &row,
                             RandomSource &random)
{
    const ColorTiles tiles = ReadColorTilesOf(table, paletteColor);
    // Checked before the draw and before either field is written, so a throw here leaves the row
    // as it was.
    if (!tiles.fault.isEmpty())
        throw CommandError(tiles.fault);
    const std::optional<int> cell = ChooseRandomTile(int(tiles.entries.size()), random);
    if (!cell)
        return;
    const TileEntry tile = ReadTileEntry(tiles.entries[*cell], paletteColor, table);
    row.tileText = QString::number(tile.tileValue());
    row.swatch = paletteColor;
}

PaletteNotices AutoFillRow(PaletteState &state, AssignmentRow &row, RandomSource &random)
{
    // The ordering comes first because the pixel read next, at (0, 0), has to show the first cell
    // of the new order.
    const NearestOrdering ordering = OrderByDistance(state, ColorCodeText(row.color));
    const ColorValue first = PaletteClickColor(state.picture, state.background, QPoint(0, 0)).value_or(state.background);
    AssignRandomTileOfColor(state.table, first, row, random);
    return ordering.notices;
}

QVector<AssignmentRow> AutoFillAssignments(const QString &dataFolder, const QString &tileset,
                                           const QVector<TargetColor> &colors, RandomSource &random)
{
    const QString folder = WithTrailingSeparator(dataFolder);
    const QString huePath = folder + PaletteOrderFileName(tileset, QStringLiteral("hue"));
    if (!QFileInfo(huePath).isFile())
        throw CommandError(MissingPaletteFileMessage(huePath));
    const QStringList hueLines = ReadDataFile(huePath);
    const QString tablePath = folder + TileTableFileName(tileset);
    const TileTable table(ReadDataFile(tablePath), tablePath);

    // The palette's cells as drawn and read back: only the three channel bytes survive.
    QVector<ColorValue> palette;
    palette.reserve(hueLines.size());
    for (const QString &line : hueLines)
        palette.append(ReadPaletteColor(line) & 0xFFFFFF);

    QVector<AssignmentRow> rows = MakeAssignmentRows(colors);
    ColorValue background = 0;
    QVector<DistanceCandidate> candidates;
    candidates.reserve(palette.size());
    std::vector<std::pair<int, int>> unsorted; // only the first place is read
    for (int r = 0; r < rows.size(); ++r) {
        // Masked like the palette, so that the comparison with the background is between plain
        // 24-bit values.
        const ColorValue typed = rows[r].color & 0xFFFFFF;
        candidates.clear();
        // The background starts at 0, so the first row can't get a black palette entry, even when
        // the row itself is black.
        for (ColorValue q : palette)
            if (q != background)
                candidates.append({ColorDistance(q, typed), q});
        const int m = int(candidates.size());
        // With no candidates the row's own colour is looked up, matching AutoFillRow's fallback to
        // the background.
        ColorValue first = typed;
        if (m > 0) {
            unsorted.clear();
            PlaceNearestFirst(candidates.data(), m, unsorted);
            first = candidates[0].color;
        } else if (r == 0 && !palette.isEmpty()) {
            // The first ordering switches the order choice to "(Result)", which redraws the hue
            // palette; with no candidates to draw over it, its first colour stays.
            first = palette[0];
        }
        // Set only after the candidates are gathered: with rows A then B, B's search leaves out
        // A's colour, not its own.
        background = typed;
        AssignRandomTileOfColor(table, first, rows[r], random);
    }
    return rows;
}
