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
    // Inside the frame: below the caption (where the style puts the contents) and above the
    // frame's bottom line, the rows sharing the height evenly. Columns as wide as their
    // widest item when they all fit, with what is left shared out; equal columns otherwise.
    const QRect inside = contentsRect();
    const int top = inside.top();
    const int bottom = height() - 1;
    const int perColumn = (int(m_items.size()) + m_columns - 1) / m_columns;
    QVector<int> widths(m_columns, 0);
    for (int i = 0; i < m_items.size(); ++i)
        widths[i / perColumn] = qMax(widths[i / perColumn], m_items[i]->sizeHint().width());
    int needed = 0;
    for (int width : widths)
        needed += width;
    for (int column = 0; column < m_columns; ++column) {
        if (needed <= inside.width())
            widths[column] += (inside.width() - needed) / m_columns;
        else
            widths[column] = inside.width() / m_columns;
    }
    int left = inside.left();
    for (int column = 0; column < m_columns; ++column) {
        for (int row = 0; row < perColumn && column * perColumn + row < m_items.size(); ++row) {
            const int y = top + row * (bottom - top) / perColumn;
            const int nextY = top + (row + 1) * (bottom - top) / perColumn;
            m_items[column * perColumn + row]->setGeometry(left, y, widths[column], nextY - y);
        }
        left += widths[column];
    }
}
