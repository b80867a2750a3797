#pragma once

#include "base/color_value.h"
#include "tileset/tile_table.h"

#include <QString>
#include <optional>

// A typed tile value: leading spaces, an optional sign, then decimal digits, or hexadecimal
// digits after "$", "x" or "0x"; anything else, or a value beyond 32 bits, is 0.
qint32 ReadTileValueText(const QString &text);

// Index and group of a tile value; division truncates toward zero, the remainder takes the
// sign of the value (-1 gives index -1, group 0).
inline int TileIndexOfValue(qint32 value)
{
    return value % 16;
}
inline int TileGroupOfValue(qint32 value)
{
    return value / 16;
}

// What Enter in the tile value box writes into the selected row.
struct TypedTile {
    QString tileText;                     // decimal text of the value
    ColorValue swatch = 0;                // the colour of the first line listing the tile, else black
    std::optional<QString> lineColorText; // that line's colour text, shown in a message box
    // When that colour text is no number: the message naming the line (the swatch is black).
    QString fault;
};

// Reads the text and searches the table for the first line that lists the tile's pair.
TypedTile ReadTypedTile(const QString &text, const TileTable &table);

// The tile values a map can hold: 0 to 65535.
inline bool TileValueFitsInMap(qint64 value)
{
    return value >= 0 && value <= 65535;
}
// The highest tile value that a line of the table lists; -1 when it lists none.
int HighestListedTile(const TileTable &table);
