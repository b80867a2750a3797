#include "pictures/formats/picture_file.h"

#include "pictures/formats/picture_decoders.h"
#include "pictures/picture_reader.h"

PixelGrid ReadPictureFile(const QString &path)
{
    return ReadPicture(path, DecodePicture);
}
