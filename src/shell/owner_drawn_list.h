#pragma once

#include <QListView>
#include <QStringList>
#include <QVector>
#include <functional>

class RowTextModel;

// A list box whose rows the window draws itself, every row the same height, each row
// holding a text and one data word. Changing a row repaints that row only: the fill
// rewrites thousands of rows and must not lay the list out again for each.
// Only the left button and the keyboard choose a row, and a chosen row stays chosen until
// another is: two of these lists share one selected row, which the window keeps alike.
class TOwnerDrawnList : public QListView {
    Q_OBJECT
public:
    using DrawItem = std::function<void(QPainter &painter, int index, const QRect &rect, bool selected)>;

    TOwnerDrawnList(int rowHeight, QWidget *parent = nullptr);
    void SetDrawItem(DrawItem draw) { m_draw = std::move(draw); }
    int RowHeight() const { return m_rowHeight; }

    int Count() const { return int(m_texts.size()); }
    void SetItems(const QStringList &texts, quint32 data = 0);
    void Clear() { SetItems({}); }
    QString Text(int index) const { return m_texts.value(index); }
    void SetText(int index, const QString &text);
    quint32 Data(int index) const { return m_data.value(index); }
    void SetData(int index, quint32 data);

    // The selected row, -1 for none.
    int ItemIndex() const;
    void SetItemIndex(int index);

    // While deferring, a chosen row and rewritten rows reach the view only when flushed
    // (or when deferring ends): selecting a row scrolls, repaints and tells accessibility,
    // which the automatic fill would do for every one of thousands of rows unseen.
    void SetDeferring(bool on);
    void Flush();

signals:
    // A row chosen by the mouse or the keyboard (not by the program), or a left click on
    // the selected row.
    void UserClicked();
    // A row's text or data changed, or the rows were replaced.
    void RowsChanged();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index, const QEvent *event) const override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    friend class OwnerDrawnDelegate;
    void RepaintRow(int index);

    DrawItem m_draw;
    int m_rowHeight;
    QStringList m_texts;
    QVector<quint32> m_data;
    RowTextModel *m_model;
    int m_selected = -1;
    bool m_programChoice = false;
    bool m_deferring = false;
    bool m_hasPendingIndex = false;
    int m_pendingIndex = -1;
    bool m_rowsChanged = false;
};
