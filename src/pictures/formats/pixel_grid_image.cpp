#include "pictures/formats/pixel_grid_image.h"

#include <cstring>

PixelGrid PixelGridOfImage(const QImage &image)
{
    if (image.isNull())
        return {};
    // Colours as stored, never premultiplied: a half-transparent pixel gives the same colour
    // whichever format held it.
    const bool asStored = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    const QImage words = asStored ? image : image.convertToFormat(QImage::Format_ARGB32);
    PixelGrid grid(words.width(), words.height());
    for (int y = 0; y < words.height(); ++y)
        std::memcpy(grid.scanLine(y), words.constScanLine(y), size_t(words.width()) * sizeof(Rgb));
    return grid;
}

QImage ImageOfPixelGrid(const PixelGrid &grid)
{
    if (grid.isNull())
        return {};
    QImage image(grid.width(), grid.height(), QImage::Format_RGB32);
    // Opaque: the colours are shown as they are stored, whatever the alpha.
    for (int y = 0; y < grid.height(); ++y) {
        const Rgb *from = grid.constScanLine(y);
        auto *to = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < grid.width(); ++x)
            to[x] = from[x] | 0xFF000000u;
    }
    return image;
}
