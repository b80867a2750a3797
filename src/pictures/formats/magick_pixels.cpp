#include "pictures/formats/magick_pixels.h"

#include "base/command_error.h"

#include <Magick++.h>
#include <mutex>

namespace {

void InitialiseMagick()
{
    static std::once_flag once;
    std::call_once(once, [] {
        MagickLib::ExceptionInfo exception;
        MagickLib::GetExceptionInfo(&exception);
        // The program keeps its own signal handling.
        MagickLib::InitializeMagickEx(nullptr, MAGICK_OPT_NO_SIGNAL_HANDER, &exception);
        MagickLib::DestroyExceptionInfo(&exception);
        MagickLib::SetMagickResourceLimit(MagickLib::WidthResource, 1 << 14);
        MagickLib::SetMagickResourceLimit(MagickLib::HeightResource, 1 << 14);
        MagickLib::SetMagickResourceLimit(MagickLib::PixelsResource, qint64(1) << 26);
        // No pixel cache on disk, no worker threads for pictures this small.
        MagickLib::SetMagickResourceLimit(MagickLib::DiskResource, 0);
        MagickLib::SetMagickResourceLimit(MagickLib::ThreadsResource, 1);
        // Failures come back as exceptions; nothing is written to the terminal.
        MagickLib::SetWarningHandler([](MagickLib::ExceptionType, const char *, const char *) {});
        MagickLib::SetErrorHandler([](MagickLib::ExceptionType, const char *, const char *) {});
    });
}

QString ReasonOf(const Magick::Exception &error)
{
    QString reason = QString::fromLocal8Bit(error.what());
    // GraphicsMagick names its own source place after the reason.
    if (const qsizetype place = reason.indexOf(QLatin1String(" (")); place > 0 && reason.endsWith(QLatin1Char(')')))
        reason.truncate(place);
    return reason;
}

} // namespace

PixelGrid DecodeWithMagick(const QByteArray &bytes, const char *magick)
{
    InitialiseMagick();
    Magick::Image image;
    try {
        image.subImage(0);
        image.subRange(1);
        // "FORMAT:" fixes the coder, whatever the bytes look like.
        image.magick(magick);
        image.read(Magick::Blob(bytes.constData(), size_t(bytes.size())));
    } catch (const Magick::WarningCorruptImage &damaged) {
        throw CommandError(QStringLiteral("the picture is damaged: %1").arg(ReasonOf(damaged)));
    } catch (const Magick::Warning &) {
        // Other warnings (an unknown tag, say) leave a whole picture.
    } catch (const Magick::Exception &error) {
        throw CommandError(ReasonOf(error));
    }
    const unsigned width = image.columns();
    const unsigned height = image.rows();
    if (!image.isValid() || width == 0 || height == 0)
        throw CommandError(QStringLiteral("the picture has no pixels"));
    if (width > (1u << 14) || height > (1u << 14) || quint64(width) * height > (quint64(1) << 26))
        throw CommandError(QStringLiteral("the picture is %1 by %2 pixels, too large").arg(width).arg(height));
    try {
        if (image.colorSpace() != Magick::RGBColorspace)
            image.colorSpace(Magick::RGBColorspace);
        PixelGrid grid{int(width), int(height)};
        // The bytes of the words 0xAARRGGBB in memory order.
        const char *order = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "BGRA" : "ARGB";
        image.write(0, 0, width, height, order, Magick::CharPixel, grid.bits());
        return grid;
    } catch (const Magick::Exception &error) {
        throw CommandError(ReasonOf(error));
    }
}
