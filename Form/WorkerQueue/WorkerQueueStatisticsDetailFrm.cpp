/*
 * Shows the clocks of a period, shops and one technician or all, and lets a user with the right
 * correct a clock's type or end time. The constructor builds the widgets, restores the stored
 * choices and runs the first query; after that the refresh button, the period box and each
 * successful correction go through runQuery. The corrections first call locateCurrent, which moves
 * the dataset to the selected grid row, and then read their values from that record. Closing
 * stores the grid layout, the panel heights and the last-clock choice for the next opening.
 */
#include "WorkerQueueStatisticsDetailFrm.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "WorkerQueueQueryLogic.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/SystemRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"
#include "report/Report.h"
#include "report/ReportPreviewFrm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace Q = WorkerQueueQuery;
namespace W = WorkerQueueQueryWidgets;

namespace {

// An absent field and a null one both read as empty, so the callers test for a missing id or bill
// with isEmpty alone.
QString wsdText(const TClientDataSet& aRow, const QString& aName)
{
    const TField* f = aRow.FindField(aName);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// The assist list's structure, so that it is open before (and without) its first load.
void wsdCreateVirtual(TClientDataSet& ds)
{
    // Closed and emptied first because the field list can be rebuilt only from a clean start;
    // CreateDataSet then opens the dataset without rows.
    ds.Close();
    ds.ClearFields();
    ds.FieldDefs().clear();
    for (const QString& f :
         {u"F_ID"_s, u"F_WORKERID"_s, u"F_SHOWWORKERID"_s, u"F_HEADSHIPID"_s,
          u"F_HEADSHIPNAME"_s, u"F_TYPE"_s, u"F_CONSUMEWORKERID"_s, u"F_SHOPID"_s, u"F_USERID"_s,
          u"F_REMARK"_s, u"F_CHECKOUTID"_s, u"F_RECEIVEID"_s, u"F_GOODSID"_s, u"F_GOODSNAME"_s,
          u"F_ROOMID"_s})
        ds.AddFieldDef(f, ftString, f == u"F_REMARK"_s ? 200 : 131);
    for (const QString& f : {u"F_DATETIME"_s, u"F_CHECKOUTDATETIME"_s, u"F_RECEIVEDATETIME"_s})
        ds.AddFieldDef(f, ftDateTime);
    ds.AddFieldDef(u"F_TURNTIME"_s, ftInteger);
    ds.CreateDataSet();
}

// Section and keys are used both when reading and when writing the ini files, so changing one
// loses what the stations have stored. The section serves the panel heights as well as the check
// box.
const QString kOnlyLastSection = u"WorkerQueueStatisticsDetailForm"_s;
const QString kOnlyLastKey = u"cbOnlyLastOne"_s;
const QString kPanelKey = u"PanelSizes"_s;

} // namespace

TWorkerQueueStatisticsDetailForm::TWorkerQueueStatisticsDetailForm(QWidget* parent)
    : TBaseForm(parent)
{
    setObjectName(u"WorkerQueueStatisticsDetailForm"_s);
    setWindowTitle(u"员工上下钟查询"_s);
    cbbShop = new TCheckComboBox(this);
    cbbShop->setObjectName(u"cbbShop"_s);
    dbDateEhStart = W::NewDateTimeEdit(u"dbDateEhStart"_s, this);
    dbDateEhEnd = W::NewDateTimeEdit(u"dbDateEhEnd"_s, this);
    cbYestDateTime = new QComboBox(this);
    cbYestDateTime->setObjectName(u"cbYestDateTime"_s);
    edtWorkerID = new QLineEdit(this);
    edtWorkerID->setObjectName(u"edtWorkerID"_s);
    edtWorkerID->setMaximumWidth(120);
    cbIsGetRemoteData = new QCheckBox(u"取得远程数据"_s, this);
    cbIsGetRemoteData->setObjectName(u"cbIsGetRemoteData"_s);
    cbOnlyLastOne = new QCheckBox(u"仅显示最后一个钟"_s, this);
    cbOnlyLastOne->setObjectName(u"cbOnlyLastOne"_s);
    auto button = [this](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Keeps a focused button from taking over the Enter key from bbtnRefrush, which is made
        // the default below.
        b->setAutoDefault(false);
        return b;
    };
    bbtnRefrush = button(u"bbtnRefrush"_s, u"刷新(&F)"_s);
    bbtnRefrush->setDefault(true);
    bbtnPrint = button(u"bbtnPrint"_s, u"打印(&P)"_s);
    bbtnDesign = button(u"bbtnDesign"_s, u"设计报表"_s);
    bbtnClose = button(u"bbtnClose"_s, u"返回(&R)"_s);
    // The grids come before the menu, which attaches itself to cxGrid1, and before the layout,
    // which takes in the splitter made here.
    buildGrids();
    buildMenu();

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(cbbShop, 1);
    top->addWidget(new QLabel(u"日期"_s, this));
    top->addWidget(cbYestDateTime);
    top->addWidget(dbDateEhStart);
    top->addWidget(new QLabel(u"至"_s, this));
    top->addWidget(dbDateEhEnd);
    auto* second = new QHBoxLayout;
    second->addWidget(new QLabel(u"工号"_s, this));
    second->addWidget(edtWorkerID);
    second->addWidget(cbIsGetRemoteData);
    second->addWidget(cbOnlyLastOne);
    second->addStretch(1);
    for (QPushButton* b : {bbtnRefrush, bbtnPrint, bbtnDesign, bbtnClose})
        second->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(second);
    layout->addWidget(splitter, 1);
    resize(1200, 700);

    guardedConnect(bbtnRefrush, &QPushButton::clicked, this,
                   &TWorkerQueueStatisticsDetailForm::bbtnRefrushClick);
    guardedConnect(bbtnPrint, &QPushButton::clicked, this,
                   &TWorkerQueueStatisticsDetailForm::bbtnPrintClick);
    guardedConnect(bbtnDesign, &QPushButton::clicked, this,
                   &TWorkerQueueStatisticsDetailForm::bbtnDesignClick);
    guardedConnect(edtWorkerID, &QLineEdit::returnPressed, this,
                   &TWorkerQueueStatisticsDetailForm::bbtnRefrushClick);
    // Works on the rows already loaded, without asking the server again. The filter changes which
    // rows exist for the grid, so the model is refreshed before the strips are updated.
    guardedConnect(cbOnlyLastOne, &QCheckBox::toggled, this, [this] {
        Q::ApplyLastClock(cdsWorkerQueueStatisticsDetail, cbOnlyLastOne->isChecked());
        cxGrid1->model()->refresh();
        cxGrid1->updateStrips();
    });
    connect(bbtnClose, &QPushButton::clicked, this, [this] { close(); });

    // Opening, in its order: rights, the remote link and the headships, the day, the shops,
    // the first query, the stored layout and the end column of the queue type.
    m_presets = std::make_unique<W::TPeriodPresets>(cbYestDateTime, dbDateEhStart, dbDateEhEnd);
    // The lower grid is already bound to this dataset, which stays open and empty in shops where
    // runQuery never loads it.
    wsdCreateVirtual(cdsVirtualStatistics);
    runGuarded(u"TWorkerQueueStatisticsDetailForm.FormCreate"_s, [this] {
        // Hidden before the link is tested, so the box stays hidden if the test throws. runQuery
        // asks for remote data only while the box is not hidden.
        cbIsGetRemoteData->setVisible(false);
        cbIsGetRemoteData->setVisible(TSystemRuleClient().CheckConnectToMiddleWare());
        cdsHeadship.SetData(TBaseInfoRuleClient().GetAll(2, false, false));
    });
    // Sets the period before the first query, which takes its start and end texts from m_presets.
    // The shop list is filled before it for the same reason.
    m_presets->Setup(WorkerQueueStartTime(), WorkerQueueEndTime());
    FillShopCheckCombo(cbbShop);
    // Without this right the shops in the box still take part in the query; the user just cannot
    // change the choice.
    cbbShop->setEnabled(HasRight(23));
    {
        const TIniFile ini(W::ProgramFile(kCheckIni.toString()));
        // Without the blocker a stored tick would fire the toggled handler before any rows are
        // loaded. The first query applies the tick itself.
        const QSignalBlocker block(cbOnlyLastOne);
        cbOnlyLastOne->setChecked(ini.ReadBool(kOnlyLastSection, kOnlyLastKey, false));
    }
    // The activated signal comes from a choice by the user and not from an index set in code, so
    // filling the presets starts no query.
    guardedConnect(cbYestDateTime, &QComboBox::activated, this,
                   &TWorkerQueueStatisticsDetailForm::cbYestDateTimeChange);
    runGuarded(u"TWorkerQueueStatisticsDetailForm.FormCreate"_s, [this] { runQuery(); });
    // The order matters: widths fitted to the contents come first, the stored layout may replace
    // them, and the columns of the queue type are set last so that a stored layout cannot bring
    // back the wrong end column.
    cxGrid1->view()->resizeColumnsToContents();
    W::RestoreGridLayout(*cxGrid1, kGridIni.toString());
    setColumnVisibility();
    edtWorkerID->setFocus();
}

TWorkerQueueStatisticsDetailForm::~TWorkerQueueStatisticsDetailForm() = default;

void TWorkerQueueStatisticsDetailForm::buildGrids()
{
    splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(u"splitter"_s);
    cxGrid1 = new TDataSetGrid(&cdsWorkerQueueStatisticsDetail, splitter);
    cxGrid1->setObjectName(u"cxGrid1"_s);
    TDataSetModel* m = cxGrid1->model();
    // Some captions occur twice on purpose of the data: F_OUTDATETIME is the moment of the answer,
    // while F_XIANGYINGSHICHANG is the minutes from dispatch to answer. Of the two end columns,
    // setColumnVisibility shows one.
    m->setColumns({{u"F_SHOWWORKERID"_s, u"工号"_s},
                   {u"F_HEADSHIPNAME"_s, u"职务"_s},
                   {u"F_DATETIME"_s, u"日期"_s},
                   {u"F_TURNTIME"_s, u"轮数"_s},
                   {u"F_STARTTIMEBYGOODS"_s, u"开始时间"_s},
                   {u"f_enddateTime1"_s, u"结束时间"_s},
                   {u"F_STARTTIMEBYPLAN"_s, u"派工时间"_s},
                   {u"F_GOODSFULLTIME"_s, u"项目轮数"_s},
                   {u"F_SHOPID"_s, u"店号"_s},
                   {u"F_USERID"_s, u"操作员"_s},
                   {u"F_REMARK"_s, u"备注"_s},
                   {u"F_TYPE"_s, u"类别"_s},
                   {u"F_QUEUESTATE"_s, u"钟态"_s},
                   {u"F_CHECKOUTID"_s, u"结账单号"_s},
                   {u"F_CHECKOUTDATETIME"_s, u"结账时间"_s},
                   {u"F_RECEIVEDATETIME"_s, u"接待时间"_s},
                   {u"F_RECEIVEID"_s, u"接待单号"_s},
                   {u"F_GOODSNAME"_s, u"项目名称"_s},
                   {u"F_STARTTIMES"_s, u"钟长(分)"_s},
                   {u"F_STARTDATETIME"_s, u"开始时间"_s},
                   {u"F_ENDDATETIME"_s, u"结束时间"_s},
                   {u"F_ROOMSHOWID"_s, u"房间"_s},
                   {u"F_OUTDATETIME"_s, u"响应时间"_s},
                   {u"F_HANDBRANDSHOWID"_s, u"手牌"_s},
                   {u"F_BACKDATETIME"_s, u"回钟时间"_s},
                   {u"F_REALYMinutes"_s, u"上钟(分)"_s},
                   {u"F_GlomMinutes"_s, u"偷钟(分)"_s},
                   {u"F_AMOUNT"_s, u"数量"_s},
                   {u"F_MINISTERSHOWID"_s, u"领班"_s},
                   {u"F_DELAY"_s, u"延时(分)"_s},
                   {u"F_XIANGYINGSHICHANG"_s, u"响应时间"_s},
                   {u"F_LOCKTIME"_s, u"进房时间"_s},
                   {u"F_GOODSPRICESUM"_s, u"金额"_s}});
    m->setFooters({{u"F_DATETIME"_s, TGridFooter::Count, u"合计:0"_s},
                   {u"F_TURNTIME"_s, TGridFooter::Sum, QString()},
                   {u"F_AMOUNT"_s, TGridFooter::Sum, QString()},
                   {u"F_GOODSPRICESUM"_s, TGridFooter::Sum, u"0.00"_s}});
    // The column index is looked up once and captured by the colour function, so the columns have
    // to be set before this line and not replaced afterwards.
    const int glom = m->columnOf(u"F_GlomMinutes"_s);
    m->setCellColor([glom](TClientDataSet& aRow, int aColumn, int aRole) -> std::optional<QColor> {
        if (aColumn != glom || aRole != Qt::BackgroundRole)
            return std::nullopt;
        const TField* f = aRow.FindField(u"F_GlomMinutes");
        // A null is passed on as no value, so a clock without calculated minutes is not coloured;
        // reading it as a number would lose that difference.
        if (f && Q::IsGlomRed(f->IsNull() ? std::nullopt : std::optional<int>(f->AsInteger())))
            return QColor(255, 0, 0);
        return std::nullopt;
    });
    cxGrid1->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Several rows can be selected, yet the corrections act on one: locateCurrent takes the first
    // of the selected rows.
    cxGrid1->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxGrid1->updateStrips();

    cxGridVirtual = new TDataSetGrid(&cdsVirtualStatistics, splitter);
    cxGridVirtual->setObjectName(u"cxGridVirtual"_s);
    cxGridVirtual->model()->setColumns({{u"F_DATETIME"_s, u"日期"_s},
                                        {u"F_SHOWWORKERID"_s, u"工号"_s},
                                        {u"F_WORKERID"_s, u"档案号"_s},
                                        {u"F_HEADSHIPNAME"_s, u"职务"_s},
                                        {u"F_TYPE"_s, u"类别"_s},
                                        {u"F_TURNTIME"_s, u"轮数"_s},
                                        {u"F_USERID"_s, u"操作员"_s},
                                        {u"F_CHECKOUTID"_s, u"结账单号"_s},
                                        {u"F_CHECKOUTDATETIME"_s, u"结账时间"_s},
                                        {u"F_RECEIVEID"_s, u"接待单号"_s},
                                        {u"F_RECEIVEDATETIME"_s, u"接待时间"_s},
                                        {u"F_GOODSNAME"_s, u"项目名称"_s},
                                        {u"F_REMARK"_s, u"备注"_s}});
    cxGridVirtual->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Stays hidden until runQuery finds IsUseHeadShipMixed set.
    cxGridVirtual->setVisible(false);
}

void TWorkerQueueStatisticsDetailForm::buildMenu()
{
    pmMain = new QMenu(this);
    pmMain->setObjectName(u"pmMain"_s);
    QMenu* types = pmMain->addMenu(u"修改类别为"_s);
    // These texts go unchanged to ChangeType, where the refusal and the turns compare them
    // literally, and on to the server. A new wording here therefore has to match the rules in
    // WorkerQueueQuery.
    for (const QString& type : {u"加班"_s, u"优钟"_s, u"正常"_s}) {
        QAction* a = types->addAction(type);
        a->setObjectName(u"pmmiType"_s + type);
        // The type is captured by value, since the list it comes from is gone when the menu entry
        // is triggered.
        guardedConnect(a, &QAction::triggered, this, [this, type] { ChangeType(type); });
    }
    QAction* worker = pmMain->addAction(u"修改员工(&C)"_s);
    worker->setObjectName(u"pmmiChangeWorker"_s);
    guardedConnect(worker, &QAction::triggered, this,
                   &TWorkerQueueStatisticsDetailForm::pmmiChangeWorkerClick);
    pmMain->addSeparator();
    QAction* end = pmMain->addAction(u"手工结束"_s);
    end->setObjectName(u"pmmiEndByHand"_s);
    guardedConnect(end, &QAction::triggered, this,
                   &TWorkerQueueStatisticsDetailForm::pmmiEndByHandClick);
    pmMain->addSeparator();
    pmMain->addAction(u"还原表格(&R)"_s)->setObjectName(u"pmmiRestore"_s);
    QAction* excel = pmMain->addAction(u"导出&Excel"_s);
    excel->setObjectName(u"pmmiExport"_s);
    guardedConnect(excel, &QAction::triggered, this,
                   &TWorkerQueueStatisticsDetailForm::pmmiExportClick);
    cxGrid1->setPopupMenu(pmMain);
}

void TWorkerQueueStatisticsDetailForm::setColumnVisibility()
{
    TDataSetModel* m = cxGrid1->model();
    QTableView* v = cxGrid1->view();
    v->setColumnHidden(m->columnOf(u"F_STARTTIMEBYGOODS"_s), true);
    // Queue type 1 shows the end time from f_enddateTime1, the other types the one from
    // F_ENDDATETIME. Both columns carry the same caption, so exactly one of them is left visible.
    const bool byItem = gShopWorkerQueueParameter.WorkerQueueType == 1;
    v->setColumnHidden(m->columnOf(u"f_enddateTime1"_s), !byItem);
    v->setColumnHidden(m->columnOf(u"F_ENDDATETIME"_s), byItem);
    cxGrid1->updateStrips();
}

QString TWorkerQueueStatisticsDetailForm::WorkerID() const
{
    return edtWorkerID->text();
}

// Setting the text in code does not emit returnPressed, so the query is started here. It has its
// own guard because the caller need not be one of the guarded slots.
void TWorkerQueueStatisticsDetailForm::SetWorkerID(const QString& aWorkerID)
{
    edtWorkerID->setText(aWorkerID);
    runGuarded(u"TWorkerQueueStatisticsDetailForm.bbtnRefrushClick"_s, [this] { runQuery(); });
}

void TWorkerQueueStatisticsDetailForm::bbtnRefrushClick()
{
    runQuery();
}

void TWorkerQueueStatisticsDetailForm::cbYestDateTimeChange(int aIndex)
{
    // The preset has to reach the date boxes first, because runQuery reads the period through
    // m_presets.
    m_presets->Apply(aIndex);
    runQuery();
}

void TWorkerQueueStatisticsDetailForm::runQuery()
{
    // An empty result, as for a job number that is not found, becomes an empty worker filter
    // below, which stands for all technicians.
    const QString archive = GetArchivesIDByWorkerID(edtWorkerID->text().trimmed());
    // Tests isHidden and not isVisible because the first query runs in the constructor: a child of
    // a window not yet shown is never visible, but it is hidden only when that was asked for.
    const bool remote = !cbIsGetRemoteData->isHidden() && cbIsGetRemoteData->isChecked();
    const QString start = m_presets->StartText();
    const QString end = m_presets->EndText();
    const QString shops = W::CheckedShops(cbbShop);
    TWorkerQueueRuleClient proxy;
    const bool mixed = gShopWorkerQueueParameter.IsUseHeadShipMixed;
    // Set on each query, so a changed shop parameter takes effect with the next refresh.
    cxGridVirtual->setVisible(mixed);
    if (mixed) {
        // The panels' heights as the user left them.
        const TIniFile ini(W::ProgramFile(kPanelIni.toString()));
        QList<int> sizes;
        for (const QString& v : ini.ReadString(kOnlyLastSection, kPanelKey, QString())
                                    .split(u',', Qt::SkipEmptyParts))
            sizes << v.toInt();
        // A stored "420,180" sets both heights. Text that is no number turns into 0, and such an
        // entry, like one with a single value, is ignored so that neither panel collapses.
        if (sizes.size() == 2 && sizes[0] > 0 && sizes[1] > 0)
            splitter->setSizes(sizes);
        // This call takes the bare archive number, while the main query below takes it quoted
        // through WorkerFilter. The two are not interchangeable.
        const OleVariant rows =
            proxy.GetVIRTUALSTATISTICS(start, end, WorkerQueueStartTime(), WorkerQueueEndTime(),
                                       shops, archive, remote);
        cdsVirtualStatistics.SetData(rows);
        cxGridVirtual->model()->refresh();
    }
    // Puts the dataset back to its default order before the load rebuilds the fields that an index
    // would refer to.
    cdsWorkerQueueStatisticsDetail.SetIndexName(QString());
    try {
        const OleVariant rows = proxy.GetWorkerQueueStatisticsDetail(
            start, end, WorkerQueueStartTime(), WorkerQueueEndTime(), shops,
            Q::WorkerFilter(archive), remote);
        // Holds back painting while the fields and rows are being replaced; both the normal path
        // and the handler below have to switch it on again.
        cxGrid1->setUpdatesEnabled(false);
        Q::LoadWithMinutes(cdsWorkerQueueStatisticsDetail, rows, Q::TMinutesKind::Statistics);
        // Follows the load because the handler sits on a field that the load has just created
        // anew.
        Q::ShowQueueStateNames(cdsWorkerQueueStatisticsDetail);
        // Comes last, since the load clears the filter and the ids to keep can only be found in
        // the new rows.
        Q::ApplyLastClock(cdsWorkerQueueStatisticsDetail, cbOnlyLastOne->isChecked());
    } catch (...) {
        // Closed so that rows of an earlier query cannot pass for the result of this one. The
        // error goes on to the caller's guard after the grid is refreshed and can paint again.
        cdsWorkerQueueStatisticsDetail.Close();
        cxGrid1->model()->refresh();
        cxGrid1->setUpdatesEnabled(true);
        throw;
    }
    cxGrid1->model()->refresh();
    W::WidenColumnsToContents(*cxGrid1);
    cxGrid1->updateStrips();
    cxGrid1->setUpdatesEnabled(true);
}

// The grid reads through a cursor of its own, so the dataset's current record need not be the
// selected row. This takes the row's F_ID from the grid's cursor and locates it in the dataset. It
// returns false for a closed or empty list, no selection, an empty id or one that is not found,
// and the callers then stop.
bool TWorkerQueueStatisticsDetailForm::locateCurrent()
{
    TClientDataSet& ds = cdsWorkerQueueStatisticsDetail;
    if (!ds.Active() || ds.IsEmpty())
        return false;
    const QList<int> rows = cxGrid1->selectedRows();
    if (rows.isEmpty())
        return false;
    // Reading a cell puts the grid's cursor on its row.
    TDataSetModel* m = cxGrid1->model();
    m->cellText(rows.first(), 0);
    const QString id = wsdText(m->cursor(), u"F_ID"_s);
    return !id.isEmpty() && ds.Locate(u"F_ID"_s, OleVariant(id));
}

void TWorkerQueueStatisticsDetailForm::ChangeType(const QString& aNewType)
{
    // The right is checked before anything is read or asked.
    if (!CheckRightShowMessage(233))
        return;
    if (!locateCurrent())
        return;
    // The reference follows the dataset's current record, so nothing may move that cursor until
    // the last value has been read from it.
    const TClientDataSet& row = cdsWorkerQueueStatisticsDetail;
    const QString refusal = Q::TypeChangeRefusal(wsdText(row, u"F_TYPE"_s), aNewType);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MB::ICONINFORMATION);
        return;
    }
    // The second button, No, is the default, and an answer other than Yes leaves the clock
    // unchanged.
    if (MsgBox(Q::TypeChangeQuestion(wsdText(row, u"F_SHOWWORKERID"_s), aNewType),
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    // The item's turns from the items on sale, whatever filter a window has on that list.
    int fallTime = 0;
    // If the list is not loaded or lacks the item, fallTime stays 0, and the turns worked out from
    // it are 0 too.
    if (TClientDataSet* goods = CdsDataSet(&TCdsDSSM::cdsVGoodsIsSale); goods && goods->Active()) {
        TClientDataSet look;
        // A cursor of its own keeps the search from moving the shared list's position under other
        // windows.
        look.CloneCursor(goods, true);
        if (look.Locate(u"F_ID"_s, OleVariant(wsdText(row, u"F_GOODSID"_s))))
            fallTime = look.FieldByName(u"F_FALLTIME")->AsInteger();
    }
    const TShopWorkerQueueParameter& s = gShopWorkerQueueParameter;
    const TField* amount = row.FindField(u"F_AMOUNT");
    // With fallTime 1 and a quantity of 2, the type 正常 gives 2 turns; 加班 and 优钟 give the same only
    // when their shop switch is on. A null quantity counts as 0.
    const int turns =
        Q::TypeChangeTurns(aNewType, fallTime, amount && !amount->IsNull() ? amount->AsFloat() : 0,
                           s.IsOverTimeAddTrunTime, s.IsWorkerPriorAddTrunTime);
    const QString id = wsdText(row, u"F_ID"_s);
    TWorkerQueueRuleClient proxy;
    // The bill number decides the method: a checked-out clock goes through the ByServe call, an
    // open one through the plain call. Both get the same id, type and turns.
    const bool done = Q::UseByServe(wsdText(row, u"F_CHECKOUTID"_s))
                          ? proxy.ModifyWorkerQueueTypeByIDAndTypeByServe(id, aNewType, turns)
                          : proxy.ModifyWorkerQueueTypeByIDAndType(id, aNewType, turns);
    // A refused change leaves the list as it is, and the message asks the user to refresh.
    if (!done) {
        MsgBox(Q::kModifyFailedText.toString(), MB::ICONINFORMATION);
        return;
    }
    MsgBox(Q::kModifiedText.toString(), MB::ICONINFORMATION);
    // Loads the list again instead of patching the row, so the new type and turns appear as the
    // server holds them and the last-clock filter is worked out afresh.
    runQuery();
}

void TWorkerQueueStatisticsDetailForm::pmmiChangeWorkerClick()
{
    if (!locateCurrent())
        return;
    const TClientDataSet& row = cdsWorkerQueueStatisticsDetail;
    if (wsdText(row, u"F_RECEIVEID"_s).isEmpty() || HasRight(224))
        return;
    if (!Q::UseByServe(wsdText(row, u"F_CHECKOUTID"_s)))
        return;
    if (!CheckRightShowMessage(119))
        return;
    const int days = gSystemParameter.InputWorkerDeductDays;
    const TField* checkout = row.FindField(u"F_CHECKOUTDATETIME");
    if (checkout && !checkout->IsNull() &&
        Clock::currentDateTime() > checkout->AsDateTime().toDateTime().addDays(days))
        MsgBox(u"接待单已经结帐!并且已经超过重新录入员工的期限[%1]天！请检查!"_s.arg(days),
               MB::ICONINFORMATION);
}

void TWorkerQueueStatisticsDetailForm::pmmiEndByHandClick()
{
    if (!CheckRightShowMessage(233))
        return;
    if (!locateCurrent())
        return;
    const TClientDataSet& row = cdsWorkerQueueStatisticsDetail;
    if (MsgBox(Q::EndByHandQuestion(wsdText(row, u"F_SHOWWORKERID"_s)),
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    // Taken after the question is answered, so time spent in the dialog counts toward the clock.
    // It is this program's time that is sent, as text in the shared date format.
    const QString now = Clock::currentDateTime().toString(W::kDateTimeFormat.toString());
    if (!TWorkerQueueRuleClient().ModifyWorkerQueueEndDateTimeByID(wsdText(row, u"F_ID"_s), now)) {
        MsgBox(Q::kModifyFailedText.toString(), MB::ICONINFORMATION);
        return;
    }
    MsgBox(Q::kModifiedText.toString(), MB::ICONINFORMATION);
    runQuery();
}

void TWorkerQueueStatisticsDetailForm::pmmiExportClick()
{
    W::ExportGridToExcel(*cxGrid1, u"员工上下钟.xls"_s, ChooseExportFile, this);
}

void TWorkerQueueStatisticsDetailForm::bbtnPrintClick()
{
    report(false);
}

void TWorkerQueueStatisticsDetailForm::bbtnDesignClick()
{
    report(true);
}

// Printing and designing share the template, the two dates and the bound dataset, and part only at
// the end.
void TWorkerQueueStatisticsDetailForm::report(bool aDesign)
{
    TReport r(u"frxReport1"_s);
    const QString file = W::ProgramFile(u"Report/WorkerQueueStatisticsDetail.fr3"_s);
    r.LoadFromFile(file);
    r.SetMemoFirstLine(u"StartDate", dbDateEhStart->text());
    r.SetMemoFirstLine(u"EndDate", dbDateEhEnd->text());
    r.BindDataSet(u"frxDBDataset1"_s, &cdsWorkerQueueStatisticsDetail);
    // When this hook is set it takes over both printing and designing, and neither the preview nor
    // the editor is opened here.
    if (ShowReport) {
        ShowReport(r, aDesign);
        return;
    }
    if (aDesign) {
        // Our templates are text files: the station's editor for them is the designer.
        windowServices().openUrl(QUrl::fromLocalFile(file).toString());
        return;
    }
    ShowReportPreview(r, this);
}

void TWorkerQueueStatisticsDetailForm::closeEvent(QCloseEvent* event)
{
    // The base class decides first, because it may refuse the closing; nothing is stored for a
    // window that stays open.
    TBaseForm::closeEvent(event);
    if (!event->isAccepted() || m_closed)
        return;
    // Set before the saving, so a second close event does not store the settings again.
    m_closed = true;
    W::SaveGridLayout(*cxGrid1, kGridIni.toString());
    // Without the mixed headships the lower grid is hidden and the splitter reports 0 for it,
    // which would overwrite usable heights with a pair that runQuery ignores.
    if (gShopWorkerQueueParameter.IsUseHeadShipMixed)
        saveAtClose(kPanelIni.toString(), [this] {
            const QList<int> sizes = splitter->sizes();
            // The folder may not exist yet on a station that has stored nothing, so it is created
            // before the file is written.
            QDir().mkpath(QFileInfo(W::ProgramFile(kPanelIni.toString())).absolutePath());
            TIniFile(W::ProgramFile(kPanelIni.toString()))
                .WriteString(kOnlyLastSection, kPanelKey,
                             u"%1,%2"_s.arg(sizes.value(0)).arg(sizes.value(1)));
        });
    saveAtClose(u"GridIni\\WorkerQueueStatisticsDetailForm.ini"_s, [this] {
        // The constructor reads this value back under the same section and key, with false when it
        // is absent.
        TIniFile(W::ProgramFile(kCheckIni.toString()))
            .WriteBool(kOnlyLastSection, kOnlyLastKey, cbOnlyLastOne->isChecked());
    });
}
