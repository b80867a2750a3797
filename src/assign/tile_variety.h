#pragma once

#include "tileset/tile_table.h"

#include <QHash>
#include <QtGlobal>
#include <random>
#include <vector>

// Variety for large areas of one colour: each pixel gets a tile picked at random among the
// tiles of the table line that its colour's assigned tile comes from. Every tile of a line
// shows the line's minimap colour, so the minimap stays the same. The same seed over the same
// pixels in the same order gives the same tiles.
class TileVariety {
public:
    TileVariety(const TileTable &table, quint64 seed);

    // The tile for the next pixel whose colour has the tile value: one of choicesOf(value),
    // drawn at random when there is more than one.
    quint16 pick(quint16 value);
    // The tiles of the first table line that lists the value (as the palette click reads the
    // line: its first count entries); only the value itself when no line lists it or the line
    // does not read.
    const std::vector<quint16> &choicesOf(quint16 value);

private:
    const TileTable &m_table;
    std::mt19937_64 m_random;
    QHash<quint16, std::vector<quint16>> m_choicesOfValue;
};
