/*
 * Builds the byte strings that scenario tests read and edit: a section is its name, a 32-bit
 * length with the low byte first, and its data. MakeScenario joins such sections into one whole
 * scenario.
 */
#pragma once

#include <QByteArray>
#include <cstdint>
#include <limits>

// The smallest 64-bit value stands for "use the real size", which leaves lengths such as -4 free
// to be declared.
inline constexpr std::int64_t kDataLength = std::numeric_limits<std::int64_t>::min();

// Builds scenario bytes section by section, as the tests need them.
inline QByteArray Section(const QByteArray &name, const QByteArray &data, std::int64_t declaredLength = kDataLength)
{
    // A declared -4 becomes 0xFFFFFFFC and is written FC FF FF FF.
    const std::uint32_t length = std::uint32_t(declaredLength == kDataLength ? data.size() : declaredLength);
    QByteArray bytes = name;
    for (int i = 0; i < 4; ++i)
        bytes.append(char(length >> (8 * i) & 0xFF));
    return bytes + data;
}

inline QByteArray Words(std::initializer_list<int> values)
{
    QByteArray bytes;
    // Each value keeps its low 16 bits: 0x1234 is written 34 12.
    for (int value : values) {
        bytes.append(char(value & 0xFF));
        bytes.append(char(value >> 8 & 0xFF));
    }
    return bytes;
}

inline QByteArray DimData(int width, int height)
{
    return Words({width, height});
}

// A well-formed scenario of the given size, every tile word set to fill.
inline QByteArray MakeScenario(int width, int height, int tileset = 1, int fill = 0x1234)
{
    QByteArray tiles;
    for (int i = 0; i < width * height; ++i)
        tiles += Words({fill});
    return Section("VER ", Words({205})) + Section("ERA ", Words({tileset})) + Section("DIM ", DimData(width, height))
        + Section("MTXM", tiles) + Section("TILE", tiles) + Section("ISOM", QByteArray(16, '\x10'))
        + Section("UNIT", QByteArray(36, '\x07'));
}
