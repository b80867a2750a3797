#include "cli/picture_file.h"

#include "base/command_error.h"
#include "cli/picture_module.h"
#include "pictures/png_pixels.h"

#include <QDir>
#include <QFile>

namespace {

[[noreturn]] void Fail(const QString &path, const QString &reason)
{
    throw CommandError(QStringLiteral("Cannot load the picture \"%1\": %2").arg(QDir::toNativeSeparators(path), reason));
}

} // namespace

PixelGrid LoadPictureByContent(const QString &path)
{
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            Fail(path, file.errorString());
        if (file.peek(8) == QByteArrayView("\x89PNG\r\n\x1a\n")) {
            if (std::optional<PixelGrid> picture = DecodePngPixels(file.readAll()))
                return std::move(*picture);
        }
    }
    PixelGrid picture;
    const QString error = PictureModule().readPicture(path, picture);
    if (!error.isEmpty())
        Fail(path, error);
    return picture;
}
