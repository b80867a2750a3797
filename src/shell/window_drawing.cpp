/*
 * Converts ColorValue colours for Qt and draws swatches, frames and text. Swatches are filled by
 * writing scan lines directly through FillRect, while frames and text go through a QPainter.
 */
#include "shell/window_drawing.h"

#include <QFontMetrics>
#include <algorithm>

QColor ToQColor(ColorValue value)
{
    return QColor::fromRgb(RgbOfColorValue(value));
}

void FillRect(QImage &picture, const QRect &rect, QRgb rgb)
{
    // Clipping keeps the writes inside the picture; a rectangle wholly outside leaves an empty
    // area, whose bottom lies above its top, and the loop does not run. The picture must hold
    // 32-bit pixels, as its lines are written as QRgb.
    const QRect area = rect.intersected(picture.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        // QRect's right() is the last column inside, hence the + 1 for the end of the range.
        std::fill(line + area.left(), line + area.right() + 1, rgb);
    }
}

QImage Swatch(int size, int inset, ColorValue color)
{
    QImage swatch;
    PaintSwatch(swatch, size, inset, color);
    return swatch;
}

void PaintSwatch(QImage &swatch, int size, int inset, ColorValue color)
{
    if (swatch.size() != QSize(size, size) || swatch.format() != QImage::Format_RGB32)
        swatch = QImage(size, size, QImage::Format_RGB32);
    swatch.fill(qRgb(0, 0, 0));
    // Size 12 with inset 1 gives a 10 by 10 square from (1, 1), which leaves one black pixel on
    // each side.
    FillRect(swatch, QRect(inset, inset, size - 2 * inset, size - 2 * inset), RgbOfColorValue(color));
}

QImage FramedPicture(const QImage &existing, int width, int height)
{
    // A picture of the right size keeps its content under the frame. The copy shares its pixels
    // until the painter writes, so existing itself is not changed.
    QImage picture = existing.size() == QSize(width, height) ? existing : QImage(width, height, QImage::Format_RGB32);
    if (existing.size() != QSize(width, height))
        picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    // A one-pixel pen covers one pixel more than the rectangle's width and height, hence the - 1.
    painter.drawRect(0, 0, width - 1, height - 1);
    return picture;
}

void WriteText(QPainter &painter, int x, int y, const QString &text, const QColor &color, const QColor &background)
{
    const QFontMetrics metrics(painter.font());
    if (background.isValid())
        painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), background);
    painter.setPen(color);
    // drawText takes the baseline, not the top, so the ascent is added.
    painter.drawText(x, y + metrics.ascent(), text);
}

QColor ReadableTextColor(ColorValue fill)
{
    // Red is in the lowest byte. Pure red (0x0000FF) scores 76,245 and gets white text; yellow
    // (0x00FFFF) scores 225,930 and gets black.
    const int red = fill & 0xFF, green = (fill >> 8) & 0xFF, blue = (fill >> 16) & 0xFF;
    // Perceived brightness (ITU-R BT.601 weights), on a scale of 0 to 255 000.
    return 299 * red + 587 * green + 114 * blue > 140000 ? QColor(Qt::black) : QColor(Qt::white);
}
