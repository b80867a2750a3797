#pragma once

#include "map/scenario_sections.h"

#include <QByteArray>
#include <QVector>
#include <QtEndian>
#include <cstdint>
#include <limits>

inline constexpr std::int64_t kDataLength = std::numeric_limits<std::int64_t>::min();

// Builds scenario bytes section by section, as the tests need them.
inline QByteArray Section(const QByteArray &name, const QByteArray &data, std::int64_t declaredLength = kDataLength)
{
    const std::uint32_t length = std::uint32_t(declaredLength == kDataLength ? data.size() : declaredLength);
    QByteArray bytes = name;
    for (int i = 0; i < 4; ++i)
        bytes.append(char(length >> (8 * i) & 0xFF));
    return bytes + data;
}

inline QByteArray Words(std::initializer_list<int> values)
{
    QByteArray bytes;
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

// The data of the first section of that name, as long as its length field declares; empty
// when there is no such section.
inline QByteArray DeclaredSectionData(const QByteArray &scenario, const QByteArray &name)
{
    const std::optional<qsizetype> at = FindSection(scenario, name);
    if (!at)
        return {};
    const qint32 length = qFromLittleEndian<qint32>(scenario.constData() + *at + 4);
    return scenario.mid(*at + 8, length);
}

// Little-endian 16-bit words, as the tile sections hold them.
inline QVector<quint16> TileWordsOf(const QByteArray &data)
{
    QVector<quint16> words;
    for (qsizetype i = 0; i + 1 < data.size(); i += 2)
        words << qFromLittleEndian<quint16>(data.constData() + i);
    return words;
}
