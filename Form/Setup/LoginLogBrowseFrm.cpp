/*
 * Shows a log for a typed period and a set of ticked shops in a read-only grid. The first showing
 * fills the shop list, presets the period and loads, in that order, because LoadLoginLog reads
 * both from the controls. Later loads come from the refresh button and replace the whole content
 * of cdsLoginLog, which the grid displays.
 */
#include "LoginLogBrowseFrm.h"
#include "UserLogic.h"

#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Matches the placeholder of the two time boxes, whose text is passed on to the query just as it
// stands.
const QString kShown = u"yyyy-MM-dd HH:mm:ss"_s;

} // namespace

TLoginLogBrowseForm::TLoginLogBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"LoginLogBrowseForm"_s);
    setWindowTitle(u"登录日志"_s);
    SetEnterMovesFocus(true);
    const auto timeEdit = [this](const QString& aName) {
        auto* e = new QLineEdit(this);
        e->setObjectName(aName);
        e->setPlaceholderText(u"YYYY-MM-DD HH:MM:SS"_s);
        e->setMinimumWidth(170);
        return e;
    };
    dtpStart = timeEdit(u"dtpStart"_s);
    dtpEnd = timeEdit(u"dtpEnd"_s);
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    cxccbShop->setMinimumWidth(220);
    btnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    btnRefresh->setObjectName(u"btnRefresh"_s);
    btnClose = new QPushButton(u"返回(&R)"_s, this);
    btnClose->setObjectName(u"btnClose"_s);
    // Keeps Enter from pressing a button in a dialog, since here it moves the focus.
    for (QPushButton* b : {btnRefresh, btnClose})
        b->setAutoDefault(false);
    grdLog = new TDataSetGrid(&cdsLoginLog, this);
    grdLog->setObjectName(u"grdLog"_s);
    grdLog->model()->setColumns({{u"F_USERNAME"_s, u"操作员"_s},
                                 {u"F_OPERATION"_s, u"操作"_s},
                                 {u"F_DATETIME"_s, u"时间"_s},
                                 {u"F_SHOPID"_s, u"店号"_s},
                                 {u"F_REMARK"_s, u"备注"_s}});
    grdLog->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLog->view()->horizontalHeader()->setStretchLastSection(true);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"时间"_s, this));
    top->addWidget(dtpStart);
    top->addWidget(new QLabel(u"至"_s, this));
    top->addWidget(dtpEnd);
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(cxccbShop);
    top->addWidget(btnRefresh);
    top->addWidget(btnClose);
    top->addStretch(1);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(grdLog, 1);
    resize(1000, 600);

    guardedConnect(btnRefresh, &QPushButton::clicked, this, &TLoginLogBrowseForm::LoadLoginLog);
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
}

void TLoginLogBrowseForm::PresetPeriod(const QDateTime& aNow)
{
    // addMonths falls back to the last day of a shorter month: from 2024-05-31 the start is
    // 2024-02-29, at the same time of day.
    dtpStart->setText(aNow.addMonths(-3).toString(kShown));
    dtpEnd->setText(aNow.toString(kShown));
}

void TLoginLogBrowseForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    if (m_shown)
        return;
    // Set before loading, so a load that fails is not repeated at the next showing, and a form
    // shown again keeps the period and shops the user chose.
    m_shown = true;
    runGuarded(u"TLoginLogBrowseForm.Show"_s, [this] {
        FillShopCheckCombo(cxccbShop);
        PresetPeriod(Clock::currentDateTime());
        LoadLoginLog();
    });
    // Runs once control is back in the event loop, after the load above has disabled and enabled
    // the form, which can take the focus from its controls.
    QTimer::singleShot(0, this, [this] { dtpStart->setFocus(); });
}

void TLoginLogBrowseForm::LoadLoginLog()
{
    setEnabled(false);
    // Enables the form on every way out, also when the query throws; otherwise it would stay
    // locked.
    const auto enable = qScopeGuard([this] { setEnabled(true); });
    cdsLoginLog.SetData(TUserLogic::LoadLoginLog(dtpStart->text(), dtpEnd->text(),
                                                 WorkerQueueQueryWidgets::CheckedShops(cxccbShop)));
    // The new rows have to be in the grid before the columns are fitted to their contents.
    grdLog->model()->refresh();
    grdLog->view()->resizeColumnsToContents();
}
