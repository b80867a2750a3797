#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <functional>

// A picture view: shows its picture unscaled from the top-left corner, cut off at its
// edge. Frames drawn with `DrawFrame` live on the view only; `Refresh` (or any new picture)
// removes them, so they never reach the picture itself.
class TImage : public QWidget {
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

    void Refresh();
    void DrawFrame(const QRect &frame);
    QRect Frame() const { return m_frame; }

    // What the screen shows: the picture with the view's frame over it.
    QImage Rendered() const;

    QPoint LastMousePos() const { return m_lastMouse; }

signals:
    void MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos);
    void MouseUp(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos);
    void Clicked(QPoint pos);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QImage m_picture;
    std::function<const QImage &()> m_source;
    QRect m_frame;
    bool m_autoSize = false;
    bool m_leftDown = false;
    QPoint m_lastMouse;
};
