#include "shell/image_view.h"

#include <QMouseEvent>
#include <QPainter>

TImage::TImage(QWidget *parent) : QWidget(parent)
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
    m_frame = QRect();
    update();
}

void TImage::Refresh()
{
    m_frame = QRect();
    update();
}

void TImage::DrawFrame(const QRect &frame)
{
    m_frame = frame;
    update();
}

QImage TImage::Rendered() const
{
    const QImage &picture = Picture();
    QImage shown = picture.isNull() ? QImage(size(), QImage::Format_RGB32) : picture.convertToFormat(QImage::Format_RGB32);
    if (picture.isNull())
        shown.fill(palette().color(QPalette::Window));
    if (m_frame.isValid()) {
        QPainter painter(&shown);
        painter.setPen(QColor(255, 0, 0));
        painter.drawRect(m_frame.adjusted(0, 0, -1, -1));
    }
    return shown;
}

void TImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QImage &picture = Picture();
    if (!picture.isNull())
        painter.drawImage(0, 0, picture);
    if (m_frame.isValid()) {
        painter.setPen(QColor(255, 0, 0));
        painter.drawRect(m_frame.adjusted(0, 0, -1, -1));
    }
}

void TImage::mousePressEvent(QMouseEvent *event)
{
    m_lastMouse = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        m_leftDown = true;
    emit MouseDown(event->button(), event->buttons(), event->modifiers(), m_lastMouse);
}

void TImage::mouseMoveEvent(QMouseEvent *event)
{
    m_lastMouse = event->position().toPoint();
    emit MouseMove(event->buttons(), event->modifiers(), m_lastMouse);
}

void TImage::mouseReleaseEvent(QMouseEvent *event)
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
void TImage::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}
