#pragma once

#include "base/pixel_grid.h"

#include <QByteArray>

// An Autodesk Animator picture or cel (.pic, .cel): a 32-byte header marked 0x9119, 256
// colours of 6 bits a channel, then one byte a pixel, top row first. Throws CommandError with
// the reason for a damaged or short file or a kind it does not read.
PixelGrid DecodeAutodeskCelPixels(const QByteArray &bytes);
