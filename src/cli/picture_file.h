#pragma once

#include "base/pixel_grid.h"

#include <QString>

// Loads a picture as the window does (by content, then by the name's extension), the pixels
// QImage::pixel would give. PNG is decoded here; any other format, or a PNG this decoder does
// not take, goes to Qt's readers in the picture module. Throws CommandError naming the file
// and the reader's reason.
PixelGrid LoadPictureByContent(const QString &path);
