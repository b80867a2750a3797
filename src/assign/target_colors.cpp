#include "assign/target_colors.h"

#include "base/partition_sort.h"

#include <algorithm>
#include <vector>

void SortColorsByKey(QVector<TargetColor> &colors, int lo, int hi)
{
    TargetColor *entries = colors.data();
    PartitionSort(
        lo, hi, [entries](int i) { return entries[i].key; },
        [entries](int i, int j) { std::swap(entries[i], entries[j]); });
}

QVector<TargetColor> ExtractTargetColors(const PixelGrid &picture)
{
    const int width = std::min(picture.width(), 128);
    const int height = std::min(picture.height(), 128);
    QVector<TargetColor> colors;
    if (width <= 0 || height <= 0)
        return colors;
    // One bit per 24-bit colour: constant-time "seen already" for any number of colours.
    std::vector<bool> seen(1u << 24);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const ColorValue c = ColorValueOfRgb(picture.pixel(x, y));
            if (seen[c])
                continue;
            seen[c] = true;
            colors.append({c, BrightnessKey(c)});
        }
    }
    if (!colors.isEmpty())
        SortColorsByKey(colors, 0, int(colors.size()) - 1);
    return colors;
}

qsizetype CountTargetColors(const PixelGrid &picture)
{
    const int width = std::min(picture.width(), 128), height = std::min(picture.height(), 128);
    // The bit per colour of the extraction; a set of the colours seen costs five times more here.
    std::vector<bool> seen(1u << 24);
    qsizetype distinct = 0;
    for (int y = 0; y < height; ++y) {
        const Rgb *line = picture.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            const ColorValue c = ColorValueOfRgb(line[x]);
            if (!seen[c]) {
                seen[c] = true;
                ++distinct;
            }
        }
    }
    return distinct;
}
