#include "shell/owner_drawn_list.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

class OwnerDrawnDelegate : public QStyledItemDelegate {
public:
    explicit OwnerDrawnDelegate(TOwnerDrawnList *list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!m_list->m_draw)
            return;
        painter->save();
        painter->setClipRect(option.rect);
        m_list->m_draw(*painter, index.row(), option.rect, option.state & QStyle::State_Selected);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {m_list->viewport()->width(), m_list->m_rowHeight};
    }

private:
    TOwnerDrawnList *m_list;
};

TOwnerDrawnList::TOwnerDrawnList(int rowHeight, QWidget *parent) : QListWidget(parent), m_rowHeight(rowHeight)
{
    setItemDelegate(new OwnerDrawnDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    setSpacing(0);
    // Rows are drawn as exact pixels: the text in its two colours, without smoothing.
    QFont rowFont = font();
    rowFont.setStyleStrategy(QFont::NoAntialias);
    setFont(rowFont);
}

void TOwnerDrawnList::SetItemIndex(int index)
{
    if (index < 0 || index >= count()) {
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    setCurrentRow(index);
}

quint32 TOwnerDrawnList::Data(int index) const
{
    const QListWidgetItem *row = item(index);
    return row ? row->data(Qt::UserRole).toUInt() : 0;
}

void TOwnerDrawnList::SetData(int index, quint32 data)
{
    if (QListWidgetItem *row = item(index))
        row->setData(Qt::UserRole, data);
}

QImage TOwnerDrawnList::Rendered()
{
    return grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void TOwnerDrawnList::mousePressEvent(QMouseEvent *event)
{
    const int before = currentRow();
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid()) {
        Q_UNUSED(before);
        emit UserClicked();
    }
}

void TOwnerDrawnList::keyPressEvent(QKeyEvent *event)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before)
        emit UserClicked();
}
