// Fuzzes the readers of the game's tileset files and what the import draws from them: any
// input either reads whole or gives a CommandError; what reads must draw without touching
// memory outside the files.
#include "base/command_error.h"
#include "tileset/game_formats.h"
#include "tileset/import/tileset_import.h"

#include <QtEndian>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Header: a flag byte and three u16 lengths (CV5, VX4, VR4); the rest is the WPE.
    if (size < 7)
        return 0;
    const bool extended = data[0] & 1;
    size_t lengths[3];
    for (int i = 0; i < 3; ++i)
        lengths[i] = qFromLittleEndian<quint16>(data + 1 + 2 * i);
    size_t at = 7;
    QByteArray parts[4];
    for (int i = 0; i < 3; ++i) {
        const size_t n = std::min(lengths[i], size - at);
        parts[i] = QByteArray(reinterpret_cast<const char *>(data + at), qsizetype(n));
        at += n;
    }
    parts[3] = QByteArray(reinterpret_cast<const char *>(data + at), qsizetype(size - at));
    // Short palettes are padded most of the time, so the other checks get reached.
    if (!(data[0] & 2) && parts[3].size() < 1024)
        parts[3].append(QByteArray(1024 - parts[3].size(), '\0'));

    GameTilesetFiles files{QStringLiteral("f.cv5"),
                           QStringLiteral("f.vx4"),
                           QStringLiteral("f.vr4"),
                           QStringLiteral("f.wpe"),
                           parts[0],
                           parts[1],
                           parts[2],
                           parts[3],
                           extended};
    try {
        const GameTileset tileset = ReadGameTileset(files);
        const PixelGrid minimap = MinimapColorPicture(tileset);
        if (minimap.height() != int(tileset.groups.size()))
            std::abort();
        HueOrder(DistinctColors(minimap));
        for (int page = 1; page <= TileSheetPageCount(tileset); ++page)
            if (DrawTileSheet(tileset, page).width() != 512)
                std::abort();
    } catch (const CommandError &) {
    }
    return 0;
}
