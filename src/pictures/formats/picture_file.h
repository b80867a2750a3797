#pragma once

#include <QImage>
#include <QString>

// Reads a picture file: the format is recognised by content first, then by the name's
// extension. Fails with a CommandError naming the file.
QImage ReadPictureFile(const QString &path);
