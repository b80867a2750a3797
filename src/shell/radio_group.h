#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>
#include <functional>

class QButtonGroup;
class QRadioButton;

// A captioned group of radio items laid out column by column. Choosing an item, by the
// user or by the program, runs the change handler once; a failure of the handler reaches
// whoever chose the item (the program's command, or the window for a user's click).
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString &caption, const QStringList &items, int columns, QWidget *parent = nullptr);

    void SetOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }
    int ItemIndex() const { return m_itemIndex; }
    // Runs the change handler when the item changes; its errors propagate.
    void SetItemIndex(int index);
    void SetItemEnabled(int index, bool enabled);
    bool ItemEnabled(int index) const;
    QRadioButton *Item(int index) const { return m_items.value(index); }
    int Count() const { return int(m_items.size()); }

signals:
    // The user clicked an item; the window then chooses it with SetItemIndex.
    void ItemClicked(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Arrange();

    QList<QRadioButton *> m_items;
    QButtonGroup *m_group;
    int m_columns;
    int m_itemIndex = -1;
    std::function<void()> m_onChange;
};
