#include "pictures/formats/magick_pixels.h"

#include "base/command_error.h"

#include <QFile>
#include <magick/api.h>

#include <cstdio>
#include <memory>
#include <mutex>

namespace {

constexpr unsigned long kMaxSide = 1ul << 14;
constexpr quint64 kMaxPixels = quint64(1) << 26;

void InitialiseMagick()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ExceptionInfo exception;
        GetExceptionInfo(&exception);
        // The program keeps its own signal handling.
        InitializeMagickEx(nullptr, MAGICK_OPT_NO_SIGNAL_HANDER, &exception);
        DestroyExceptionInfo(&exception);
        SetMagickResourceLimit(WidthResource, kMaxSide);
        SetMagickResourceLimit(HeightResource, kMaxSide);
        SetMagickResourceLimit(PixelsResource, kMaxPixels);
        // No pixel cache on disk, no worker threads for pictures this small.
        SetMagickResourceLimit(DiskResource, 0);
        SetMagickResourceLimit(ThreadsResource, 1);
        // Failures come back in the exception of each call; nothing goes to the terminal.
        SetWarningHandler([](const ExceptionType, const char *, const char *) {});
        SetErrorHandler([](const ExceptionType, const char *, const char *) {});
    });
}

struct Exception : ExceptionInfo {
    Exception() { GetExceptionInfo(this); }
    ~Exception() { DestroyExceptionInfo(this); }
    Exception(const Exception &) = delete;
    Exception &operator=(const Exception &) = delete;

    QString text() const
    {
        QString text = QString::fromLocal8Bit(reason ? reason : "unknown failure");
        // The description is our placeholder file name, or a detail worth keeping.
        if (description && *description && QByteArrayView(description) != "picture" && !QByteArrayView(description).contains('/'))
            text += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(description));
        return text;
    }
};

struct ImageDeleter {
    void operator()(Image *image) const { DestroyImageList(image); }
};
struct ImageInfoDeleter {
    void operator()(ImageInfo *info) const { DestroyImageInfo(info); }
};

} // namespace

PixelGrid DecodeWithMagick(const QByteArray &bytes, const char *magick, const QString &besideFile)
{
    InitialiseMagick();
    const std::unique_ptr<ImageInfo, ImageInfoDeleter> info(CloneImageInfo(nullptr));
    // "CODER:name" fixes the coder: GraphicsMagick does not look at the bytes for another.
    const QByteArray name = besideFile.isEmpty() ? QByteArray("picture") : QFile::encodeName(besideFile);
    const int written = std::snprintf(info->filename, sizeof info->filename, "%s:%s", magick, name.constData());
    if (written < 0 || size_t(written) >= sizeof info->filename)
        std::snprintf(info->filename, sizeof info->filename, "%s:picture", magick);
    std::snprintf(info->magick, sizeof info->magick, "%s", magick);
    // The first frame; for Photo CD the base picture, 768 by 512, not a thumbnail.
    info->subimage = QByteArrayView(magick) == "PCD" ? 3 : 0;
    info->subrange = 1;
    Exception exception;
    // A coder that reads a file beside the picture finds it only when it reads the picture
    // from its file, not from memory.
    const bool fromFile = !besideFile.isEmpty() && size_t(written) < sizeof info->filename;
    const std::unique_ptr<Image, ImageDeleter> image(
        fromFile ? ReadImage(info.get(), &exception)
                 : BlobToImage(info.get(), bytes.constData(), size_t(bytes.size()), &exception));
    if (exception.severity == CorruptImageError)
        throw CommandError(QStringLiteral("the picture is damaged: %1").arg(exception.text()));
    if (exception.severity >= ErrorException || !image)
        throw CommandError(exception.text());
    // Other warnings (an unknown tag, say) leave a whole picture; a damaged one does not.
    if (exception.severity == CorruptImageWarning)
        throw CommandError(QStringLiteral("the picture is damaged: %1").arg(exception.text()));

    const unsigned long width = image->columns;
    const unsigned long height = image->rows;
    if (width == 0 || height == 0)
        throw CommandError(QStringLiteral("the picture has no pixels"));
    if (width > kMaxSide || height > kMaxSide || quint64(width) * height > kMaxPixels)
        throw CommandError(QStringLiteral("the picture is %1 by %2 pixels, too large").arg(width).arg(height));
    if (image->colorspace != RGBColorspace && !TransformColorspace(image.get(), RGBColorspace))
        throw CommandError(QStringLiteral("its colours cannot be turned into red, green and blue"));
    PixelGrid grid{int(width), int(height)};
    // The bytes of the words 0xAARRGGBB in memory order.
    const char *order = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "BGRA" : "ARGB";
    Exception dispatch;
    if (!DispatchImage(image.get(), 0, 0, width, height, order, CharPixel, grid.bits(), &dispatch))
        throw CommandError(dispatch.text());
    // Without an alpha channel the alpha bytes are not defined.
    if (!image->matte) {
        for (int y = 0; y < grid.height(); ++y) {
            Rgb *line = grid.scanLine(y);
            for (int x = 0; x < grid.width(); ++x)
                line[x] |= 0xFF000000u;
        }
    }
    return grid;
}
