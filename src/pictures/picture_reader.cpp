/*
 * Reads a picture file whole, recognises its format and sends the bytes to the decoder for it.
 * Formats that are refused outright are sorted out before any decoder runs. A PNG that the PNG
 * decoder does not take goes on to decodeOther with the remaining formats. Decoders throw the bare
 * reason, and ReadPicture catches it and adds the file through failureText.
 */
#include "pictures/picture_reader.h"

#include "base/bounded_file.h"
#include "base/command_error.h"
#include "pictures/autodesk_cel_pixels.h"
#include "pictures/png_pixels.h"
#include "pictures/psd_pixels.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Far more than any picture of 128 by 128 pixels needs, even uncompressed at 16 bits per
// sample; a larger file is not read into memory.
constexpr qint64 kMaxPictureFileSize = qint64(256) << 20;

} // namespace

QString PictureFailureMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot load the picture \"%1\": %2").arg(QDir::toNativeSeparators(path), reason);
}

// An empty result means "go on": ReadPicture passes the format to a decoder then. A format added
// to the enumeration falls under default and so counts as decoded until it gets a case here.
QString RefusalReason(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Unknown:
        return QStringLiteral("it is not a picture in a format Quorvel reads (PNG, BMP, JPEG, TIFF, TGA, PCX, SGI, "
                              "Photoshop, PBM/PGM/PPM, RLA, Dr. Halo CUT, Photo CD, Autodesk Animator, Group 3 fax); "
                              "save it as PNG");
    case PictureFormat::Metafile:
    case PictureFormat::PostScript:
        return QStringLiteral("it is a drawing (%1), not a picture of pixels; a minimap picture needs one pixel per "
                              "tile, and drawn edges would blend into colours of their own. Save it as PNG at the "
                              "map's size in tiles")
            .arg(PictureFormatName(format));
    case PictureFormat::PaintShopPro:
        return QStringLiteral("%1 pictures are not read by the picture libraries Quorvel uses; save it as PNG")
            .arg(PictureFormatName(format));
    default: return {};
    }
}

PixelGrid ReadPicture(const QString &path, const PictureDecoder &decodeOther, const PictureFailureText &failureText)
{
    // The data files' wording for the same mistake (a tile sheet is read here too).
    if (QFileInfo(path).isDir())
        throw CommandError(QCoreApplication::translate("Messages", "파일 자리에 같은 이름의 폴더가 있습니다: %1").arg(path));
    QFile file(path);
    // The returned text is the reason for a refusal; an empty one means that the file is open and
    // can be read.
    if (const QString refused = OpenBoundedFile(file, kMaxPictureFileSize, QStringLiteral("a minimap picture"));
        !refused.isEmpty())
        throw CommandError(failureText(path, refused));
    const QByteArray bytes = ReadOpenedFile(file);
    // A failed read may still have returned some bytes, so the error is tested before them.
    if (file.error() != QFileDevice::NoError)
        throw CommandError(failureText(path, file.errorString()));
    if (bytes.isEmpty())
        throw CommandError(failureText(path, QStringLiteral("the file is empty")));

    // first() requires a length within the view, so a file shorter than the head is taken whole.
    const QByteArrayView head = QByteArrayView(bytes).first(qMin(bytes.size(), kPictureHeadSize));
    const PictureFormat format = RecognisePictureFormat(head, path);
    if (const QString refused = RefusalReason(format); !refused.isEmpty())
        throw CommandError(failureText(path, refused));
    if (format == PictureFormat::Png) {
        // No value is not yet a failure: control falls through to decodeOther, which either reads
        // the PNG or gives the reason.
        if (std::optional<PixelGrid> picture = DecodePngPixels(bytes))
            return std::move(*picture);
    }
    try {
        PixelGrid picture = format == PictureFormat::Psd           ? DecodePsdPixels(bytes)
                            : format == PictureFormat::AutodeskCel ? DecodeAutodeskCelPixels(bytes)
                                                                   : decodeOther(bytes, format, path);
        // Thrown inside the try on purpose, so that it gets the file's name below like the
        // decoders' own reasons.
        if (picture.isNull())
            throw CommandError(QStringLiteral("the %1 picture has no pixels").arg(PictureFormatName(format)));
        return picture;
    } catch (const CommandError &error) {
        // Formats with a mark of their own: a file without it is no such picture at all.
        const bool marked = format != PictureFormat::Tga && format != PictureFormat::Fax && format != PictureFormat::Cut
                            && format != PictureFormat::Rla;
        // With an empty name only the content can decide. Unknown here means that the format came
        // from the extension alone: a text file named "map.bmp" gets this message instead of the
        // decoder's reason.
        if (marked && RecognisePictureFormat(head, QString()) == PictureFormat::Unknown)
            throw CommandError(
                failureText(path, QStringLiteral("its name says %1, but it is not a %1 picture, nor one of another format "
                                                 "Quorvel reads")
                                      .arg(PictureFormatName(format))));
        throw CommandError(failureText(path, error.message()));
    }
}
