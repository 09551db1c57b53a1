/*
 * Builds one radio button per item and gives it the item's index as its id in an exclusive button
 * group. Choosing, reading back and the click signal therefore all speak in the same index. The
 * stored texts and the buttons are replaced together, so a checked id also finds its text.
 */
#include "RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(const QString& aTitle, int aColumns, QWidget* parent)
    : QGroupBox(aTitle, parent), m_columns(qMax(1, aColumns)), m_group(new QButtonGroup(this)),
      m_grid(new QGridLayout(this))
{
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idClicked, this, &TRadioGroup::clicked);
}

void TRadioGroup::SetItems(const QStringList& aItems)
{
    for (QAbstractButton* b : m_group->buttons()) {
        m_group->removeButton(b);
        delete b;
    }
    m_items = aItems;
    for (int i = 0; i < aItems.size(); ++i) {
        auto* b = new QRadioButton(aItems[i], this);
        // The name is taken at this moment, so the group needs its own object name before SetItems
        // runs: a group named rg gives rg0, rg1 and so on.
        b->setObjectName(objectName() + QString::number(i));
        m_group->addButton(b, i);
        // Fills row by row: with 3 columns, item 4 goes to row 1, column 1. The constructor's
        // minimum of one column keeps this division valid.
        m_grid->addWidget(b, i / m_columns, i % m_columns);
    }
}

int TRadioGroup::ItemIndex() const
{
    return m_group->checkedId();
}

void TRadioGroup::SetItemIndex(int aIndex)
{
    if (QAbstractButton* b = Button(aIndex)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked: lift the rule to clear it.
    if (QAbstractButton* checked = m_group->checkedButton()) {
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
    }
}

QString TRadioGroup::ItemText() const
{
    const int i = ItemIndex();
    return i >= 0 && i < m_items.size() ? m_items[i] : QString();
}

QAbstractButton* TRadioGroup::Button(int aIndex) const
{
    return m_group->button(aIndex);
}
