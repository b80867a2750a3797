/*
 * Sends a picture's bytes to Qt or GraphicsMagick by the format already recognised, never by a
 * second look at the content. PCX bytes are measured before they are decoded, and CUT is the one
 * format that passes on its path. Failures leave as a CommandError holding just the reason, and
 * the caller adds the file's name.
 */
#include "pictures/formats/picture_decoders.h"

#include "base/command_error.h"
#include "pictures/formats/magick_pixels.h"
#include "pictures/formats/pcx_length.h"
#include "pictures/formats/pixel_grid_image.h"

#include <QBuffer>
#include <QImageReader>

namespace {

PixelGrid DecodeWithQt(const QByteArray &bytes, const char *format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, format);
    // The named format is binding; otherwise Qt would choose a reader by the content.
    reader.setDecideFormatFromContent(false);
    const QImage image = reader.read();
    if (image.isNull() && reader.error() == QImageReader::InvalidDataError)
        throw CommandError(QStringLiteral("the picture is damaged or cut off: %1").arg(reader.errorString()));
    if (image.isNull())
        throw CommandError(reader.errorString());
    return PixelGridOfImage(image);
}

// Null stands for a format without a coder in this table, which DecodePicture reports as having no
// reader. Cut is not listed because its call also needs the path.
const char *MagickCoderOf(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Bmp: return "BMP";
    case PictureFormat::Jpeg: return "JPEG";
    case PictureFormat::Tiff: return "TIFF";
    case PictureFormat::Fax: return "FAX";
    case PictureFormat::Tga: return "TGA";
    case PictureFormat::Pcx: return "PCX";
    case PictureFormat::Sgi: return "SGI";
    case PictureFormat::Rla: return "RLA";
    case PictureFormat::PhotoCd: return "PCD";
    case PictureFormat::UtahRle: return "RLE";
    case PictureFormat::Gif: return "GIF";
    case PictureFormat::Ico: return "ICO";
    case PictureFormat::WebP: return "WEBP";
    default: return nullptr;
    }
}

} // namespace

PixelGrid DecodePicture(const QByteArray &bytes, PictureFormat format, const QString &path)
{
    if (format == PictureFormat::Png)
        return DecodeWithQt(bytes, "png");
    // Qt's one handler for "ppm" reads PBM and PGM as well.
    if (format == PictureFormat::Pnm)
        return DecodeWithQt(bytes, "ppm");
    if (format == PictureFormat::Pcx) {
        if (const QString shortfall = PcxShortfall(bytes); !shortfall.isEmpty())
            throw CommandError(shortfall);
    }
    // A Dr. Halo picture's colours are in a .pal file beside it, which GraphicsMagick looks
    // for by the picture's name.
    if (format == PictureFormat::Cut)
        return DecodeWithMagick(bytes, "CUT", path);
    if (const char *coder = MagickCoderOf(format))
        return DecodeWithMagick(bytes, coder);
    throw CommandError(QStringLiteral("no reader for %1 pictures").arg(PictureFormatName(format)));
}
