#pragma once

#include <QString>
#include <QStringList>

// The import-tilesets command of quorvel-cli once its words are read: progress on stdout, the
// missing tilesets on stderr (neither when quiet), the demo marks of the imported tilesets
// taken off. Returns the exit code; throws CommandError when a tileset is damaged or none is found.
int RunTilesetImport(const QStringList &sources, const QString &outFolder, bool quiet = false);
