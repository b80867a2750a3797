#include "tileset/tile_table.h"

#include "base/command_error.h"

TileTable::TileTable(QStringList lines) : m_lines(std::move(lines))
{
    buildIndex();
}

void TileTable::replaceLines(QStringList lines)
{
    m_lines = std::move(lines);
    buildIndex();
}

namespace {

// The entries part of a line's value, as the value splitting reads it.
QString EntriesOfValue(const QString &value)
{
    const QStringList pieces = SplitDropEmpty(value, QLatin1Char('|'));
    return pieces.size() >= 2 ? pieces[1] : QString();
}

void InsertFirst(QHash<QString, int> &index, const QString &key, int line)
{
    if (!index.contains(key))
        index.insert(key, line);
}

} // namespace

void TileTable::buildIndex()
{
    m_lineOfColor.clear();
    m_lineOfPair.clear();
    m_lineOfColor.reserve(m_lines.size());
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString &line = m_lines[i];
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        InsertFirst(m_lineOfColor, line.left(equals), i);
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
    return text.mid(text.indexOf(QLatin1Char('=')) + 1);
}

std::optional<int> TileTable::lineListingTile(int index, int group) const
{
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
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (ch.unicode() - '0');
        if (value > qint64(1) << 31)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX || value < INT32_MIN)
        return std::nullopt;
    return qint32(value);
}

qint32 ReadDecimalOrThrow(const QString &text)
{
    const std::optional<qint32> value = ReadDecimal(text);
    if (!value)
        throw CommandError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return *value;
}

TileEntry ReadTileEntry(const QString &entry, ColorValue color)
{
    const QStringList pieces = SplitDropEmpty(entry, QLatin1Char(','));
    if (pieces.size() != 2)
        throw CommandError(kBrokenEntryMessage + QString::number(color));
    return TileEntry{ReadDecimalOrThrow(pieces[0]), ReadDecimalOrThrow(pieces[1])};
}

ColorTiles ReadColorTiles(const QString &value, ColorValue color)
{
    const QStringList pieces = SplitDropEmpty(value, QLatin1Char('|'));
    if (pieces.isEmpty())
        throw CommandError(QStringLiteral("The tile table has no tiles for the colour %1").arg(color));
    ColorTiles result;
    result.countText = pieces[0];
    result.entriesText = pieces.size() >= 2 ? pieces[1] : QString();
    const qint32 count = ReadDecimalOrThrow(result.countText);
    result.entries = SplitDropEmpty(result.entriesText, QLatin1Char(';'));
    for (qint32 i = 0; i < count; ++i) {
        if (i >= result.entries.size())
            throw CommandError(QStringLiteral("The colour %1 lists %2 tiles but has only %3")
                                   .arg(color)
                                   .arg(result.countText)
                                   .arg(result.entries.size()));
        result.tiles.append(ReadTileEntry(result.entries[i], color));
    }
    return result;
}
