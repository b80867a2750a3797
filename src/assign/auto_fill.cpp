/*
 * Turns target colours into assignment rows by picking a palette colour for a row and drawing a
 * random tile of it. The classic path carries state from row to row, since a row's colour becomes
 * the background that the next row may not choose. The perceptual path has no such link, so it
 * finds the nearest colours first, over several threads for large jobs. Both then draw through
 * AssignRandomTileOfColor in row order, so the same random sequence gives the same rows.
 */
#include "assign/auto_fill.h"

#include "base/command_error.h"
#include "base/run_parallel.h"
#include "tileset/data_file.h"
#include "tileset/nearest_order.h"
#include "tileset/palette.h"
#include "tileset/tileset_files.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

void AssignRandomTileOfColor(const TileTable &table, ColorValue paletteColor, AssignmentRow &row, RandomSource &random)
{
    const ColorTiles tiles = ReadColorTilesOf(table, paletteColor);
    if (!tiles.fault.isEmpty())
        ThrowColorTilesFault(tiles, paletteColor);
    const std::optional<int> cell = ChooseRandomTile(int(tiles.entries.size()), random);
    if (!cell)
        return;
    // The row is written after its entry has been read, so a failure in reading leaves the old
    // text and swatch in place.
    const TileEntry tile = ReadTileEntry(tiles.entries[*cell], paletteColor, table);
    row.tileText = QString::number(tile.tileValue());
    row.swatch = paletteColor;
}

PaletteNotices AutoFillRow(PaletteState &state, AssignmentRow &row, RandomSource &random)
{
    // The ordering must come first: it redraws the picture and sets the background that the next
    // line reads.
    const NearestOrdering ordering = OrderByDistance(state, ColorCodeText(row.color));
    const ColorValue first = PaletteClickColor(state.picture, state.background, QPoint(0, 0)).value_or(state.background);
    AssignRandomTileOfColor(state.table, first, row, random);
    return ordering.notices;
}

QVector<ColorValue> ReadFillPalette(const QString &dataFolder, const QString &tileset)
{
    const QString huePath = WithTrailingSeparator(dataFolder) + PaletteOrderFileName(tileset, QStringLiteral("hue"));
    // Tested ahead of the read so that a missing order file gives the palette's own missing-file
    // message.
    if (!QFileInfo(huePath).isFile())
        throw CommandError(MissingPaletteFileMessage(huePath));
    // The palette's cells as drawn and read back: only the three channel bytes survive.
    QVector<ColorValue> palette;
    const QStringList hueLines = ReadDataFile(huePath);
    palette.reserve(hueLines.size());
    for (const QString &line : hueLines)
        palette.append(ReadPaletteColor(line) & 0xFFFFFF);
    return palette;
}

QVector<AssignmentRow> AutoFillAssignments(const QString &dataFolder, const QString &tileset, const QVector<TargetColor> &colors,
                                           RandomSource &random, ColorMatch match)
{
    const QVector<ColorValue> palette = ReadFillPalette(dataFolder, tileset);
    const QString tablePath = WithTrailingSeparator(dataFolder) + TileTableFileName(tileset);
    const TileTable table(ReadDataFile(tablePath), tablePath);

    QVector<AssignmentRow> rows = MakeAssignmentRows(colors);
    if (match == ColorMatch::Perceptual) {
        const PerceptualPalette perceptual(palette);
        // One slot per row, so chunks write to separate elements and may finish in any order.
        std::vector<ColorValue> nearest(size_t(rows.size()));
        auto match = [&](int lo, int hi) {
            for (int r = lo; r < hi; ++r)
                nearest[size_t(r)] = perceptual.nearest(rows[r].color & 0xFFFFFF);
        };
        // A photograph has thousands of colours; a few threads pay off there only.
        constexpr int chunk = 256;
        const int count = int(rows.size());
        // Rows times palette colours, in 64 bits against overflow. 1,000 rows by 256 colours
        // (256,000) run here; 2,000 by 256 (512,000) go out as 8 chunks, the last covering rows
        // 1,792 to 1,999.
        if (qint64(count) * palette.size() < 400000)
            match(0, count);
        else
            RunParallel((count + chunk - 1) / chunk, [&](int i) { match(i * chunk, std::min(count, (i + 1) * chunk)); });
        // The draws stay in row order, as the classic fill makes them.
        for (int r = 0; r < count; ++r)
            AssignRandomTileOfColor(table, nearest[size_t(r)], rows[r], random);
        return rows;
    }
    // Black, as in a fresh palette state, so the first row cannot take a black palette cell.
    ColorValue background = 0;
    QVector<DistanceCandidate> candidates;
    candidates.reserve(palette.size());
    std::vector<std::pair<int, int>> unsorted; // only the first place is read
    for (int r = 0; r < rows.size(); ++r) {
        const ColorValue typed = rows[r].color & 0xFFFFFF;
        candidates.clear();
        for (ColorValue q : palette)
            if (q != background)
                candidates.append({ColorDistance(q, typed), q});
        const int m = int(candidates.size());
        // Stands when every palette colour equals the background: the row then looks up tiles of
        // its own colour.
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
        background = typed;
        AssignRandomTileOfColor(table, first, rows[r], random);
    }
    return rows;
}
