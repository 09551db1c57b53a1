/*
 * Shows the rows of a period and a set of shops in a read-only grid, loading them on a background
 * task. bbtnSearchClick starts the task with the dates and shops on screen,
 * OmniEventMonitorTaskMessage puts its rows into cdsVSupplement, and
 * OmniEventMonitorTaskTerminated releases the window when the task is gone. The enabled state of
 * bbtnSearch doubles as the mark of a running read. Grid layout and reminder days are read in the
 * constructor and stored once in the destructor.
 */
#include "ExceptSupplemenTFrm.h"
#include "ColumnPanel.h"

#include "ExceptSupplementLogic.h"
#include "ReminderLogic.h"
#include "ReminderWindowParts.h"

#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "Kiv.Logger.h"
#include "WindowServices.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using ESL = TExceptSupplementLogic;

namespace except_supplement_frm {
namespace {

const QString kExceptSupplementGrid = u"GridIni/ExceptSupplementFrm.Ini"_s;
const QString kExceptSupplementDays = u"GridIni/ExcepetSupplement.ini"_s;

} // namespace
} // namespace except_supplement_frm

using namespace except_supplement_frm;

// The order matters: the widgets come first, then the stored settings that fill them, then the
// signal connections, and last the first read, which takes its parameters from the filled widgets.
TExceptSupplemenTForm::TExceptSupplemenTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ExceptSupplemenTForm"_s);
    setWindowTitle(u"充值异常"_s);
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    cxccbShop->setMinimumWidth(160);
    dtpStart = ReminderWindowParts::NewDateEdit(u"dtpStart"_s, this);
    dtpEnd = ReminderWindowParts::NewDateEdit(u"dtpEnd"_s, this);
    edtDay = new QLineEdit(this);
    edtDay->setObjectName(u"edtDay"_s);
    edtDay->setMaximumWidth(60);
    bbtnSearch = new QPushButton(u"刷新(&F)"_s, this);
    bbtnSearch->setObjectName(u"bbtnSearch"_s);
    bbtnPrintGrid = new QPushButton(u"打印表格"_s, this);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);

    cxgrdDepurate = new TDataSetGrid(&cdsVSupplement, this);
    cxgrdDepurate->setObjectName(u"cxgrdDepurate"_s);
    cxgrdDepurate->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxgrdDepurate->model()->setColumns({{u"F_SHOPID"_s, u"店号"_s},
                                        {u"F_ID"_s, u"序号"_s},
                                        {u"F_NAME"_s, u"姓名"_s},
                                        {u"F_CLIENTID"_s, u"卡号"_s},
                                        {u"F_CLIENTCANCOSTMONEY"_s, u"充值后余额"_s},
                                        {u"F_CARDTYPENAME"_s, u"卡类型"_s},
                                        {u"F_DATETIME"_s, u"充值时间"_s},
                                        {u"F_MONEY"_s, u"金额"_s},
                                        {u"F_USERID"_s, u"操作员"_s},
                                        {u"F_MONTH"_s, u"月份"_s},
                                        {u"F_TYPE"_s, u"付款方式"_s},
                                        {u"F_WORKERDEDUCT"_s, u"销售人员"_s},
                                        {u"F_SUPPLEMENTTYPE"_s, u"充值类型"_s},
                                        {u"F_DEDUCT"_s, u"总提成金额"_s},
                                        {u"F_CREDITMONEY"_s, u"信用额度"_s},
                                        {u"F_CLIENTSHOPID"_s, u"会员所属店"_s},
                                        {u"F_CARDMONEY"_s, u"卡单价"_s},
                                        {u"F_CARDCANCOSTMONEY"_s, u"卡可消费金额"_s},
                                        {u"F_CANCOSTMONEY"_s, u"可消费金额"_s},
                                        {u"F_REMARK"_s, u"备注"_s}});
    cxgrdDepurate->model()->setFooters({{u"F_SHOPID"_s, TGridFooter::Count, u"合计：0"_s},
                                        {u"F_CANCOSTMONEY"_s, TGridFooter::Sum, u"0.00"_s},
                                        {u"F_MONEY"_s, TGridFooter::Sum, u"0.00"_s}});
    // These columns start hidden. This is done before RestoreGridLayout further down, so a stored
    // layout is applied on top of the defaults.
    for (const QString& hidden :
         {u"F_MONTH"_s, u"F_TYPE"_s, u"F_WORKERDEDUCT"_s, u"F_SUPPLEMENTTYPE"_s, u"F_DEDUCT"_s,
          u"F_CREDITMONEY"_s, u"F_CARDMONEY"_s, u"F_CARDCANCOSTMONEY"_s, u"F_REMARK"_s})
        cxgrdDepurate->view()->setColumnHidden(cxgrdDepurate->model()->columnOf(hidden), true);
    pnlSetup = new TColumnPanel(*cxgrdDepurate, 5, this);
    auto* menu = new QMenu(this);
    menu->addAction(u"设置"_s, this, [this] { pnlSetup->Open(); });
    cxgrdDepurate->setPopupMenu(menu);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(u"店号"_s, this));
    bar->addWidget(cxccbShop);
    bar->addWidget(dtpStart);
    bar->addWidget(new QLabel(u"-->"_s, this));
    bar->addWidget(dtpEnd);
    bar->addWidget(new QLabel(u"提醒天数"_s, this));
    bar->addWidget(edtDay);
    for (QPushButton* b : {bbtnSearch, bbtnPrintGrid, bbtnReturn}) {
        // In a dialog Enter would otherwise press an auto-default button, for example while the
        // user is typing in edtDay.
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    bar->addStretch(1);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(bar);
    whole->addWidget(pnlSetup);
    whole->addWidget(cxgrdDepurate, 1);
    resize(1100, 620);

    FillShopCheckCombo(cxccbShop);
    // The days must be in edtDay before the start date is worked out from its text two lines
    // below.
    edtDay->setText(ESL::ReadDays(WorkerQueueQueryWidgets::ProgramFile(kExceptSupplementDays)));
    const QDateTime now = Clock::currentDateTime();
    // With "2" in edtDay on the 10th of a month the period runs from the 8th to the 10th. Later
    // edits of edtDay do not move the dates; they take effect when the window is next opened.
    dtpStart->setDate(now.date().addDays(-edtDay->text().toInt()));
    dtpEnd->setDate(now.date());
    WorkerQueueQueryWidgets::RestoreGridLayout(*cxgrdDepurate, kExceptSupplementGrid);

    // A text that is not a whole number of 0 or more (typed or pasted) becomes "2" at once.
    connect(edtDay, &QLineEdit::textChanged, this, [this](const QString& aText) {
        // setText fires textChanged again, so this handler runs a second time with the cleaned
        // text. That run finds nothing to change and stops, which relies on ReminderDaysText
        // returning its own results unchanged.
        const QString clean = TReminderLogic::ReminderDaysText(aText);
        if (clean != aText)
            edtDay->setText(clean);
    });
    guardedConnect(bbtnSearch, &QPushButton::clicked, this,
                   &TExceptSupplemenTForm::bbtnSearchClick);
    connect(bbtnPrintGrid, &QPushButton::clicked, this, [this] {
        // The preview is a hook that may be unset; the button then does nothing.
        if (const auto& preview = windowServices().printPreview)
            preview(*cxgrdDepurate);
    });
    connect(bbtnReturn, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    bbtnSearchClick();
}

TExceptSupplemenTForm::~TExceptSupplemenTForm()
{
    // A task still running is asked to stop and then waited for, so it has ended before the
    // window's members are destroyed.
    if (!m_query.isNull()) {
        m_query.cancel();
        m_query.wait();
    }
    // The grid and edtDay are child widgets, which the base class deletes after this body, so
    // their contents can still be read here.
    storeSettings();
}

void TExceptSupplemenTForm::storeSettings()
{
    if (m_stored)
        return;
    // Set before the saving starts, so a second call does nothing even when the first one did not
    // get through.
    m_stored = true;
    WorkerQueueQueryWidgets::SaveGridLayout(*cxgrdDepurate, kExceptSupplementGrid);
    // The file is written from a callback that captures this window, so it must run while edtDay
    // still exists.
    saveAtClose(kExceptSupplementDays, [this] {
        ESL::WriteDays(WorkerQueueQueryWidgets::ProgramFile(kExceptSupplementDays), edtDay->text());
    });
}

bool TExceptSupplemenTForm::IsQuerying() const
{
    // There is no separate flag: code that disables bbtnSearch for another reason would make the
    // window look busy and block bbtnSearchClick.
    return !bbtnSearch->isEnabled();
}

void TExceptSupplemenTForm::bbtnSearchClick()
{
    if (IsQuerying())
        return;
    // Disabled before the task starts, so a second call made before the first message arrives is
    // turned away by the test above.
    bbtnSearch->setEnabled(false);
    // The old rows go before the new read starts; if it fails, the grid stays empty instead of
    // showing rows of another period.
    cdsVSupplement.Close();
    cxgrdDepurate->model()->refresh();
    // The handle is kept so that the destructor can stop this read and the terminated handler can
    // recognise it.
    m_query = RunBaseTask(u"RunRefeshData"_s,
                          ESL::TaskParams(dtpStart->date(), dtpEnd->date(),
                                          WorkerQueueQueryWidgets::CheckedShops(cxccbShop)),
                          &ESL::RunRefeshData);
}

void TExceptSupplemenTForm::OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                                        const QVariant& aValue)
{
    TBaseForm::OmniEventMonitorTaskMessage(aTask, aId, aValue);
    // The handler sees tasks by name; messages of other tasks are left to the base class.
    if (aTask.name() != u"RunRefeshData"_s)
        return;
    switch (aId) {
    case ESL::Rows:
        // The packet was wrapped in a QVariant by the task and is unwrapped here as the same
        // OleVariant type.
        cdsVSupplement.SetData(aValue.value<OleVariant>());
        cxgrdDepurate->model()->refresh();
        WorkerQueueQueryWidgets::WidenColumnsToContents(*cxgrdDepurate);
        break;
    case ESL::Failure:
        // The list stays closed; the log keeps the server's words.
        TKivLogger::Log(SynLogLevel::sllError, aValue.toString());
        break;
    case ESL::Finish:
        // Reached after rows and after a failure alike, so a failed read can be repeated at once.
        bbtnSearch->setEnabled(true);
        break;
    default:
        break;
    }
}

void TExceptSupplemenTForm::OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask)
{
    // A read that ended without its FINISH must not keep the window from reading again.
    if (aTask == m_query) {
        // FINISH may already have enabled the button and the user may have started another read.
        // The older task then differs from m_query, and its end leaves the button disabled for the
        // newer one.
        bbtnSearch->setEnabled(true);
        // With an empty handle the destructor has nothing to cancel or wait for.
        m_query = {};
    }
    TBaseForm::OmniEventMonitorTaskTerminated(aTask);
}
