#pragma once

#include "render/terrain_picture.h"

#include <QByteArray>
#include <QString>
#include <functional>

// Terrain pictures as PNG files: the full size as 8-bit indices over the tileset's palette
// (the game's own colour numbers, a quarter of the bytes of colour), a smaller picture as
// 8-bit red, green, blue. The picture data is deflated in bands of rows on all cores, bands of
// equal tile rows once, and the bands joined into the one zlib stream PNG wants.

// Fastest: ISA-L's igzip at level 1 where the build has it (FastDeflateBuiltIn), else zlib;
// Zlib: zlib's fastest level.
enum class PngDeflate { Fastest, Zlib };
bool FastDeflateBuiltIn();

QByteArray EncodeTerrainPng(const TerrainPicture &picture, PngDeflate deflate = PngDeflate::Fastest);
QByteArray EncodeTerrainPng(const ScaledTerrainPicture &picture, PngDeflate deflate = PngDeflate::Fastest);

// Who keeps track of the temporary file a write makes beside the picture (".NAME.quorvel-XXXXXX.tmp"),
// so that it goes should the run be ended before it does: made right after it exists, gone
// once it is renamed into place or removed.
struct TemporaryFileNotes {
    std::function<void(const QString &path)> made;
    std::function<void(const QString &path)> gone;
    std::function<void()> complete; // the new picture is whole and on disk, not yet in place
};

// Writes the picture to path, replacing the file there only once the new one is complete and
// on disk (a temporary file beside it is renamed over it): path holds the old picture or the
// whole new one. Throws CommandError naming the path and the reason in words.
void WriteTerrainPng(const QString &path, const TerrainPicture &picture, const TemporaryFileNotes &notes = {});
void WriteTerrainPng(const QString &path, const ScaledTerrainPicture &picture, const TemporaryFileNotes &notes = {});
