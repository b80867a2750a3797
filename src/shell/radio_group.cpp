#include "shell/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>

TRadioGroup::TRadioGroup(const QString &caption, const QStringList &items, int columns, QWidget *parent)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this)), m_columns(columns)
{
    for (int i = 0; i < items.size(); ++i) {
        auto *item = new QRadioButton(items[i], this);
        // The caption font is wider than the one the layout was made for: a narrow gap.
        item->setStyleSheet(QStringLiteral("QRadioButton { spacing: 2px; }"));
        m_group->addButton(item, i);
        m_items.append(item);
        connect(item, &QRadioButton::clicked, this, [this, i] { emit ItemClicked(i); });
    }
    Arrange();
}

void TRadioGroup::SetItemIndex(int index)
{
    if (index < -1 || index >= m_items.size())
        return;
    if (index >= 0)
        m_items[index]->setChecked(true);
    if (index == m_itemIndex)
        return;
    m_itemIndex = index;
    if (m_onChange)
        m_onChange();
}

void TRadioGroup::SetItemEnabled(int index, bool enabled)
{
    if (index >= 0 && index < m_items.size())
        m_items[index]->setEnabled(enabled);
}

bool TRadioGroup::ItemEnabled(int index) const
{
    return index >= 0 && index < m_items.size() && m_items[index]->isEnabled();
}

void TRadioGroup::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    Arrange();
}

void TRadioGroup::Arrange()
{
    if (m_items.isEmpty())
        return;
    const int perColumn = (int(m_items.size()) + m_columns - 1) / m_columns;
    const int top = 14;
    const int left = 5;
    const int columnWidth = (width() - left) / m_columns;
    const int rowHeight = qMax(1, (height() - top - 3) / perColumn);
    for (int i = 0; i < m_items.size(); ++i) {
        const int column = i / perColumn;
        const int row = i % perColumn;
        m_items[i]->setGeometry(left + column * columnWidth, top + row * rowHeight, columnWidth - 2, rowHeight);
    }
}
