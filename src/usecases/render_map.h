#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class ScratchFolder;

// How large the picture of a render is: full size (32 pixels a tile), tileSize pixels a tile,
// or fitted within fit × fit pixels.
struct RenderSize {
    std::optional<int> tileSize;
    std::optional<int> fit;
};

// Where a render writes its PNG: path ("-" for standard output, through standardOutput), named
// in messages by option; inputs are the files the command reads; force replaces a file that is
// no PNG or is write-protected. The temporary file beside the picture is noted in scratch, when
// given; pauseBeforePlacing runs when the new picture is complete, before it takes its place.
struct PictureTarget {
    QString option{};
    QString path{};
    QStringList inputs{};
    bool force = false;
    const ScratchFolder *scratch = nullptr;
    std::function<void(const QByteArray &png)> standardOutput{};
    std::function<void()> pauseBeforePlacing{};
};

struct RenderReport {
    bool toStandardOutput = false;
    int width = 0; // tiles
    int height = 0;
    int tilesetNumber = 0;
    QString tileset;
    int pixelWidth = 0;
    int pixelHeight = 0;
    int missingTiles = 0; // tiles the tileset does not have, drawn as tile 0
    int topBitTiles = 0;  // tile values with the top bit set, drawn by their other bits
};

// Draws the terrain that the game reads from the scenario with the tileset's terrain data from
// dataFolder and writes it as a PNG picture to out. Throws CommandError.
RenderReport RenderScenario(const QByteArray &scenario, const QString &dataFolder, const PictureTarget &out, RenderSize size);

struct RenderRequest {
    QString map;
    PictureTarget out; // its inputs hold the map
    QString dataFolder;
    RenderSize size;
};

// Checks the destination, opens the map through a scratch folder of its own (after sweeping
// those of killed runs) and renders its terrain. Throws CommandError or MapRefusal.
RenderReport RenderMap(const RenderRequest &request);
