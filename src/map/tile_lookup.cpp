/*
 * Maps a colour to the 16-bit tile word of its first assignment row through a hash table with
 * linear probing. OverRows stores row indexes and converts a row's text when wordOf first needs
 * it; FromAssignmentText stores the tile values themselves and notes the lowest and highest lines
 * on the way. For both, wordOf applies the 0 to 65535 check.
 */
#include "map/tile_lookup.h"

#include "assign/assignment_file.h"
#include "base/command_error.h"
#include "map/scenario_sections.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr quint32 kEmpty = 0xFFFFFFFFu; // no ColorValue has bits above 24 set

size_t CapacityFor(qsizetype rows)
{
    // At most half full.
    size_t capacity = 16;
    // Doubling from 16 keeps the size a power of two, which the mask in slotOf relies on: 100 rows
    // need 200 slots and get 256.
    while (capacity < size_t(rows) * 2)
        capacity *= 2;
    return capacity;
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
    // Nine digits cannot overflow the sum. Signs, other characters and longer texts are left to
    // toLongLong below.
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
        throw CommandError(QCoreApplication::translate("Messages", "타일 값 \"%1\"은(는) 정수가 아닙니다.").arg(text));
    return value;
}

TileLookup::TileLookup(qsizetype rowCount, const QVector<AssignmentRow> *rows)
    : m_rows(rows), m_slots(CapacityFor(rowCount), Slot{kEmpty, 0})
{
}

TileLookup TileLookup::OverRows(const QVector<AssignmentRow> &rows)
{
    TileLookup tiles(rows.size(), &rows);
    for (qsizetype row = 0; row < rows.size(); ++row)
        tiles.add(rows[row].color, qint32(row));
    tiles.m_wordOfRow.assign(size_t(rows.size()), -1);
    return tiles;
}

TileLookup TileLookup::FromAssignmentText(QByteArrayView text)
{
    // About one colour a line; the table grows should the guess fall short.
    const char end = text.contains('\n') ? '\n' : '\r';
    const qsizetype lines = std::count(text.begin(), text.end(), end) + (text.endsWith(end) ? 0 : 1);
    TileLookup tiles(lines, nullptr);
    bool first = true;
    ForEachAssignmentLine(text, [&](const AssignmentLine &line) {
        tiles.add(line.color, line.value);
        // Strict comparisons keep the earliest line among equal values; the first line replaces
        // the defaults whatever its value.
        if (first || line.value < tiles.m_lowest.value)
            tiles.m_lowest = line;
        if (first || line.value > tiles.m_highest.value)
            tiles.m_highest = line;
        first = false;
    });
    return tiles;
}

size_t TileLookup::slotOf(ColorValue color) const
{
    const size_t mask = m_slots.size() - 1;
    size_t slot = (quint32(color) * 2654435769u) & mask;
    // An unknown colour ends the probe only at an empty slot, which add guarantees by keeping half
    // the table free.
    while (m_slots[slot].color != kEmpty && m_slots[slot].color != color)
        slot = (slot + 1) & mask;
    return slot;
}

void TileLookup::add(ColorValue color, qint32 ref)
{
    size_t slot = slotOf(color);
    if (m_slots[slot].color != kEmpty)
        return;
    // With 16 slots, the ninth colour gives 18 > 16 and the table doubles to 32. The mask changes
    // with the size, so kept entries are placed anew and this colour's slot is searched again.
    if (2 * (m_count + 1) > qsizetype(m_slots.size())) {
        std::vector<Slot> old(2 * m_slots.size(), Slot{kEmpty, 0});
        std::swap(old, m_slots);
        for (const Slot &kept : old)
            if (kept.color != kEmpty)
                m_slots[slotOf(kept.color)] = kept;
        slot = slotOf(color);
    }
    m_slots[slot] = Slot{color, ref};
    ++m_count;
}

qint32 TileLookup::wordOf(ColorValue color) const
{
    const Slot &slot = m_slots[slotOf(color)];
    if (slot.color == kEmpty)
        return -1;
    if (!m_rows)
        return TileWordOf(slot.ref);
    qint32 &word = m_wordOfRow[size_t(slot.ref)];
    // Valid words are never negative, so -1 can mean "not read yet". A row that throws keeps its
    // -1 and throws again at the next lookup.
    if (word < 0)
        word = TileWordOf(TileValueOfRow((*m_rows)[slot.ref]));
    return word;
}

TileLookup ReadTileLookupFile(const QString &path)
{
    std::optional<TileLookup> tiles;
    ReadAssignmentFileText(path, [&](QByteArrayView text) { tiles.emplace(TileLookup::FromAssignmentText(text)); });
    return std::move(*tiles);
}
