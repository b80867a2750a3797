/*
 * Turns the bytes of an Autodesk Animator picture into a pixel grid. The header and the total
 * length are checked before the colour table or a pixel is read, so the loop at the end needs no
 * bounds checks of its own.
 */
#include "pictures/autodesk_cel_pixels.h"

#include "base/command_error.h"

#include <QtEndian>

namespace {

constexpr qsizetype kHeaderSize = 32;
constexpr qsizetype kTableSize = 768;

// Scales 0-63 to 0-255, rounded to the nearest: 32 gives (8160 + 31) / 63 = 130, and 63 gives 255.
// Larger values count as 63.
int SixBitsToEight(uchar value)
{
    return (qMin<int>(value, 63) * 255 + 31) / 63;
}

} // namespace

PixelGrid DecodeAutodeskCelPixels(const QByteArray &bytes)
{
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    if (bytes.size() < kHeaderSize || qFromLittleEndian<quint16>(data) != 0x9119)
        throw CommandError(QStringLiteral("it is not an Autodesk Animator picture (no 0x9119 header)"));
    const int width = qFromLittleEndian<quint16>(data + 2);
    const int height = qFromLittleEndian<quint16>(data + 4);
    const int depth = data[10];
    const int compression = data[11];
    if (width == 0 || height == 0)
        throw CommandError(QStringLiteral("the picture has no pixels"));
    if (depth != 8 || compression != 0)
        throw CommandError(QStringLiteral("Autodesk Animator pictures of %1 bits, compression %2, are not read; save it as PNG")
                               .arg(depth)
                               .arg(compression));
    // Widened before the product, which can pass the range of int. A 320 by 200 picture needs 32 +
    // 768 + 64000 = 64800 bytes; bytes after those are ignored.
    const qsizetype pixels = qsizetype(width) * height;
    if (bytes.size() < kHeaderSize + kTableSize + pixels)
        throw CommandError(QStringLiteral("the picture is damaged: the file ends after %1 of %2 bytes")
                               .arg(bytes.size())
                               .arg(kHeaderSize + kTableSize + pixels));
    const uchar *table = data + kHeaderSize;
    const uchar *indexes = table + kTableSize;
    PixelGrid grid{width, height};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // An index is at most 255, so its entry ends at byte 767, the table's last.
            const uchar *entry = table + 3 * indexes[qsizetype(y) * width + x];
            grid.setPixel(x, y, MakeRgb(SixBitsToEight(entry[0]), SixBitsToEight(entry[1]), SixBitsToEight(entry[2])));
        }
    return grid;
}
