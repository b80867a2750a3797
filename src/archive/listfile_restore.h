#pragma once

#include <QByteArray>
#include <QString>

// StormLib writes "(listfile)" anew, sorted, whenever it changes an archive. This puts the
// archive's own listfile back: its bytes are appended as a plain stored file and the listfile's
// block entry is pointed at them; every other byte of the archive stays as it is. Only
// classic archives (format version 1) are patched. Returns false, with the file untouched,
// when the archive is not one this can patch safely or its listfile already holds the bytes;
// throws CommandError only when writing the file fails, naming the archive as shownName (the
// map the user chose, when archivePath is a working copy) or by its path.
bool RestoreListfile(const QString &archivePath, const QByteArray &originalListfile, const QString &shownName = QString());
