#pragma once

#include <QListWidget>
#include <functional>

// A list box whose rows the window draws itself, every row the same height, each row
// carrying one data word.
class TOwnerDrawnList : public QListWidget {
    Q_OBJECT
public:
    using DrawItem = std::function<void(QPainter &painter, int index, const QRect &rect, bool selected)>;

    TOwnerDrawnList(int rowHeight, QWidget *parent = nullptr);
    void SetDrawItem(DrawItem draw) { m_draw = std::move(draw); }
    int RowHeight() const { return m_rowHeight; }

    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int index);
    quint32 Data(int index) const;
    void SetData(int index, quint32 data);

    // What the list shows right now, as one picture.
    QImage Rendered();

signals:
    // A row chosen by the mouse or the keyboard (not by the program).
    void UserClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class OwnerDrawnDelegate;
    DrawItem m_draw;
    int m_rowHeight;
};
