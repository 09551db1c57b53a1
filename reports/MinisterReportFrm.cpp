/*
 * Builds four report windows about foremen: their operations, their clock counts, their detail
 * lines with free items, and their requested clocks with a summary. They share a box for the
 * worker number, which is turned into an archive id before each query. A constructor names the
 * datasets, sets captions and adds the grids, and calls InitFrame once these are in place.
 * LoadData then reads period, shops and foreman from the controls and hands them to
 * MinisterReportLogic inside LoadDirect. Where a window has two datasets, both are loaded with the
 * same values, so its grids describe one selection.
 */
#include "MinisterReportFrm.h"

#include "GuardedConnect.h"
#include "MessageBox.h"
#include "MinisterReportLogic.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "datamodules/BaseDSSMUnt.h"
#include "grid/DataSetGrid.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSplitter>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Sets the columns before the footers, which refer to them by field name, and then updates the
// strips. The grid that came in is returned, so the call can be wrapped around AddGrid.
TDataSetGrid* ministerGrid(TDataSetGrid* aGrid, const QList<TGridColumn>& aColumns,
                           const QList<TGridFooter>& aFooters)
{
    aGrid->model()->setColumns(aColumns);
    aGrid->model()->setFooters(aFooters);
    aGrid->updateStrips();
    return aGrid;
}

// The columns the two analysis windows' detail grids share.
QList<TGridColumn> ministerSharedColumns()
{
    return {{u"F_MINISTERSHOWID"_s, u"领班工号"_s},
            {u"F_MINISTERNAME"_s, u"领班姓名"_s},
            {u"F_MINISTERSEX"_s, u"领班性别"_s},
            {u"F_RECEIVEID"_s, u"接待单号"_s},
            {u"F_RECEIVEDATETIME"_s, u"接待时间"_s},
            {u"F_ENTERDATETIME"_s, u"录单时间"_s},
            {u"F_MINISTERGOODSSHOWID"_s, u"领班项目编号"_s},
            {u"F_MINISTERGOODSNAME"_s, u"领班项目名称"_s},
            {u"F_GOODSSHOWID"_s, u"项目编号"_s},
            {u"F_GOODSNAME"_s, u"项目名称"_s},
            {u"F_WORKERDEDUCT"_s, u"提成"_s},
            {u"F_STARTDATETIME"_s, u"项目开始时间"_s},
            {u"F_ENDDATETIME"_s, u"项目结束时间"_s},
            {u"F_CLOCKINFO"_s, u"钟态"_s},
            {u"F_WORKERSHOWID"_s, u"技师工号"_s},
            {u"F_WORKERNAME"_s, u"技师姓名"_s},
            {u"F_WORKERSEX"_s, u"技师性别"_s},
            {u"F_WORKERHEADSHIPNAME"_s, u"技师职务"_s},
            {u"F_PRICE"_s, u"价格"_s},
            {u"F_AMOUNT"_s, u"数量"_s},
            {u"F_OLDPRICE"_s, u"原价"_s},
            {u"F_ROOMAREA"_s, u"房间区域"_s},
            {u"F_USERID"_s, u"操作员"_s},
            {u"F_SHOPID"_s, u"店号"_s}};
}

} // namespace

// ---- the shared top panel

TMinisterFrameForm::TMinisterFrameForm(QWidget* parent) : TReportFrameForm(parent)
{
    edtWorkerID = new QLineEdit;
    edtWorkerID->setObjectName(u"edtWorkerID"_s);
    edtWorkerID->setMaximumWidth(90);
    AddTopControl(edtWorkerID, u"工号"_s);
    // Return in the box acts as a click on the search button. A click on a disabled button does
    // nothing, so Return cannot start a second search while a window keeps that button disabled.
    connect(edtWorkerID, &QLineEdit::returnPressed, bbtnSearch, &QPushButton::click);
}

// Looks the typed number up through WorkerArchivesID and returns what that gives, which may be
// empty. With aClearUnknown a number that was not found is also wiped from the box, and the focus
// goes back there if the window is showing. The caller is not stopped in either case: its query
// goes on with the empty id.
QString TMinisterFrameForm::ForemanArchivesID(bool aClearUnknown)
{
    const QString archive = WorkerArchivesID(edtWorkerID->text());
    if (aClearUnknown && archive.isEmpty()) {
        edtWorkerID->clear();
        if (isVisible())
            edtWorkerID->setFocus();
    }
    return archive;
}

// ---- operations

TMinisterReporTForm::TMinisterReporTForm(QWidget* parent) : TMinisterFrameForm(parent)
{
    setObjectName(u"MinisterReporTForm"_s);
    setWindowTitle(u"领班操作明细"_s);
    // Has to come after setWindowTitle, because it hands on the title that was just set.
    SetOriginCaption(windowTitle());
    cdsMinister.SetName(u"cdsMinister"_s);
    SetPeriod(TReportPeriod::QueueDay);
    SetDateOnly(true);
    bbtnSearch->setText(u"查询(&F)"_s);
    bbtnPrintGrid->setText(u"打印表格"_s);
    // The footer stands under the time column but counts rows; it does not add anything up.
    cxgrdMinister =
        ministerGrid(AddGrid(&cdsMinister, u"cxgrdMinister"_s, u"MinisterDetailReporTForm"_s),
                     {{u"F_DATETIME"_s, u"时间"_s},
                      {u"F_SHOPID"_s, u"店号"_s},
                      {u"F_CLOCKINFO"_s, u"钟态"_s},
                      {u"F_MINISTERGOODSNAME"_s, u"项目"_s},
                      {u"F_SHOWMINISTERID"_s, u"工号"_s},
                      {u"F_MINISTERNAME"_s, u"姓名"_s}},
                     {{u"F_DATETIME"_s, TGridFooter::Count, u"合计:0"_s}});
    InitFrame();
}

// An unknown number stays in the box here, since ForemanArchivesID is called with false. The
// lambda refers to locals of this method, so it is good only while LoadDirect is running and must
// not be kept for later.
void TMinisterReporTForm::LoadData()
{
    SentForeman = ForemanArchivesID(false);
    const QString start = StartDate(), end = EndDate(), shops = ShopID();
    LoadDirect(cdsMinister,
               [&] { return MinisterReportLogic::Detail(start, end, shops, SentForeman); });
}

// ---- efficiency

TMinisterStatisticsForm::TMinisterStatisticsForm(QWidget* parent) : TMinisterFrameForm(parent)
{
    setObjectName(u"MinisterStatisticsForm"_s);
    setWindowTitle(u"领班效率统计"_s);
    SetOriginCaption(windowTitle());
    cdsMinisterStatistics.SetName(u"cdsMinisterStatistics"_s);
    SetPeriod(TReportPeriod::QueueDay);
    SetDateOnly(true);
    bbtnSearch->setText(u"查询(&F)"_s);
    bbtnPrintGrid->setText(u"打印表格"_s);
    // The number column counts the rows, while the three clock columns are summed separately.
    // Footers are tied to columns by field name, so renaming a field means changing both lists.
    cxgrdMinisterStatistics = ministerGrid(
        AddGrid(&cdsMinisterStatistics, u"cxgrdMinisterStatistics"_s, u"MinisterStatisticsForm"_s),
        {{u"F_SHOWMINISTERID"_s, u"工号"_s},
         {u"F_MINISTERNAME"_s, u"姓名"_s},
         {u"F_PLANCOUNT"_s, u"排钟数"_s},
         {u"F_SELECTCOUNT"_s, u"选钟数"_s},
         {u"F_NAMEDCOUNT"_s, u"点钟数"_s}},
        {{u"F_SHOWMINISTERID"_s, TGridFooter::Count, u"合计:0"_s},
         {u"F_PLANCOUNT"_s, TGridFooter::Sum, u"0"_s},
         {u"F_SELECTCOUNT"_s, TGridFooter::Sum, u"0"_s},
         {u"F_NAMEDCOUNT"_s, TGridFooter::Sum, u"0"_s}});
    InitFrame();
}

// Follows the pattern of the operations window: the period and shops are read once, before the
// call, and the query works with those copies and not with the controls.
void TMinisterStatisticsForm::LoadData()
{
    SentForeman = ForemanArchivesID(false);
    const QString start = StartDate(), end = EndDate(), shops = ShopID();
    LoadDirect(cdsMinisterStatistics,
               [&] { return MinisterReportLogic::Statistics(start, end, shops, SentForeman); });
}

// ---- analysis

TMinisterAnalysisForm::TMinisterAnalysisForm(QWidget* parent) : TMinisterFrameForm(parent)
{
    setObjectName(u"MinisterAnalysisForm"_s);
    setWindowTitle(u"领班明细"_s);
    SetOriginCaption(windowTitle());
    cdsMinisterNamedAnalysis.SetName(u"cdsMinisterNamedAnalysis"_s);
    cdsMinisterGratistConsume.SetName(u"cdsMinisterGratistConsume"_s);
    SetPeriodRight(0);
    bbtnSearch->setText(u"查询"_s);
    bbtnPrintGrid->setText(u"打印"_s);
    bbtnReturn->setText(u"关闭"_s);
    // No signal of the box is connected here. Its state is read in LoadData, so ticking it changes
    // the rows only at the next search.
    chkFilterMiniterHeadShip = new QCheckBox(u"过滤领班职务"_s);
    chkFilterMiniterHeadShip->setObjectName(u"chkFilterMiniterHeadShip"_s);
    AddTopControl(chkFilterMiniterHeadShip);
    splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(u"splitter"_s);
    // The splitter is created without a parent; adding it to the body's layout places it in the
    // window, which then owns it.
    Body()->addWidget(splitter, 1);
    QList<TGridColumn> detail = {{u"F_MINISTERSHOWID"_s, u"领班工号"_s},
                                 {u"F_MINISTERNAME"_s, u"领班姓名"_s},
                                 {u"F_RECEIVEID"_s, u"接待单号"_s},
                                 {u"F_RECEIVEDATETIME"_s, u"接待时间"_s},
                                 {u"F_ENTERDATETIME"_s, u"录单时间"_s},
                                 {u"F_MINISTERGOODSNAME"_s, u"领班项目名称"_s},
                                 {u"F_GOODSNAME"_s, u"项目名称"_s},
                                 {u"F_WORKERDEDUCT"_s, u"提成"_s},
                                 {u"F_STARTDATETIME"_s, u"项目开始时间"_s},
                                 {u"F_ENDDATETIME"_s, u"项目结束时间"_s},
                                 {u"F_CHECKOUTID"_s, u"结账单号"_s},
                                 {u"F_CHECKOUTDATETIME"_s, u"结账时间"_s},
                                 {u"F_CLOCKINFO"_s, u"钟态"_s},
                                 {u"F_MINISTERGOODSSHOWID"_s, u"领班项目编号"_s},
                                 {u"F_WORKERSHOWID"_s, u"技师工号"_s},
                                 {u"F_WORKERNAME"_s, u"技师姓名"_s},
                                 {u"F_WORKERHEADSHIPNAME"_s, u"技师职务"_s},
                                 {u"F_GOODSSHOWID"_s, u"项目编号"_s},
                                 {u"F_PRICE"_s, u"价格"_s},
                                 {u"F_AMOUNT"_s, u"数量"_s},
                                 {u"F_OLDPRICE"_s, u"原价"_s},
                                 {u"F_GATHERINGSUM"_s, u"金额"_s},
                                 {u"F_ROOMSHOWID"_s, u"房间"_s},
                                 {u"F_ORIGINALROOMSHOWID"_s, u"原房间"_s},
                                 {u"F_HANDBRANDSHOWID"_s, u"手牌"_s},
                                 {u"F_ROOMAREA"_s, u"房间区域"_s},
                                 {u"F_USERID"_s, u"操作员"_s},
                                 {u"F_SHOPID"_s, u"店号"_s}};
    // Both grids are given the splitter as parent, and it lines its children up in the order they
    // arrive. The detail therefore has to be added first: the stretch factors, and the sizes
    // restored below, count on it being number 0 and the free items number 1.
    cxgrdDetail = ministerGrid(
        AddGrid(&cdsMinisterNamedAnalysis, u"cxgrdDetail"_s, u"MinisterAnalysisForm0"_s, splitter),
        detail,
        {{u"F_RECEIVEID"_s, TGridFooter::Count, u"数量:0"_s},
         {u"F_AMOUNT"_s, TGridFooter::Sum, u"0.00"_s},
         {u"F_OLDPRICE"_s, TGridFooter::Sum, u"0.00"_s},
         {u"F_PRICE"_s, TGridFooter::Sum, u"0.00"_s},
         {u"F_GATHERINGSUM"_s, TGridFooter::Sum, u"0.00"_s}});
    cxgrdGratist = ministerGrid(AddGrid(&cdsMinisterGratistConsume, u"cxgrdGratist"_s,
                                        u"MinisterAnalysisForm1"_s, splitter),
                                {{u"F_GOODSNAME"_s, u"项目名称"_s},
                                 {u"F_AMOUNT"_s, u"数量"_s},
                                 {u"F_GOODSTYPENAME"_s, u"类别名称"_s},
                                 {u"F_GOODSTYPE1NAME"_s, u"小类名称"_s},
                                 {u"F_RECEIVEDATETIME"_s, u"接待时间"_s},
                                 {u"F_RECEIVEID"_s, u"接待单"_s},
                                 {u"F_GOODSID"_s, u"项目编号"_s},
                                 {u"F_GOODSTYPEID"_s, u"类别编号"_s},
                                 {u"F_GOODSTYPE1ID"_s, u"小类编号"_s},
                                 {u"F_GOODSPRICE"_s, u"项目单价"_s},
                                 {u"F_PRICE"_s, u"单价"_s},
                                 {u"F_REMARK"_s, u"备注"_s},
                                 {u"F_RECEIVEUSERID"_s, u"接待操作员"_s},
                                 {u"F_SHOPID"_s, u"店号"_s},
                                 {u"F_STATE"_s, u"状态"_s},
                                 {u"F_HANDBRANDID"_s, u"手牌编号"_s},
                                 {u"F_ROOMID"_s, u"房间编号"_s},
                                 {u"F_STARTDATETIME"_s, u"开始时间"_s},
                                 {u"F_ENDDATETIME"_s, u"结束时间"_s},
                                 {u"F_CHECKOUTID"_s, u"结账单号"_s},
                                 {u"F_ROOMAREA"_s, u"房间区域"_s},
                                 {u"F_USERID"_s, u"操作员"_s},
                                 {u"F_MINISTERSHOWID"_s, u"领班工号"_s},
                                 {u"F_MINISTERNAME"_s, u"领班姓名"_s}},
                                {{u"F_MINISTERSHOWID"_s, TGridFooter::Count, u"数量:0"_s},
                                 {u"F_AMOUNT"_s, TGridFooter::Sum, u"数量:0"_s}});
    // When the window grows, the detail grid takes three parts of the extra width and the free
    // items one.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    // The detail grid's "还原表格" asks in this window's words and clears its store too.
    if (QMenu* menu = GridMenu(cxgrdDetail))
        for (QAction* a : menu->actions())
            if (a->text() == u"还原表格"_s) {
                // Drops the action's existing handlers first, so that a click runs only this
                // window's reset and not the standard one as well. The action is found by its
                // caption, so the text compared above must stay the same as the one in the menu.
                a->disconnect();
                connect(a, &QAction::triggered, this, [this] { ResetMinisterLayout(); });
            }
    {
        // Reads back what the destructor stored. The box, the splitter and both grids must exist
        // by now, because the values are applied to them straight away.
        QSettings store(PropertiesFile(), QSettings::IniFormat);
        chkFilterMiniterHeadShip->setChecked(
            store.value(u"chkFilterMiniterHeadShip/Checked"_s, false).toBool());
        // Without a stored width the stretch factors decide. Otherwise the detail gets the rest of
        // 1366 but at least 200: a stored 300 gives 1066 and 300, a stored 1300 gives 200 and
        // 1300. The splitter fits these numbers to its real width, so it is their proportion that
        // counts.
        if (const int width = store.value(u"cxgrdGratist/Width"_s, 0).toInt(); width > 0)
            splitter->setSizes({qMax(200, 1366 - width), width});
    }
    InitFrame();
    // Adds the maximized flag to the state the window already has, so other state flags are kept.
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Stores the box and the width of the free items grid for the next opening. After a reset nothing
// may be written, or the file just deleted would come back. The child widgets can still be read
// here, because the base class destroys them only after this body has run.
TMinisterAnalysisForm::~TMinisterAnalysisForm()
{
    if (!m_keepProperties)
        return;
    QSettings store(PropertiesFile(), QSettings::IniFormat);
    store.setValue(u"chkFilterMiniterHeadShip/Checked"_s, chkFilterMiniterHeadShip->isChecked());
    store.setValue(u"cxgrdGratist/Width"_s, cxgrdGratist->width());
}

// The constructor, the destructor and the reset all take the file name from here, so they keep
// working on the same file.
QString TMinisterAnalysisForm::PropertiesFile() const
{
    return TReportFrameLogic::LayoutFile(stationFolder(), u"MinisterAnalysisForm"_s);
}

// Asks first, with No as the default button, then deletes the layout files of both grids and the
// window's own settings and closes the window. The next opening starts from the built-in layout.
void TMinisterAnalysisForm::ResetMinisterLayout()
{
    if (MsgBox(u"你真的要还原表格吗？\r还原后窗体会自动关闭!"_s,
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    for (const QString& file :
         {LayoutFile(cxgrdDetail), LayoutFile(cxgrdGratist), PropertiesFile()})
        if (!file.isEmpty())
            QFile::remove(file);
    // Both switches must be set before close(): one keeps the grid layouts from being stored
    // again, the other stops the destructor from writing the settings.
    SkipStoringLayouts();
    m_keepProperties = false;
    close();
}

// Loads the detail lines and then the free items, with the search button disabled and the loading
// notice shown meanwhile. An unknown worker number is cleared from the box, and the search goes on
// with an empty id.
void TMinisterAnalysisForm::LoadData()
{
    bbtnSearch->setEnabled(false);
    DataLoadShow();
    // The guard runs on every way out, also when a read throws, so the button cannot stay disabled
    // nor the notice stay on the screen.
    const auto done = qScopeGuard([this] {
        bbtnSearch->setEnabled(true);
        DataLoadHide();
    });
    SentForeman = ForemanArchivesID(true);
    const QString start = StartDate(), end = EndDate(), shops = ShopID();
    // The filter text is built from the headship lookup; without a data module a null dataset is
    // passed on. An empty text means there is nothing to filter by, and the box then has no
    // effect.
    const QString filter = MinisterReportLogic::HeadshipFilter(
        MinisterReportLogic::RecommendHeadshipIDs(BaseDSSM ? BaseDSSM->cdsT_HEADSHIP : nullptr));
    // The filter of the previous search is removed before new rows come in. Otherwise it would
    // still apply after the box has been unticked.
    cdsMinisterNamedAnalysis.SetFiltered(false);
    cdsMinisterNamedAnalysis.SetFilter(QString());
    LoadDirect(cdsMinisterNamedAnalysis,
               [&] { return MinisterReportLogic::AnalysisLines(start, end, shops, SentForeman); });
    if (chkFilterMiniterHeadShip->isChecked() && !filter.isEmpty()) {
        // The text is set before filtering is switched on, so the rows are never filtered by an
        // empty or older condition.
        cdsMinisterNamedAnalysis.SetFilter(filter);
        cdsMinisterNamedAnalysis.SetFiltered(true);
    }
    // The headship filter belongs to the detail lines alone; the free items are shown as the
    // server returns them.
    LoadDirect(cdsMinisterGratistConsume,
               [&] { return MinisterReportLogic::FreeItems(start, end, shops, SentForeman); });
}

// ---- requested-clock analysis

TMinisterAnalysis2Form::TMinisterAnalysis2Form(QWidget* parent) : TMinisterFrameForm(parent)
{
    setObjectName(u"MinisterAnalysis2Form"_s);
    setWindowTitle(u"领班点钟分析"_s);
    SetOriginCaption(windowTitle());
    cdsMinisterNamedAnalysis.SetName(u"cdsMinisterNamedAnalysis"_s);
    cdsMinisterStatics.SetName(u"cdsMinisterStatics"_s);
    SetPeriod(TReportPeriod::QueueDay);
    SetPeriodRight(0);
    bbtnSearch->setText(u"查询"_s);
    bbtnPrintGrid->setText(u"打印"_s);
    bbtnReturn->setText(u"关闭"_s);
    auto* split = new QSplitter(Qt::Horizontal);
    Body()->addWidget(split, 1);
    cxgrdDetail = ministerGrid(
        AddGrid(&cdsMinisterNamedAnalysis, u"cxgrdDetail"_s, u"MinisterAnalysis2Form"_s, split),
        ministerSharedColumns(), {{u"F_RECEIVEID"_s, TGridFooter::Count, u"数量:0"_s}});
    auto* panel = new QGroupBox(u"领班点钟统计汇总"_s);
    panel->setObjectName(u"pnlStatics"_s);
    auto* panelLayout = new QVBoxLayout(panel);
    // The panel becomes the splitter's second child, to the right of the detail grid, which was
    // added with the splitter as its parent.
    split->addWidget(panel);
    cxgrdStatics = ministerGrid(
        AddGrid(&cdsMinisterStatics, u"cxgrdStatics"_s, u"MinisterAnalysis2Form1"_s, panel),
        {{u"F_MINISTERSHOWID"_s, u"领班工号"_s},
         {u"F_MINISTERNAME"_s, u"领班姓名"_s},
         {u"F_MINISTERSEX"_s, u"性别"_s},
         {u"F_WORKERSHOWID"_s, u"员工工号"_s},
         {u"F_WORKERNAME"_s, u"员工姓名"_s},
         {u"F_COUNT"_s, u"点钟数"_s}},
        {{u"F_MINISTERSHOWID"_s, TGridFooter::Count, u"数量:0"_s}});
    // A group box does not arrange its children by itself as a splitter does, so this grid has to
    // be put into the panel's layout explicitly.
    panelLayout->addWidget(cxgrdStatics);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    // "打印" previews the summary.
    bbtnPrintGrid->disconnect();
    // The button's earlier handlers have just been disconnected. Left in place, they would run on
    // the same click in addition to this one.
    guardedConnect(bbtnPrintGrid, &QPushButton::clicked, this, [this] { PrintGrid(cxgrdStatics); });
    InitFrame();
}

// Reads the single lines and their summary in two calls, one after the other, with the same
// period, shops and foreman. The summary comes from the server and is not added up from the lines
// above, so a change to the selection has to reach both calls.
void TMinisterAnalysis2Form::LoadData()
{
    SentForeman = ForemanArchivesID(true);
    const QString start = StartDate(), end = EndDate(), shops = ShopID();
    LoadDirect(cdsMinisterNamedAnalysis,
               [&] { return MinisterReportLogic::ClockLines(start, end, shops, SentForeman); });
    LoadDirect(cdsMinisterStatics,
               [&] { return MinisterReportLogic::ClockSummary(start, end, shops, SentForeman); });
}
