#pragma once

#include "base/color_value.h"
#include "base/pixel_grid.h"

#include <QVector>

// How the rest of a pixel's error spreads to the pixels not yet chosen.
enum class DiffusionKernel {
    FloydSteinberg, // 7/16 ahead, 3/16, 5/16, 1/16 on the next row
    Sierra,         // two rows, 5 pixels wide (the full Sierra kernel, 32ths)
};

// Where the error is measured and carried: in linear light (what the eye averages from afar)
// or in OKLab (where the palette colour is chosen).
enum class DiffusionSpace { LinearLight, OkLab };

// The defaults are the best of those measured on photographs, logos and pixel art against a
// tileset's palette, by CIEDE2000 of both pictures blurred (bench/picture_match_bench): error
// in OKLab, 85 % of it passed on (a sparse palette's full error makes speckles), and hue
// differences weighed twice, as CIEDE2000 does where palette colours lie far apart.
struct DiffusionOptions {
    DiffusionKernel kernel = DiffusionKernel::FloydSteinberg;
    DiffusionSpace space = DiffusionSpace::OkLab;
    float strength = 0.85f;    // the share of each pixel's error passed on
    float chromaWeight = 2.0f; // of the squared a and b differences against lightness's, in the choice
};

// The picture with every pixel a colour of the palette, rows walked in alternating direction,
// the rest of each pixel's error carried on to those not yet chosen: the pixel's colour plus
// the error it was given, clamped to the displayable range, takes the palette colour nearest
// in OKLab (chroma weighed as the options say). A pixel whose own colour is
// in the palette keeps it and passes nothing on, so flat areas of such colours stay flat.
// An empty palette gives the picture back unchanged.
PixelGrid DiffuseOntoPalette(const PixelGrid &picture, const QVector<ColorValue> &palette, const DiffusionOptions &options = {});
inline PixelGrid DiffuseOntoPalette(const PixelGrid &picture, const QVector<ColorValue> &palette, DiffusionKernel kernel)
{
    DiffusionOptions options;
    options.kernel = kernel;
    return DiffuseOntoPalette(picture, palette, options);
}

struct OkLabColor {
    float L = 0, a = 0, b = 0;
};
OkLabColor OkLabOfLinear(float r, float g, float b);
