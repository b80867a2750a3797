#pragma once

#include "base/pixel_grid.h"
#include "pictures/picture_format.h"

#include <QByteArray>
#include <QString>
#include <functional>

// Decodes a file's bytes in a format other than PNG (or a PNG the PNG decoder does not take).
// path is the file's, for the formats that keep part of a picture in a file beside it (the
// colour table of a Dr. Halo CUT). Throws CommandError whose message is the reason, without
// the file's name.
using PictureDecoder = std::function<PixelGrid(const QByteArray &bytes, PictureFormat format, const QString &path)>;

// The failure text for a picture file from its name and the reason.
using PictureFailureText = std::function<QString(const QString &path, const QString &reason)>;

// The failure text of the command-line tool: `Cannot load the picture "FILE": REASON`.
QString PictureFailureMessage(const QString &path, const QString &reason);

// The one picture reader of the window and the command-line tool. Recognises the format by
// content, then by the name's extension; decodes PNG (libpng), Photoshop and Autodesk
// Animator pictures itself, without Qt Gui, and hands every other format to decodeOther. The pixels are red, green and blue as
// stored, not premultiplied; alpha is kept in the words but plays no part in the colours.
//
// Throws CommandError with failureText's message, naming the file and the reason, when the
// file is missing, is no picture of a format it reads, or is damaged or short: nothing
// half-read is returned.
PixelGrid ReadPicture(const QString &path, const PictureDecoder &decodeOther,
                      const PictureFailureText &failureText = PictureFailureMessage);

// Why a format is refused without asking a decoder; empty for a format that is decoded.
QString RefusalReason(PictureFormat format);
