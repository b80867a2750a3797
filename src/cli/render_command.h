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

class ScratchFolder;

// Where a render writes its PNG: path ("-" for standard output), named in messages by option;
// inputs are the files the command reads; force replaces a file that is no PNG or is
// write-protected. The temporary file beside the picture is noted in scratch, when given.
struct PictureTarget {
    QString option;
    QString path;
    QStringList inputs;
    bool force = false;
    const ScratchFolder *scratch = nullptr;
};

// Draws the terrain that the game reads from the scenario with the tileset's terrain data from
// dataFolder and writes it as a PNG picture to out. Returns the lines to print: what was drawn,
// and how many tiles the tileset does not have. Throws CommandError.
QStringList RenderScenario(const QByteArray &scenario, const QString &dataFolder, const PictureTarget &out, RenderSize size);

// Throws CommandError when path names one of the given files (an output over an input).
void RefuseOverwritingInput(const QString &option, const QString &path, const QStringList &inputs);
