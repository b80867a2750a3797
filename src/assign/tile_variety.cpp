/*
 * Draws random tiles from the table line that lists a given tile, caching each line's choices by
 * the value asked for. The table is held by reference, so it must outlive the object, and later
 * changes to it don't reach cached answers.
 */
#include "assign/tile_variety.h"

#include "base/command_error.h"

TileVariety::TileVariety(const TileTable &table, quint64 seed) : m_table(table), m_random(seed)
{
}

const std::vector<quint16> &TileVariety::choicesOf(quint16 value)
{
    const auto cached = m_choicesOfValue.constFind(value);
    if (cached != m_choicesOfValue.constEnd())
        return *cached;
    std::vector<quint16> choices;
    if (const std::optional<int> line = m_table.lineListingTile(value % 16, value / 16)) {
        const QString colorText = m_table.colorTextOfLine(*line);
        try {
            for (const TileEntry &tile :
                 ReadColorTiles(m_table.lines().at(*line).mid(colorText.size() + 1), colorText.toUInt()).tiles)
                if (tile.index >= 0 && tile.index < 16 && tile.tileValue() >= 0 && tile.tileValue() <= 0xFFFF)
                    choices.push_back(quint16(tile.tileValue()));
        } catch (const CommandError &) {
            choices.clear();
        }
    }
    // Never leaves the list empty, which pick relies on for front() and the remainder.
    if (choices.empty())
        choices = {value};
    // The reference points into the hash, so use it before asking for another value, whose
    // insertion may move the entries.
    return *m_choicesOfValue.insert(value, std::move(choices));
}

quint16 TileVariety::pick(quint16 value)
{
    const std::vector<quint16> &choices = choicesOf(value);
    // A single choice uses up no random number, so it doesn't shift the later draws.
    if (choices.size() == 1)
        return choices.front();
    return choices[size_t(m_random() % choices.size())];
}
