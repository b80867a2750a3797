#pragma once

#include <QFile>
#include <QString>

// Files the programs read whole (pictures, assignment files, data files): only plain files are
// opened, never a device or a pipe (which may never end, or never answer), and none larger
// than the limit its kind has.

// Why path cannot be read as a plain file of at most limit bytes, as a clause that ends a
// sentence ("it is a device, pipe or socket, not a file"), or an empty string; file is opened
// for reading when it can be. what names the kind of file in the size refusal ("an
// assignment file").
QString OpenBoundedFile(QFile &file, qint64 limit, const QString &what);

// The whole of a file opened by OpenBoundedFile, read as far as its size said.
QByteArray ReadOpenedFile(QFile &file);

// The text of a size: "256 MiB", "16 MiB".
QString MebibytesText(qint64 bytes);
