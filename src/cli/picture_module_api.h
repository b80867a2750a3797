#pragma once

#include "base/pixel_grid.h"
#include "pictures/picture_format.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the picture module of quorvel-cli offers: the work that needs Qt Gui (Qt's image
// readers and writers, the tileset import). It is a module of its own, loaded only when a
// command needs it, so the other commands start without the graphics libraries.
// Nothing is thrown across: each call returns its failure as a text, empty when all went well.
struct PictureModuleApi {
    int version;
    // The bytes of a picture file in a format other than PNG, or a PNG that quorvel-cli's own
    // decoder does not take (DecodePicture); the failure text is the reason alone.
    QString (*decodePicture)(const QByteArray &bytes, PictureFormat format, const QString &path, PixelGrid &picture);
    QString (*writePng)(const PixelGrid &picture, const QString &path);
    // The game's tilesets from sources (folders or MPQ archives) into outFolder, the progress
    // on stdout (none when quiet, nor the missing tilesets on stderr); the exit code.
    int (*importTilesets)(const QStringList &sources, const QString &outFolder, bool quiet, QString &error);
};

inline constexpr int kPictureModuleVersion = 4;
inline constexpr char kPictureModuleEntry[] = "QuorvelCliPictureModule";
using PictureModuleEntry = const PictureModuleApi *(*)();
