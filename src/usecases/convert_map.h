#pragma once

#include "assign/perceptual_match.h"
#include "base/color_value.h"
#include "base/pixel_grid.h"

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class ScratchFolder;

// A picture written into a map's terrain: what to read, how to assign its colours, where to
// write. Paths as the user gave them.
struct ConvertRequest {
    QString picture;
    QString map;
    QString out;
    std::optional<QString> assignFile; // else the automatic fill from dataFolder
    std::optional<int> tileset;        // 0 to 7; else the map's own (Jungle for none)
    QString dataFolder;
    std::optional<quint64> seed; // the fill's stream; else the clock
    quint64 seedValue = 0;       // what --vary draws from (the seed, or the clock's)
    bool vary = false;
    ColorMatch match = ColorMatch::Classic;
    bool dither = false;
    bool fit = false;
    ColorValue fitBackground = 0;
    bool force = false; // replace an out that is no map or is write-protected
    // The picture decoder: reads any picture by its content, throws CommandError.
    std::function<PixelGrid(const QString &path)> readPicture;
};

struct PictureFitted {
    QSize picture;
    QSize map;
    double scale = 1;
    QRect placed; // where the scaled picture lies in the map
    ColorValue background = 0;
};

// What the caller hears while the convert runs, in the order it happens.
struct ConvertHooks {
    std::function<void(const QString &tileset)> groupsUnknown; // no tile pictures tell the groups
    std::function<void(const QString &tileset)> demoTileset;
    std::function<void(const PictureFitted &)> fitted;
    std::function<void()> pauseInSave; // tests end a convert in its save
};

struct ConvertReport {
    qsizetype colours = 0;
    int tilesWritten = 0;
    int tileset = 0;
    bool tilesetForced = false;
    bool varied = false;
    double seconds = 0;
    QByteArray scenario; // as written
};

// Checks the destination, reads the picture, the map and the assignment (or fills it), writes
// the terrain and saves the map to out, under out's write lock, the temporary files in scratch.
// Failures are reported in the order the steps have: destination, picture, map, tileset,
// assignment. Throws CommandError or MapRefusal; out stays as it was then.
ConvertReport ConvertMap(const ConvertRequest &request, const ScratchFolder &scratch, const ConvertHooks &hooks = {});
