#pragma once

#include "assign/assignment_table.h"
#include "base/color_value.h"
#include "base/pixel_grid.h"
#include "map/scenario_sections.h"

#include <QDir>
#include <QStringList>
#include <QVector>

// A picture whose pixel (x, y) has one of four colours, and the rows giving them tiles 10 to 13.
inline PixelGrid FourColourPicture(int width, int height)
{
    PixelGrid picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, MakeRgb((x + y) % 4 * 60, 10, 200));
    return picture;
}

inline QVector<AssignmentRow> FourColourRows()
{
    QVector<AssignmentRow> rows;
    for (int i = 0; i < 4; ++i)
        rows.push_back({MakeColorValue(i * 60, 10, 200), QString::number(10 + i), 0});
    return rows;
}

inline QByteArray ExpectedWords(int width, int height)
{
    QByteArray words;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            words += EncodeTileValue(10 + (x + y) % 4);
    return words;
}

// Everything in a folder, hidden files included.
inline QStringList EntriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
}
