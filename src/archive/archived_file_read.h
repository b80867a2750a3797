#pragma once

#include <QByteArray>
#include <QString>

// One file of an open StormLib archive (a HANDLE) read whole into memory: refused when it
// declares more than largest bytes, when its data is damaged or when it cannot be read whole,
// with a CommandError "<whatFailed> "<shownArchive>": <reason>". Shared by the archive classes.
QByteArray ReadArchivedFile(void *archive, const QString &nameInArchive, const QString &whatFailed, const QString &shownArchive,
                            quint32 largest);
