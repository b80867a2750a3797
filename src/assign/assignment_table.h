#pragma once

#include "assign/target_colors.h"
#include "base/color_value.h"

#include <QHash>
#include <QString>
#include <QVector>

// One row of the assignment table: a colour of the target picture, its tile value as decimal
// text, and the swatch colour (the minimap colour of that tile where known, else black).
struct AssignmentRow {
    ColorValue color = 0;
    QString tileText = QStringLiteral("0");
    ColorValue swatch = 0;
    bool operator==(const AssignmentRow &) const = default;
};

// Fresh rows, unassigned, in the order of the target colours.
QVector<AssignmentRow> MakeAssignmentRows(const QVector<TargetColor> &colors);

// Row of a colour, or -1; an index built once for looking up many pixels.
class ColorRowIndex {
public:
    explicit ColorRowIndex(const QVector<AssignmentRow> &rows);
    int rowOf(ColorValue color) const { return m_rowOfColor.value(color, -1); }

private:
    QHash<ColorValue, int> m_rowOfColor;
};
