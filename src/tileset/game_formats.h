#pragma once

#include "base/pixel_grid.h"
#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

// The game's own tileset files, all little-endian. Each reader takes the whole content and
// the file's name (for its errors) and throws CommandError on content it cannot use whole.

// CV5: 52-byte records, one per tile group; the group's 16 megatile numbers at 0x14.
using GroupMegatiles = std::array<quint16, 16>;
std::vector<GroupMegatiles> ReadCv5(const QByteArray &content, const QString &fileName);

// VX4 (16 × u16 per megatile) or VX4EX (16 × u32): the 4 × 4 minitiles row by row,
// bit 0 the horizontal flip, the rest the VR4 number.
using MegatileMinitiles = std::array<quint32, 16>;
std::vector<MegatileMinitiles> ReadVx4(const QByteArray &content, const QString &fileName, bool extended);

inline bool MinitileFlipped(quint32 entry)
{
    return entry & 1;
}
inline quint32 MinitileNumber(quint32 entry)
{
    return entry >> 1;
}

// VR4: 64 palette indices per minitile, 8 × 8 row by row. Returns the content as it is.
QByteArray ReadVr4(const QByteArray &content, const QString &fileName);

// WPE: 256 × (red, green, blue, unused).
using GamePalette = std::array<Rgb, 256>;
GamePalette ReadWpe(const QByteArray &content, const QString &fileName);

// The four files of one tileset, checked against one another: every megatile a group names
// exists, and every minitile a megatile names exists.
struct GameTileset {
    std::vector<GroupMegatiles> groups;
    std::vector<MegatileMinitiles> megatiles;
    QByteArray minitiles; // 64 bytes each
    GamePalette palette{};

    int minitileCount() const { return int(minitiles.size() / 64); }
};

struct GameTilesetFiles {
    QString cv5Name, vx4Name, vr4Name, wpeName;
    QByteArray cv5, vx4, vr4, wpe;
    bool extendedVx4 = false;
};

GameTileset ReadGameTileset(const GameTilesetFiles &files);

// The minimap colour of a tile on a 128 × 128 map: the colour of pixel (7, 6) of the
// megatile's top-left minitile, its flip ignored.
Rgb MinimapColorOfTile(const GameTileset &tileset, int group, int index);

// Palette index of pixel (x, y), 0 to 31 each, of a tile drawn from its minitiles with flips.
quint8 TilePixelIndex(const GameTileset &tileset, int group, int index, int x, int y);
