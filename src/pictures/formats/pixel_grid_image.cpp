#include "pictures/formats/pixel_grid_image.h"

#include <cstring>

PixelGrid PixelGridOfImage(const QImage &image)
{
    if (image.isNull())
        return {};
    // The words QImage::pixel gives: premultiplied formats read premultiplied.
    const QImage::Format plain = image.pixelFormat().premultiplied() == QPixelFormat::Premultiplied
                                     ? QImage::Format_ARGB32_Premultiplied
                                     : QImage::Format_ARGB32;
    const bool asStored = image.format() == QImage::Format_RGB32 || image.format() == plain;
    const QImage words = asStored ? image : image.convertToFormat(plain);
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
    for (int y = 0; y < grid.height(); ++y)
        std::memcpy(image.scanLine(y), grid.constScanLine(y), size_t(grid.width()) * sizeof(Rgb));
    return image;
}
