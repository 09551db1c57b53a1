/*
 * Shows worker commission rows of a period through a report template, after the ladder calculation
 * has run over them. Loading and showing are separate steps that share cdsMain: LoadLadderReport
 * fills and filters it, ShowLadderReport builds m_report from it and hands that to the preview.
 * The constructor loads the rows but makes no pages; the query, print and kind-setting paths do,
 * as does the return from the template editor. A new preset period only reloads rows. Chooser
 * texts are read afresh from the controls at each load.
 */
#include "LadderWorkerDeducTFrm.h"

#include "LadderWorkerDeducTLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "Gateways/ReportsGateway.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "KivDeskRoutines.h"
#include "LadderCommission.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "report/ReportPreviewFrm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The constructor reads this section and key and closeEvent writes them, so a change to either
// name drops the choice stored at the stations.
const QString kIniSection = u"WorkerDeductDetailForm"_s;
const QString kNoYejiKey = u"chkNoYeji"_s;

QPushButton* ladderButton(QWidget* aParent, const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText, aParent);
    b->setObjectName(aName);
    // Push buttons in a dialog are auto-default, and Enter in one of the line edits would press
    // one of them.
    b->setAutoDefault(false);
    return b;
}

// A data set that is missing and one that is not open both come back as null, so callers need a
// single test before they use the station's copy.
TClientDataSet* shared(TClientDataSet* TCdsDSSM::*aMember)
{
    TClientDataSet* ds = CdsDataSet(aMember);
    return ds && ds->Active() ? ds : nullptr;
}

} // namespace

TLadderWorkerDeducTForm::TLadderWorkerDeducTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"LadderWorkerDeducTForm"_s);
    setWindowTitle(u"阶梯报表"_s);
    auto* root = new QVBoxLayout(this);
    // Two rows of conditions over the preview.
    auto* row1 = new QHBoxLayout;
    auto* row2 = new QHBoxLayout;
    root->addLayout(row1);
    root->addLayout(row2);

    // The shop list.
    auto* shopLabel = new QLabel(u"店号"_s, this);
    cbbShopId = new QComboBox(this);
    cbbShopId->setObjectName(u"cbbShopId"_s);
    if (TClientDataSet* shops = shared(&TCdsDSSM::cdsShop)) {
        TClientDataSet walk;
        // The walk uses a cursor of its own; moving the shared data set would change the current
        // row for everything else that uses it.
        walk.CloneCursor(shops, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            cbbShopId->addItem(walk.FieldByName(u"F_ID"_s)->AsString().trimmed());
    }
    // A station shop that the list lacks is added, so that the lookup below finds it. The qMax
    // there turns the -1 of a failed lookup into the first entry.
    if (!gShopID.isEmpty() && cbbShopId->findText(gShopID) < 0)
        cbbShopId->addItem(gShopID);
    cbbShopId->setCurrentIndex(qMax(0, cbbShopId->findText(gShopID)));
    // Without right 23 the chooser is hidden but keeps its selection, and LoadLadderReport still
    // reads the shop from it.
    const bool otherShops = HasRightChar(gPopedomValue, 23);
    shopLabel->setVisible(otherShops);
    cbbShopId->setVisible(otherShops);
    row1->addWidget(shopLabel);
    row1->addWidget(cbbShopId);

    // The period: typed with right 109, picked with 109 or 222.
    dbdtehStart = new QLineEdit(this);
    dbdtehStart->setObjectName(u"dbdtehStart"_s);
    dbdtehEnd = new QLineEdit(this);
    dbdtehEnd->setObjectName(u"dbdtehEnd"_s);
    const bool typed = HasRightChar(gPopedomValue, 109);
    for (QLineEdit* e : {dbdtehStart, dbdtehEnd}) {
        e->setPlaceholderText(u"YYYY-MM-DD HH:MM:SS"_s);
        e->setMinimumWidth(175);
        // Disabling stops only the typing: the presets still write into both boxes through
        // setText.
        e->setEnabled(typed);
    }
    cbYestDateTime = new QComboBox(this);
    cbYestDateTime->setObjectName(u"cbYestDateTime"_s);
    cbYestDateTime->addItems(DayPresetChoices(typed, HasRightChar(gPopedomValue, 222)));
    cbYestDateTime->setEnabled(cbYestDateTime->count() > 0);
    auto* period = new QHBoxLayout;
    period->addWidget(dbdtehStart);
    period->addWidget(new QLabel(u"-->"_s, this));
    period->addWidget(dbdtehEnd);
    period->addWidget(cbYestDateTime);
    row1->addWidget(new QLabel(u"时间"_s, this));
    row1->addLayout(period);

    edtWorkerID = new QLineEdit(this);
    edtWorkerID->setObjectName(u"edtWorkerID"_s);
    edtWorkerID->setMaximumWidth(100);
    row1->addWidget(new QLabel(u"工号"_s, this));
    row1->addWidget(edtWorkerID);

    rpShop = new QWidget(this);
    rpShop->setObjectName(u"rpShop"_s);
    auto* rp = new QHBoxLayout(rpShop);
    rp->setContentsMargins(0, 0, 0, 0);
    rbAllShopWorkers = new QRadioButton(u"所有店员工在当前店业绩"_s, rpShop);
    rbShopWorkersAll = new QRadioButton(u"当前店员工在所有店业绩"_s, rpShop);
    // This default makes LoadLadderReport pass true for aWorkerShop.
    rbAllShopWorkers->setChecked(true);
    rp->addWidget(rbAllShopWorkers);
    rp->addWidget(rbShopWorkersAll);
    rpShop->setVisible(gIsChain);
    row1->addWidget(rpShop);
    row1->addStretch();

    cbIsNotShowDimission = new QCheckBox(u"显示离职员工"_s, this);
    cbIsNotShowDimission->setObjectName(u"cbIsNotShowDimission"_s);
    cbIsNotShowDimission->setChecked(true);
    chkNoYeji = new QCheckBox(u"显示业绩为零的员工"_s, this);
    chkNoYeji->setObjectName(u"chkNoYeji"_s);
    // Read before toggled is connected, so restoring the tick starts no filter run. Without a
    // stored value the box is ticked.
    chkNoYeji->setChecked(TIniFile(layoutFile()).ReadBool(kIniSection, kNoYejiKey, true));
    auto* checks = new QHBoxLayout;
    checks->addWidget(cbIsNotShowDimission);
    checks->addWidget(chkNoYeji);
    row2->addLayout(checks);

    chkHeadShip = new QListWidget(this);
    chkHeadShip->setObjectName(u"chkHeadShip"_s);
    chkHeadShip->setFlow(QListView::LeftToRight);
    chkHeadShip->setWrapping(true);
    chkHeadShip->setMaximumHeight(30);
    row2->addWidget(new QLabel(u"职　　务"_s, this));
    row2->addWidget(chkHeadShip, 1);

    cbReportFile = new QComboBox(this);
    cbReportFile->setObjectName(u"cbReportFile"_s);
    // Being editable, the box can hold a name that is not in the folder's list, so both users of
    // the text check it first.
    cbReportFile->setEditable(true);
    cbReportFile->setMinimumWidth(160);
    row2->addWidget(new QLabel(u"报表样式"_s, this));
    row2->addWidget(cbReportFile);

    btnQuery = ladderButton(this, u"btnQuery"_s, u"查询(&F)"_s);
    btnPrint = ladderButton(this, u"btnPrint"_s, u"打印报表"_s);
    btnDesign = ladderButton(this, u"btnDesign"_s, u"设计报表"_s);
    btnReturn = ladderButton(this, u"btnReturn"_s, u"返回(&R)"_s);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnQuery, btnPrint, btnDesign, btnReturn})
        buttons->addWidget(b);
    row2->addLayout(buttons);

    frPreview = new TReportPreviewPanel(nullptr, this);
    frPreview->setObjectName(u"frPreview"_s);
    root->addWidget(frPreview, 1);

    // The templates of the folder, the first chosen.
    cbReportFile->addItems(
        LadderReport::ListLadderTemplates(LadderReport::TemplateFolder(stationFolder())));
    if (cbReportFile->count() > 0)
        cbReportFile->setCurrentIndex(0);

    // The default period: the current business day.
    const TDayPresetRange today =
        DayPresetRange(0, BusinessStartTime(), BusinessEndTime(), Clock::currentDateTime());
    dbdtehStart->setText(today.Start);
    dbdtehEnd->setText(today.End);
    // The entry is chosen before the signal is connected below; otherwise cbYestDateTimeChanged
    // would load the report here and the constructor would load it a second time.
    if (cbYestDateTime->count() > 0)
        cbYestDateTime->setCurrentIndex(0);

    // The headships of the base data.
    TClientDataSet headships(u"cdsHeadship"_s);
    headships.SetData(LadderWorkerReads::HeadShips());
    // The comma expression opens the data set if SetData left it closed and then tests it again.
    // If it is still closed, the check list simply stays empty.
    if (headships.Active() || (headships.Open(), headships.Active())) {
        for (headships.First(); !headships.Eof(); headships.Next()) {
            auto* item = new QListWidgetItem(
                headships.FieldByName(u"F_NAME"_s)->AsString().trimmed(), chkHeadShip);
            item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            // Setting a state is what makes the view draw a check box at all. Ticks are read when
            // the filter is next built, as no signal of this list is connected.
            item->setCheckState(Qt::Unchecked);
        }
    }

    guardedConnect(cbYestDateTime, &QComboBox::currentIndexChanged, this,
                   &TLadderWorkerDeducTForm::cbYestDateTimeChanged);
    // Filters the rows already loaded: no server call and no new pages.
    guardedConnect(chkNoYeji, &QCheckBox::toggled, this, [this](bool) { FilterLadderReport(); });
    guardedConnect(btnQuery, &QPushButton::clicked, this, &TLadderWorkerDeducTForm::btnQueryClick);
    guardedConnect(btnPrint, &QPushButton::clicked, this, [this] { ShowLadderReport(); });
    guardedConnect(btnDesign, &QPushButton::clicked, this,
                   &TLadderWorkerDeducTForm::btnDesignClick);
    connect(btnReturn, &QPushButton::clicked, this, &QWidget::close);

    resize(1366, 768);
    setWindowState(windowState() | Qt::WindowMaximized);
    // The rows must be there before SetLadderWorkerSaleReportType is called, because that method
    // shows the report without loading anything.
    LoadLadderReport();
    btnQuery->setFocus();
}

TLadderWorkerDeducTForm::~TLadderWorkerDeducTForm()
{
    // The preview is a child widget and is deleted by the base class destructor, after the member
    // m_report is already gone. It has to let go of the report while that still exists.
    frPreview->SetReport(nullptr);
}

QString TLadderWorkerDeducTForm::layoutFile() const
{
    return QDir(stationFolder()).filePath(u"GridIni/WorkerDeductDetailForm.ini"_s);
}

void TLadderWorkerDeducTForm::SetLadderWorkerSaleReportType(TLadderWorkerSaleReportType aType)
{
    m_type = aType;
    // Set before the report is shown, since ShowLadderReport takes the template name from this box
    // and not from m_type.
    cbReportFile->setCurrentText(LadderReport::DefaultTemplate(aType));
    ShowLadderReport();
}

QString TLadderWorkerDeducTForm::LadderWorkerSaleReportTypeName() const
{
    return LadderReport::NameOfType(m_type);
}

void TLadderWorkerDeducTForm::SetLadderWorkerSaleReportTypeName(const QString& aName)
{
    // A name that matches no kind gives no value, and then kind, template and preview stay as they
    // are.
    if (const auto type = LadderReport::TypeOfName(aName))
        SetLadderWorkerSaleReportType(*type);
}

void TLadderWorkerDeducTForm::cbYestDateTimeChanged(int aIndex)
{
    // A combo box reports -1 when it loses its selection, which is no preset.
    if (aIndex < 0)
        return;
    // The combo's index is the preset number, and the clock is read at each choice, so the period
    // is relative to now and not to when the window opened.
    const TDayPresetRange r =
        DayPresetRange(aIndex, BusinessStartTime(), BusinessEndTime(), Clock::currentDateTime());
    dbdtehStart->setText(r.Start);
    dbdtehEnd->setText(r.End);
    LoadLadderReport();
}

QStringList TLadderWorkerDeducTForm::checkedHeadships() const
{
    QStringList names;
    for (int i = 0; i < chkHeadShip->count(); ++i)
        if (chkHeadShip->item(i)->checkState() == Qt::Checked)
            names << chkHeadShip->item(i)->text();
    return names;
}

// The order of the steps matters: the rows are shaped into cdsMain, the seniority is filled in,
// the ladder calculation runs, and the filter comes last. That way the calculation also covers
// rows which the filter then hides.
void TLadderWorkerDeducTForm::LoadLadderReport()
{
    const QString shopText = cbbShopId->currentText().trimmed();
    // The server gets the shop in single quotes, so 01 becomes '01'. An empty box gives an empty
    // string without quotes. The same text serves the worker lookup and the calculation.
    const QString shop = shopText.isEmpty() ? QString() : u'\'' + shopText + u'\'';
    const LadderReport::TPeriod period =
        LadderReport::LoadPeriod(dbdtehStart->text(), dbdtehEnd->text());
    const TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
    // False only in a chain with the second radio button chosen. Outside a chain the buttons are
    // hidden and the value is true whatever they hold.
    const bool workerShop = !(gIsChain && rbShopWorkersAll->isChecked());

    // The last run's filter and sort order are dropped before cdsMain is filled again;
    // FilterLadderReport puts a fresh filter on at the end.
    cdsMain.SetFiltered(false);
    cdsMain.SetFilter(QString());
    cdsMain.SetIndexFieldNames(QString());
    // Every server call before the rows are touched: a failure leaves the last rows shown.
    const OleVariant rows = LadderWorkerReads::WorkerDeductReport(
        period.Start, period.End, BusinessStartTime(), BusinessEndTime(), shop,
        edtWorkerID->text().trimmed(), workerShop, gIsChain, p.AttendanceMode,
        p.JiShiChaZhongShiJian, !cbIsNotShowDimission->isChecked());
    TClientDataSet parameters(u"cdsCalMoneyParameterList"_s);
    parameters.SetData(LadderWorkerReads::ParameterList());
    parameters.Open();
    TClientDataSet emptyTypes(u"cdsGoodsType1"_s);
    TClientDataSet* types = shared(&TCdsDSSM::cdsGoodsType1);
    // When the station holds no open goods types, an empty table with the two fields takes their
    // place. ServicePrefix and CalcLadderDeduct then get an open data set in either case. It is
    // declared outside this block because types points to it until the end of the method.
    if (!types) {
        emptyTypes.AddFieldDef(u"F_NAME"_s, ftWideString, 20);
        emptyTypes.AddFieldDef(u"F_ISSALE"_s, ftSmallint);
        emptyTypes.CreateDataSet();
        types = &emptyTypes;
    }
    // The headships and sexes of the workers: the station's list when it holds them, else the
    // user's shops' workers from the server.
    TClientDataSet fetched(u"cdsVWorker"_s);
    TClientDataSet* workers = shared(&TCdsDSSM::cdsVWorker);
    if (!workers || workers->IsEmpty()) {
        // The user's shop list is used when it has text, else the one shop from the box, which is
        // quoted already. The fetched set lives as long as the method, since workers points into
        // it.
        fetched.SetData(LadderWorkerReads::Workers(gShopList.isEmpty() ? shop : gShopList));
        fetched.Open();
        workers = &fetched;
    }
    LadderReport::Shape(rows, workers, parameters, LadderReport::ServicePrefix(*types),
                        gSystemParameter.ClockNamed, cdsMain);

    if (TClientDataSet* leave = shared(&TCdsDSSM::cdsVLeave); leave && !leave->IsEmpty())
        FillWorkerSeniority(cdsMain, *leave);

    // The script runs row by row: a long report shows how far it is.
    QProgressDialog progress(u"正在计算阶梯提成..."_s, QString(), 0, qMax(1, cdsMain.RecordCount()),
                             this);
    // The null button text leaves out the cancel button, so the calculation cannot be broken off
    // halfway.
    progress.setWindowTitle(windowTitle());
    // A run expected to end within 800 ms shows no dialog.
    progress.setMinimumDuration(800);
    // For a modal dialog setValue handles pending events. The modality keeps the user from
    // pressing the query button in the middle of the calculation, which would reload cdsMain under
    // it.
    progress.setWindowModality(Qt::WindowModal);
    CalcLadderDeduct(cdsMain, *types, shop, [&progress](int aDone, int aTotal) {
        // At least 1, because a range of 0 to 0 turns the bar into a busy indicator; an empty
        // report has 0 rows.
        progress.setMaximum(qMax(1, aTotal));
        progress.setValue(aDone);
    });
    progress.reset();
    cdsMain.First();
    FilterLadderReport();
}

void TLadderWorkerDeducTForm::FilterLadderReport()
{
    if (!cdsMain.Active())
        return;
    const QString condition = LadderReport::Filter(chkNoYeji->isChecked(), checkedHeadships());
    cdsMain.SetFilter(condition);
    // The text 1=1 is how LadderReport::Filter says that there is no condition, and filtering is
    // then switched off. The two must stay in step.
    cdsMain.SetFiltered(condition != u"1=1"_s);
}

bool TLadderWorkerDeducTForm::ShowLadderReport()
{
    // The preview lets go of the pages before they are made again: it keeps no pointer into
    // a report being rebuilt.
    frPreview->SetReport(nullptr);
    m_report.BindDataSet(u"cdsMain"_s, &cdsMain);
    const QString name = cbReportFile->currentText().trimmed();
    // Each early return from here on leaves the preview empty, as its report was taken away above.
    if (name.isEmpty())
        return false;
    // The text may have been typed by hand, so it is checked before it is joined to the folder
    // path.
    if (!LadderReport::IsTemplateName(name)) {
        MsgBox(LadderReport::BadTemplateText(name), MB::ICONINFORMATION);
        return false;
    }
    try {
        m_report.LoadFromFile(LadderReport::TemplateFolder(stationFolder()) + name);
        m_report.BindDataSet(u"cdsMain"_s, &cdsMain);
        // The period line is optional: a template without this memo is shown as it is. The text
        // has to be set before PrepareReport makes the pages.
        if (m_report.FindMemo(u"memoTime"))
            m_report.SetMemoFirstLine(
                u"memoTime", LadderReport::PeriodLine(dbdtehStart->text(), dbdtehEnd->text()));
        m_report.PrepareReport();
    } catch (const Exception& e) {
        // The rows stay loaded; only the template failed.
        MsgBox(e.message(), MB::ICONINFORMATION);
        return false;
    }
    // The preview gets the report only after loading and preparing have both succeeded, so it does
    // not show half-made pages.
    frPreview->SetReport(&m_report);
    // Before the window is shown its width is not final; showEvent does the zoom in that case.
    if (isVisible())
        frPreview->ZoomToPageWidth();
    return true;
}

void TLadderWorkerDeducTForm::btnQueryClick()
{
    LoadLadderReport();
    ShowLadderReport();
}

void TLadderWorkerDeducTForm::btnDesignClick()
{
    const QString name = cbReportFile->currentText().trimmed();
    if (name.isEmpty())
        return;
    if (!LadderReport::IsTemplateName(name)) {
        MsgBox(LadderReport::BadTemplateText(name), MB::ICONINFORMATION);
        return;
    }
    const QString file = LadderReport::TemplateFolder(stationFolder()) + name;
    // Set before the editor opens, because this window can lose and regain the focus while the
    // call is still running. changeEvent uses the flag up.
    m_showAgainOnFocus = true;
    if (!TReportsGateway::DesignTemplate(this, file))
        // Our templates are text files: the desktop's editor for them stands in.
        windowServices().openUrl(QUrl::fromLocalFile(file).toString());
}

void TLadderWorkerDeducTForm::changeEvent(QEvent* aEvent)
{
    TBaseForm::changeEvent(aEvent);
    // The event comes both when the window gains and when it loses activation; only the gain
    // counts, and only after the template was opened for design.
    if (aEvent->type() == QEvent::ActivationChange && isActiveWindow() && m_showAgainOnFocus) {
        // Cleared before the report is shown: a message box from ShowLadderReport takes the
        // activation away and gives it back, which would start the same work again.
        m_showAgainOnFocus = false;
        runGuarded(u"TLadderWorkerDeducTForm.FormActivate"_s, [this] { ShowLadderReport(); });
    }
}

void TLadderWorkerDeducTForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    // The page fills the preview's width once the window has its size.
    if (QLayout* l = layout())
        l->activate();
    frPreview->ZoomToPageWidth();
}

void TLadderWorkerDeducTForm::closeEvent(QCloseEvent* aEvent)
{
    TBaseForm::closeEvent(aEvent);
    // A refused close keeps the window open, and then nothing is written.
    if (!aEvent->isAccepted())
        return;
    saveAtClose(layoutFile(), [this] {
        // The folder of the ini file may not exist yet, and the file could not be created without
        // it.
        QDir().mkpath(QFileInfo(layoutFile()).absolutePath());
        TIniFile(layoutFile()).WriteBool(kIniSection, kNoYejiKey, chkNoYeji->isChecked());
    });
}
