/*
 * Supplies DecodePicture as the decoder for what ReadPicture does not decode itself.
 */
#include "pictures/formats/picture_file.h"

#include "pictures/formats/picture_decoders.h"

PixelGrid ReadPictureFile(const QString &path, const PictureFailureText &failureText)
{
    return ReadPicture(path, DecodePicture, failureText);
}
