/*
 * Holds a table of text lines of the form colour=count|x,y;x,y and finds the line that belongs to
 * a colour or lists a tile. The lines stay as text, and two hash indexes, rebuilt whenever the
 * lines are replaced, hold positions in them. Numbers are parsed only on request, by free
 * functions that build on one another: a single entry first, then a colour's whole value. The
 * inner readers report a fault as text, so that tiles read before it survive, and the outer ones
 * turn it into an exception.
 */
#include "tileset/tile_table.h"

#include "base/command_error.h"
#include "base/ui_language.h"

#include <QCoreApplication>

TileTable::TileTable(QStringList lines, QString source) : m_lines(std::move(lines)), m_source(std::move(source))
{
    buildIndex();
}

QString TileTable::placeOfLine(int line) const
{
    // Lines are numbered from 0 inside and from 1 in messages. The trim removes the space that an
    // empty source leaves in front.
    return QCoreApplication::translate("Messages", "%1 %2번째 줄").arg(m_source).arg(line + 1).trimmed();
}

QString TileTable::placeOf(ColorValue color) const
{
    // A colour without a line still gets a place, the source alone.
    const std::optional<int> line = lineOf(QString::number(color));
    return line ? placeOfLine(*line) : m_source;
}

void TileTable::replaceLines(QStringList lines, QString source)
{
    m_lines = std::move(lines);
    m_source = std::move(source);
    buildIndex();
}

namespace {

// The entries part of a line's value, as the value splitting reads it.
QString EntriesOfValue(const QString &value)
{
    // Empty pieces are dropped before counting, so the entries are the second piece that has text.
    // ReadColorTilesUpToFault splits the same way, and the two must agree for the tile index to
    // match what is read.
    const QStringList pieces = SplitDropEmpty(value, QLatin1Char('|'));
    return pieces.size() >= 2 ? pieces[1] : QString();
}

// The first line wins: when a colour or a tile stands on several lines, lookups give the topmost.
void InsertFirst(QHash<QString, int> &index, const QString &key, int line)
{
    if (!index.contains(key))
        index.insert(key, line);
}

} // namespace

void TileTable::buildIndex()
{
    // The indexes store positions in m_lines, so this must run after every change of the lines.
    m_lineOfColor.clear();
    m_lineOfPair.clear();
    m_lineOfColor.reserve(m_lines.size());
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString &line = m_lines[i];
        // A line without an equals sign is left out of both indexes but keeps its position, so the
        // numbers of later lines do not shift.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        // The key is the exact text before the sign. Callers look up QString::number(color), so a
        // line starting "007=" is not found as colour 7.
        InsertFirst(m_lineOfColor, line.left(equals), i);
        // The count is not consulted here, so entries beyond it are indexed too.
        for (const QString &entry : SplitDropEmpty(EntriesOfValue(line.mid(equals + 1)), QLatin1Char(';')))
            InsertFirst(m_lineOfPair, entry, i);
    }
}

std::optional<int> TileTable::lineOf(const QString &colorText) const
{
    const auto found = m_lineOfColor.constFind(colorText);
    if (found == m_lineOfColor.constEnd())
        return std::nullopt;
    return *found;
}

QString TileTable::value(const QString &colorText) const
{
    const std::optional<int> line = lineOf(colorText);
    if (!line)
        return QString();
    const QString &text = m_lines[*line];
    // Indexed lines always have an equals sign, so the search succeeds. An empty result can mean
    // an absent colour or an empty value; lineOf tells them apart.
    return text.mid(text.indexOf(QLatin1Char('=')) + 1);
}

std::optional<int> TileTable::lineListingTile(int index, int group) const
{
    // Compared as text with the entries: index 3 of group 5 is looked up as "3,5", and an entry
    // written "03,5" does not match.
    const auto found = m_lineOfPair.constFind(QString::number(index) + QLatin1Char(',') + QString::number(group));
    if (found == m_lineOfPair.constEnd())
        return std::nullopt;
    return *found;
}

QString TileTable::colorTextOfLine(int line) const
{
    const QString &text = m_lines.at(line);
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    return equals < 0 ? text : text.left(equals);
}

QStringList SplitDropEmpty(const QString &text, QChar separator)
{
    return text.split(separator, Qt::SkipEmptyParts);
}

std::optional<qint32> ReadDecimal(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // Empty text or a sign alone is not a number. Spaces are not skipped either, so they fail at
    // the digit test.
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (ch.unicode() - '0');
        // The limit is one above INT32_MAX so that -2147483648 can pass as 2147483648 and then be
        // negated; the same digits without the minus are refused after the loop. Stopping here
        // also keeps long digit strings from overflowing the 64-bit value.
        if (value > qint64(1) << 31)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX || value < INT32_MIN)
        return std::nullopt;
    return qint32(value);
}

namespace {

// A fault's message with the place of its line, when known.
QString AtPlace(const QString &message, const QString &place)
{
    return place.isEmpty() ? message : QStringLiteral("%1 (%2)").arg(message, place);
}

QString NotAnIntegerMessage(const QString &text)
{
    return QCoreApplication::translate("Messages", "타일 표의 '%1'은(는) 정수가 아닙니다").arg(text);
}

// The entry read, or the fault's message; the place is asked for only then.
template <class Place>
std::optional<TileEntry> ReadEntry(const QString &entry, ColorValue color, const Place &place, QString &fault, bool &broken)
{
    // Since empty pieces are dropped, "3,,5" reads as 3 and 5, while "3," has one piece and is
    // broken.
    const QStringList pieces = SplitDropEmpty(entry, QLatin1Char(','));
    if (pieces.size() != 2) {
        fault = TranslatedMessage(kBrokenEntryMessage) + QString::number(color);
        // The flag separates a wrong shape from a bad number, because callers throw
        // BrokenTileEntry for the first and a plain CommandError for the second.
        broken = true;
        return std::nullopt;
    }
    const std::optional<qint32> x = ReadDecimal(pieces[0]);
    const std::optional<qint32> y = ReadDecimal(pieces[1]);
    if (!x || !y) {
        fault = AtPlace(NotAnIntegerMessage(!x ? pieces[0] : pieces[1]), place());
        return std::nullopt;
    }
    // Widened before multiplying, since y × 16 can exceed 32 bits. Entry 3,5 gives 5 × 16 + 3 =
    // 83; the value is only checked, and the entry keeps x and y.
    const qint64 value = qint64(*y) * 16 + *x;
    if (value < INT32_MIN || value > INT32_MAX) {
        fault = AtPlace(QCoreApplication::translate("Messages", "타일 %1,%2의 값이 32비트 정수 범위를 넘습니다").arg(*x).arg(*y),
                        place());
        return std::nullopt;
    }
    return TileEntry{*x, *y};
}

} // namespace

TileEntry ReadTileEntry(const QString &entry, ColorValue color, const QString &place)
{
    QString fault;
    bool broken = false;
    const std::optional<TileEntry> read = ReadEntry(
        entry, color, [&] { return place; }, fault, broken);
    if (!read && broken)
        throw BrokenTileEntry(fault, color);
    if (!read)
        throw CommandError(fault);
    return *read;
}

TileEntry ReadTileEntry(const QString &entry, ColorValue color, const TileTable &table)
{
    QString fault;
    bool broken = false;
    // The place is passed as a function, so its lookup and text formatting are done only for an
    // entry whose message needs them.
    const std::optional<TileEntry> read = ReadEntry(
        entry, color, [&] { return table.placeOf(color); }, fault, broken);
    if (!read && broken)
        throw BrokenTileEntry(fault, color);
    if (!read)
        throw CommandError(fault);
    return *read;
}

ColorTiles ReadColorTilesOf(const TileTable &table, ColorValue color)
{
    // Tested apart because value() is empty for an absent colour, which would otherwise be
    // reported as a count that is not an integer.
    if (!table.lineOf(QString::number(color))) {
        ColorTiles missing;
        missing.fault =
            AtPlace(QCoreApplication::translate("Messages", "타일 표에 색상 %1의 줄이 없습니다").arg(color), table.source());
        return missing;
    }
    return ReadColorTilesUpToFault(table.value(color), color, table.placeOf(color));
}

std::optional<ColorValue> ReadLineColor(const TileTable &table, int line, QString &fault)
{
    const QString text = table.colorTextOfLine(line);
    const std::optional<qint32> value = ReadDecimal(text);
    if (!value) {
        fault = AtPlace(QCoreApplication::translate("Messages", "타일 표의 색상 '%1'은(는) 정수가 아닙니다").arg(text),
                        table.placeOfLine(line));
        return std::nullopt;
    }
    return ColorValue(*value);
}

ColorTiles ReadColorTilesUpToFault(const QString &value, ColorValue color, const QString &place)
{
    const QStringList pieces = SplitDropEmpty(value, QLatin1Char('|'));
    ColorTiles result;
    // value() gives an empty string past the end of the list, so an empty line value ends in the
    // fault for the count and not in a bad access.
    result.countText = pieces.value(0);
    result.entriesText = pieces.value(1);
    result.entries = SplitDropEmpty(result.entriesText, QLatin1Char(';'));
    const std::optional<qint32> count = ReadDecimal(result.countText);
    if (!count) {
        result.fault = AtPlace(NotAnIntegerMessage(result.countText), place);
        return result;
    }
    if (*count < 0) {
        result.fault = AtPlace(QCoreApplication::translate("Messages", "타일 개수 %1은(는) 음수입니다").arg(*count), place);
        return result;
    }
    result.countRead = true;
    result.count = *count;
    // The count decides how many entries are read: "1|3,5;4,5" gives one tile, and the rest are
    // ignored without a fault.
    for (qint32 i = 0; i < *count; ++i) {
        // Found only on reaching the gap: "3|1,0;2,0" yields two tiles and then this fault, unless
        // an earlier entry has failed first.
        if (i >= result.entries.size()) {
            result.fault = AtPlace(QCoreApplication::translate("Messages", "타일 개수는 %1인데 타일은 %2개뿐입니다")
                                       .arg(result.countText)
                                       .arg(result.entries.size()),
                                   place);
            return result;
        }
        const std::optional<TileEntry> entry = ReadEntry(
            result.entries[i], color, [&] { return place; }, result.fault, result.brokenEntry);
        if (!entry)
            return result;
        result.tiles.append(*entry);
    }
    return result;
}

ColorTiles ReadColorTiles(const QString &value, ColorValue color, const QString &place)
{
    // An empty fault text is the sign of success, so each failing path of the reader must set one.
    ColorTiles result = ReadColorTilesUpToFault(value, color, place);
    if (!result.fault.isEmpty())
        ThrowColorTilesFault(result, color);
    return result;
}

void ThrowColorTilesFault(const ColorTiles &tiles, ColorValue color)
{
    if (tiles.brokenEntry)
        throw BrokenTileEntry(tiles.fault, color);
    throw CommandError(tiles.fault);
}
