/*
 * Keeps a picture as a list of fills, tiles and texts and paints any part of it by replaying them.
 * Fill starts the list, the other drawing calls append to it, and a step's item is an index into
 * m_sheets or m_texts, or a colour. Render is the one place that paints: paintEvent uses it for
 * the exposed area and ToImage for the whole picture. Order is meaning here, since later steps
 * cover earlier ones.
 */
#include "shell/tile_list_view.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

void TileListPicture::Fill(QSize size, QColor color)
{
    m_size = size;
    m_steps.clear();
    m_sheets.clear();
    m_texts.clear();
    // The colour's 32 bits are kept in the int and cast back to QRgb by Render.
    m_steps.push_back({Step::Fill, QRect(QPoint(0, 0), size), int(color.rgb()), {}});
}

void TileListPicture::Resize(QSize size, QColor newArea)
{
    const QSize old = m_size;
    m_size = size;
    const int fill = int(newArea.rgb());
    // From 100 x 50 to 120 x 80, the right strip is 20 x 80 and the bottom one 100 x 30, without
    // overlap. Steps cut off by shrinking stay in the list; when the picture grows again, the new
    // fill comes later and covers them.
    if (size.width() > old.width())
        m_steps.push_back({Step::Fill, QRect(old.width(), 0, size.width() - old.width(), size.height()), fill, {}});
    if (size.height() > old.height())
        m_steps.push_back(
            {Step::Fill, QRect(0, old.height(), qMin(old.width(), size.width()), size.height() - old.height()), fill, {}});
}

void TileListPicture::DrawTile(QPoint at, const QImage &sheet, QPoint square)
{
    // Only the last sheet is compared, by the key that unchanged copies of an image share. Tiles
    // from sheets A, B, A therefore make three entries.
    if (m_sheets.isEmpty() || m_sheets.last().cacheKey() != sheet.cacheKey())
        m_sheets.append(sheet);
    m_steps.push_back({Step::Tile, QRect(at, QSize(32, 32)), int(m_sheets.size()) - 1, square});
}

QStringList TileListPicture::Texts() const
{
    QStringList texts;
    for (const TextItem &item : m_texts)
        texts << item.text;
    return texts;
}

void TileListPicture::DrawText(QPoint at, const QString &text, const QFont &font, const QColor &color, const QColor &background)
{
    QFont drawn = font;
    // Without a background, smoothed edges would darken with each drawing of the same text.
    if (!background.isValid())
        drawn.setStyleStrategy(QFont::NoAntialias);
    // Texts of one colour without background drawn one after another give the same pixels in
    // any order and any number of times: a text already among them is not drawn again.
    if (!background.isValid()) {
        // The search goes back only as far as nothing can have covered the earlier text: a tile, a
        // fill, another colour or a text with a background ends it.
        for (auto step = m_steps.rbegin(); step != m_steps.rend() && step->kind == Step::Text; ++step) {
            const TextItem &earlier = m_texts[step->item];
            if (earlier.background.isValid() || earlier.color != color)
                break;
            if (step->from == at && earlier.text == text && earlier.font == drawn)
                return;
        }
    }
    const QFontMetrics metrics(drawn);
    // Glyphs can reach beyond their advance width, as italics do. The step's rectangle includes
    // them, or Render would skip the text when only that overhang is exposed.
    const QRect bounds = metrics.boundingRect(text).translated(at.x(), at.y() + metrics.ascent());
    const QRect rect = QRect(at, QSize(metrics.horizontalAdvance(text), metrics.height())).united(bounds);
    m_texts.append({text, drawn, color, background});
    m_steps.push_back({Step::Text, rect, int(m_texts.size()) - 1, at});
}

void TileListPicture::Render(QPainter &painter, const QRect &area) const
{
    const QRect shown = area.intersected(QRect(QPoint(0, 0), m_size));
    if (shown.isEmpty())
        return;
    painter.save();
    painter.translate(-area.topLeft());
    // Keeps steps inside the requested area, and inside m_size after the picture has shrunk.
    painter.setClipRect(shown);
    for (const Step &step : m_steps) {
        if (!step.rect.intersects(shown))
            continue;
        switch (step.kind) {
        case Step::Fill: painter.fillRect(step.rect, QColor::fromRgb(QRgb(step.item))); break;
        case Step::Tile: painter.drawImage(step.rect.topLeft(), m_sheets[step.item], QRect(step.from, QSize(32, 32))); break;
        case Step::Text: {
            const TextItem &item = m_texts[step.item];
            const QFontMetrics metrics(item.font);
            if (item.background.isValid())
                painter.fillRect(QRect(step.from, QSize(metrics.horizontalAdvance(item.text), metrics.height())),
                                 item.background);
            painter.setFont(item.font);
            painter.setPen(item.color);
            // drawText takes the baseline, not the top: a text at y 10 with an ascent of 12 is
            // drawn at 22.
            painter.drawText(step.from.x(), step.from.y() + metrics.ascent(), item.text);
            break;
        }
        }
    }
    painter.restore();
}

QImage TileListPicture::ToImage() const
{
    QImage image(m_size, QImage::Format_RGB32);
    // An empty size gives a null image, which no painter can draw on; Rendered tests for it.
    if (image.isNull())
        return image;
    image.fill(Qt::black);
    QPainter painter(&image);
    Render(painter, QRect(QPoint(0, 0), m_size));
    return image;
}

void TTileListView::SetPicture(const TileListPicture &picture)
{
    m_picture = picture;
    Changed();
}

QImage TTileListView::Rendered() const
{
    QImage shown = m_picture.ToImage();
    if (shown.isNull()) {
        shown = QImage(size(), QImage::Format_RGB32);
        shown.fill(palette().color(QPalette::Window));
    }
    QPainter painter(&shown);
    DrawFrameInto(painter);
    return shown;
}

void TTileListView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    // Render puts the area's corner at the painter's origin, so the origin moves there first. For
    // an area starting at y 640 the two shifts cancel out, and a tile at 650 lands at 650 in the
    // view.
    painter.translate(area.topLeft());
    m_picture.Render(painter, area);
    // The frame is drawn in the view's own coordinates, so the shift must be gone by then.
    painter.resetTransform();
    DrawFrameInto(painter);
}
