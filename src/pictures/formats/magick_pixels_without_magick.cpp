// DecodeWithMagick where GraphicsMagick is not built (the Windows version): the formats Qt Base
// reads itself go to Qt's reader with the same size limits; the others are refused with the
// reason and what to do instead.
#include "pictures/formats/magick_pixels.h"

#include "base/command_error.h"
#include "pictures/formats/pixel_grid_image.h"

#include <QBuffer>
#include <QImageReader>
#include <cstring>

namespace {

constexpr int kMaxSide = 1 << 14;
// Tighter than the side limit alone: 16384 by 4096 just fits, 16384 by 8192 does not.
constexpr qint64 kMaxPixels = qint64(1) << 26;

// Compares the names by content, case included. Null means that Qt is not asked to read the
// format, as for "TGA", and the caller turns it into the refusal.
const char *QtFormatOf(const char *magick)
{
    static const struct {
        const char *magick;
        const char *qt;
    } formats[] = {{"BMP", "bmp"}, {"JPEG", "jpeg"}, {"GIF", "gif"}, {"ICO", "ico"}};
    for (const auto &format : formats) {
        if (std::strcmp(format.magick, magick) == 0)
            return format.qt;
    }
    return nullptr;
}

} // namespace

PixelGrid DecodeWithMagick(const QByteArray &bytes, const char *magick, const QString &besideFile)
{
    Q_UNUSED(besideFile);
    const char *format = QtFormatOf(magick);
    if (!format)
        throw CommandError(QStringLiteral("this version of Quorvel cannot read %1 pictures (they need GraphicsMagick, "
                                          "which it does not include); save the picture as PNG, BMP or Photoshop "
                                          "and open that")
                               .arg(QString::fromLatin1(magick)));
    // The reader keeps only a pointer to the buffer, so the buffer is declared first and destroyed
    // last.
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, format);
    // Keeps the reader to the named format; otherwise the content could choose another.
    reader.setDecideFormatFromContent(false);
    // Asked before the read, so that a picture known to be too large is refused without decoding
    // its pixels. An invalid size skips the check and leaves the verdict to read().
    const QSize size = reader.size();
    if (size.isValid()
        && (size.width() > kMaxSide || size.height() > kMaxSide || qint64(size.width()) * size.height() > kMaxPixels))
        throw CommandError(QStringLiteral("the picture is %1 by %2 pixels, too large").arg(size.width()).arg(size.height()));
    const QImage image = reader.read();
    // The reader's error counts only when the image is null; invalid data is worded as damage,
    // other errors are passed on as they are.
    if (image.isNull() && reader.error() == QImageReader::InvalidDataError)
        throw CommandError(QStringLiteral("the picture is damaged or cut off: %1").arg(reader.errorString()));
    if (image.isNull())
        throw CommandError(reader.errorString());
    if (image.width() == 0 || image.height() == 0)
        throw CommandError(QStringLiteral("the picture has no pixels"));
    return PixelGridOfImage(image);
}
