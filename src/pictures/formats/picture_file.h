#pragma once

#include "base/pixel_grid.h"
#include "pictures/picture_reader.h"

#include <QString>

// The picture reader with every decoder in this process (Qt's readers and GraphicsMagick):
// ReadPicture over DecodePicture. Throws CommandError naming the file and the reason.
PixelGrid ReadPictureFile(const QString &path, const PictureFailureText &failureText = PictureFailureMessage);
