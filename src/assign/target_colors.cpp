#include "assign/target_colors.h"

#include "base/partition_sort.h"

#include <algorithm>
#include <vector>

void SortColorsByKey(QVector<TargetColor> &colors, int lo, int hi)
{
    TargetColor *entries = colors.data();
    PartitionSort(
        lo, hi, [entries](int i) { return entries[i].key; }, [entries](int i, int j) { std::swap(entries[i], entries[j]); });
}

namespace {

QVector<TargetColor> ExtractTargetColorsWithin(const PixelGrid &picture, int width, int height)
{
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

} // namespace

QVector<TargetColor> ExtractTargetColors(const PixelGrid &picture)
{
    return ExtractTargetColorsWithin(picture, std::min(picture.width(), 128), std::min(picture.height(), 128));
}

QVector<TargetColor> ExtractAllTargetColors(const PixelGrid &picture)
{
    return ExtractTargetColorsWithin(picture, picture.width(), picture.height());
}

qsizetype CountTargetColors(const PixelGrid &picture)
{
    const int width = std::min(picture.width(), 128), height = std::min(picture.height(), 128);
    if (width <= 0 || height <= 0)
        return 0;
    // An open-addressing set at most half full; colour values have 24 bits, so ~0 marks a free
    // slot. In a fresh convert process a QSet costs 0.55 ms more and the extraction's 2 MB bit
    // per colour 1.6 ms (page faults while the map opens), of a 12 ms run.
    int bits = 4;
    while ((size_t(1) << bits) < 2 * size_t(width) * size_t(height))
        ++bits;
    const size_t slotCount = size_t(1) << bits;
    std::vector<ColorValue> seen(slotCount, ~ColorValue(0));
    qsizetype distinct = 0;
    for (int y = 0; y < height; ++y) {
        const Rgb *line = picture.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            const ColorValue color = ColorValueOfRgb(line[x]);
            size_t slot = quint32(color * 0x9E3779B1u) >> (32 - bits);
            while (seen[slot] != color && seen[slot] != ~ColorValue(0))
                slot = (slot + 1) & (slotCount - 1);
            if (seen[slot] != color) {
                seen[slot] = color;
                ++distinct;
            }
        }
    }
    return distinct;
}
