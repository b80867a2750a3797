#pragma once

#include "base/pixel_grid.h"

#include <QImage>

// Between the logic's pixel grids and Qt's images. A grid holds what QImage::pixel reads of
// the image in straight (not premultiplied) 32-bit ARGB, alpha included; an image of a grid
// is 32-bit RGB, opaque: its colours as stored, alpha left out.
PixelGrid PixelGridOfImage(const QImage &image);
QImage ImageOfPixelGrid(const PixelGrid &grid);
