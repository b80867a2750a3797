#pragma once

#include "base/pixel_grid.h"

#include <QString>
#include <QStringList>

// What the picture module of quorvel-cli offers: the work that needs Qt Gui (Qt's image
// readers and writers, the tileset import). It is a module of its own, loaded only when a
// command needs it, so the other commands start without the graphics libraries.
// Nothing is thrown across: each call returns its failure as a text, empty when all went well.
struct PictureModuleApi {
    int version;
    // Any picture Qt's readers recognise, by content first, then by the name's extension.
    QString (*readPicture)(const QString &path, PixelGrid &picture);
    QString (*writePng)(const PixelGrid &picture, const QString &path);
    // A command of the module by name (see PictureModuleCommands); the exit code.
    int (*runCommand)(const QString &name, const QStringList &words, QString &error);
};

inline constexpr int kPictureModuleVersion = 1;
inline constexpr char kPictureModuleEntry[] = "QuorvelCliPictureModule";
using PictureModuleEntry = const PictureModuleApi *(*)();
