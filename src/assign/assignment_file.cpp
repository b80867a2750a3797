#include "assign/assignment_file.h"

#include "base/bounded_file.h"
#include "base/color_value.h"
#include "base/command_error.h"
#include "tileset/data_file.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <algorithm>

QByteArray AssignmentFileText(const QVector<AssignmentRow> &rows)
{
    QByteArray text;
    for (const AssignmentRow &row : rows)
        text += (ColorCodeText(row.color) + QLatin1Char(',') + row.tileText).toUtf8() + "\r\n";
    return text;
}

std::optional<AssignmentLine> ParseAssignmentLine(QByteArrayView line)
{
    // The shortest line is six colour digits, a comma and one character. Checking the length first
    // is what makes the fixed positions below valid to read.
    if (line.size() < 8 || line[6] != ',')
        return std::nullopt;
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        const int high = HexDigitValue(QLatin1Char(line[2 * i])), low = HexDigitValue(QLatin1Char(line[2 * i + 1]));
        if (high < 0 || low < 0)
            return std::nullopt;
        // "1F" gives 1 * 16 + 15 = 31.
        channels[i] = high * 16 + low;
    }
    // By hand, without copies.
    const QByteArrayView tile = line.sliced(7);
    const bool negative = tile[0] == '-';
    const qsizetype digitsFrom = negative || tile[0] == '+' ? 1 : 0;
    // A sign with no digit after it is refused.
    if (tile.size() == digitsFrom)
        return std::nullopt;
    // The negative range reaches one further: "-2147483648" is accepted, "2147483648" is not.
    const qint64 limit = negative ? qint64(1) << 31 : (qint64(1) << 31) - 1;
    qint64 magnitude = 0;
    for (qsizetype i = digitsFrom; i < tile.size(); ++i) {
        if (tile[i] < '0' || tile[i] > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (tile[i] - '0');
        // Tested after every digit, so the 64-bit magnitude cannot overflow however long the line
        // is.
        if (magnitude > limit)
            return std::nullopt;
    }
    return AssignmentLine{MakeColorValue(channels[0], channels[1], channels[2]), qint32(negative ? -magnitude : magnitude)};
}

namespace {

constexpr qsizetype kShownLineCharacters = 60;

// The line as a message shows it: control characters (and the quote and backslash) as \xNN,
// a long line cut with "..." and its length.
QString ShownLine(QByteArrayView line)
{
    // At most four bytes a character: this much holds more than is shown.
    const QByteArrayView head = line.first(std::min(line.size(), kShownLineCharacters * 4 + 4));
    const QString text = QString::fromUtf8(head);
    QString shown;
    qsizetype i = 0;
    for (qsizetype characters = 0; i < text.size() && characters < kShownLineCharacters; ++i, ++characters) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QLatin1Char('"') || c == QLatin1Char('\\'))
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
        if (c.isHighSurrogate() && i + 1 < text.size())
            shown += text.at(++i);
    }
    const bool cut = i < text.size() || head.size() < line.size();
    return QLatin1Char('"') + shown + (cut ? QStringLiteral("\" ... (%1 bytes in all)").arg(line.size()) : QStringLiteral("\""));
}

} // namespace

void ThrowBadAssignmentLine(int lineNumber, QByteArrayView line)
{
    throw CommandError(QStringLiteral("Assignment line %1 is not \"RRGGBB,tile\": %2").arg(lineNumber).arg(ShownLine(line)));
}

QVector<AssignmentRow> ParseAssignmentText(QByteArrayView text)
{
    QVector<AssignmentRow> rows;
    // Every row takes at least nine characters with its line end, the last one eight.
    rows.reserve(text.size() / 9 + 1);
    // Rows of the same value share the first such row's text ("+12" and "012" read as "12"):
    // thousands of colours often take the same few tiles.
    QHash<qint32, qsizetype> firstRowOfValue;
    ForEachAssignmentLine(text, [&](const AssignmentLine &line) {
        const qsizetype known = firstRowOfValue.size();
        // Looking up a new value inserts it, and the grown size tells that it was new. For the
        // values 5, 7, 5 the rows get first = 0, 1, 0: the first two equal the current row count
        // and make their own text, the third takes row 0's.
        qsizetype &first = firstRowOfValue[line.value];
        if (firstRowOfValue.size() != known)
            first = rows.size();
        rows.append({line.color, first < rows.size() ? rows[first].tileText : QString::number(line.value), 0});
    });
    return rows;
}

QVector<AssignmentLine> LinesWithTileValuesOutside(QByteArrayView text, qint64 limit)
{
    QVector<AssignmentLine> outside;
    ForEachAssignmentLine(text, [&](const AssignmentLine &line) {
        if (line.value < 0 || line.value >= limit)
            outside.append(line);
    });
    return outside;
}

void ReadAssignmentFileText(const QString &path, const std::function<void(QByteArrayView)> &read)
{
    QFile file(path);
    const auto failure = [&](const QString &reason) {
        return CommandError(
            QStringLiteral("Cannot read the assignment file \"%1\": %2").arg(QDir::toNativeSeparators(path), reason));
    };
    if (const QString refused = OpenBoundedFile(file, kMaxAssignmentFileSize, QStringLiteral("an assignment file"));
        !refused.isEmpty())
        throw failure(refused);
    // Mapping spares copying a file of thousands of rows; a file that cannot be mapped (an
    // empty file) is read.
    const qint64 size = file.size();
    const uchar *mapped = size > 0 ? file.map(0, size) : nullptr;
    const QByteArray bytes = mapped ? QByteArray() : ReadOpenedFile(file);
    if (!mapped && file.error() != QFileDevice::NoError)
        throw failure(file.errorString());
    try {
        read(mapped ? QByteArrayView(mapped, size) : QByteArrayView(bytes));
    } catch (const CommandError &error) {
        throw CommandError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), error.message()));
    }
}

QVector<AssignmentRow> ReadAssignmentFile(const QString &path)
{
    QVector<AssignmentRow> rows;
    ReadAssignmentFileText(path, [&](QByteArrayView text) { rows = ParseAssignmentText(text); });
    return rows;
}

void WriteAssignmentFile(const QString &path, const QVector<AssignmentRow> &rows)
{
    WriteFileAtomically(path, AssignmentFileText(rows));
}
