#include "RoomReportFrm.h"

#include "GuardedConnect.h"
#include "MessageBox.h"
#include "Rights.h"
#include "RoomReportLogic.h"
#include "SearchFrm.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "methods/DepurateRuleMethods.h"
#include "report/Report.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Archive number to worker id and name of a worker list.
using TRoomReportWorkers = QHash<QString, QPair<QString, QString>>;

TRoomReportWorkers roomReportWorkers(const TClientDataSet* aList)
{
    TRoomReportWorkers out;
    if (!aList || !aList->Active() || !aList->FindField(u"F_ARCHIVESID") ||
        !aList->FindField(u"F_ID") || !aList->FindField(u"F_NAME"))
        return out;
    TClientDataSet rows;
    rows.CloneCursor(const_cast<TClientDataSet*>(aList), true);
    for (rows.First(); !rows.Eof(); rows.Next())
        out.insert(
            rows.FieldByName(u"F_ARCHIVESID")->AsString().trimmed(),
            {rows.FieldByName(u"F_ID")->AsString(), rows.FieldByName(u"F_NAME")->AsString()});
    return out;
}

// The archive number in aField shows as the worker's id (or name), empty for one no longer
// in the list.
void roomReportShowWorker(TClientDataSet& aData, QStringView aField, TRoomReportWorkers aWorkers,
                          bool aName)
{
    if (TField* f = aData.FindField(aField))
        f->OnGetText = [w = std::move(aWorkers), aName](TField& s, QString& text, bool) {
            const auto it = w.constFind(s.AsString().trimmed());
            text = it == w.constEnd() ? QString() : aName ? it->second : it->first;
        };
}

// F_LINKNAME holds the name of the row's worker (F_WORKERID, an archive number), so that the
// grid, its filter and the template read the same text.
void roomReportFillNames(TClientDataSet& aData, const TRoomReportWorkers& aWorkers)
{
    TField* name = aData.FindField(u"F_LINKNAME");
    const TField* worker = aData.FindField(u"F_WORKERID");
    if (!name || !worker)
        return;
    const bool logging = aData.LogChanges();
    aData.SetLogChanges(false);
    for (aData.First(); !aData.Eof(); aData.Next()) {
        const auto it = aWorkers.constFind(worker->AsString().trimmed());
        aData.Edit();
        name->SetAsString(it == aWorkers.constEnd() ? QString() : it->second);
        aData.Post();
    }
    aData.First();
    aData.SetLogChanges(logging);
}

// The room id shows as the room's display number: the station's room list's, else the one
// the row carries (aShownField), else the id.
void roomReportShowRoom(TClientDataSet& aData, QStringView aField, QStringView aShownField = {})
{
    if (TField* f = aData.FindField(aField))
        f->OnGetText = [&aData, shownField = aShownField.toString()](TField& s, QString& text,
                                                                     bool) {
            QString shown = GetRoomShowIDByID(s.AsString());
            if (const TField* carried =
                    shownField.isEmpty() ? nullptr : aData.FindField(shownField);
                shown.isEmpty() && carried)
                shown = carried->AsString();
            text = shown.isEmpty() ? s.AsString() : shown;
        };
}

TSearchFrame* roomReportSearch(QVBoxLayout* aBody, const QString& aTable, TClientDataSet* aData)
{
    auto* frame = new TSearchFrame;
    frame->setObjectName(u"SearchFrame"_s);
    aBody->insertWidget(0, frame);
    if (const TClientDataSet* conditions = CdsDataSet(&TCdsDSSM::cdsSearchCondition);
        conditions && conditions->Active())
        frame->SetTable(aTable, aData, *conditions);
    return frame;
}

TDataSetGrid* roomReportGrid(TDataSetGrid* aGrid, const QList<TGridColumn>& aColumns,
                             const QList<TGridFooter>& aFooters)
{
    aGrid->model()->setColumns(aColumns);
    aGrid->model()->setFooters(aFooters);
    aGrid->updateStrips();
    return aGrid;
}

// Loads a fixed template of the "Report" folder; a missing file fails in the engine's words.
std::unique_ptr<TReport> roomReportTemplate(const TReportFrameForm* aWindow, const QString& aFile)
{
    auto report =
        std::make_unique<TReport>(QString::fromLatin1(aWindow->metaObject()->className()));
    report->LoadFromFile(QDir(QDir(stationFolder()).filePath(u"Report"_s)).filePath(aFile));
    report->SetMemoFirstLine(u"MemoStartDateTime", aWindow->dbdtehStart->Text());
    report->SetMemoFirstLine(u"MemoEndDateTime", aWindow->dbdtehEnd->Text());
    return report;
}

} // namespace

// The footers with the averages the footer kinds lack: each field's average over the rows the
// grid shows, after aPrefix ("平均:"), to the cent; a grid without rows shows aPrefix + "0".
void roomReportAverages(TDataSetGrid* aGrid, QList<TGridFooter> aFooters,
                        const QList<QPair<QString, QString>>& aAverages)
{
    TClientDataSet* data = aGrid->model()->DataSet();
    for (const auto& [field, prefix] : aAverages) {
        Currency sum;
        int rows = 0;
        if (data && data->Active() && data->FindField(field)) {
            TClientDataSet shown;
            shown.CloneCursor(data, false, true);
            for (shown.First(); !shown.Eof(); shown.Next(), ++rows)
                sum += shown.FieldByName(field)->AsCurrency();
        }
        aFooters << TGridFooter{field, TGridFooter::Text,
                                prefix + (rows ? (sum / rows).toString(2) : u"0"_s)};
    }
    aGrid->model()->setFooters(aFooters);
    aGrid->updateStrips();
}

// ---- room usage

TRoomUsageReporTForm::TRoomUsageReporTForm(QWidget* parent) : TReportFrameForm(parent)
{
    setObjectName(u"RoomUsageReporTForm"_s);
    setWindowTitle(u"房间使用率统计"_s);
    SetOriginCaption(windowTitle());
    cdsRoomUsage.SetName(u"cdsRoomUsage"_s);
    SetPeriod(TReportPeriod::Last720Hours);
    SetDateOnly(true);
    bbtnSearch->setText(u"刷新(&R)"_s);
    bbtnPrintGrid->setText(u"打印报表"_s);
    cxgrdRoomUsage =
        roomReportGrid(AddGrid(&cdsRoomUsage, u"cxgrdRoomUsage"_s, u"RoomUsageReporTForm"_s),
                       {{u"F_SHOPID"_s, u"店号"_s},
                        {u"F_ShowID"_s, u"房间"_s},
                        {u"F_ROOMAMOUNT"_s, u"座位数"_s},
                        {u"F_Count"_s, u"使用次数"_s},
                        {u"F_Amount"_s, u"客流量（人）"_s},
                        {u"F_AVGAmount"_s, u"平均客流（人/天）"_s},
                        {u"F_SEATINGRATE"_s, u"上座率"_s}},
                       {{u"F_SHOPID"_s, TGridFooter::Count, u"合计:0"_s},
                        {u"F_ShowID"_s, TGridFooter::Count, u"0"_s},
                        {u"F_ROOMAMOUNT"_s, TGridFooter::Count, u"0"_s},
                        {u"F_Count"_s, TGridFooter::Sum, u"0"_s},
                        {u"F_Amount"_s, TGridFooter::Sum, u"0"_s},
                        {u"F_AVGAmount"_s, TGridFooter::Sum, u"0.00"_s},
                        {u"F_SEATINGRATE"_s, TGridFooter::Sum, u"0.00"_s}});
    InitFrame();
}

void TRoomUsageReporTForm::AfterLoad(TClientDataSet&)
{
    roomReportAverages(cxgrdRoomUsage,
                       {{u"F_SHOPID"_s, TGridFooter::Count, u"合计:0"_s},
                        {u"F_ShowID"_s, TGridFooter::Count, u"0"_s},
                        {u"F_ROOMAMOUNT"_s, TGridFooter::Count, u"0"_s},
                        {u"F_Count"_s, TGridFooter::Sum, u"0"_s},
                        {u"F_Amount"_s, TGridFooter::Sum, u"0"_s}},
                       {{u"F_AVGAmount"_s, u"平均:"_s}, {u"F_SEATINGRATE"_s, u"平均:"_s}});
}

void TRoomUsageReporTForm::LoadData()
{
    StartDate = TReportFrameForm::StartDate();
    EndDate = TReportFrameForm::EndDate();
    ShopIDs = ShopID();
    // A failed read leaves the grid empty rather than showing the rows of another period.
    cdsRoomUsage.Close();
    LoadDirect(cdsRoomUsage,
               [this] { return RoomReportLogic::RoomUsage(ShopIDs, StartDate, EndDate); });
}

// ---- cleaning records

TDepurateReporTForm::TDepurateReporTForm(QWidget* parent) : TReportFrameForm(parent)
{
    setObjectName(u"DepurateReporTForm"_s);
    setWindowTitle(u"清扫记录查询"_s);
    SetOriginCaption(windowTitle());
    cdsDepurate.SetName(u"cdsDepurate"_s);
    bbtnPrintGrid->setText(u"打印表格"_s);
    cxgrdDepurate =
        roomReportGrid(AddGrid(&cdsDepurate, u"cxgrdDepurate"_s, u"DepurateReporTForm"_s),
                       {{u"F_ID"_s, u"编号"_s},
                        {u"F_DATETIME"_s, u"时间"_s},
                        {u"F_ROOMID"_s, u"房间"_s},
                        {u"F_WORKERID"_s, u"工号"_s},
                        {u"F_STARTTIME"_s, u"开始时间"_s},
                        {u"F_ENDTIME"_s, u"结束时间"_s},
                        {u"F_MINUTE"_s, u"分钟"_s},
                        {u"F_LINKSHOPNAME"_s, u"店名"_s},
                        {u"F_RECEIVEIDS"_s, u"接待单"_s},
                        {u"F_RECEIVEAMOUNT"_s, u"接待单人数"_s},
                        {u"F_NORMALAMOUNT"_s, u"排钟人数"_s},
                        {u"F_NAMEDAMOUNT"_s, u"点钟人数"_s},
                        {u"F_ADDAMOUNT"_s, u"加钟人数"_s}},
                       {{u"F_ID"_s, TGridFooter::Count, u"合计:0"_s},
                        {u"F_ADDAMOUNT"_s, TGridFooter::Sum, u"0"_s},
                        {u"F_NAMEDAMOUNT"_s, TGridFooter::Sum, u"0"_s},
                        {u"F_NORMALAMOUNT"_s, TGridFooter::Sum, u"0"_s},
                        {u"F_RECEIVEAMOUNT"_s, TGridFooter::Sum, u"0"_s}});
    InitFrame();
    SearchFrame = roomReportSearch(Body(), u"T_DEPURATE"_s, &cdsDepurate);
}

void TDepurateReporTForm::LoadData()
{
    TReportLoad load;
    load.Method = &TDepurateRule::GetDepurateDataByDate;
    load.Params = PeriodParams();
    load.Fetch = [p = load.Params](const TTaskContext&) {
        return RoomReportLogic::Depurates(p.value(u"StartDate"_s).toString(),
                                          p.value(u"EndDate"_s).toString(),
                                          p.value(u"ShopID"_s).toString());
    };
    load.Target = &cdsDepurate;
    LoadInBackground(std::move(load));
}

void TDepurateReporTForm::AfterLoad(TClientDataSet& aTarget)
{
    roomReportShowRoom(aTarget, u"F_ROOMID", u"F_LINKROOMNAME");
    roomReportShowWorker(aTarget, u"F_WORKERID",
                         roomReportWorkers(CdsDataSet(&TCdsDSSM::cdsWorkerAllNatural)), false);
}

// ---- the worker box

TWorkerBoxReportForm::TWorkerBoxReportForm(QWidget* parent) : TReportFrameForm(parent)
{
    edtWorkerID = new QLineEdit;
    edtWorkerID->setObjectName(u"edtWorkerID"_s);
    edtWorkerID->setMaximumWidth(90);
    AddTopControl(edtWorkerID, u"工号"_s);
    connect(edtWorkerID, &QLineEdit::returnPressed, bbtnSearch, &QPushButton::click);
}

// ---- cleaning efficiency

TDepurateEfficiencyReporTForm::TDepurateEfficiencyReporTForm(QWidget* parent)
    : TWorkerBoxReportForm(parent)
{
    setObjectName(u"DepurateEfficiencyReporTForm"_s);
    setWindowTitle(u"清扫效率统计"_s);
    SetOriginCaption(windowTitle());
    cdsDepurateEfficiency.SetName(u"cdsDepurateEfficiency"_s);
    SetDateOnly(true);
    cxgrdDepurateEfficiency = roomReportGrid(
        AddGrid(&cdsDepurateEfficiency, u"cxgrdDepurateEfficiency"_s, u"DepurateEfficiencyForm"_s),
        {{u"F_WORKERID"_s, u"工号"_s},
         {u"F_LINKNAME"_s, u"姓名"_s},
         {u"F_COUNT"_s, u"总次数"_s},
         {u"F_TIMECOUNT"_s, u"总时间(分)"_s},
         {u"F_EFFICIENCY"_s, u"效率（分/次）"_s}},
        {{u"F_WORKERID"_s, TGridFooter::Count, u"合计:0"_s},
         {u"F_COUNT"_s, TGridFooter::Sum, u"0"_s},
         {u"F_TIMECOUNT"_s, TGridFooter::Sum, u"0.00"_s}});
    bbtnPrintGrid->hide();
    UseTemplates(u"Report"_s, u"DepurateEffiency.fr3"_s);
    cbReportFile->hide();
    bbtnDesign->hide();
    bbtnPrint->setText(u"打印(&P)"_s);
    bbtnPrint->disconnect();
    guardedConnect(bbtnPrint, &QPushButton::clicked, this, [this] {
        auto report = roomReportTemplate(this, u"DepurateEffiency.fr3"_s);
        PrepareTemplate(*report);
        ShowReport(std::move(report));
    });
    InitFrame();
}

void TDepurateEfficiencyReporTForm::LoadData()
{
    Sent = PeriodParams();
    Sent.insert(u"ArchivesID"_s, WorkerArchivesID(edtWorkerID->text()));
    TReportLoad load;
    load.Method = &TDepurateRule::GetDepurateEfficiency;
    load.Params = Sent;
    load.Fetch = [p = Sent](const TTaskContext&) {
        return RoomReportLogic::WithColumns(
            RoomReportLogic::DepurateEfficiency(
                p.value(u"StartDate"_s).toString(), p.value(u"EndDate"_s).toString(),
                p.value(u"ShopID"_s).toString(), p.value(u"ArchivesID"_s).toString()),
            {[] {
                TFieldDef d;
                d.Name = u"F_LINKNAME"_s;
                d.DisplayLabel = u"姓名"_s;
                d.Size = 50;
                return d;
            }()},
            [](TClientDataSet&) {});
    };
    load.Target = &cdsDepurateEfficiency;
    LoadInBackground(std::move(load));
}

void TDepurateEfficiencyReporTForm::AfterLoad(TClientDataSet& aTarget)
{
    const TRoomReportWorkers workers = roomReportWorkers(CdsDataSet(&TCdsDSSM::cdsWorkerNameList));
    roomReportShowWorker(aTarget, u"F_WORKERID", workers, false);
    roomReportFillNames(aTarget, workers);
    roomReportAverages(cxgrdDepurateEfficiency,
                       {{u"F_WORKERID"_s, TGridFooter::Count, u"合计:0"_s},
                        {u"F_COUNT"_s, TGridFooter::Sum, u"0"_s},
                        {u"F_TIMECOUNT"_s, TGridFooter::Sum, u"0.00"_s}},
                       {{u"F_EFFICIENCY"_s, QString()}});
}

void TDepurateEfficiencyReporTForm::PrepareTemplate(TReport& aReport)
{
    aReport.BindDataSet(u"frxDBDataset1"_s, &cdsDepurateEfficiency);
}

// ---- room calls

TRoomCallReporTForm::TRoomCallReporTForm(QWidget* parent) : TReportFrameForm(parent)
{
    setObjectName(u"RoomCallReporTForm"_s);
    setWindowTitle(u"房间服务查询"_s);
    SetOriginCaption(windowTitle());
    cdsRoomCall.SetName(u"cdsRoomCall"_s);
    cdsWorker.SetName(u"cdsWorker"_s);
    bbtnPrintGrid->setText(u"打印表格"_s);
    cxgrdRoomCall =
        roomReportGrid(AddGrid(&cdsRoomCall, u"cxgrdRoomCall"_s, u"RoomCallReporTForm"_s),
                       {{u"F_ID"_s, u"编号"_s},
                        {u"F_SHOPID"_s, u"店号"_s},
                        {u"F_ROOMID"_s, u"房间"_s},
                        {u"F_TYPE"_s, u"呼叫类型"_s},
                        {u"F_WORKERID"_s, u"职员"_s},
                        {u"F_DATETIME"_s, u"呼叫时间"_s},
                        {u"F_OFFDATETIME"_s, u"完成时间"_s},
                        {u"F_TimeCount"_s, u"响应时间(分钟)"_s}},
                       {{u"F_ID"_s, TGridFooter::Count, u"合计:0"_s},
                        {u"F_TimeCount"_s, TGridFooter::Sum, u"0.00"_s}});
    cdsWorker.SetData(RoomReportLogic::Workers());
    InitFrame();
    SearchFrame = roomReportSearch(Body(), u"T_DEPURATE"_s, &cdsRoomCall);
}

void TRoomCallReporTForm::LoadData()
{
    const QString start = StartDate(), end = EndDate(), shops = ShopID();
    LoadDirect(cdsRoomCall, [&] { return RoomReportLogic::RoomCalls(start, end, shops); });
}

void TRoomCallReporTForm::AfterLoad(TClientDataSet& aTarget)
{
    roomReportShowRoom(aTarget, u"F_ROOMID");
    roomReportShowWorker(aTarget, u"F_WORKERID", roomReportWorkers(&cdsWorker), true);
}

// ---- room-call efficiency

TRoomcallEfficiencyReporTForm::TRoomcallEfficiencyReporTForm(QWidget* parent)
    : TWorkerBoxReportForm(parent)
{
    setObjectName(u"RoomcallEfficiencyReporTForm"_s);
    setWindowTitle(u"房间服务效率统计"_s);
    SetOriginCaption(windowTitle());
    cdsRoomcallEfficiency.SetName(u"cdsRoomcallEfficiency"_s);
    cdsWorker.SetName(u"cdsWorker"_s);
    SetDateOnly(true);
    bbtnPrintGrid->setText(u"打印(&P)"_s);
    cxgrdRoomcallEfficiency = roomReportGrid(
        AddGrid(&cdsRoomcallEfficiency, u"cxgrdRoomcallEfficiency"_s, u"RoomcallEfficiencyForm"_s),
        {{u"F_SHOPID"_s, u"店号"_s},
         {u"F_WORKERID"_s, u"工号"_s},
         {u"F_LINKNAME"_s, u"姓名"_s},
         {u"F_COUNT"_s, u"总次数"_s},
         {u"F_TIMECOUNT"_s, u"总时间(分)"_s},
         {u"F_EFFICIENCY"_s, u"效率（分/次）"_s}},
        {{u"F_SHOPID"_s, TGridFooter::Count, u"合计:0"_s},
         {u"F_COUNT"_s, TGridFooter::Sum, u"0"_s},
         {u"F_TIMECOUNT"_s, TGridFooter::Sum, u"0.00"_s}});
    cdsWorker.SetData(RoomReportLogic::Workers());
    InitFrame();
}

void TRoomcallEfficiencyReporTForm::LoadData()
{
    const QString start = StartDate(), end = EndDate(), shops = ShopID();
    SentWorker = edtWorkerID->text(); // as typed: the server reads an id or an archive number
    LoadDirect(cdsRoomcallEfficiency, [&] {
        return RoomReportLogic::WithColumns(
            RoomReportLogic::RoomCallEfficiency(start, end, shops, SentWorker), {[] {
                TFieldDef d;
                d.Name = u"F_LINKNAME"_s;
                d.Size = 50;
                return d;
            }()},
            [](TClientDataSet&) {});
    });
}

void TRoomcallEfficiencyReporTForm::AfterLoad(TClientDataSet& aTarget)
{
    const TRoomReportWorkers workers = roomReportWorkers(&cdsWorker);
    roomReportShowWorker(aTarget, u"F_WORKERID", workers, false);
    roomReportFillNames(aTarget, workers);
    roomReportAverages(cxgrdRoomcallEfficiency,
                       {{u"F_SHOPID"_s, TGridFooter::Count, u"合计:0"_s},
                        {u"F_COUNT"_s, TGridFooter::Sum, u"0"_s},
                        {u"F_TIMECOUNT"_s, TGridFooter::Sum, u"0.00"_s}},
                       {{u"F_EFFICIENCY"_s, QString()}});
}

// ---- tea lines

TTeabillDetailReporTForm::TTeabillDetailReporTForm(QWidget* parent) : TWorkerBoxReportForm(parent)
{
    setObjectName(u"TeabillDetailReporTForm"_s);
    setWindowTitle(u"茶水记录明细"_s);
    SetOriginCaption(windowTitle());
    cdsVGratistConsume.SetName(u"cdsVGratistConsume"_s);
    SetDateOnly(true);
    bbtnPrintGrid->setText(u"打印表格"_s);
    cxgrdTeabill = roomReportGrid(
        AddGrid(&cdsVGratistConsume, u"cxgrdTeabill"_s, u"TeabillDetailReporTForm"_s),
        {{u"F_RECEIVEID"_s, u"接单号"_s},
         {u"F_RECEIVEDATETIME"_s, u"接待时间"_s},
         {u"F_GOODSID"_s, u"项目"_s},
         {u"F_GOODSTYPENAME"_s, u"类别"_s},
         {u"F_GOODSTYPE1NAME"_s, u"小类"_s},
         {u"F_PRICE"_s, u"单价"_s},
         {u"F_AMOUNT"_s, u"数量"_s},
         {u"F_REMARK"_s, u"备注"_s},
         {u"F_USERID"_s, u"操作员"_s},
         {u"F_SHOPID"_s, u"店号"_s},
         {u"F_STATE"_s, u"状态"_s},
         {u"F_HANDBRANDSHOWID"_s, u"手牌"_s},
         {u"F_ROOMID"_s, u"房间"_s},
         {u"F_STARTDATETIME"_s, u"录入时间"_s},
         {u"F_ENDDATETIME"_s, u"送达时间"_s},
         {u"F_Interval"_s, u"耗费时间(分)"_s},
         {u"F_WORKERID"_s, u"送单员工"_s}},
        {{u"F_RECEIVEID"_s, TGridFooter::Count, u"合计:0"_s},
         {u"F_AMOUNT"_s, TGridFooter::Sum, u"0.00"_s}});
    auto* setup = new QPushButton(u"设置(&S)"_s);
    setup->setObjectName(u"bbtnSetup"_s);
    AddTopControl(setup);
    guardedConnect(setup, &QPushButton::clicked, this, [this] { ShowColumnChooser(cxgrdTeabill); });
    InitFrame();
    SearchFrame = roomReportSearch(Body(), u"V_TEABILL"_s, &cdsVGratistConsume);
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TTeabillDetailReporTForm::LoadData()
{
    const QString start = StartDate(), end = EndDate(), shops = ShopID();
    SentArchivesID = WorkerArchivesID(edtWorkerID->text());
    LoadDirect(cdsVGratistConsume,
               [&] { return RoomReportLogic::TeabillDetail(start, end, shops, SentArchivesID); });
}

void TTeabillDetailReporTForm::AfterLoad(TClientDataSet& aTarget)
{
    roomReportShowRoom(aTarget, u"F_ROOMID");
    roomReportShowWorker(aTarget, u"F_WORKERID",
                         roomReportWorkers(CdsDataSet(&TCdsDSSM::cdsWorkerNameList)), false);
    if (TField* goods = aTarget.FindField(u"F_GOODSID"))
        goods->OnGetText = [&aTarget](TField& s, QString& text, bool) {
            const TField* name = aTarget.FindField(u"F_GOODSNAME");
            const QString shown = GetGoodsShowIDByID(s.AsString());
            text = (shown.isEmpty() ? s.AsString() : shown) + u'-' +
                   (name ? name->AsString() : QString());
        };
}

// ---- tea efficiency

TTeabillEfficiencyReporTForm::TTeabillEfficiencyReporTForm(QWidget* parent)
    : TWorkerBoxReportForm(parent)
{
    setObjectName(u"TeabillEfficiencyReporTForm"_s);
    setWindowTitle(u"茶水效率统计"_s);
    SetOriginCaption(windowTitle());
    cdsTeabill.SetName(u"cdsTeabill"_s);
    SetDateOnly(true);
    bbtnSearch->setText(u"查询(&F)"_s);
    cxgrdTeabill =
        roomReportGrid(AddGrid(&cdsTeabill, u"cxgrdTeabill"_s, u"TeabillEfficiencyForm"_s),
                       {{u"F_SHOWWORKERID"_s, u"工号"_s},
                        {u"F_WORKERNAME"_s, u"姓名"_s},
                        {u"F_COUNT"_s, u"总次数"_s},
                        {u"F_TIMECOUNT"_s, u"总时间(分)"_s},
                        {u"F_EFFICIENCY"_s, u"效率(分)"_s}},
                       {{u"F_SHOWWORKERID"_s, TGridFooter::Count, u"合计:0"_s},
                        {u"F_COUNT"_s, TGridFooter::Sum, u"0"_s},
                        {u"F_TIMECOUNT"_s, TGridFooter::Sum, u"0.00"_s}});
    bbtnPrintGrid->setText(u"打印报表"_s);
    bbtnPrintGrid->disconnect();
    guardedConnect(bbtnPrintGrid, &QPushButton::clicked, this, [this] {
        auto report = roomReportTemplate(this, u"TeabillEfficiencyReport.fr3"_s);
        PrepareTemplate(*report);
        ShowReport(std::move(report));
    });
    InitFrame();
}

void TTeabillEfficiencyReporTForm::LoadData()
{
    const QString start = StartDate(), end = EndDate(), shops = ShopID();
    SentArchivesID = WorkerArchivesID(edtWorkerID->text());
    LoadDirect(cdsTeabill, [&] {
        return RoomReportLogic::TeabillEfficiency(start, end, shops, SentArchivesID);
    });
}

void TTeabillEfficiencyReporTForm::AfterLoad(TClientDataSet&)
{
    roomReportAverages(cxgrdTeabill,
                       {{u"F_SHOWWORKERID"_s, TGridFooter::Count, u"合计:0"_s},
                        {u"F_COUNT"_s, TGridFooter::Sum, u"0"_s},
                        {u"F_TIMECOUNT"_s, TGridFooter::Sum, u"0.00"_s}},
                       {{u"F_EFFICIENCY"_s, QString()}});
}

void TTeabillEfficiencyReporTForm::PrepareTemplate(TReport& aReport)
{
    aReport.BindDataSet(u"frxDBDataset1"_s, &cdsTeabill);
}

// ---- temporary authorisations

TTempLoginReporTForm::TTempLoginReporTForm(QWidget* parent) : TReportFrameForm(parent)
{
    setObjectName(u"TempLoginReporTForm"_s);
    setWindowTitle(u"临时授权日志"_s);
    SetOriginCaption(windowTitle());
    cdsTempAccredit.SetName(u"cdsTempAccredit"_s);
    bbtnSearch->setText(u"查询(&F)"_s);
    bbtnPrintGrid->setText(u"打印表格"_s);
    cxgrdTempLogin = roomReportGrid(
        AddGrid(&cdsTempAccredit, u"cxgrdTempLogin"_s, u"cxgrdTempLoginReporTForm"_s),
        {{u"F_ID"_s, u"编号"_s},
         {u"F_SHOPID"_s, u"店号"_s},
         {u"F_DATETIME"_s, u"日期"_s},
         {u"F_ACCREDITTYPE"_s, u"类型"_s},
         {u"F_USERID"_s, u"被授权用户"_s},
         {u"F_USERNAME"_s, u"授权用户"_s},
         {u"F_WORKERID"_s, u"授权管理"_s},
         {u"F_POPEDOMNAME"_s, u"授权权限"_s},
         {u"F_FORM"_s, u"来自窗体"_s},
         {u"F_SUMMARY"_s, u"操作摘要"_s},
         {u"F_REMARK"_s, u"备注"_s}},
        {{u"F_ID"_s, TGridFooter::Count, u"合计:0"_s}});
    bbtnDel = new QPushButton(u"删除(&D)"_s);
    bbtnDel->setObjectName(u"bbtnDel"_s);
    AddTopControl(bbtnDel);
    guardedConnect(bbtnDel, &QPushButton::clicked, this, &TTempLoginReporTForm::bbtnDelClick);
    InitFrame();
}

void TTempLoginReporTForm::LoadData()
{
    const QString start = StartDate(), end = EndDate(), shops = ShopID();
    ++Loads;
    LoadDirect(cdsTempAccredit, [&] { return RoomReportLogic::TempAccredits(start, end, shops); });
}

// The server refuses a purge without right 193 whatever the station does; the window only
// says so first. A failing call leaves the log as it is and is shown by the guarded handler.
void TTempLoginReporTForm::bbtnDelClick()
{
    if (!HasRight(193)) {
        MsgBox(u"对不起，您没有删除临时授权日志的权限！"_s, MB::ICONINFORMATION);
    } else if (MsgBox(u"数据删除后不能恢复,确定要删除日志吗？"_s,
                      MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) == IDYES) {
        const bool done = RoomReportLogic::PurgeTempAccredits(StartDate(), EndDate(), ShopID());
        MsgBox(done ? u"删除成功!"_s : u"删除失败!"_s, MB::ICONINFORMATION);
    }
    LoadData();
}

// ---- room follow-ups

TRoomCheckTypeReportForm::TRoomCheckTypeReportForm(QWidget* parent) : TReportFrameForm(parent)
{
    setObjectName(u"RoomCheckTypeReportForm"_s);
    setWindowTitle(u"房间记录日志"_s);
    SetOriginCaption(windowTitle());
    cdsRoomCheckTypeLog.SetName(u"cdsRoomCheckTypeLog"_s);
    SetPeriod(TReportPeriod::QueueDay);
    bbtnPrintGrid->setText(u"打印表格"_s);
    cxgrdRoomCheckLog = roomReportGrid(
        AddGrid(&cdsRoomCheckTypeLog, u"cxgrdRoomCheckLog"_s, u"RoomCheckTypeReportForm"_s),
        {{u"F_WORKERSHOWID"_s, u"工号"_s},
         {u"F_WORKERNAME"_s, u"姓名"_s},
         {u"F_ROOMSHOWID"_s, u"房间"_s},
         {u"F_TYPE"_s, u"回访类型"_s},
         {u"F_STARTDATETIME"_s, u"回访时间"_s},
         {u"F_SHOPID"_s, u"店号"_s}},
        {{u"F_WORKERSHOWID"_s, TGridFooter::Count, u"合计:0"_s}});
    InitFrame();
}

void TRoomCheckTypeReportForm::LoadData()
{
    const QString start = StartDate(), end = EndDate(), shops = ShopID();
    LoadDirect(cdsRoomCheckTypeLog,
               [&] { return RoomReportLogic::RoomCheckLog(start, end, shops); });
}
