#include "map/tile_lookup.h"

#include "assign/assignment_file.h"
#include "base/command_error.h"
#include "map/scenario_sections.h"

#include <algorithm>

namespace {

// The first row of a colour counts; one lookup whether the colour is new or not.
void InsertFirst(QHash<ColorValue, qint32> &refs, ColorValue color, qint32 ref)
{
    const qsizetype known = refs.size();
    qint32 &slot = refs[color];
    if (refs.size() != known)
        slot = ref;
}

quint16 TileWordOf(qint64 value)
{
    if (value < 0 || value > 65535)
        EncodeTileValue(value); // refuses it with its message
    return quint16(value);
}

} // namespace

qint64 TileValueOfRow(const AssignmentRow &row)
{
    // Plain digits, by far the usual text, without the general conversion's cost.
    const QString &text = row.tileText;
    if (!text.isEmpty() && text.size() <= 9) {
        qint64 value = 0;
        bool digits = true;
        for (QChar c : text) {
            digits = digits && c >= u'0' && c <= u'9';
            value = value * 10 + (c.unicode() - u'0');
        }
        if (digits)
            return value;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok)
        throw CommandError(QStringLiteral("타일 값 \"%1\"은(는) 정수가 아닙니다.").arg(text));
    return value;
}

TileLookup TileLookup::OverRows(const QVector<AssignmentRow> &rows)
{
    TileLookup tiles(&rows);
    tiles.m_refs.reserve(rows.size());
    for (qsizetype row = 0; row < rows.size(); ++row)
        InsertFirst(tiles.m_refs, rows[row].color, qint32(row));
    tiles.m_wordOfRow.assign(size_t(rows.size()), -1);
    return tiles;
}

TileLookup TileLookup::FromAssignmentText(QByteArrayView text)
{
    TileLookup tiles(nullptr);
    // About one colour a line.
    const char end = text.contains('\n') ? '\n' : '\r';
    tiles.m_refs.reserve(std::count(text.begin(), text.end(), end) + 1);
    bool first = true;
    ForEachAssignmentLine(text, [&](const AssignmentLine &line) {
        InsertFirst(tiles.m_refs, line.color, line.value);
        if (first || line.value < tiles.m_lowest.value)
            tiles.m_lowest = line;
        if (first || line.value > tiles.m_highest.value)
            tiles.m_highest = line;
        first = false;
    });
    return tiles;
}

qint32 TileLookup::wordOf(ColorValue color) const
{
    const auto found = m_refs.constFind(color);
    if (found == m_refs.cend())
        return -1;
    if (!m_rows)
        return TileWordOf(*found);
    qint32 &word = m_wordOfRow[size_t(*found)];
    if (word < 0)
        word = TileWordOf(TileValueOfRow((*m_rows)[*found]));
    return word;
}

TileLookup ReadTileLookupFile(const QString &path)
{
    std::optional<TileLookup> tiles;
    ReadAssignmentFileText(path, [&](QByteArrayView text) { tiles.emplace(TileLookup::FromAssignmentText(text)); });
    return std::move(*tiles);
}
