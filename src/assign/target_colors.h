#pragma once

#include "base/color_value.h"

#include <QVector>

struct TargetColor {
    ColorValue color = 0;
    int key = 0;
    bool operator==(const TargetColor &) const = default;
};

// Sorts positions lo to hi by key with the partition sort; equal keys end where the
// procedure leaves them, not in their first-seen order.
void SortColorsByKey(QVector<TargetColor> &colors, int lo, int hi);

// The distinct colours of the top-left min(w, 128) × min(h, 128) pixels, met column by column,
// top to bottom, then sorted by BrightnessKey: the rows of the assignment table.
QVector<TargetColor> ExtractTargetColors(const PixelGrid &picture);
// The same over the whole picture, for maps larger than 128 × 128 whose picture was fitted or
// dithered: a colour met only beyond the top-left corner gets its row too.
QVector<TargetColor> ExtractAllTargetColors(const PixelGrid &picture);

// How many colours ExtractTargetColors finds, without ordering them.
qsizetype CountTargetColors(const PixelGrid &picture);
