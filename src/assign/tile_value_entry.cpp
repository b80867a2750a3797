/*
 * Turns typed text into a tile value and looks that value up in the tile table. ReadTypedTile
 * builds on ReadTileValueText, so unreadable text is looked up as tile 0. HighestListedTile parses
 * the table's lines itself and passes over entries it can't read.
 */
#include "assign/tile_value_entry.h"

#include <algorithm>

qint32 ReadTileValueText(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i < text.size() && (text[i] == QLatin1Char('x') || text[i] == QLatin1Char('X'))) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == QLatin1Char('0')
               && (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    // A sign or prefix with no digits after it, such as "-" or "$", ends here.
    if (i == text.size())
        return 0;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        // Letters a to f have digit values in decimal text too; the test against base refuses
        // them, so "12A" gives 0.
        const int digit = HexDigitValue(text[i]);
        if (digit < 0 || digit >= base)
            return 0;
        value = value * base + digit;
        // Tested after each digit, so a long text can't overflow the 64 bits. 2^31 itself passes
        // because -2147483648 is valid; the range test below refuses it when positive.
        if (value > (qint64(1) << 31))
            return 0;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX || value < INT32_MIN)
        return 0;
    return qint32(value);
}

TypedTile ReadTypedTile(const QString &text, const TileTable &table)
{
    const qint32 value = ReadTileValueText(text);
    TypedTile typed;
    typed.tileText = QString::number(value);
    const std::optional<int> line = table.lineListingTile(TileIndexOfValue(value), TileGroupOfValue(value));
    if (line) {
        typed.lineColorText = table.colorTextOfLine(*line);
        typed.swatch = ReadLineColor(table, *line, typed.fault).value_or(0);
    }
    return typed;
}

int HighestListedTile(const TileTable &table)
{
    int highest = -1;
    for (const QString &line : table.lines()) {
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        if (bar < 0)
            continue;
        for (const QString &entry : SplitDropEmpty(line.mid(bar + 1), QLatin1Char(';'))) {
            const QStringList pair = entry.split(QLatin1Char(','));
            if (pair.size() != 2)
                continue;
            const std::optional<qint32> index = ReadDecimal(pair[0]), group = ReadDecimal(pair[1]);
            // The pair "5,2" is index 5 in group 2, value 2 * 16 + 5 = 37; these bounds keep the
            // result within 0 to 65535.
            if (index && group && *index >= 0 && *index < 16 && *group >= 0 && *group < 4096)
                highest = std::max(highest, *group * 16 + *index);
        }
    }
    return highest;
}
