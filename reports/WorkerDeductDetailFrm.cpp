/*
 * Builds a report window that loads one row per worker in the background and shows the rows
 * through a print template. The constructor makes the controls, loads the chooser lists and builds
 * the columns of cdsMain from them, so every later load must fit those columns. LoadData copies
 * the controls into a plain TLoad, the background body makes the server calls with it, and
 * LoadMessage takes the answers back in the window. The clock totals have to arrive before the
 * rows, because the rows' handler merges them in. Filtering works on the loaded rows alone, while
 * the wage check ends with a new load.
 */
#include "WorkerDeductDetailFrm.h"

#include "AutoCreateReportFieldsTemp.h"
#include "CheckDeductFrm.h"
#include "DayReportStructureFrm.h"
#include "ReportAssistantForm.h"
#include "WorkerDeductDetailLogic.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "GuardedConnect.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "methods/BusinessReportRuleMethods.h"
#include "report/Report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {
// The answers of a load, in the order they come.
constexpr int kWddRows = 100;
// Posted first, and only when the taking box is checked; the rows are posted last in spite of
// their lower number.
constexpr int kWddTaking = 101;
// Has to be handled before kWddRows, whose handler merges the dataset this answer fills.
constexpr int kWddClocks = 102;
// The base data types of the choosers.
constexpr int kWddHeadships = 2;
constexpr int kWddRewards = 22;
constexpr int kWddTeams = 29;

QPushButton* wddButton(const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText);
    b->setObjectName(aName);
    b->setAutoDefault(false);
    return b;
}

// Gives null for a shared list that is absent or closed, so callers need one test; Names returns
// no names for null and Fill skips the step that needs the list.
TClientDataSet* wddShared(TClientDataSet* TCdsDSSM::*aMember)
{
    TClientDataSet* ds = CdsDataSet(aMember);
    return ds && ds->Active() ? ds : nullptr;
}

void wddLoadBase(TClientDataSet& aTarget, int aType, bool aReGet)
{
    aTarget.SetData(WorkerDeductDetail::BaseData(aType, aReGet));
    // Opened by hand only when setting the data has not already left the dataset active.
    if (!aTarget.Active())
        aTarget.Open();
}
} // namespace

// The order matters here: the controls first, then the base lists, then the columns made from
// those lists, and the signal connections after the choosers are filled.
TWorkerDeductDetailForm::TWorkerDeductDetailForm(QWidget* parent) : TReportFrameForm(parent)
{
    setObjectName(u"WorkerDeductDetailForm"_s);
    setWindowTitle(u"员工业绩分类统计"_s);
    SetOriginCaption(windowTitle());
    cdsMain.SetName(u"cdsMain"_s);
    cdsWorkerClockStatistics.SetName(u"cdsWorkerClockStatistics"_s);
    cdsTaking.SetName(u"cdsTaking"_s);

    edtWorkerID = new QLineEdit;
    edtWorkerID->setObjectName(u"edtWorkerID"_s);
    edtWorkerID->setMaximumWidth(80);
    AddTopControl(edtWorkerID, u"工号"_s);
    rpShop = new QWidget;
    rpShop->setObjectName(u"rpShop"_s);
    auto* rp = new QHBoxLayout(rpShop);
    rp->setContentsMargins(0, 0, 0, 0);
    rbAllWorkersHere = new QRadioButton(u"所有店员工在当前店业绩"_s, rpShop);
    rbWorkersEverywhere = new QRadioButton(u"当前店员工在所有店业绩"_s, rpShop);
    rbAllWorkersHere->setChecked(true);
    rp->addWidget(rbAllWorkersHere);
    rp->addWidget(rbWorkersEverywhere);

    // The second row: the boxes, the choosers, the buttons of the window's own.
    auto* row = new QWidget;
    auto* r = new QHBoxLayout(row);
    r->setContentsMargins(0, 0, 0, 0);
    chkIsNotShowDimission = new QCheckBox(u"显示离职员工"_s);
    chkIsNotShowDimission->setObjectName(u"chkIsNotShowDimission"_s);
    // Checked means departed workers are shown. LoadData sends the opposite, since the server's
    // flag asks to leave them out.
    chkIsNotShowDimission->setChecked(true);
    chkNoYeji = new QCheckBox(u"显示业绩为零的员工"_s);
    chkNoYeji->setObjectName(u"chkNoYeji"_s);
    chkNoYeji->setChecked(true);
    chkIsUseTakingReport = new QCheckBox(u"是否加载营业收入数据"_s);
    chkIsUseTakingReport->setObjectName(u"chkIsUseTakingReport"_s);
    cbbHeadShip = new TCheckComboBox;
    cbbHeadShip->setObjectName(u"cbbHeadShip"_s);
    cbbHeadShip->setMinimumWidth(120);
    dblcTeam = new QComboBox;
    dblcTeam->setObjectName(u"dblcTeam"_s);
    dblcTeam->setMinimumWidth(90);
    btnShenHe = wddButton(u"btnShenHe"_s, u"审核(&S)"_s);
    btnFieldEdit = wddButton(u"btnFieldEdit"_s, u"日结字段编辑"_s);
    btnCreateTemplate = wddButton(u"btnCreateTemplate"_s, u"生成模板"_s);
    btnAssistant = wddButton(u"btnAssistant"_s, u"报表助手"_s);
    chkSetYeji = new QCheckBox(u"设置业绩"_s);
    chkSetYeji->setObjectName(u"chkSetYeji"_s);
    pnlSetYeJi = new QWidget;
    pnlSetYeJi->setObjectName(u"pnlSetYeJi"_s);
    auto* setYeJi = new QHBoxLayout(pnlSetYeJi);
    setYeJi->setContentsMargins(0, 0, 0, 0);
    edtSetYeJi = new QLineEdit(u"服务|业绩;产品|业绩"_s);
    edtSetYeJi->setObjectName(u"edtSetYeJi"_s);
    edtSetYeJi->setMinimumWidth(200);
    setYeJi->addWidget(edtSetYeJi);
    // Only the editor is hidden. Its text still decides which columns btnShenHeClick adds up,
    // whether or not the panel is open.
    pnlSetYeJi->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{rpShop, chkIsNotShowDimission, chkNoYeji,
                                                      chkIsUseTakingReport})
        r->addWidget(w);
    r->addWidget(new QLabel(u"职　　务"_s));
    r->addWidget(cbbHeadShip);
    r->addWidget(new QLabel(u"队名"_s));
    r->addWidget(dblcTeam);
    r->addStretch();
    Body()->addWidget(row);
    auto* buttonRow = new QWidget;
    auto* b = new QHBoxLayout(buttonRow);
    b->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{btnShenHe, btnFieldEdit, btnCreateTemplate,
                                                      btnAssistant, chkSetYeji, pnlSetYeJi})
        b->addWidget(w);
    b->addStretch();
    Body()->addWidget(buttonRow);

    UseTemplates(u"Report/业绩分类"_s, u"*.fr*"_s);
    UsePreviewPanel();
    SetLoadsAtCreation(false);
    UseReportLimitDay();
    KeepSettings(u"WorkerDeductDetailForm"_s,
                 {chkIsNotShowDimission, chkIsUseTakingReport, chkNoYeji, edtSetYeJi});

    // The base data of the choosers and of the columns.
    cdsHortativeType.SetName(u"cdsHortativeType"_s);
    cdsHeadship.SetName(u"cdsHeadship"_s);
    cdsTeam.SetName(u"cdsTeam"_s);
    // Only the reward types are asked for with the re-get flag. Their names become columns of
    // cdsMain below, and Fill throws on a member that has no column.
    wddLoadBase(cdsHortativeType, kWddRewards, true);
    wddLoadBase(cdsHeadship, kWddHeadships, false);
    wddLoadBase(cdsTeam, kWddTeams, false);
    // The name is given as both values of the item; checkedHeadships reads it back as the
    // description and it goes into the filter as it stands.
    for (const QString& h : WorkerDeductDetail::Names(&cdsHeadship))
        cbbHeadShip->AddItem(h, h);
    // The empty first entry stands for no team, for which Filter adds no condition.
    dblcTeam->addItem(QString());
    dblcTeam->addItems(WorkerDeductDetail::Names(&cdsTeam));
    // The columns are fixed here for the life of the window. A category or reward type added
    // afterwards gets its column only when the window is opened again.
    WorkerDeductDetail::Build(cdsMain, gSystemParameter.ClockNamed, gSystemParameter.ClockRank,
                              WorkerDeductDetail::Names(wddShared(&TCdsDSSM::cdsGoodsType1)),
                              WorkerDeductDetail::Names(&cdsHortativeType));

    // Selecting the text first lets the next number typed replace the old one without clearing the
    // field.
    guardedConnect(edtWorkerID, &QLineEdit::returnPressed, this, [this] {
        edtWorkerID->selectAll();
        Refresh();
    });
    guardedConnect(cbbHeadShip, &TCheckComboBox::checkedChanged, this, [this] { ApplyFilter(); });
    // Connected after the teams were added: cdsMain is already built, so filling the box would
    // otherwise run the filter for nothing.
    guardedConnect(dblcTeam, &QComboBox::currentIndexChanged, this, [this](int) { ApplyFilter(); });
    // Only the zero box enters the filter expression. The taking box is read by LoadData, so its
    // change shows in the data with the next load.
    for (QCheckBox* c : {chkNoYeji, chkIsUseTakingReport})
        guardedConnect(c, &QCheckBox::toggled, this, [this](bool) { ApplyFilter(); });
    guardedConnect(chkSetYeji, &QCheckBox::toggled, pnlSetYeJi, &QWidget::setVisible);
    guardedConnect(btnShenHe, &QPushButton::clicked, this,
                   &TWorkerDeductDetailForm::btnShenHeClick);
    guardedConnect(btnFieldEdit, &QPushButton::clicked, this,
                   &TWorkerDeductDetailForm::btnFieldEditClick);
    guardedConnect(btnCreateTemplate, &QPushButton::clicked, this, [this] {
        TAutoCreateReportFieldsTemp generator;
        generator.SetIsHaveShopIDField(true);
        generator.SetCdsName(u"frxDBDataset"_s);
        generator.SetClientDataSet(&cdsMain, this);
    });
    guardedConnect(btnAssistant, &QPushButton::clicked, this, [this] {
        TReportAssistantForm::Open(this,
                                   [this](TReportAssistantForm& a) { a.AddCds(cdsMain, {}); });
    });
    guardedConnect(dbdtehStart, &QDateTimeEdit::dateTimeChanged, this,
                   [this](const QDateTime&) { startChanged(); });
    InitFrame();
    bbtnSearch->setFocus();
}

// Leaves the button as it is while either editor is empty, since no length can be worked out for
// an open period.
void TWorkerDeductDetailForm::startChanged()
{
    // Only the start decides, as the register expects one business day at a time.
    if (dbdtehStart->IsEmpty() || dbdtehEnd->IsEmpty())
        return;
    btnShenHe->setEnabled(
        WorkerDeductDetail::CheckEnabled(dbdtehStart->dateTime(), dbdtehEnd->dateTime()));
}

QStringList TWorkerDeductDetailForm::checkedHeadships() const
{
    QStringList names;
    for (int i = 0; i < cbbHeadShip->ItemCount(); ++i)
        if (cbbHeadShip->Checked(i))
            names << cbbHeadShip->Description(i);
    return names;
}

// Rebuilds the whole expression from the controls each time, so no condition of an earlier choice
// lingers.
void TWorkerDeductDetailForm::ApplyFilter()
{
    if (!cdsMain.Active())
        return;
    const QString filter = WorkerDeductDetail::Filter(chkNoYeji->isChecked(), checkedHeadships(),
                                                      dblcTeam->currentText());
    cdsMain.SetFilter(filter);
    // An empty expression switches filtering off instead of filtering by nothing.
    cdsMain.SetFiltered(!filter.isEmpty());
}

// Reads every control and parameter before the task starts. The background body gets only this
// copy and must not touch the window.
void TWorkerDeductDetailForm::LoadData()
{
    WorkerDeductDetail::TLoad l;
    l.StartDate = StartDate();
    l.EndDate = EndDate();
    // The ends are compared as text. In the form parsed below this follows time, as "2024-05-02
    // 00:00:00" sorts after "2024-05-01 23:59:59".
    if (l.StartDate > l.EndDate)
        std::swap(l.StartDate, l.EndDate);
    // An empty editor has no value of its own, so the value is parsed from the text StartDate()
    // gives instead.
    l.StartValue = dbdtehStart->IsEmpty()
                       ? QDateTime::fromString(StartDate(), u"yyyy-MM-dd HH:mm:ss"_s)
                       : dbdtehStart->dateTime();
    l.EndValue = dbdtehEnd->IsEmpty() ? QDateTime::fromString(EndDate(), u"yyyy-MM-dd HH:mm:ss"_s)
                                      : dbdtehEnd->dateTime();
    l.BusinessStart = BusinessStartTime();
    l.BusinessEnd = BusinessEndTime();
    l.ShopIds = ShopID();
    QStringList checked;
    for (int i = 0; i < cxccbShop->ItemCount(); ++i)
        if (cxccbShop->Checked(i))
            checked << cxccbShop->ShortDescription(i);
    // Shops "01" and "02" checked give "01;02" and a count of 2; with none checked the text is
    // empty and the count is 0.
    l.Shop = checked.join(u';');
    l.ShopCount = int(checked.size());
    l.WorkerID = edtWorkerID->text();
    l.ShopItemIndex = rbWorkersEverywhere->isChecked() ? 1 : 0;
    l.IsNotShowDimission = !chkIsNotShowDimission->isChecked();
    l.IsUseTakingReport = chkIsUseTakingReport->isChecked();
    l.SeesRealFigures = HasRightChar(gPopedomValue, 108);
    const TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
    l.SkipNum = p.SkipNum;
    l.IsFilteredBankBusinessData = p.IsFilteredBankBusinessData;
    l.AttendanceMode = p.AttendanceMode;
    l.JiShiChaZhongShiJian = p.JiShiChaZhongShiJian;
    // Kept as a member and also handed to the load as its parameters, so both show the same
    // values.
    Sent = {{u"StartDate"_s, l.StartDate},
            {u"EndDate"_s, l.EndDate},
            {u"ShopIds"_s, l.ShopIds},
            {u"Shop"_s, l.Shop},
            {u"WorkerID"_s, l.WorkerID},
            {u"ShopItemIndex"_s, l.ShopItemIndex},
            {u"ShopCount"_s, l.ShopCount},
            {u"IsNotShowDimission"_s, l.IsNotShowDimission},
            {u"IsUseTakingReport"_s, l.IsUseTakingReport}};
    TReportLoad load;
    load.Method = &TBusinessReportRule::GetWorkerDeductReport;
    load.Params = Sent;
    // Captures the load by value, because LoadData has returned by the time this runs. The rows go
    // last: their handler merges the clock totals and may print a template that also reads
    // cdsTaking.
    load.Body = [l](TTaskContext& aTask) {
        if (l.IsUseTakingReport)
            aTask.post(kWddTaking, QVariant::fromValue(WorkerDeductDetail::Taking(l)));
        aTask.post(kWddClocks, QVariant::fromValue(WorkerDeductDetail::Clocks(l)));
        aTask.post(kWddRows, QVariant(WorkerDeductDetail::Deduct(l)));
    };
    LoadInBackground(std::move(load));
}

// Stores the first two answers without showing anything; the rows' answer is the one that merges,
// filters and prints.
void TWorkerDeductDetailForm::LoadMessage(int aId, const QVariant& aValue)
{
    if (aId == kWddTaking) {
        FillDataSet(cdsTaking, aValue.value<OleVariant>());
        return;
    }
    if (aId == kWddClocks) {
        FillDataSet(cdsWorkerClockStatistics, aValue.value<OleVariant>());
        return;
    }
    if (aId != kWddRows)
        return;
    // Keeps bound controls from following each edit of the merge. Both the failure path and the
    // normal path must enable them again.
    cdsMain.DisableControls();
    // A row the report cannot take is said in the status line, as a failed load is: a message
    // box here would wait inside the load's message while the load ends under it.
    try {
        // The merge has to see every row. With the last filter still on, rows hidden by it would
        // be passed over by the walks in Fill.
        cdsMain.SetFiltered(false);
        TClientDataSet* types = wddShared(&TCdsDSSM::cdsGoodsType1);
        WorkerDeductDetail::Fill(cdsMain, aValue.toString(), &cdsWorkerClockStatistics,
                                 wddShared(&TCdsDSSM::cdsVLeave), types, ShopID(),
                                 CheckRightWithMessage(gPopedomValue, 254, oNoPopedomMsg));
    } catch (const std::exception& e) {
        cdsMain.EnableControls();
        lblStatus->setText(u"TWorkerDeductDetailForm.BusinessReportRule - "_s +
                           QString::fromUtf8(e.what()));
        lblStatus->show();
        return;
    }
    cdsMain.EnableControls();
    lblStatus->clear();
    // Puts the choosers' filter back before the count and the template, so that both work on the
    // filtered rows.
    ApplyFilter();
    RowsLoaded(cdsMain);
    // Without a chosen template the rows are loaded and nothing is printed.
    if (!TemplateFile().isEmpty())
        PrintTemplate();
}

// Binds the same rows under two names, as templates may refer to either, and passes shop and
// period in the way the template's kind takes them.
void TWorkerDeductDetailForm::PrepareTemplate(TReport& aReport)
{
    aReport.BindDataSet(u"frxDBDataset"_s, &cdsMain);
    aReport.BindDataSet(u"frDBDataSet1"_s, &cdsMain);
    aReport.BindDataSet(u"frDBDataSetTaking"_s, &cdsTaking);
    if (TemplateFile().endsWith(u"fr3"_s, Qt::CaseInsensitive)) {
        // The engine's variables are values, not expressions: the texts go in unquoted.
        aReport.SetVariable(u"ShopID"_s, u"店号:"_s + cxccbShop->DisplayText());
        aReport.SetVariable(u"DateTime"_s,
                            u"日期:"_s + dbdtehStart->Text() + u"->"_s + dbdtehEnd->Text());
    } else {
        aReport.SetMemoFirstLine(u"StartDate", dbdtehStart->Text());
        aReport.SetMemoFirstLine(u"EndDate", dbdtehEnd->Text());
    }
}

void TWorkerDeductDetailForm::showDialog(QDialog& aDialog)
{
    if (ShowDialog)
        ShowDialog(aDialog);
    else
        aDialog.exec();
}

// The total comes first: when the typed number matches no row it is empty and no dialog opens.
void TWorkerDeductDetailForm::btnShenHeClick()
{
    const std::optional<Currency> total =
        WorkerDeductDetail::CheckedTotal(cdsMain, edtWorkerID->text(), edtSetYeJi->text());
    if (!total)
        return;
    // A second cursor over the same rows, unfiltered, finds the worker even when the choosers hide
    // him and leaves the current row of cdsMain where it was.
    TClientDataSet walk;
    walk.CloneCursor(&cdsMain, true);
    walk.SetFiltered(false);
    walk.Locate(u"工号"_s, OleVariant(edtWorkerID->text().trimmed()));
    TCheckDeductForm dialog(this);
    dialog.SetWorkerID(edtWorkerID->text().trimmed());
    dialog.SetWorkerDeduct(total->toString(2));
    dialog.SetShopId(walk.FieldByName(u"所属店"_s)->AsString());
    dialog.SetDateTime(WorkerDeductDetail::CheckDateTime(dbdtehStart->dateTime()));
    showDialog(dialog);
    // Runs however the dialog was closed, as its result is not looked at.
    Refresh();
}

// The dataset and the table name are set before LoadData, which is called once both are in place.
void TWorkerDeductDetailForm::btnFieldEditClick()
{
    TDayReportStructureForm dialog(this);
    dialog.SetSource(&cdsMain);
    dialog.SetTableName(u"业绩分类"_s);
    dialog.LoadData();
    showDialog(dialog);
}
