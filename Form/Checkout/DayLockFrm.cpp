/*
 * Builds the dialog that closes a business period of the shop or reopens a closed one, and feeds
 * it from a TDayLockLogic. The two radio buttons choose the mode; a change of mode reloads the
 * periods and refills the combo box. OK passes the selected text to the logic's Confirm, which
 * reads the period's start and end back out of that text, so the wording of the items matters.
 */
#include "DayLockFrm.h"

#include "CheckoutFormParts.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "ParameterRecord.h"
#include "Rights.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace P = CheckoutFormParts;

TDayLockForm::TDayLockForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"DayLockForm"_s);
    setWindowTitle(u"日结控制"_s);
    auto* group = new QGroupBox(u"选择要操作的日期"_s, this);
    group->setObjectName(u"gbDate"_s);
    cbbDate = new QComboBox(group);
    cbbDate->setObjectName(u"cbbDate"_s);
    cbbDate->setMinimumWidth(360);
    rbLock = new QRadioButton(u"日结"_s, group);
    rbLock->setObjectName(u"rbLock"_s);
    rbLock->setChecked(true);
    rbUnlock = new QRadioButton(u"反日结"_s, group);
    rbUnlock->setObjectName(u"rbUnlock"_s);
    btnOK = P::Button(this, u"btnOK"_s, u"确 定"_s);
    btnClose = P::Button(this, u"btnClose"_s, u"退 出"_s);

    auto* choices = new QHBoxLayout;
    choices->addWidget(rbLock);
    choices->addWidget(rbUnlock);
    choices->addStretch(1);
    auto* inGroup = new QVBoxLayout(group);
    inGroup->addWidget(cbbDate);
    inGroup->addLayout(choices);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnClose);
    auto* root = new QVBoxLayout(this);
    root->addWidget(group);
    root->addStretch(1);
    root->addLayout(buttons);
    resize(440, 180);

    // Disabling a radio button does not uncheck it: rbLock stays the chosen mode even without
    // right 278. Confirm tests the right of the mode again.
    rbLock->setEnabled(HasRight(278));
    rbUnlock->setEnabled(HasRight(279));
    BuildList();
    // The buttons share a parent and are exclusive, so rbLock toggles whichever one is clicked,
    // and one connection rebuilds the list once per change.
    connect(rbLock, &QRadioButton::toggled, this, [this] { BuildList(); });
    guardedConnect(btnOK, &QPushButton::clicked, this, &TDayLockForm::btnOKClick);
    connect(btnClose, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

TDayLockForm::~TDayLockForm() = default;

TDayLockLogic::Mode TDayLockForm::Mode() const
{
    return rbLock->isChecked() ? TDayLockLogic::Mode::Lock : TDayLockLogic::Mode::Unlock;
}

void TDayLockForm::BuildList()
{
    m_logic.Reload(gShopID, gShopWorkerQueueParameter.IsUseDayReport);
    const QStringList items = m_logic.Items(Mode(), Clock::currentDateTime());
    cbbDate->clear();
    cbbDate->addItems(items);
    // An empty list gives index -1, which leaves the current text empty; Confirm then returns
    // without asking.
    cbbDate->setCurrentIndex(TDayLockLogic::SelectedItem(Mode(), int(items.size())));
}

void TDayLockForm::btnOKClick()
{
    // After a success the old items are out of date. A declined or failed action keeps the list
    // and its selection.
    if (TDayLockLogic::Confirm(Mode(), cbbDate->currentText(), gShopID, gUserName))
        BuildList();
}
