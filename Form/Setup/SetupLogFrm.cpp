/*
 * Builds two read-only log windows: deleted business records in four stacked grids, and printed
 * receipts beside their single printings. Each grid is tied to a dataset owned by its form, and
 * LoadData asks SetupLogs for rows by checked shops and date range, then puts them into those
 * datasets. The deletion window loads during construction and sets its columns after each load,
 * since they depend on the returned fields. The print window fixes its columns up front, waits for
 * a refresh, and filters its detail grid when a master row is clicked. Grid layouts are restored
 * at construction and saved at destruction.
 */
#include "SetupLogFrm.h"

#include "SetupLogsLogic.h"

#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace WQ = WorkerQueueQueryWidgets;

namespace {

QPushButton* setupLogButton(QWidget* aParent, const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText, aParent);
    b->setObjectName(aName);
    // A QDialog makes its push buttons auto-default, so Enter typed in an input field could press
    // one of them; this turns that off.
    b->setAutoDefault(false);
    return b;
}

QDateEdit* setupLogDate(QWidget* aParent, const QString& aName, const QDate& aDate)
{
    auto* e = new QDateEdit(aDate, aParent);
    e->setObjectName(aName);
    e->setDisplayFormat(u"yyyy-MM-dd"_s);
    e->setCalendarPopup(true);
    e->setMinimumWidth(130);
    return e;
}

// The grid works on the caller's dataset, which must be ready to stay in place while the grid is
// in use. Editing is off because the rows are a log, and a click selects the whole row.
TDataSetGrid* setupLogGrid(TClientDataSet* aRows, QWidget* aParent, const QString& aName)
{
    auto* g = new TDataSetGrid(aRows, aParent);
    g->setObjectName(aName);
    g->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

// The deletion's fields first, then the record's; the counts and the sum in the footer.
void setupLogColumns(TDataSetGrid& aGrid, const QString& aLink, const QString& aLinkCaption,
                     const QList<TGridColumn>& aRecord, const QString& aSum)
{
    QList<TGridColumn> columns = {{u"F_DELETEID"_s, u"删除编号"_s},
                                  {aLink, aLinkCaption},
                                  {u"F_DELETE_DATETIME"_s, u"删除时间"_s},
                                  {u"F_DELETE_TYPE"_s, u"删除类型"_s},
                                  {u"F_DELETE_USERID"_s, u"删除用户"_s}};
    columns += aRecord;
    TClientDataSet* rows = aGrid.model()->DataSet();
    // Keeps a column only if the loaded data has its field. With 5 deletion columns and 13 record
    // columns, a result lacking F_REMARK shows 17 of the 18. With no dataset, or a closed one,
    // there is nothing to check against and all are kept.
    QList<TGridColumn> shown;
    // as_const keeps the range loop from detaching, and so copying, the shared list.
    for (const TGridColumn& c : std::as_const(columns))
        if (!rows || !rows->Active() || rows->FindField(c.fieldName))
            shown << c;
    aGrid.model()->setColumns(shown);
    // The second count goes on the first record column, so callers must put the record's own
    // number first in aRecord. value(0) yields a default column instead of failing when the list
    // is empty.
    aGrid.model()->setFooters({{u"F_DELETEID"_s, TGridFooter::Count, u"合计:0"_s},
                               {aRecord.value(0).fieldName, TGridFooter::Count, u"合计:0"_s},
                               {aSum, TGridFooter::Sum, u"0.00"_s}});
    aGrid.updateStrips();
    aGrid.view()->resizeColumnsToContents();
}

// One layout key per grid. The same constant is used to restore and to save, so changing a text
// here leaves the users' stored layout behind under the old key.
const QString kSetupLogCheckOut = u"GridIni/BusinessDeleteDataLogFormCheckOut.Ini"_s;
const QString kSetupLogReceive = u"GridIni/BusinessDeleteDataLogFormReceive.Ini"_s;
const QString kSetupLogConsume = u"GridIni/BusinessDeleteDataLogFormConsume.Ini"_s;
const QString kSetupLogConsumeWorker = u"GridIni/BusinessDeleteDataLogFormConsumeWorker.Ini"_s;
const QString kSetupLogMaster = u"GridIni/ReportPrintLogFormMaster.Ini"_s;
const QString kSetupLogDetail = u"GridIni/ReportPrintLogFormDetail.Ini"_s;

// The grid arrives as a child of the form; adding it to the box's layout makes the box its parent,
// so it is deleted together with the box.
QWidget* setupLogPanel(QWidget* aParent, const QString& aCaption, QWidget* aGrid)
{
    auto* box = new QGroupBox(aCaption, aParent);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(aGrid);
    return box;
}

} // namespace

// ---- the deleted business records ----

TBusinessDeleteDataLogForm::TBusinessDeleteDataLogForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"BusinessDeleteDataLogForm"_s);
    setWindowTitle(u"营业数据删除日志"_s);
    const QDate today = Clock::currentDate();
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    cxccbShop->setMinimumWidth(220);
    dtpStart = setupLogDate(this, u"dtpStart"_s, today);
    // A full day is added to the current time, so the range ends tomorrow: 18:00 on the 5th plus
    // 86400 seconds is 18:00 on the 6th, and the field holds the 6th.
    dtpEnd = setupLogDate(this, u"dtpEnd"_s, Clock::currentDateTime().addSecs(24 * 3600).date());
    btnRefresh = setupLogButton(this, u"btnRefresh"_s, u"刷新(&R)"_s);
    btnReturn = setupLogButton(this, u"btnReturn"_s, u"返回(&R)"_s);
    // The grids get the addresses of the form's member datasets, so LoadData can refill those with
    // SetData and never has to rebuild a grid.
    grdCheckout = setupLogGrid(&cdsCheckout, this, u"grdCheckout"_s);
    grdReceive = setupLogGrid(&cdsReceive, this, u"grdReceive"_s);
    grdConsume = setupLogGrid(&cdsConsume, this, u"grdConsume"_s);
    grdConsumeWorker = setupLogGrid(&cdsConsumeWorker, this, u"grdConsumeWorker"_s);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(cxccbShop);
    top->addWidget(new QLabel(u"日期"_s, this));
    top->addWidget(dtpStart);
    top->addWidget(new QLabel(u"至"_s, this));
    top->addWidget(dtpEnd);
    top->addWidget(btnRefresh);
    top->addStretch(1);
    top->addWidget(btnReturn);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(setupLogPanel(split, u"结帐单"_s, grdCheckout));
    split->addWidget(setupLogPanel(split, u"接待单"_s, grdReceive));
    split->addWidget(setupLogPanel(split, u"项目单"_s, grdConsume));
    split->addWidget(setupLogPanel(split, u"提成单"_s, grdConsumeWorker));
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(split, 1);
    resize(1366, 768);
    // The window opens maximized; the size set just before is the one it takes when the user
    // restores it down.
    setWindowState(windowState() | Qt::WindowMaximized);

    connect(btnReturn, &QPushButton::clicked, this, &QWidget::close);
    guardedConnect(btnRefresh, &QPushButton::clicked, this, &TBusinessDeleteDataLogForm::LoadData);
    // The order matters: the shop list must be filled before LoadData reads the checked shops, and
    // LoadData creates the columns that the stored layouts are then applied to. If loading throws,
    // the lambda ends there and no layout is restored.
    runGuarded(u"TBusinessDeleteDataLogForm.FormCreate"_s, [this] {
        FillShopCheckCombo(cxccbShop);
        LoadData();
        WQ::RestoreGridLayout(*grdCheckout, kSetupLogCheckOut);
        WQ::RestoreGridLayout(*grdReceive, kSetupLogReceive);
        WQ::RestoreGridLayout(*grdConsume, kSetupLogConsume);
        WQ::RestoreGridLayout(*grdConsumeWorker, kSetupLogConsumeWorker);
    });
    // Runs from the event loop, after the constructor has returned. With the form as context
    // object, the call is dropped if the form is destroyed first.
    QTimer::singleShot(0, this, [this] { dtpStart->setFocus(); });
}

// The layouts are saved in the destructor body because the child grids still exist here; Qt
// deletes them later, in the base destructor. Destructors are noexcept by default, so an exception
// leaving this body would end the program, hence the guarded call.
TBusinessDeleteDataLogForm::~TBusinessDeleteDataLogForm()
{
    runGuarded(u"TBusinessDeleteDataLogForm.FormDestroy"_s, [this] {
        WQ::SaveGridLayout(*grdCheckout, kSetupLogCheckOut);
        WQ::SaveGridLayout(*grdReceive, kSetupLogReceive);
        WQ::SaveGridLayout(*grdConsume, kSetupLogConsume);
        WQ::SaveGridLayout(*grdConsumeWorker, kSetupLogConsumeWorker);
    });
}

// Runs at construction and on each refresh. The window is disabled for the duration so that the
// user can't start a second load or change the range, and the scope guard enables it again on a
// normal return as well as on an exception.
void TBusinessDeleteDataLogForm::LoadData()
{
    setEnabled(false);
    const auto enable = qScopeGuard([this] { setEnabled(true); });
    // All four record sets come back in one result before any dataset is touched, so a failing
    // load leaves the previous rows on screen.
    const SetupLogs::TDeletedBusiness d = SetupLogs::LoadDeletedBusiness(
        WQ::CheckedShops(cxccbShop), dtpStart->date(), dtpEnd->date());
    cdsCheckout.SetData(d.Checkouts);
    cdsReceive.SetData(d.Receives);
    cdsConsume.SetData(d.Consumes);
    cdsConsumeWorker.SetData(d.ConsumeWorkers);
    // The columns are set after SetData because setupLogColumns looks up the fields of the loaded
    // data. This repeats on each refresh and fits the widths to the new rows. The footer sums the
    // money received.
    setupLogColumns(*grdCheckout, u"F_RECEIVEID_DELETEID"_s, u"接待单删除编号"_s,
                    {{u"F_ID"_s, u"结帐单号"_s},
                     {u"F_DATETIME"_s, u"结帐时间"_s},
                     {u"F_SHOPID"_s, u"店号"_s},
                     {u"F_ROOMID"_s, u"房间"_s},
                     {u"F_HANDBRANDID"_s, u"手牌"_s},
                     {u"F_RECEIVEID"_s, u"接待单号"_s},
                     {u"F_CLIENTID"_s, u"会员"_s},
                     {u"F_CONSUME"_s, u"消费"_s},
                     {u"F_GATHERINGSUM"_s, u"应收"_s},
                     {u"F_GATHERING"_s, u"实收"_s},
                     {u"F_TYPE"_s, u"类型"_s},
                     {u"F_USERID"_s, u"操作员"_s},
                     {u"F_REMARK"_s, u"备注"_s}},
                    u"F_GATHERING"_s);
    // The link runs the other way here, from the receive to the deletion of its checkout. F_AMOUNT
    // is the number of people in this grid, so the footer sums guests, not money.
    setupLogColumns(*grdReceive, u"F_CHECKOUTID_DELETEID"_s, u"结帐单删除编号"_s,
                    {{u"F_ID"_s, u"单号"_s},
                     {u"F_DATETIME"_s, u"接待时间"_s},
                     {u"F_SHOPID"_s, u"店号"_s},
                     {u"F_CHECKOUTID"_s, u"结帐单号"_s},
                     {u"F_CLIENTID"_s, u"会员"_s},
                     {u"F_AMOUNT"_s, u"人数"_s},
                     {u"F_ROOMSHOWID"_s, u"房间"_s},
                     {u"F_HANDBRANDSHOWID"_s, u"手牌"_s},
                     {u"F_EARNEST"_s, u"押金"_s},
                     {u"F_USERID"_s, u"操作员"_s},
                     {u"F_REMARK"_s, u"备注"_s}},
                    u"F_AMOUNT"_s);
    // F_AMOUNT means quantity in this grid, so the footer sums F_GATHERINGSUM, the line's money,
    // instead.
    setupLogColumns(*grdConsume, u"F_RECEIVEID_DELETEID"_s, u"接待单删除编号"_s,
                    {{u"F_ID"_s, u"消费编号"_s},
                     {u"F_RECEIVEID"_s, u"接待单号"_s},
                     {u"F_GOODSID"_s, u"项目"_s},
                     {u"F_GoodsName"_s, u"项目名称"_s},
                     {u"F_AMOUNT"_s, u"数量"_s},
                     {u"F_PRICE"_s, u"单价"_s},
                     {u"F_GATHERINGSUM"_s, u"金额"_s},
                     {u"F_STARTDATETIME"_s, u"开始时间"_s},
                     {u"F_STATE"_s, u"状态"_s},
                     {u"F_USERID"_s, u"操作员"_s}},
                    u"F_GATHERINGSUM"_s);
    // Commission lines link to the deletion of their consumption line, not to that of the receive;
    // the footer sums the commission in F_DEDUCT.
    setupLogColumns(*grdConsumeWorker, u"F_CONSUMEID_DELETEID"_s, u"项目删除编号"_s,
                    {{u"F_ID"_s, u"编号"_s},
                     {u"F_CONSUMEID"_s, u"消费编号"_s},
                     {u"F_RECEIVEID"_s, u"接待单号"_s},
                     {u"F_WORKERID"_s, u"技师"_s},
                     {u"F_HEADSHIPNAME"_s, u"职位"_s},
                     {u"F_DEDUCTTYPE"_s, u"提成方式"_s},
                     {u"F_DEDUCT"_s, u"提成"_s},
                     {u"F_MONEY"_s, u"金额"_s},
                     {u"F_ENTERDATETIME"_s, u"上钟时间"_s}},
                    u"F_DEDUCT"_s);
}

// ---- the printings ----

TReportPrintLogForm::TReportPrintLogForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ReportPrintLogForm"_s);
    setWindowTitle(u"报表打印日志"_s);
    const QDate today = Clock::currentDate();
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    cxccbShop->setMinimumWidth(220);
    dtpStart = setupLogDate(this, u"dtpStart"_s, today);
    dtpEnd = setupLogDate(this, u"dtpEnd"_s, today);
    edtSearch = new QLineEdit(this);
    edtSearch->setObjectName(u"edtSearch"_s);
    edtSearch->setMaxLength(30);
    btnRefresh = setupLogButton(this, u"btnRefresh"_s, u"刷新(&R)"_s);
    btnReturn = setupLogButton(this, u"btnReturn"_s, u"返回(&R)"_s);
    grdMaster = setupLogGrid(&cdsMaster, this, u"grdMaster"_s);
    // The detail grid shows the printings of one master row, so only one may be selected.
    grdMaster->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    // The columns are fixed and don't depend on loaded data, which is why the stored layouts can
    // be restored below without a load.
    grdMaster->model()->setColumns({{u"F_ID"_s, u"编号"_s},
                                    {u"F_CONSUMEID"_s, u"项目编号"_s},
                                    {u"F_ReceiveID"_s, u"接待单号"_s},
                                    {u"F_ConsumeWorkerID"_s, u"提成编号"_s},
                                    {u"F_CheckOutID"_s, u"结帐单号"_s},
                                    {u"F_SupplentID"_s, u"充值编号"_s},
                                    {u"F_Count"_s, u"打印次数"_s},
                                    {u"F_ShopID"_s, u"店号"_s},
                                    {u"F_DATE"_s, u"最后打印时间"_s}});
    grdDetail = setupLogGrid(&cdsDetail, this, u"grdDetail"_s);
    grdDetail->model()->setColumns({{u"F_ID"_s, u"编号"_s},
                                    {u"F_PrintLogID"_s, u"报表编号"_s},
                                    {u"F_DateTime"_s, u"打印时间"_s},
                                    {u"F_UserID"_s, u"打印帐号"_s},
                                    {u"F_ShopID"_s, u"店号"_s}});

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(cxccbShop);
    top->addWidget(new QLabel(u"日期"_s, this));
    top->addWidget(dtpStart);
    top->addWidget(new QLabel(u"至"_s, this));
    top->addWidget(dtpEnd);
    top->addWidget(new QLabel(u"查询编号"_s, this));
    top->addWidget(edtSearch);
    top->addWidget(btnRefresh);
    top->addStretch(1);
    top->addWidget(btnReturn);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(grdMaster);
    split->addWidget(grdDetail);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(split, 1);
    resize(1200, 640);

    connect(btnReturn, &QPushButton::clicked, this, &QWidget::close);
    guardedConnect(btnRefresh, &QPushButton::clicked, this, &TReportPrintLogForm::LoadData);
    // ShowPrintsOfCurrent reads the number from the dataset's current record, so the dataset must
    // be moved to the clicked row first. The clicked signal comes from the mouse; moving with the
    // arrow keys leaves the detail filter as it is.
    guardedConnect(grdMaster->view(), &QAbstractItemView::clicked, this, [this] {
        grdMaster->gotoCurrentRow();
        ShowPrintsOfCurrent();
    });
    runGuarded(u"TReportPrintLogForm.FormCreate"_s, [this] {
        FillShopCheckCombo(cxccbShop);
        WQ::RestoreGridLayout(*grdMaster, kSetupLogMaster);
        WQ::RestoreGridLayout(*grdDetail, kSetupLogDetail);
    });
    QTimer::singleShot(0, this, [this] { edtSearch->setFocus(); });
}

TReportPrintLogForm::~TReportPrintLogForm()
{
    runGuarded(u"TReportPrintLogForm.FormDestroy"_s, [this] {
        WQ::SaveGridLayout(*grdMaster, kSetupLogMaster);
        WQ::SaveGridLayout(*grdDetail, kSetupLogDetail);
    });
}

// Both record sets are fetched before either dataset changes, so a failed load keeps the old pair
// together. The scope guard enables the window again in either case.
void TReportPrintLogForm::LoadData()
{
    setEnabled(false);
    const auto enable = qScopeGuard([this] { setEnabled(true); });
    const SetupLogs::TPrintLog log = SetupLogs::LoadPrintLog(
        WQ::CheckedShops(cxccbShop), edtSearch->text(), dtpStart->date(), dtpEnd->date());
    cdsMaster.SetData(log.Master);
    cdsDetail.SetData(log.Detail);
    // Drops the filter left from an earlier master row, which could hide the new rows. After a
    // refresh the detail grid lists the printings of the whole result until a row is clicked.
    cdsDetail.SetFiltered(false);
    // The models are refreshed before the widths are fitted, since the fitting measures the rows
    // they show.
    grdMaster->model()->refresh();
    grdDetail->model()->refresh();
    grdMaster->view()->resizeColumnsToContents();
    grdDetail->view()->resizeColumnsToContents();
}

void TReportPrintLogForm::ShowPrintsOfCurrent()
{
    // Without a master record there is no number to filter by, and the detail grid stays
    // unchanged.
    if (!cdsMaster.Active() || cdsMaster.IsEmpty())
        return;
    QString id = cdsMaster.FieldByName(u"F_ID")->AsString();
    // The number is placed between single quotes in the filter, so a quote inside it is doubled to
    // stay part of the text: A'1 gives F_PrintLogID = 'A''1'.
    id.replace(u'\'', u"''"_s);
    cdsDetail.SetFilter(u"F_PrintLogID = '%1'"_s.arg(id));
    cdsDetail.SetFiltered(true);
    grdDetail->model()->refresh();
}
