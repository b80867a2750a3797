#pragma once

#include <QImage>
#include <QString>

// Loads a picture as the window does (ReadPictureFile: by content, then by the name's
// extension), with a quicker path for the formats Qt decodes itself. Throws CommandError naming the file and the reader's reason.
//
// Formats Qt decodes itself (PNG, BMP, PBM/PGM/PPM) are recognised here by their signature
// and read without the image plugins: finding the plugins costs more than decoding a
// 128 × 128 picture. The plugins are then left switched off for the rest of the process,
// which a command-line run never needs again; any other content switches them back on.
QImage LoadPictureByContent(const QString &path);
