#pragma once

#include "base/pixel_grid.h"

#include <QString>
#include <functional>
#include <optional>

class TileLookup;

// The checks of a convert on what an assignment gives.

// Refuses, naming every such line of the file (path), tile values the tileset cannot give: its
// groups by the data folder's minimap picture or tile sheets, or, for demo data (demoTileset) and
// data without those pictures, 0 to 65535 (warn is told so for the latter). Throws CommandError
// before anything is written.
void CheckTileValues(const TileLookup &tiles, const QString &path, const QString &dataFolder, const QString &tileset,
                     bool demoTileset, const std::function<void(const QString &)> &warn);

// The message for a picture colour without a tile: the first such pixel, and what to do, for an
// assignment file (assignFile) or the automatic fill, which assigns the top-left 128 × 128 only.
QString UnassignedColourMessage(const PixelGrid &picture, const TileLookup &tiles, const std::optional<QString> &assignFile);
