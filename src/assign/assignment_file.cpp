#include "assign/assignment_file.h"

#include "shell/command_error.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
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

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The tile texts read so far by value, so that rows of the same value share one string:
// thousands of colours often take the same few tiles. Open addressing, at most half full.
class TileTexts {
public:
    const QString &of(qint32 value)
    {
        qsizetype slot = slotOf(value);
        if (m_texts[slot].isNull()) {
            if (2 * (m_count + 1) > m_texts.size()) {
                grow();
                slot = slotOf(value);
            }
            m_values[slot] = value;
            m_texts[slot] = DecimalText(value);
            ++m_count;
        }
        return m_texts[slot];
    }

private:
    static QString DecimalText(qint32 value)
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

    qsizetype slotOf(qint32 value) const
    {
        const qsizetype mask = m_texts.size() - 1;
        qsizetype slot = qsizetype((quint64(quint32(value)) * 0x9E3779B97F4A7C15u) >> (64 - m_bits));
        while (!m_texts[slot].isNull() && m_values[slot] != value)
            slot = (slot + 1) & mask;
        return slot;
    }

    void grow()
    {
        std::vector<qint32> values(2 * m_values.size());
        std::vector<QString> texts(2 * m_texts.size());
        std::swap(values, m_values);
        std::swap(texts, m_texts);
        ++m_bits;
        for (size_t i = 0; i < texts.size(); ++i) {
            if (!texts[i].isNull()) {
                const qsizetype slot = slotOf(values[i]);
                m_values[slot] = values[i];
                m_texts[slot] = std::move(texts[i]);
            }
        }
    }

    int m_bits = 10;
    std::vector<qint32> m_values = std::vector<qint32>(size_t(1) << m_bits);
    std::vector<QString> m_texts = std::vector<QString>(size_t(1) << m_bits);
    qsizetype m_count = 0;
};

// "RRGGBB,tile" into a row; false for anything else.
bool ParseRow(QByteArrayView line, AssignmentRow &row, TileTexts &texts)
{
    if (line.size() < 8 || line[6] != ',')
        return false;
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        const int high = HexDigit(line[2 * i]), low = HexDigit(line[2 * i + 1]);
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
    row.color = MakeColorValue(channels[0], channels[1], channels[2]);
    row.tileText = texts.of(value);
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
    TileTexts texts;
    int lineNumber = 0;
    while (start < stop) {
        const char *end = start;
        while (end < stop && *end != '\r' && *end != '\n')
            ++end;
        ++lineNumber;
        const QByteArrayView line(start, end - start);
        if (!line.isEmpty()) {
            AssignmentRow &row = rows.emplace_back();
            if (!ParseRow(line, row, texts))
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
    QSaveFile file(path);
    const QByteArray text = AssignmentFileText(rows);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw CommandError(QStringLiteral("Cannot write the assignment file \"%1\": %2").arg(QDir::toNativeSeparators(path), file.errorString()));
}
