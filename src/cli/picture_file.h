#pragma once

#include "base/pixel_grid.h"

#include <QString>

// The picture reader of the window (ReadPicture), with PNG decoded in this process and every
// other format handed to the picture module, which is loaded only then. Throws CommandError
// naming the file and the reason.
PixelGrid LoadPictureByContent(const QString &path);
