#pragma once

#include "base/pixel_grid.h"

#include <QByteArray>

// Decodes bytes with GraphicsMagick's coder named magick ("TGA", "PCX" ...), the coder fixed
// so that the content cannot choose another. The first frame only; red, green, blue and alpha
// as stored, eight bits each. Throws CommandError with GraphicsMagick's reason when the coder
// reports an error or a damaged picture, or the picture is larger than 16384 pixels a side
// or 1 << 26 pixels. besideFile, when given, is the picture's own file, which the coder then
// reads itself (bytes being its content), for a coder that reads a file beside the picture.
PixelGrid DecodeWithMagick(const QByteArray &bytes, const char *magick, const QString &besideFile = QString());
