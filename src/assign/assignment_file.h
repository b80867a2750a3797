#pragma once

#include "assign/assignment_table.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

// The assignment as a small CSV file, one "RRGGBB,tile" line per row (colour code as in the
// colour code box, tile value as decimal text), written with CR LF line ends. The swatch is
// not stored: rows read back with swatch 0.
QByteArray AssignmentFileText(const QVector<AssignmentRow> &rows);
// Any of CR LF, LF, CR; a UTF-8 byte order mark first is passed over; empty lines skipped; colour digits in either case; tile a
// signed 32-bit integer. Throws CommandError naming the line for anything else.
QVector<AssignmentRow> ParseAssignmentText(QByteArrayView text);

QVector<AssignmentRow> ReadAssignmentFile(const QString &path);
void WriteAssignmentFile(const QString &path, const QVector<AssignmentRow> &rows);

// One line of the file: the colour and the tile value it reads, and where it stands.
struct AssignmentLine {
    ColorValue color = 0;
    qint32 value = 0;
    int lineNumber = 0; // from 1; 0 for a line read on its own
};
// "RRGGBB,tile" (tile with an optional sign); nothing for anything else.
std::optional<AssignmentLine> ParseAssignmentLine(QByteArrayView line);
// The message names the line as read, cut after 60 characters and with control characters shown
// as \xNN.
[[noreturn]] void ThrowBadAssignmentLine(int lineNumber, QByteArrayView line);

// Calls take(line) for every line that is not empty, in order; throws CommandError naming the
// first line that is not "RRGGBB,tile".
template <typename Take>
void ForEachAssignmentLine(QByteArrayView text, Take take)
{
    const char *start = text.data(), *const stop = start + text.size();
    // Editors that save UTF-8 may put a byte order mark first.
    if (text.startsWith("\xEF\xBB\xBF"))
        start += 3;
    int lineNumber = 0;
    while (start < stop) {
        const char *end = start;
        while (end < stop && *end != '\r' && *end != '\n')
            ++end;
        ++lineNumber;
        const QByteArrayView line(start, end - start);
        if (!line.isEmpty()) {
            std::optional<AssignmentLine> parsed = ParseAssignmentLine(line);
            if (!parsed)
                ThrowBadAssignmentLine(lineNumber, line);
            parsed->lineNumber = lineNumber;
            take(*parsed);
        }
        start = end + (end + 1 < stop && end[0] == '\r' && end[1] == '\n' ? 2 : 1);
    }
}

// The lines of the text whose tile value is below 0 or at least limit, in file order.
QVector<AssignmentLine> LinesWithTileValuesOutside(QByteArrayView text, qint64 limit);

// One line for each of the 16,777,216 colours takes some 250 MiB; a picture of a map, at most
// 256 x 256 tiles, has at most 65,536.
inline constexpr qint64 kMaxAssignmentFileSize = qint64(16) << 20;

// Hands the text of an assignment file to read (mapped, not copied, where the system can);
// a file that cannot be read, or a CommandError of read, fails naming the file.
void ReadAssignmentFileText(const QString &path, const std::function<void(QByteArrayView)> &read);
