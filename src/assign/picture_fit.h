#pragma once

#include "base/color_value.h"
#include "base/pixel_grid.h"

#include <QRect>
#include <QSize>

struct FittedPicture {
    PixelGrid picture; // the map's size
    double scale = 1;  // placed width / the picture's width
    QRect placed;      // where the scaled picture lies in it; the rest is background
};

// The picture scaled into size with its aspect ratio kept, centred, the rest filled with
// background. Each new pixel is the exact area-weighted mean, in linear light, of the
// picture's pixels it covers. An empty picture or size gives an empty result.
FittedPicture FitPicture(const PixelGrid &picture, QSize size, ColorValue background);

// The same area averaging without keeping the aspect ratio: the picture resized to size.
PixelGrid AreaAverageResize(const PixelGrid &picture, QSize size);
