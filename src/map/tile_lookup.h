#pragma once

#include "assign/assignment_file.h"
#include "assign/assignment_table.h"
#include "base/color_value.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <vector>

// Each colour's tile as the apply step reads an assignment: the first row of a colour counts,
// and its tile is checked only when a pixel needs it, so a row that no pixel uses cannot fail.
class TileLookup {
public:
    // Over the rows of the window's table; the rows must outlive this.
    static TileLookup OverRows(const QVector<AssignmentRow> &rows);
    // Over an assignment file's text, without building rows (the command-line road); throws
    // CommandError as ParseAssignmentText does.
    static TileLookup FromAssignmentText(QByteArrayView text);

    // The tile word of the colour's first row, or -1 when no row has the colour. Throws
    // CommandError for a tile text that is no whole number or a value outside 0..65535.
    qint32 wordOf(ColorValue color) const;

    // Over a file's text: the lines of the smallest and the largest tile value, every line
    // counted (lineNumber 0 when the text had none).
    const AssignmentLine &lowestLine() const { return m_lowest; }
    const AssignmentLine &highestLine() const { return m_highest; }

private:
    TileLookup(qsizetype rowCount, const QVector<AssignmentRow> *rows);
    // A slot per colour: the row index (over rows) or the tile value (over a file's text).
    // Open addressing, at most half full: on the convert road a QHash costs 0.35 ms of a 12 ms
    // run (bench/assignment_lookup_bench, map_convert_bench), which the 2 x target cannot spare.
    struct Slot {
        quint32 color;
        qint32 ref;
    };
    // Where the colour is, or the free slot where it would go.
    size_t slotOf(ColorValue color) const;
    void add(ColorValue color, qint32 ref);

    const QVector<AssignmentRow> *m_rows = nullptr;
    std::vector<Slot> m_slots;
    qsizetype m_count = 0;
    mutable std::vector<qint32> m_wordOfRow; // over rows: -1 until first read
    AssignmentLine m_lowest, m_highest;
};

// The text of a tile value as a row holds it; a text that is no whole number throws.
qint64 TileValueOfRow(const AssignmentRow &row);

// An assignment file read for applying only.
TileLookup ReadTileLookupFile(const QString &path);
