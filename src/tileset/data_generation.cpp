/*
 * Derives the lines of two data files from pictures. GenerateTileTable groups the pixels of a
 * minimap picture by colour, and GenerateBrightnessOrder lists the distinct colours of a drawn
 * palette. Both write colours as decimal ColorValue numbers and keep first-met order, so the scan
 * order of the loops decides the order of the output.
 */
#include "tileset/data_generation.h"

#include "base/color_value.h"

#include <QHash>
#include <QSet>
#include <vector>

namespace {

struct TableLine {
    ColorValue color;
    int count;
    QString entries;
};

} // namespace

QStringList GenerateTileTable(const PixelGrid &minimapColors, const std::function<void(int, int)> &progress)
{
    std::vector<TableLine> lines;
    // Holds indexes into lines rather than pointers, because the vector moves its elements as it
    // grows.
    QHash<ColorValue, size_t> lineOfColor;
    const int width = minimapColors.width();
    const int height = minimapColors.height();
    for (int y = 0; y < height; ++y) {
        if (progress)
            progress(y, height - 1);
        for (int x = 0; x < width; ++x) {
            const ColorValue q = ColorValueOfRgb(minimapColors.pixel(x, y));
            const auto found = lineOfColor.constFind(q);
            const QString entry = QString::number(x) + QLatin1Char(',') + QString::number(y);
            if (found == lineOfColor.constEnd()) {
                // The size before push_back is the index the new line will get.
                lineOfColor.insert(q, lines.size());
                lines.push_back({q, 1, entry});
            } else if (q != 0) {
                // Black repeats don't reach this branch, so its line keeps a count of 1 and one
                // entry.
                TableLine &line = lines[*found];
                ++line.count;
                line.entries += QLatin1Char(';') + entry;
            }
        }
    }
    QStringList out;
    out.reserve(qsizetype(lines.size()));
    // Colour 255 at (0, 0) and (2, 0) gives "255=2|0,0;2,0".
    for (const TableLine &line : lines)
        out.append(QString::number(line.color) + QLatin1Char('=') + QString::number(line.count) + QLatin1Char('|')
                   + line.entries);
    return out;
}

QStringList GenerateBrightnessOrder(const PixelGrid &palette)
{
    QStringList out;
    QSet<ColorValue> listed;
    // Whole division leaves out a partial cell at the right or bottom edge.
    const int rows = palette.height() / 12;
    const int columns = palette.width() / 12;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Column 3 of row 1 is sampled at (38, 14), inside the cell and clear of its edge
            // pixels.
            const ColorValue q = ColorValueOfRgb(palette.pixel(12 * column + 2, 12 * row + 2));
            if (listed.contains(q))
                continue;
            listed.insert(q);
            out.append(QString::number(q));
        }
    }
    return out;
}
