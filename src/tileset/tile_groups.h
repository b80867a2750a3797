#pragma once

#include <QString>
#include <optional>

// How many tile groups the data folder's files give the tileset: the height of its minimap
// colour picture (<Name>_minimap.png, one row a group), else the pages of its tile sheets
// (128 groups a page, 32 pixels a group on the last). Nothing when neither is there. Only the
// pictures' PNG headers are read.
std::optional<int> TilesetGroupCount(const QString &dataFolder, const QString &tileset);
