#pragma once

#include "base/color_value.h"
#include "base/pixel_grid.h"

#include <QVector>

// How the rest of a pixel's error spreads to the pixels not yet chosen, rows walked in
// alternating direction.
enum class DiffusionKernel {
    FloydSteinberg, // 7/16 ahead, 3/16, 5/16, 1/16 on the next row
    Sierra,         // two rows, 5 pixels wide (the full Sierra kernel, 32ths)
};

// The picture with every pixel a colour of the palette, the rest of each pixel's error
// carried on in linear light: the pixel's colour plus the error it was given, clamped to the
// displayable range, takes the palette colour nearest in OKLab. A pixel whose own colour is
// in the palette keeps it and passes nothing on, so flat areas of such colours stay flat.
// An empty palette gives the picture back unchanged.
PixelGrid DiffuseOntoPalette(const PixelGrid &picture, const QVector<ColorValue> &palette,
                             DiffusionKernel kernel = DiffusionKernel::Sierra);

struct OkLabColor {
    float L = 0, a = 0, b = 0;
};
OkLabColor OkLabOfLinear(float r, float g, float b);
