#pragma once

#include "assign/assignment_table.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// The assignment as a small CSV file, one "RRGGBB,tile" line per row (colour code as in the
// colour code box, tile value as decimal text), written with CR LF line ends. The swatch is
// not stored: rows read back with swatch 0.
QByteArray AssignmentFileText(const QVector<AssignmentRow> &rows);
// Any of CR LF, LF, CR; empty lines skipped; colour digits in either case; tile a signed 32-bit
// integer. Throws CommandError naming the line for anything else.
QVector<AssignmentRow> ParseAssignmentText(const QByteArray &text);

QVector<AssignmentRow> ReadAssignmentFile(const QString &path);
void WriteAssignmentFile(const QString &path, const QVector<AssignmentRow> &rows);
