/*
 * Hands the shared reader a decoder that passes the bytes to the picture module and turns its
 * error text back into a CommandError.
 */
#include "cli/picture_file.h"

#include "base/command_error.h"
#include "cli/picture_module.h"
#include "pictures/picture_reader.h"

PixelGrid LoadPictureByContent(const QString &path)
{
    return ReadPicture(path, [](const QByteArray &bytes, PictureFormat format, const QString &file) {
        PixelGrid picture;
        const QString error = PictureModule().decodePicture(bytes, format, file, picture);
        if (!error.isEmpty())
            throw CommandError(error);
        return picture;
    });
}
