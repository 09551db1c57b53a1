#include "CheckComboBox.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>

using namespace Qt::StringLiterals;

namespace {

constexpr int kShortDescriptionRole = Qt::UserRole + 1;

} // namespace

TCheckComboBox::TCheckComboBox(QWidget* parent)
    : QComboBox(parent), m_items(new QStandardItemModel(this))
{
    setModel(m_items);
    view()->viewport()->installEventFilter(this);
    connect(m_items, &QStandardItemModel::itemChanged, this, [this] {
        update();
        emit checkedChanged();
    });
}

void TCheckComboBox::ClearItems()
{
    m_items->clear();
    update();
}

void TCheckComboBox::AddItem(const QString& aDescription, const QString& aShortDescription,
                             bool aChecked)
{
    auto* item = new QStandardItem(aDescription);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setData(aShortDescription, kShortDescriptionRole);
    item->setCheckState(aChecked ? Qt::Checked : Qt::Unchecked);
    m_items->appendRow(item);
    update();
}

int TCheckComboBox::ItemCount() const
{
    return m_items->rowCount();
}

QString TCheckComboBox::Description(int aIndex) const
{
    const QStandardItem* item = m_items->item(aIndex);
    return item ? item->text() : QString();
}

QString TCheckComboBox::ShortDescription(int aIndex) const
{
    const QStandardItem* item = m_items->item(aIndex);
    return item ? item->data(kShortDescriptionRole).toString() : QString();
}

bool TCheckComboBox::Checked(int aIndex) const
{
    const QStandardItem* item = m_items->item(aIndex);
    return item && item->checkState() == Qt::Checked;
}

void TCheckComboBox::SetChecked(int aIndex, bool aChecked)
{
    if (QStandardItem* item = m_items->item(aIndex))
        item->setCheckState(aChecked ? Qt::Checked : Qt::Unchecked);
}

void TCheckComboBox::SetEmptyText(const QString& aText)
{
    m_emptyText = aText;
    update();
}

QString TCheckComboBox::DisplayText() const
{
    QStringList checked;
    for (int i = 0; i < ItemCount(); ++i) {
        if (Checked(i))
            checked.append(Description(i));
    }
    return checked.isEmpty() ? m_emptyText : checked.join(u';');
}

void TCheckComboBox::hidePopup()
{
    // A click on an item toggles it and leaves the list open for the next one.
    if (m_keepPopup) {
        m_keepPopup = false;
        return;
    }
    QComboBox::hidePopup();
}

bool TCheckComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = view()->indexAt(mouse->position().toPoint());
        if (QStandardItem* item = m_items->itemFromIndex(index)) {
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            m_keepPopup = true;
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void TCheckComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText = DisplayText();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
