#pragma once

#include "tileset/color_value.h"

#include <QImage>
#include <QPoint>
#include <QStringList>
#include <QVector>
#include <optional>

// The palette picture, drawn when someone looks at it. The automatic fill redraws the
// palette twice per row but reads only the colour at one sample point of a cell; keeping
// the drawing steps and replaying them on demand makes those rows cheap, and the picture
// that is finally shown is exactly the one the steps give.
class PaletteCanvas {
public:
    // A picture of the given height (193 wide), filled with one colour.
    void NewPicture(int height, ColorValue fill);
    // The palette of the order file lines on the background (DrawPalette).
    void NewPalette(const QStringList &lines, const QVector<ColorValue> &colors, ColorValue background);
    void FillSquare(int cell, ColorValue color);
    void DrawCross(int cell);

    QSize Size() const { return m_size; }
    bool IsNull() const { return m_size.isEmpty(); }
    // The colour at a cell's sample point (12 × column + 1, 12 × row + 1); nothing outside.
    std::optional<ColorValue> CellSample(QPoint point) const;
    const QImage &Picture() const;

private:
    struct Step {
        enum Kind { Square, Cross } kind;
        int cell;
        ColorValue color;
    };

    QSize m_size;
    ColorValue m_fill = 0;
    QStringList m_lines;        // when the base is a drawn palette
    bool m_basePalette = false;
    QVector<ColorValue> m_cellColor; // what each cell's sample point shows
    QVector<Step> m_steps;           // drawn over the base since it was made
    mutable QImage m_picture;
    mutable bool m_drawn = false;
};
