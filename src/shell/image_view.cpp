/*
 * Turns mouse events into signals and paints a picture with a one-pixel red frame over it. Drawing
 * a frame just records its rectangle and asks for a repaint; the paint event then draws the
 * picture and the frame on top. A new picture goes through Changed, which fits the view to it if
 * asked to and drops the frame.
 */
#include "shell/image_view.h"

#include <QMouseEvent>
#include <QPainter>

void TPictureView::DrawFrame(const QRect &frame)
{
    if (m_frame.isValid())
        update(m_frame);
    m_frame = frame;
    update(frame);
}

void TPictureView::Refresh()
{
    m_frame = QRect();
    update();
}

void TPictureView::DrawFrameInto(QPainter &painter) const
{
    if (!m_frame.isValid())
        return;
    painter.setPen(QColor(255, 0, 0));
    // drawRect covers one pixel more than the rectangle's width and height, so a frame of 8 by 8
    // at 0,0 is drawn as 7 by 7 and touches pixels 0 to 7. Without this its right and bottom lines
    // would fall outside the area DrawFrame repaints.
    painter.drawRect(m_frame.adjusted(0, 0, -1, -1));
}

void TPictureView::mousePressEvent(QMouseEvent *event)
{
    m_lastMouse = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        m_leftDown = true;
    emit MouseDown(event->button(), event->buttons(), event->modifiers(), m_lastMouse);
}

void TPictureView::mouseMoveEvent(QMouseEvent *event)
{
    m_lastMouse = event->position().toPoint();
    emit MouseMove(event->buttons(), event->modifiers(), m_lastMouse);
}

void TPictureView::mouseReleaseEvent(QMouseEvent *event)
{
    m_lastMouse = event->position().toPoint();
    emit MouseUp(event->button(), event->buttons(), event->modifiers(), m_lastMouse);
    if (event->button() == Qt::LeftButton && m_leftDown) {
        m_leftDown = false;
        if (rect().contains(m_lastMouse))
            emit Clicked(m_lastMouse);
    }
}

// The second press of a double click is a press like the first.
void TPictureView::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

TImage::TImage(QWidget *parent) : TPictureView(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TImage::SetPicture(const QImage &picture)
{
    m_picture = picture;
    Changed();
}

void TImage::Changed()
{
    if (m_autoSize && !Picture().isNull())
        resize(Picture().size());
    Refresh();
}

QImage TImage::Rendered() const
{
    const QImage &picture = Picture();
    QImage shown = picture.isNull() ? QImage(size(), QImage::Format_RGB32) : picture.convertToFormat(QImage::Format_RGB32);
    if (picture.isNull())
        shown.fill(palette().color(QPalette::Window));
    // The painter works on a copy of its own, so the frame does not get into the picture even when
    // no conversion was needed.
    QPainter painter(&shown);
    DrawFrameInto(painter);
    return shown;
}

void TImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QImage &picture = Picture();
    if (!picture.isNull())
        painter.drawImage(0, 0, picture);
    DrawFrameInto(painter);
}
