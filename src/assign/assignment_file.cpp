#include "assign/assignment_file.h"

#include "shell/command_error.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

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

// "RRGGBB,tile" into a row; false for anything else.
bool ParseRow(QByteArrayView line, AssignmentRow &row)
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
    // By hand: the tile's text is the value's own decimal form ("+12" and "012" read as "12"),
    // written straight into one string.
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
    char digits[12];
    char *first = digits + sizeof digits;
    qint64 rest = magnitude;
    do {
        *--first = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (negative && magnitude != 0)
        *--first = '-';
    row.color = MakeColorValue(channels[0], channels[1], channels[2]);
    row.tileText = QString::fromLatin1(first, digits + sizeof digits - first);
    row.swatch = 0;
    return true;
}

} // namespace

QVector<AssignmentRow> ParseAssignmentText(const QByteArray &text)
{
    QVector<AssignmentRow> rows;
    rows.reserve(text.count('\n') + 1);
    qsizetype start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        ++lineNumber;
        const QByteArrayView line(text.constData() + start, end - start);
        if (!line.isEmpty()) {
            AssignmentRow &row = rows.emplace_back();
            if (!ParseRow(line, row))
                throw CommandError(QStringLiteral("Assignment line %1 is not \"RRGGBB,tile\": \"%2\"")
                                       .arg(lineNumber).arg(QString::fromUtf8(line)));
        }
        start = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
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
