/*
 * Makes a starting row with tile 0 for every target colour, in order, and indexes rows by colour.
 */
#include "assign/assignment_table.h"

QVector<AssignmentRow> MakeAssignmentRows(const QVector<TargetColor> &colors)
{
    QVector<AssignmentRow> rows;
    rows.reserve(colors.size());
    for (const TargetColor &color : colors)
        rows.append(AssignmentRow{color.color, QStringLiteral("0"), 0});
    return rows;
}

ColorRowIndex::ColorRowIndex(const QVector<AssignmentRow> &rows)
{
    m_rowOfColor.reserve(rows.size());
    // Where a colour repeats, its first row stays.
    for (int i = 0; i < rows.size(); ++i)
        if (!m_rowOfColor.contains(rows[i].color))
            m_rowOfColor.insert(rows[i].color, i);
}
