#include "ReceiveTimingLockingFrm.h"

#include "ReceiveBrowseLogic.h"
#include "ReceiveQueryLogic.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "Rights.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"
#include "grid/cxGridMenuUnt.h"
#include "proxies/ReceiveRuleClient.h"

#include <QDir>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QString rtlIniFile()
{
    return stationFolder() + u"/GridIni/ReceiveTimingLockingForm.Ini"_s;
}

int rtlState(const TClientDataSet& row)
{
    const TField* f = row.FindField(u"F_RecieveLockingState");
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

} // namespace

TReceiveTimingLockingForm::TReceiveTimingLockingForm(QWidget* parent)
    : QDialog(parent), TKivDialogHints(this), cdsReceive(u"cdsReceive"_s), cdsRoom(u"cdsRoom"_s),
      cdsHandBrand(u"cdsHandBrand"_s)
{
    setObjectName(u"ReceiveTimingLockingForm"_s);
    setWindowTitle(u"接待单超额锁定查询"_s);
    auto* root = new QVBoxLayout(this);
    m_grid = new TDataSetGrid(&cdsReceive, this);
    m_grid->setObjectName(u"cxgrdbtblvwMain"_s);
    m_grid->model()->setColumns(
        {{u"F_RecieveLockingState"_s, u"锁定状态"_s}, {u"F_RecieveLockingTime"_s, u"锁定时间"_s},
         {u"F_ID"_s, u"单号"_s},                     {u"F_DATETIME"_s, u"接待时间"_s},
         {u"F_HANDBRANDSHOWID"_s, u"手牌"_s},        {u"F_ROOMSHOWID"_s, u"房间"_s},
         {u"F_JOINID"_s, u"团体号"_s},               {u"F_AMOUNT"_s, u"人数"_s},
         {u"F_CLIENTID"_s, u"会员卡号"_s},           {u"F_IsContinuous"_s, u"是否续单"_s},
         {u"F_ContinuousId"_s, u"续单编号"_s},       {u"F_SINGELHANDID"_s, u"手工单号"_s},
         {u"F_IsChangedTheOrder"_s, u"是否改单"_s},  {u"F_MEMORANDUM"_s, u"备忘"_s},
         {u"F_REMARK"_s, u"备注"_s},                 {u"F_USERID"_s, u"操作员"_s}});
    m_grid->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"数量:0"_s}});
    m_grid->model()->setRowColor(
        [](TClientDataSet& row) { return TReceiveQueryLogic::LockingColor(rtlState(row)); },
        Qt::black);
    m_grid->updateStrips();
    root->addWidget(m_grid, 1);
    m_menu = new QMenu(this);
    popmReceiveLocking = m_menu->addAction(u"超额锁定恢复自动检查"_s);
    popmReceiveLocking->setObjectName(u"popmReceiveLocking"_s);
    popmCancelReceiveLocking = m_menu->addAction(u"超额锁定解锁"_s);
    popmCancelReceiveLocking->setObjectName(u"popmCancelReceiveLocking"_s);
    m_grid->setPopupMenu(m_menu);
    guardedConnect(popmReceiveLocking, &QAction::triggered, this,
                   [this] { ResetReceiveLocking(); });
    guardedConnect(popmCancelReceiveLocking, &QAction::triggered, this,
                   [this] { CancelReceiveLocking(); });
    TGridLayoutIni::LoadIni(*m_grid, rtlIniFile());
    resize(900, 500);
}

void TReceiveTimingLockingForm::SetShowLists(const OleVariant& aRooms,
                                             const OleVariant& aHandBrands)
{
    if (!aRooms.isNull())
        FillCdsData(&cdsRoom, aRooms);
    if (!aHandBrands.isNull())
        FillCdsData(&cdsHandBrand, aHandBrands);
}

TReceiveTimingLockingForm::~TReceiveTimingLockingForm()
{
    try {
        QDir().mkpath(stationFolder() + u"/GridIni"_s);
        TGridLayoutIni::SaveIni(*m_grid, rtlIniFile());
    } catch (...) {
        // A layout that cannot be written must not keep the window.
    }
}

void TReceiveTimingLockingForm::LoadData()
{
    TReceiveRuleClient p;
    p.CheckAllReceiveTimingMoneyOutnumberLocking(gShopID);
    TReceiveBrowseLogic::LoadWithShowIDs(cdsReceive,
                                         p.GetRecieveTimingMoneyOutnumberLockingData(gShopID),
                                         &cdsRoom, &cdsHandBrand);
    m_grid->model()->refresh();
}

bool TReceiveTimingLockingForm::locateCurrent()
{
    if (!cdsReceive.Active() || m_grid->model()->rowCount() == 0)
        return false;
    const QModelIndex at = m_grid->view()->currentIndex();
    const QString id =
        m_grid->model()->cellText(at.isValid() ? at.row() : 0, m_grid->model()->columnOf(u"F_ID"_s));
    return cdsReceive.Locate(u"F_ID"_s, OleVariant(id));
}

void TReceiveTimingLockingForm::CancelReceiveLocking()
{
    changeLocking(TReceiveBrowseLogic::Unlock(true, u"重置成功!"_s, u"重置失败!"_s));
}

void TReceiveTimingLockingForm::ResetReceiveLocking()
{
    changeLocking({&TReceiveQueryLogic::ResetRefusal,
                   &TReceiveRuleClient::ResetReceiveTimingMoneyOutnumberLocking, 0, true,
                   u"解锁成功!"_s, u"解锁失败!"_s});
}

void TReceiveTimingLockingForm::changeLocking(const TReceiveBrowseLogic::TLockingChange& aChange)
{
    if (!locateCurrent())
        return;
    const QString message = TReceiveBrowseLogic::ChangeLocking(cdsReceive, aChange, gShopID);
    m_grid->model()->refresh();
    MsgBox(message);
}

void TReceiveTimingLockingForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    runGuarded(u"TReceiveTimingLockingForm.Show"_s, [this] { LoadData(); });
}
