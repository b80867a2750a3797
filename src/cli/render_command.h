#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// How large the picture of a render is: full size (32 pixels a tile), tileSize pixels a tile,
// or fitted within fit × fit pixels.
struct RenderSize {
    std::optional<int> tileSize;
    std::optional<int> fit;
};

// Draws the terrain that the game reads from the scenario with the tileset's terrain data from
// dataFolder and writes it as a PNG picture to out. Returns the lines to print: what was drawn,
// and how many tiles the tileset does not have. Throws CommandError.
QStringList RenderScenario(const QByteArray &scenario, const QString &dataFolder, const QString &out, RenderSize size);

// Throws CommandError when path names one of the given files (an output over an input).
void RefuseOverwritingInput(const QString &option, const QString &path, const QStringList &inputs);
