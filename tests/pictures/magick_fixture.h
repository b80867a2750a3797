#pragma once

#include "base/pixel_grid.h"

#include <QByteArray>
#include <functional>
#include <string>
#include <vector>

namespace Magick {
class Image;
}

// Pictures made for a test, and their files written by GraphicsMagick's own writers.

// A picture of blocks: colour i fills the block at (i mod across, i div across), each block
// side by side pixels.
PixelGrid BlockPicture(const std::vector<Rgb> &colours, int across, int side);

// Eight opaque colours far apart, the half-transparent ones with alphas from clear to almost
// opaque, and colours a grey or black-and-white format holds exactly.
std::vector<Rgb> OpaqueColours();
std::vector<Rgb> TranslucentColours();
std::vector<Rgb> GreyColours();
std::vector<Rgb> BlackAndWhite();

// The picture written by GraphicsMagick's coder, after adjust has set its options.
QByteArray WriteWithMagick(const PixelGrid &picture, const std::string &coder,
                           const std::function<void(Magick::Image &)> &adjust = {});
