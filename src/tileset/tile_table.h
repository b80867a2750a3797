#pragma once

#include "base/color_value.h"
#include "base/command_error.h"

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
    // source: the file the lines come from, named in the messages about its lines.
    explicit TileTable(QStringList lines, QString source = {});

    const QStringList &lines() const { return m_lines; }
    void replaceLines(QStringList lines, QString source = {});
    const QString &source() const { return m_source; }
    // Where a line stands, for messages: the file and the line's number from 1.
    QString placeOfLine(int line) const;
    // The place of a colour's line; the file alone when the colour has no line.
    QString placeOf(ColorValue color) const;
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
    QString m_source;
    QHash<QString, int> m_lineOfColor;
    QHash<QString, int> m_lineOfPair;
};

// One tile of a table line: index x within group y. Entries are read only when their tile
// value y × 16 + x fits in 32 bits.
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

// The pieces of a table value: count "|" entries, read in the palette click's order. A value
// that does not read to its end keeps what was read before the fault.
struct ColorTiles {
    QString countText;      // as the line holds it
    QString entriesText;    // the entries part, x "," y separated by ";"
    QStringList entries;    // every entry of that part, the ones past the count included
    bool countRead = false; // the count read as a number of tiles
    int count = 0;
    QVector<TileEntry> tiles; // the first count entries, or those before the fault
    QString fault;            // the message of the fault; empty when the value read whole
    bool brokenEntry = false; // the fault is an entry that is not two pieces
};

// The fault of an entry that is not two pieces, with the colour whose line holds it, so that a
// caller can say which colour without reading the message.
class BrokenTileEntry : public CommandError {
public:
    BrokenTileEntry(const QString &message, ColorValue color) : CommandError(message), m_color(color) {}
    ColorValue color() const { return m_color; }

private:
    ColorValue m_color;
};

// Throws the fault of a value read up to it: BrokenTileEntry for an entry that is not two
// pieces, CommandError otherwise.
[[noreturn]] void ThrowColorTilesFault(const ColorTiles &tiles, ColorValue color);

// The start of the message of an entry that is not two pieces, followed by the colour; as
// written (the window shows it through TranslatedMessage).
inline const QString kBrokenEntryMessage = QStringLiteral(QT_TRANSLATE_NOOP("Messages", "먼짓햇냐? "));

// Reads a looked-up value of the colour as the palette click does, stopping at the first
// fault: a count that is not a decimal integer or is negative, a count larger than the
// entries, an entry that is not two pieces ("먼짓햇냐? " + the colour's decimal text), an x or
// y that is not a decimal integer, a tile value beyond 32 bits. `place` (TileTable::placeOf)
// is named in the messages.
ColorTiles ReadColorTilesUpToFault(const QString &value, ColorValue color, const QString &place = {});
// The same, throwing CommandError with the fault's message.
ColorTiles ReadColorTiles(const QString &value, ColorValue color, const QString &place = {});
// One entry "x,y": exactly two pieces, both decimal integers, a tile value within 32 bits;
// throws CommandError otherwise (the "먼짓햇냐? " message for a wrong number of pieces).
TileEntry ReadTileEntry(const QString &entry, ColorValue color, const QString &place = {});
// The same, naming the place of the colour's line in the table.
TileEntry ReadTileEntry(const QString &entry, ColorValue color, const TileTable &table);
// The colour's line of the table read up to its fault, its place named in the messages; a
// colour without a line reads as a fault before the count.
ColorTiles ReadColorTilesOf(const TileTable &table, ColorValue color);
// The colour text of a table line read as a colour; nothing when it is no decimal integer,
// with the fault's message naming the line.
std::optional<ColorValue> ReadLineColor(const TileTable &table, int line, QString &fault);
