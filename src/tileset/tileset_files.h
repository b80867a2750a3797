#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>

// The eight tilesets; the index is the tileset number of a map's "ERA " section.
const QStringList &TilesetNames();
// A tileset by name ("Jungle", case-insensitive) or by number ("4"); nothing when neither.
std::optional<int> TilesetIndexOf(const QString &nameOrNumber);

// folder with a trailing separator, so that file names can be appended.
QString WithTrailingSeparator(const QString &folder);

QString TileTableFileName(const QString &tileset);                          // Jungletable.db
QString PaletteOrderFileName(const QString &tileset, const QString &order); // Jungle_hue.db
QString TileSheetFileName(const QString &tileset, int page);                // Jungle_01.png

// Sheets hold 128 tile groups each, pages counted from 1.
int SheetPageOfGroup(int group);
// Top-left corner of a tile's 32 by 32 square on its sheet; nothing for an index outside 0
// to 15 or a negative group, which no sheet holds.
std::optional<QPoint> TileSquareOnSheet(int index, int group);
