#pragma once
// Small drawing helpers of the main window's handlers.

#include "base/color_value.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

class QWidget;

QColor ToQColor(ColorValue value);
// Fills a rectangle without a painter; the fill draws small swatches for thousands of rows.
void FillRect(QImage &picture, const QRect &rect, QRgb rgb);
// A picture filled black with a square of one colour inset by one pixel: a black frame.
QImage Swatch(int size, int inset, ColorValue color);
// The same drawn into an existing picture, which keeps its memory when it has that size.
void PaintSwatch(QImage &swatch, int size, int inset, ColorValue color);
// A picture of the given size with a black frame on its outermost pixels.
QImage FramedPicture(const QImage &existing, int width, int height);
// Draws text with its top-left corner at (x, y); an invalid background leaves what is under it.
void WriteText(QPainter &painter, int x, int y, const QString &text, const QColor &color, const QColor &background = QColor());
// Black or white, whichever reads better on the given fill.
QColor ReadableTextColor(ColorValue fill);
