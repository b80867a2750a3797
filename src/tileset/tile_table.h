#pragma once

#include "base/color_value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// The lines of one table file, looked up as an ordered list: the first line whose text before
// its first "=" equals the key wins. An index beside the lines keeps lookups fast; results
// are those of walking the lines from the first.
class TileTable {
public:
    TileTable() = default;
    explicit TileTable(QStringList lines);

    const QStringList &lines() const { return m_lines; }
    void replaceLines(QStringList lines);
    bool isEmpty() const { return m_lines.isEmpty(); }

    // Everything after the first "=" of the first line whose colour text is colorText (no
    // trimming); empty when no line matches. Lines without "=" never match.
    QString value(const QString &colorText) const;
    QString value(ColorValue color) const { return value(QString::number(color)); }
    std::optional<int> lineOf(const QString &colorText) const;

    // The first line whose entries list the pair index "," group; nothing when none does.
    std::optional<int> lineListingTile(int index, int group) const;
    // The text before the first "=" of line i (the whole line when it has none).
    QString colorTextOfLine(int line) const;

private:
    void buildIndex();

    QStringList m_lines;
    QHash<QString, int> m_lineOfColor;
    QHash<QString, int> m_lineOfPair;
};

// One tile of a table line: index x within group y.
struct TileEntry {
    int index = 0;
    int group = 0;
    int tileValue() const { return group * 16 + index; }
    bool operator==(const TileEntry &) const = default;
};

// Pieces of text cut at every separator, empty pieces dropped.
QStringList SplitDropEmpty(const QString &text, QChar separator);

// A decimal integer: optional sign, then digits, within 32 bits. Nothing otherwise.
std::optional<qint32> ReadDecimal(const QString &text);
// The same, throwing CommandError "'text' is not a valid integer value" when it does not read.
qint32 ReadDecimalOrThrow(const QString &text);

// The pieces of a table value: count "|" entries.
struct ColorTiles {
    QString countText;       // as the line holds it
    QString entriesText;     // the entries part, x "," y separated by ";"
    QStringList entries;     // every entry of that part, the ones past the count included
    QVector<TileEntry> tiles; // the first count entries
};

// The start of the message of an entry that is not two pieces, followed by the colour.
inline const QString kBrokenEntryMessage = QStringLiteral("먼짓햇냐? ");

// Reads a looked-up value of the colour as the palette click does. Throws CommandError when
// the count or a number does not read, when the count is larger than the entries, and with
// "먼짓햇냐? " + the colour's decimal text when one of the first count entries is not two pieces.
ColorTiles ReadColorTiles(const QString &value, ColorValue color);
// One entry "x,y": exactly two pieces, both decimal integers; throws CommandError otherwise
// (the "먼짓햇냐? " message for a wrong number of pieces).
TileEntry ReadTileEntry(const QString &entry, ColorValue color);
