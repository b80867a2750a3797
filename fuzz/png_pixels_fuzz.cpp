// Fuzzes the PNG decoder against Qt's own reader: any input either gives nothing or exactly
// the pixels Qt's reader gives. Chunk check sums are mended first, so that mutations reach
// the chunk and image data instead of stopping at the first check sum.
#include "pictures/formats/pixel_grid_image.h"
#include "pictures/png_pixels.h"

#include <QImage>
#include <QtEndian>
#include <cstdint>
#include <cstdlib>
#include <zlib.h>

namespace {

// Mends every whole chunk's check sum; false when the header asks for a big picture (slow
// to fill for both readers, and the size guards are plain comparisons).
bool MendChunks(QByteArray &png)
{
    qsizetype at = 8;
    while (at + 12 <= png.size()) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        if (length > quint32(png.size() - at - 12))
            break;
        if (png.mid(at + 4, 4) == "IHDR" && length >= 8) {
            const quint64 width = qFromBigEndian<quint32>(png.constData() + at + 8);
            const quint64 height = qFromBigEndian<quint32>(png.constData() + at + 12);
            if (width * height > (quint64(1) << 22))
                return false;
        }
        const auto *typeAndData = reinterpret_cast<const Bytef *>(png.constData() + at + 4);
        qToBigEndian(quint32(crc32(0, typeAndData, uInt(4 + length))), png.data() + at + 8 + length);
        at += 12 + qsizetype(length);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray png(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!MendChunks(png))
        return 0;
    const std::optional<PixelGrid> grid = DecodePngPixels(png);
    if (!grid)
        return 0;
    const QImage image = QImage::fromData(png);
    if (image.isNull() || PixelGridOfImage(image) != *grid)
        std::abort();
    return 0;
}
