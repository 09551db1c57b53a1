/*
 * Lays out the picker that shows target queues as tabs and the headship filter as a check list,
 * and supplies the base class with both. Tabs and list are filled from the same names in the same
 * order, and everything is matched by that text, not by position. The constructor ends with
 * FormCreate, while the change events wait for the first show.
 */
#include "InputWorkerQueueFrm.h"

#include "GuardedConnect.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TInputWorkerQueueForm::TInputWorkerQueueForm(QWidget* parent)
    : TInputWorkerQueueBaseForm(TInputWorkerQueueLogic::THeadShipCondition::ById, parent)
{
    setObjectName(u"InputWorkerQueueForm"_s);
    resize(900, 600);
    auto* root = new QVBoxLayout(this);
    auto* queue = new QGroupBox(u"选择分配技师的队列"_s, this);
    auto* queueBox = new QVBoxLayout(queue);
    tbcHeadShip = new QTabBar(queue);
    tbcHeadShip->setObjectName(u"tbcHeadShip"_s);
    tbcHeadShip->setExpanding(false);
    queueBox->addWidget(tbcHeadShip);
    auto* current = new QHBoxLayout;
    current->addWidget(new QLabel(u"当前队列:"_s, queue));
    lblCurHeadShip = new QLabel(queue);
    lblCurHeadShip->setObjectName(u"lblCurHeadShip"_s);
    current->addWidget(lblCurHeadShip);
    current->addStretch(1);
    queueBox->addLayout(current);
    root->addWidget(queue);

    lstHeadShip = new QListWidget(this);
    lstHeadShip->setObjectName(u"lstHeadShip"_s);
    // Ten columns of names, wrapping into rows.
    lstHeadShip->setFlow(QListView::LeftToRight);
    lstHeadShip->setWrapping(true);
    lstHeadShip->setResizeMode(QListView::Adjust);
    lstHeadShip->setGridSize(QSize(86, 24));
    lstHeadShip->setMaximumHeight(60);
    root->addWidget(lstHeadShip);

    auto* options = new QHBoxLayout;
    auto* buttons = new QHBoxLayout;
    auto* grid = new QVBoxLayout;
    // The three layouts have no parent yet and are placed in root below; this works because
    // buildCommon gives each widget the form as its parent.
    buildCommon(grid, options, buttons);
    options->addStretch(1);
    root->addLayout(options);
    root->addLayout(grid, 1);
    // A stretch in front pushes the buttons to the right, while the options have theirs behind and
    // stay on the left.
    buttons->insertStretch(0, 1);
    root->addLayout(buttons);
    // Last, since it calls back into fillHeadShips, which needs the tab bar and the list.
    runGuarded(u"TInputWorkerQueueForm.FormCreate"_s, [this] { FormCreate(); });
}

QString TInputWorkerQueueForm::TargetName() const
{
    // The index is -1 while there are no tabs, and the name is then empty.
    const int at = tbcHeadShip->currentIndex();
    return at >= 0 ? tbcHeadShip->tabText(at) : QString();
}

// An unknown name leaves the current tab as it is; among equal names the last one wins. Once the
// events are attached, a real change of tab also runs TargetChanged.
void TInputWorkerQueueForm::SetTargetName(const QString& aName)
{
    for (int i = 0; i < tbcHeadShip->count(); ++i)
        if (tbcHeadShip->tabText(i) == aName)
            tbcHeadShip->setCurrentIndex(i);
}

QStringList TInputWorkerQueueForm::CheckedHeadShips() const
{
    QStringList out;
    for (int i = 0; i < lstHeadShip->count(); ++i)
        if (lstHeadShip->item(i)->checkState() == Qt::Checked)
            out << lstHeadShip->item(i)->text();
    return out;
}

void TInputWorkerQueueForm::fillHeadShips(const QStringList& aNames)
{
    for (const QString& name : aNames) {
        // The first tab added becomes the current one by itself, so a target exists as soon as
        // there is one headship.
        tbcHeadShip->addTab(name);
        auto* item = new QListWidgetItem(name, lstHeadShip);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void TInputWorkerQueueForm::checkOnly(const QString& aName)
{
    // Moving the check from one name to another changes two items, and each would start a
    // re-filter, the first on a half-changed list. The base class filters once itself after this
    // call.
    const QSignalBlocker quiet(lstHeadShip);
    for (int i = 0; i < lstHeadShip->count(); ++i)
        lstHeadShip->item(i)->setCheckState(lstHeadShip->item(i)->text() == aName ? Qt::Checked
                                                                                  : Qt::Unchecked);
}

void TInputWorkerQueueForm::enableOwn(bool aOn)
{
    tbcHeadShip->setEnabled(aOn);
    lstHeadShip->setEnabled(aOn);
}

void TInputWorkerQueueForm::attachEvents()
{
    // A second connection would run every handler twice for one change.
    if (m_attached)
        return;
    m_attached = true;
    guardedConnect(tbcHeadShip, &QTabBar::currentChanged, this, [this](int) { TargetChanged(); });
    guardedConnect(lstHeadShip, &QListWidget::itemChanged, this,
                   [this](QListWidgetItem*) { Refilter(); });
}
