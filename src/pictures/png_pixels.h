#pragma once

#include "base/pixel_grid.h"

#include <QByteArray>
#include <optional>

// The pixels of a PNG file, decoded with libpng alone, exactly as QImage::pixel reads them
// from the image Qt's PNG reader makes of the same bytes (see PixelGridOfImage). It makes
// the same libpng calls as that reader, so colour tables, transparency, gamma (not applied)
// and the lenient end of file come out the same.
//
// Nothing when the bytes are not a PNG, are damaged, hold 16-bit samples, a picture wider
// or higher than 1 << 14 or of more than 1 << 26 pixels, or one past Qt's allocation limit
// for reading pictures: the caller then asks Qt's reader.
std::optional<PixelGrid> DecodePngPixels(const QByteArray &bytes);
