/*
 * Supplies random tile picks and the path from a palette picture to a redrawn one.
 * PaletteCandidates reads cell colours into "key=colour" texts, SortedCandidates passes the list
 * on, and DrawOrderedCells parses the colours back out and paints them sixteen to a row. The text
 * form is the contract between these steps.
 */
#include "shell/window_core.h"

#include "tileset/palette.h"

#include <QRandomGenerator>
#include <algorithm>

namespace {
class ClockRandom : public RandomSource {
public:
    void Reseed() override {}
    // bounded(n) needs a positive range and yields 0 to n - 1; an empty range gives 0.
    int Next(int n) override { return n <= 0 ? 0 : int(QRandomGenerator::global()->bounded(n)); }
};
} // namespace

std::unique_ptr<RandomSource> NewClockRandomSource() { return std::make_unique<ClockRandom>(); }

int PickRandomTile(int n, RandomSource &random)
{
    const int r1 = random.Next(n);
    const int r2 = random.Next(n);
    // The first draw gives the column, the second the row of eight: draws 13 and 42 give 5 + 40 =
    // 45.
    return r1 % 8 + 8 * (r2 / 8);
}

qint32 ReadTileValueText(const QString &text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    // Empty, non-numeric and out-of-range text all read as 0, so a caller can't tell them from a
    // typed 0.
    return ok ? v : 0;
}

QList<quint32> TargetColors(const QImage &picture)
{
    // Colours are listed in the order met, going down each column in turn, within the top-left 128
    // by 128 pixels.
    QList<quint32> colors;
    for (int x = 0; x < qMin(picture.width(), 128); ++x)
        for (int y = 0; y < qMin(picture.height(), 128); ++y) {
            const quint32 c = ColorValueOfRgb(picture.pixel(x, y));
            if (!colors.contains(c))
                colors << c;
        }
    return colors;
}

QStringList PaletteCandidates(const QImage &palette, int rows, int columns, ColorValue background, ColorValue typed)
{
    Q_UNUSED(typed);
    QStringList list;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            // Samples one pixel inside the 12-pixel cell, so column 3 of row 2 is read at (37,
            // 25).
            const QPoint p(12 * column + 1, 12 * row + 1);
            if (!palette.valid(p))
                continue;
            const ColorValue q = ColorValueOfRgb(palette.pixel(p));
            if (q != background)
                list << QStringLiteral("0=%1").arg(q);
        }
    return list;
}

QStringList SortedCandidates(const QStringList &candidates) { return candidates; }

void DrawOrderedCells(QImage &palette, const QStringList &sorted, int rows)
{
    for (int column = 0; column < 16; ++column)
        for (int row = 0; row < rows; ++row) {
            // Cells are numbered along rows although the loop runs down columns: row 2, column 5
            // is entry 37.
            const int i = 16 * row + column;
            if (i < sorted.size())
                FillPaletteSquare(palette, i, sorted[i].section('=', 1).toUInt());
            else
                DrawEmptyCellCross(palette, i);
        }
}

void RegisterArchiveControlFor(const ProgramPaths &, UserDialogs &) {}
