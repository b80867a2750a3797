#pragma once

#include "base/pixel_grid.h"

#include <QByteArray>

// The merged picture of a Photoshop file (.psd, .pdd): the one Photoshop stores beside the
// layers for other programs. Bitmap, grey, duotone (as grey), indexed, RGB and CMYK (without
// colour profile) in 1, 8 or 16 bits, raw or run-length; opaque: extra channels (alpha, masks,
// selections) are left out.
// Throws CommandError with the reason for a damaged or short file or one it does not read.
PixelGrid DecodePsdPixels(const QByteArray &bytes);
