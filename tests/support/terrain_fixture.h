#pragma once

#include "tileset/game_formats.h"

#include <QByteArray>
#include <QtEndian>
#include <vector>

// The game's tileset files as bytes, read back by the rule straight from the formats, without
// the readers: CV5 megatile at 52 g + 0x14 + 2 i, VX4 entry (u16, or u32 for VX4EX) with bit
// 0 the flip, VR4 64 bytes a minitile, WPE red, green, blue, unused.
struct RawTileset {
    QByteArray cv5, vx4, vr4, wpe;
    bool extended = false;

    int groups() const { return int(cv5.size() / 52); }
    int megatiles() const { return int(vx4.size() / (extended ? 64 : 32)); }
    int minitiles() const { return int(vr4.size() / 64); }
    int megatileOf(int group, int index) const
    {
        return qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(cv5.constData()) + group * 52 + 0x14 + 2 * index);
    }
    quint32 entry(int megatile, int slot) const
    {
        const auto *data = reinterpret_cast<const uchar *>(vx4.constData());
        return extended ? qFromLittleEndian<quint32>(data + (megatile * 16 + slot) * 4)
                        : qFromLittleEndian<quint16>(data + (megatile * 16 + slot) * 2);
    }
    bool megatileDrawable(int megatile) const
    {
        if (megatile >= megatiles())
            return false;
        for (int slot = 0; slot < 16; ++slot)
            if (int(entry(megatile, slot) >> 1) >= minitiles())
                return false;
        return true;
    }
    // The megatile the game draws for a tile value, or -1 for none at all (index 0 throughout).
    int drawnMegatile(quint16 value) const
    {
        const int group = (value >> 4) & 0x7FF, index = value & 15;
        if (group < groups() && megatileDrawable(megatileOf(group, index)))
            return megatileOf(group, index);
        return megatileDrawable(megatileOf(0, 0)) ? megatileOf(0, 0) : -1;
    }
    // Palette index of pixel (x, y), 0 to 31 each, of a megatile.
    int pixelIndex(int megatile, int x, int y) const
    {
        if (megatile < 0)
            return 0;
        const quint32 e = entry(megatile, (y / 8) * 4 + x / 8);
        const int column = (e & 1) ? 7 - x % 8 : x % 8;
        return quint8(vr4[qsizetype(e >> 1) * 64 + (y % 8) * 8 + column]);
    }
    Rgb color(int paletteIndex) const
    {
        return MakeRgb(quint8(wpe[4 * paletteIndex]), quint8(wpe[4 * paletteIndex + 1]), quint8(wpe[4 * paletteIndex + 2]));
    }

    // Read with the single-file readers only, so that references past the ends stay as they are.
    GameTileset unchecked() const
    {
        GameTileset tileset;
        tileset.groups = ReadCv5(cv5, "t.cv5");
        tileset.megatiles = ReadVx4(vx4, "t.vx4", extended);
        tileset.minitiles = ReadVr4(vr4, "t.vr4");
        tileset.palette = ReadWpe(wpe, "t.wpe");
        return tileset;
    }
};
