#include "assign/assignment_file.h"

#include "shell/command_error.h"
#include "tileset/color_value.h"
#include "tileset/data_file.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <vector>

QByteArray AssignmentFileText(const QVector<AssignmentRow> &rows)
{
    QByteArray text;
    for (const AssignmentRow &row : rows)
        text += (ColorCodeText(row.color) + QLatin1Char(',') + row.tileText).toUtf8() + "\r\n";
    return text;
}

namespace {

// Where each tile value was first read, so that rows of the same value share that row's text:
// thousands of colours often take the same few tiles. Open addressing, at most half full,
// eight bytes a slot.
class FirstRowOfValue {
public:
    // The row index already holding value's text, or -1 after noting row as its first.
    qsizetype findOrNote(qint32 value, qsizetype row)
    {
        Slot *slot = slotOf(value);
        if (slot->row >= 0)
            return slot->row;
        if (2 * (m_count + 1) > qsizetype(m_slots.size())) {
            grow();
            slot = slotOf(value);
        }
        *slot = Slot{value, qint32(row)};
        ++m_count;
        return -1;
    }

private:
    struct Slot {
        qint32 value = 0;
        qint32 row = -1;
    };

    Slot *slotOf(qint32 value)
    {
        const size_t mask = m_slots.size() - 1;
        size_t index = size_t((quint64(quint32(value)) * 0x9E3779B97F4A7C15u) >> (64 - m_bits));
        while (m_slots[index].row >= 0 && m_slots[index].value != value)
            index = (index + 1) & mask;
        return &m_slots[index];
    }

    void grow()
    {
        std::vector<Slot> old(2 * m_slots.size());
        std::swap(old, m_slots);
        ++m_bits;
        for (const Slot &slot : old)
            if (slot.row >= 0)
                *slotOf(slot.value) = slot;
    }

    int m_bits = 10;
    std::vector<Slot> m_slots = std::vector<Slot>(size_t(1) << m_bits);
    qsizetype m_count = 0;
};

QString DecimalText(qint32 value)
{
    char digits[12];
    char *first = digits + sizeof digits;
    qint64 rest = value < 0 ? -qint64(value) : value;
    do {
        *--first = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (value < 0)
        *--first = '-';
    QString text(digits + sizeof digits - first, Qt::Uninitialized);
    std::copy(first, digits + sizeof digits, text.data());
    return text;
}

// "RRGGBB,tile" into the last of rows; false for anything else.
bool ParseRow(QByteArrayView line, QVector<AssignmentRow> &rows, FirstRowOfValue &firstRows)
{
    if (line.size() < 8 || line[6] != ',')
        return false;
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        const int high = HexDigitValue(QLatin1Char(line[2 * i])), low = HexDigitValue(QLatin1Char(line[2 * i + 1]));
        if (high < 0 || low < 0)
            return false;
        channels[i] = high * 16 + low;
    }
    // By hand, without copies; the tile's text is the value's own decimal form ("+12" and "012"
    // read as "12").
    const QByteArrayView tile = line.sliced(7);
    const bool negative = tile[0] == '-';
    const qsizetype digitsFrom = negative || tile[0] == '+' ? 1 : 0;
    if (tile.size() == digitsFrom)
        return false;
    const qint64 limit = negative ? qint64(1) << 31 : (qint64(1) << 31) - 1;
    qint64 magnitude = 0;
    for (qsizetype i = digitsFrom; i < tile.size(); ++i) {
        if (tile[i] < '0' || tile[i] > '9')
            return false;
        magnitude = magnitude * 10 + (tile[i] - '0');
        if (magnitude > limit)
            return false;
    }
    const qint32 value = qint32(negative ? -magnitude : magnitude);
    AssignmentRow &row = rows.last();
    row.color = MakeColorValue(channels[0], channels[1], channels[2]);
    const qsizetype first = firstRows.findOrNote(value, rows.size() - 1);
    row.tileText = first >= 0 ? rows[first].tileText : DecimalText(value);
    row.swatch = 0;
    return true;
}

} // namespace

QVector<AssignmentRow> ParseAssignmentText(const QByteArray &text)
{
    QVector<AssignmentRow> rows;
    // Every row takes at least nine characters with its line end, the last one eight.
    rows.reserve(text.size() / 9 + 1);
    const char *start = text.constData(), *const stop = start + text.size();
    FirstRowOfValue firstRows;
    int lineNumber = 0;
    while (start < stop) {
        const char *end = start;
        while (end < stop && *end != '\r' && *end != '\n')
            ++end;
        ++lineNumber;
        const QByteArrayView line(start, end - start);
        if (!line.isEmpty()) {
            rows.emplace_back();
            if (!ParseRow(line, rows, firstRows))
                throw CommandError(QStringLiteral("Assignment line %1 is not \"RRGGBB,tile\": \"%2\"")
                                       .arg(lineNumber).arg(QString::fromUtf8(line)));
        }
        start = end + (end + 1 < stop && end[0] == '\r' && end[1] == '\n' ? 2 : 1);
    }
    return rows;
}

QVector<AssignmentRow> ReadAssignmentFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CommandError(QStringLiteral("Cannot read the assignment file \"%1\": %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    try {
        return ParseAssignmentText(file.readAll());
    } catch (const CommandError &error) {
        throw CommandError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), error.message()));
    }
}

void WriteAssignmentFile(const QString &path, const QVector<AssignmentRow> &rows)
{
    WriteFileAtomically(path, AssignmentFileText(rows));
}
