#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <functional>

class QPainter;

// What the picture views share: the mouse reported with the pointer's position (a left press
// and release inside the view is a click), and a frame drawn on the view only, which any new
// picture removes.
class TPictureView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    void DrawFrame(const QRect &frame);
    QRect Frame() const { return m_frame; }
    // Removes the frame.
    void Refresh();

    QPoint LastMousePos() const { return m_lastMouse; }

signals:
    void MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos);
    void MouseUp(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos);
    void Clicked(QPoint pos);

protected:
    // The frame, over what the painter has drawn of the view.
    void DrawFrameInto(QPainter &painter) const;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QRect m_frame;
    bool m_leftDown = false;
    QPoint m_lastMouse;
};

// A picture view: shows its picture unscaled from the top-left corner, cut off at its
// edge. Frames drawn with `DrawFrame` live on the view only; `Refresh` (or any new picture)
// removes them, so they never reach the picture itself.
class TImage : public TPictureView {
    Q_OBJECT
public:
    explicit TImage(QWidget *parent = nullptr);

    const QImage &Picture() const { return m_source ? m_source() : m_picture; }
    // The picture comes from elsewhere and is fetched when shown or read (the palette).
    void SetSource(std::function<const QImage &()> source) { m_source = std::move(source); }
    // Draw on this, then call Changed().
    QImage &Canvas() { return m_picture; }
    void SetPicture(const QImage &picture);
    void Changed();

    // The view takes its picture's size whenever the picture changes (Image321).
    void SetAutoSize(bool on) { m_autoSize = on; }

    // What the screen shows: the picture with the view's frame over it.
    QImage Rendered() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QImage m_picture;
    std::function<const QImage &()> m_source;
    bool m_autoSize = false;
};
