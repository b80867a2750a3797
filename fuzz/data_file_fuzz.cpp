// Fuzzes the readers of the tileset data files: line splitting, the tile table and its
// index, value splitting, palette lines and typed values. The index must give what walking
// the lines gives.
#include "assign/tile_value_entry.h"
#include "base/command_error.h"
#include "tileset/data_file.h"
#include "tileset/palette.h"
#include "tileset/tile_table.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Aborts in every build type, unlike assert, and libFuzzer records the abort as a crash together
// with the input.
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// The plain reference for the table's index: the first line whose text before its first '=' equals
// the key. Later duplicates lose, and lines without '=' are passed over.
std::optional<int> WalkForColor(const QStringList &lines, const QString &key)
{
    for (int i = 0; i < lines.size(); ++i) {
        const qsizetype equals = lines[i].indexOf(QLatin1Char('='));
        if (equals >= 0 && lines[i].left(equals) == key)
            return i;
    }
    return std::nullopt;
}

// The same reference for tiles, comparing text in the second '|' piece. In "7=2|3,4;5,6" the pair
// "5,6" is found; empty pieces are dropped first, so "7=|2|3,4" still lists "3,4".
std::optional<int> WalkForPair(const QStringList &lines, const QString &pair)
{
    for (int i = 0; i < lines.size(); ++i) {
        const qsizetype equals = lines[i].indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QStringList pieces = SplitDropEmpty(lines[i].mid(equals + 1), QLatin1Char('|'));
        if (pieces.size() >= 2 && SplitDropEmpty(pieces[1], QLatin1Char(';')).contains(pair))
            return i;
    }
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = SplitDataLines(content);
    Check(SplitDataLines(JoinDataLines(lines)) == lines);

    const TileTable table(lines);
    // Each line can start several walks over all lines, so the limit of 64 keeps large inputs from
    // taking quadratic time.
    for (int i = 0; i < lines.size() && i < 64; ++i) {
        const QString key = table.colorTextOfLine(i);
        // Only lines with '=' must agree, since the walk ignores the others.
        Check(table.lineOf(key) == WalkForColor(lines, key) || !lines[i].contains(QLatin1Char('=')));
        const QString value = table.value(key);
        const QStringList pieces = SplitDropEmpty(value, QLatin1Char('|'));
        if (pieces.size() >= 2) {
            for (const QString &entry : SplitDropEmpty(pieces[1], QLatin1Char(';'))) {
                const QStringList xy = SplitDropEmpty(entry, QLatin1Char(','));
                if (xy.size() != 2)
                    continue;
                const std::optional<qint32> x = ReadDecimal(xy[0]);
                const std::optional<qint32> y = ReadDecimal(xy[1]);
                // The walk compares text and the index numbers, so only entries spelled as the
                // numbers print are compared; "03,4" is left out.
                if (x && y && QString::number(*x) + QLatin1Char(',') + QString::number(*y) == entry)
                    Check(table.lineListingTile(*x, *y) == WalkForPair(lines, entry));
            }
        }
        try {
            const ColorTiles tiles = ReadColorTiles(value, ColorValue(i));
            // A value that reads must either list as many tiles as its count says or give no
            // tiles; a CommandError is an accepted answer too.
            Check(tiles.tiles.size() == ReadDecimal(tiles.countText).value_or(-1) || tiles.tiles.isEmpty());
        } catch (const CommandError &) {
        }
        ReadPaletteColor(lines[i]);
        const TypedTile typed = [&] {
            try {
                return ReadTypedTile(lines[i], table);
            } catch (const CommandError &) {
                return TypedTile{};
            }
        }();
        (void)typed;
        ReadColorCode(lines[i]);
    }
    // Drawing is limited to 512 lines to bound the picture's size.
    if (lines.size() <= 512) {
        const PixelGrid palette = DrawPalette(lines, ColorValue(size));
        Check(palette.height() == PaletteHeightFor(int(lines.size())));
    }
    return 0;
}
