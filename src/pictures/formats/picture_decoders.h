#pragma once

#include "base/pixel_grid.h"
#include "pictures/picture_format.h"

#include <QByteArray>

// Decodes a picture in any format ReadPicture hands on: Qt's readers for PNG (those the PNG
// decoder does not take) and PBM/PGM/PPM, GraphicsMagick for the formats Qt lacks or reads
// without telling a damaged file from a whole one (BMP, JPEG, TIFF, TGA ...). Throws
// CommandError with the reason.
PixelGrid DecodePicture(const QByteArray &bytes, PictureFormat format, const QString &path);
