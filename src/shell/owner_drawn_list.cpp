/*
 * Keeps the texts and data words of a list with rows of fixed height, has a callback paint them,
 * and tells the window when the user picks a row. The model reads the list's own texts through a
 * pointer, and the delegate hands each row to be painted to the callback. Changes to a row write
 * the stored values first and then repaint, or, while deferring, leave a note for Flush. Selection
 * changes reach selectionChanged, where m_programChoice decides whether UserClicked is sent.
 */
#include "shell/owner_drawn_list.h"

#include <QAbstractListModel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

// Keeps a pointer to the list's texts, not a copy, so replacing them has to happen inside Reset;
// otherwise views would hold indexes of rows that are gone.
class RowTextModel : public QAbstractListModel {
public:
    explicit RowTextModel(const QStringList *texts, QObject *parent) : QAbstractListModel(parent), m_texts(texts) {}
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(m_texts->size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole && index.isValid())
            return m_texts->value(index.row());
        return {};
    }
    void Reset(const std::function<void()> &change)
    {
        beginResetModel();
        change();
        endResetModel();
    }

private:
    const QStringList *m_texts;
};

class OwnerDrawnDelegate : public QStyledItemDelegate {
public:
    explicit OwnerDrawnDelegate(TOwnerDrawnList *list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!m_list->m_draw)
            return;
        // Saved and restored so that pens and fonts set by the callback do not carry over into the
        // next row.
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

TOwnerDrawnList::TOwnerDrawnList(int rowHeight, QWidget *parent)
    : QListView(parent), m_rowHeight(rowHeight), m_model(new RowTextModel(&m_texts, this))
{
    setModel(m_model);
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

void TOwnerDrawnList::SetItems(const QStringList &texts, quint32 data)
{
    // A row still pending belongs to the old texts and must not be applied to the new ones.
    Flush();
    const bool before = m_programChoice;
    m_programChoice = true;
    m_model->Reset([&] {
        m_texts = texts;
        m_data.fill(data, texts.size());
    });
    // A model reset clears the selection without a call of selectionChanged, so the index is reset
    // by hand.
    m_selected = -1;
    m_programChoice = before;
    emit RowsChanged();
}

void TOwnerDrawnList::SetText(int index, const QString &text)
{
    if (index < 0 || index >= m_texts.size())
        return;
    m_texts[index] = text;
    RepaintRow(index);
    emit RowsChanged();
}

void TOwnerDrawnList::SetData(int index, quint32 data)
{
    if (index < 0 || index >= m_data.size())
        return;
    m_data[index] = data;
    RepaintRow(index);
    emit RowsChanged();
}

// While deferring, one mark stands for all changed rows: 5000 rewrites end in a single repaint at
// Flush.
void TOwnerDrawnList::RepaintRow(int index)
{
    if (m_deferring) {
        m_rowsChanged = true;
        return;
    }
    viewport()->update(visualRect(m_model->index(index)));
}

int TOwnerDrawnList::ItemIndex() const
{
    // A pending row already counts as selected, so callers read back what they set.
    return m_hasPendingIndex ? m_pendingIndex : m_selected;
}

void TOwnerDrawnList::SetItemIndex(int index)
{
    if (m_deferring) {
        m_hasPendingIndex = true;
        m_pendingIndex = index < 0 || index >= Count() ? -1 : index;
        return;
    }
    // Saved and put back, not just set to false, so that a call nested in another program change
    // keeps that change marked.
    const bool before = m_programChoice;
    m_programChoice = true;
    if (index < 0 || index >= Count())
        selectionModel()->clear();
    else
        selectionModel()->setCurrentIndex(m_model->index(index), QItemSelectionModel::ClearAndSelect);
    m_programChoice = before;
}

void TOwnerDrawnList::SetDeferring(bool on)
{
    if (!on)
        Flush();
    m_deferring = on;
}

void TOwnerDrawnList::Flush()
{
    const bool deferring = m_deferring;
    // Off for the moment, or SetItemIndex would only note the row again. The former setting
    // returns at the end, so a fill can flush and go on deferring.
    m_deferring = false;
    if (m_hasPendingIndex) {
        m_hasPendingIndex = false;
        SetItemIndex(m_pendingIndex);
    }
    if (m_rowsChanged) {
        m_rowsChanged = false;
        viewport()->update();
    }
    m_deferring = deferring;
}

QItemSelectionModel::SelectionFlags TOwnerDrawnList::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
    if (event) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            if (!index.isValid() || static_cast<const QMouseEvent *>(event)->button() != Qt::LeftButton)
                return QItemSelectionModel::NoUpdate;
            break;
        // A move event has no button of its own, so the buttons held down are asked.
        case QEvent::MouseMove:
            if (!index.isValid() || !(static_cast<const QMouseEvent *>(event)->buttons() & Qt::LeftButton))
                return QItemSelectionModel::NoUpdate;
            break;
        default: break;
        }
    }
    const QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
    // Ctrl with a click or the space bar would leave no row selected.
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return command;
}

void TOwnerDrawnList::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QListView::selectionChanged(selected, deselected);
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    m_selected = rows.isEmpty() ? -1 : rows.first().row();
    if (m_programChoice)
        return;
    // The user's choice wins: a pending row left here would take the selection back at the next
    // Flush.
    m_hasPendingIndex = false;
    emit UserClicked();
}

void TOwnerDrawnList::mousePressEvent(QMouseEvent *event)
{
    // The other buttons leave the selection and the keyboard's current row alone.
    if (event->button() != Qt::LeftButton)
        return;
    const int before = ItemIndex();
    QListView::mousePressEvent(event);
    // A click on the row already selected changes no selection, so the signal is sent here. With
    // row 4 selected, a click on 4 signals here, a click on 6 through selectionChanged.
    if (ItemIndex() == before && indexAt(event->position().toPoint()).isValid())
        emit UserClicked();
}

void TOwnerDrawnList::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    QListView::mouseDoubleClickEvent(event);
}
