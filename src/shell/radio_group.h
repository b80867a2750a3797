#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

// A captioned group of radio items laid out column by column. Choosing an item, by the
// user or by the program, reports the change once.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString &caption, const QStringList &items, int columns, QWidget *parent = nullptr);

    int ItemIndex() const { return m_itemIndex; }
    void SetItemIndex(int index);
    void SetItemEnabled(int index, bool enabled);
    bool ItemEnabled(int index) const;
    QRadioButton *Item(int index) const { return m_items.value(index); }
    int Count() const { return int(m_items.size()); }

signals:
    void ItemChosen(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Arrange();

    QList<QRadioButton *> m_items;
    QButtonGroup *m_group;
    int m_columns;
    int m_itemIndex = -1;
};
