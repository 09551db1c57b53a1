/*
 * Runs one window that serves many sales and business reports, each a style that decides the
 * visible controls, the default period, the way of loading and the result shown. SetPrintModal
 * switches the style; LoadData then either loads at once on the window's thread or starts a
 * background task whose messages LoadMessage sorts into the datasets. A finished load ends in the
 * grid with a footer or in a template shown by one of two preview panels. Both panels borrow the
 * single report of m_printer, so they are detached before it is prepared again. The window also
 * sends the hand-over message when it closes, or unattended as the daily job.
 */
#include "WorkerSaleReportFrm.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "CurImprest.h"
#include "GuardedConnect.h"
#include "Kiv.Logger.h"
#include "Kiv.Message.Alert.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "ReportAssistantForm.h"
#include "ReportDateEdit.h"
#include "ReportsGateway.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/cxGridMenuUnt.h"
#include "methods/BusinessReportRuleMethods.h"
#include "report/ReportPreviewFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

using S = TPrintModal;

QPushButton* wsButton(QWidget* aParent, const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText, aParent);
    b->setObjectName(aName);
    return b;
}

QLabel* wsLabel(const QString& aName, const QString& aText)
{
    auto* l = new QLabel(aText);
    l->setObjectName(aName);
    return l;
}

// A page across the panel, but a roll slip (the hand-over's 80 mm) not blown up to it.
void showPagesReadably(TReportPreviewPanel& aPanel)
{
    aPanel.ZoomToPageWidth();
    // A narrow slip that would need 220 percent to fill the panel stops at 150, while a wide page
    // at 90 percent stays as it is.
    if (aPanel.ZoomPercent() > 150)
        aPanel.SetZoomPercent(150);
}

// The daily hand-over job's window, kept until the job's next run.
QPointer<TWorkerSaleReporTForm>& wsDailyHandOver()
{
    // The pointer clears itself when the window is deleted, so a window that closed by itself is
    // not touched on the next run.
    static QPointer<TWorkerSaleReporTForm> window;
    return window;
}

} // namespace

// Builds the controls of all styles at once; SetPrintModal at the end only shows and hides them.
// Pieces that later steps use, such as the dataset names and the two panels, are made before them.
TWorkerSaleReporTForm::TWorkerSaleReporTForm(QWidget* parent) : TReportFrameForm(parent)
{
    setObjectName(u"WorkerSaleReporTForm"_s);
    setWindowTitle(u"员工销售/营业报表"_s);
    SetOriginCaption(windowTitle());
    // One table serves twice: it names the datasets here and hands them to the printer by those
    // names further down. A dataset left out is unknown to the templates.
    const std::pair<TClientDataSet*, const char16_t*> named[] = {
        {&cdsMain, u"cdsMain"},
        {&cdsCheckOut, u"cdsCheckOut"},
        {&cdsTaking, u"cdsTaking"},
        {&cdsConsume, u"cdsConsume"},
        {&cdsStorage, u"cdsStorage"},
        {&cdsCardChangeAnalyse, u"cdsCardChangeAnalyse"},
        {&cdsVSupplement, u"cdsVSupplement"},
        {&cdsVSupplementTotal, u"cdsVSupplementTotal"},
        {&cdsGoodsSaleStat, u"cdsGoodsSaleStat"},
        {&cdsConsumeWorker, u"cdsConsumeWorker"},
        {&cdsConsumeGoods, u"cdsConsumeGoods"},
        {&cdsConsumeTicket, u"cdsConsumeTicket"},
        {&cdsTicketDetail, u"cdsTicketDetail"},
        {&cdsTicketDetailV2, u"cdsTicketDetailV2"},
        {&cdsSupplementCardType, u"cdsSupplementCardType"},
        {&cdsWorker, u"cdsWorker"},
        {&cdsHeadship, u"cdsHeadship"},
    };
    for (const auto& [ds, name] : named)
        ds->SetName(QString::fromUtf16(name));

    // The style's own controls, before the frame's buttons; each style shows its own.
    lblTitle = wsLabel(u"lblTitle"_s, u"工 号"_s);
    edtWorkerID = new QLineEdit;
    edtWorkerID->setObjectName(u"edtWorkerID"_s);
    edtWorkerID->setMaximumWidth(90);
    dblcehUser = new QComboBox;
    dblcehUser->setObjectName(u"dblcehUser"_s);
    dblcehUser->setMinimumWidth(110);
    cbbUsers = new TCheckComboBox;
    cbbUsers->setObjectName(u"cbbUsers"_s);
    cbbUsers->setMinimumWidth(160);
    lblClientId = wsLabel(u"lblClientId"_s, u"卡号"_s);
    edtClientId = new QLineEdit;
    edtClientId->setObjectName(u"edtClientId"_s);
    edtClientId->setMaximumWidth(110);
    grpWorker = new QGroupBox;
    grpWorker->setObjectName(u"grpWorker"_s);
    rbWorkerShopid = new QRadioButton(u"当前店员工在所有店业绩"_s, grpWorker);
    rbWorkerShopid->setObjectName(u"rbWorkerShopid"_s);
    rbWorkerShopid->setToolTip(
        u"显示当前店的员工在本店及其它店的所有业绩,不包含其它店在当前店有业绩的员工"_s);
    rbCheckOutShopId = new QRadioButton(u"其他店员工在当前店业绩"_s, grpWorker);
    rbCheckOutShopId->setObjectName(u"rbCheckOutShopId"_s);
    rbCheckOutShopId->setToolTip(
        u"显示当前店所有员工及其它店在当前店有业绩的员工,不包含当前店员工在其它店的业绩"_s);
    // The starting scope; setupWorkerScope may overrule it for a user without right 23.
    rbWorkerShopid->setChecked(true);
    auto* scope = new QVBoxLayout(grpWorker);
    scope->setContentsMargins(4, 0, 4, 0);
    scope->setSpacing(0);
    scope->addWidget(rbWorkerShopid);
    scope->addWidget(rbCheckOutShopId);
    chkDimission = new QCheckBox(u"显示离职员工"_s);
    chkDimission->setObjectName(u"chkDimission"_s);
    chkNoYeji = new QCheckBox(u"显示业绩为零的员工"_s);
    chkNoYeji->setObjectName(u"chkNoYeji"_s);
    pnlRanking = new QWidget;
    pnlRanking->setObjectName(u"pnlRanking"_s);
    rbMoney = new QRadioButton(u"按业绩排行"_s, pnlRanking);
    rbMoney->setObjectName(u"rbMoney"_s);
    rbDuct = new QRadioButton(u"按提成排行"_s, pnlRanking);
    rbDuct->setObjectName(u"rbDuct"_s);
    rbDuct->setChecked(true);
    auto* ranking = new QVBoxLayout(pnlRanking);
    ranking->setContentsMargins(0, 0, 0, 0);
    ranking->setSpacing(0);
    ranking->addWidget(rbMoney);
    ranking->addWidget(rbDuct);
    lblHeadShip = wsLabel(u"lblHeadShip"_s, u"职务"_s);
    chkHeadShip = new TCheckComboBox;
    chkHeadShip->setObjectName(u"chkHeadShip"_s);
    chkHeadShip->setMinimumWidth(120);
    grpBefor = new QGroupBox(u"上期"_s);
    grpBefor->setObjectName(u"grpBefor"_s);
    dbTimeBeforSatrtDate = new TReportDateEdit(grpBefor);
    dbTimeBeforSatrtDate->setObjectName(u"dbTimeBeforSatrtDate"_s);
    dbTimeBeforEndDate = new TReportDateEdit(grpBefor);
    dbTimeBeforEndDate->setObjectName(u"dbTimeBeforEndDate"_s);
    auto* before = new QHBoxLayout(grpBefor);
    before->setContentsMargins(4, 0, 4, 0);
    before->addWidget(dbTimeBeforSatrtDate);
    before->addWidget(new QLabel(u"-->"_s, grpBefor));
    before->addWidget(dbTimeBeforEndDate);
    cbIsShowZero = new QCheckBox(u"不显示结算金额为零"_s);
    cbIsShowZero->setObjectName(u"cbIsShowZero"_s);
    lblReportFile = wsLabel(u"lblReportFile"_s, u"报表样式"_s);
    lblWorkerDetialText =
        wsLabel(u"lblWorkerDetialText"_s, u"【项目+表示为加班项目】【类型+ 表示是加钟】"_s);
    bbtnPrinter = wsButton(pnlTop, u"bbtnPrinter"_s, u"打印(&P)"_s);
    bbtnReportAssistant = wsButton(pnlTop, u"bbtnReportAssistant"_s, u"报表助手"_s);
    // The style's controls stand in a row of their own under the top panel: the widest
    // styles would not fit beside the period and the buttons at 1366 pixels.
    pnlStyle = new QWidget(this);
    pnlStyle->setObjectName(u"pnlStyle"_s);
    auto* styleRow = new QHBoxLayout(pnlStyle);
    styleRow->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{
             lblTitle, edtWorkerID, dblcehUser, cbbUsers, lblClientId, edtClientId, grpWorker,
             chkDimission, chkNoYeji, pnlRanking, lblHeadShip, chkHeadShip, grpBefor, cbIsShowZero,
             lblReportFile, cbReportFile, lblWorkerDetialText})
        styleRow->addWidget(w);
    styleRow->addStretch(1);
    if (auto* rows = qobject_cast<QBoxLayout*>(layout()))
        rows->insertWidget(rows->indexOf(pnlTop) + 1, pnlStyle);
    // The frame's design button stands in the top row and designs the style's template.
    AddTopControl(bbtnDesign);
    bbtnDesign->setText(u"设计报表&D"_s);
    // Drops every handler already connected to the button, so a click runs DesignStyle alone. This
    // has to come before the new connection below.
    QObject::disconnect(bbtnDesign, nullptr, nullptr, nullptr);
    AddTopControl(bbtnPrinter);
    AddTopControl(bbtnReportAssistant);
    bbtnPrintGrid->hide();
    // The frame's shop label has no object name, so it is found by its text. It may stay null,
    // which is why each use tests it.
    for (QLabel* l : pnlTop->findChildren<QLabel*>())
        if (l->text() == u"店号"_s && l->objectName().isEmpty())
            lblShop = l;
    if (lblShop)
        lblShop->setObjectName(u"lblShop"_s);

    cxgrd1 = AddGrid(&cdsMain, u"cxgrd1"_s, u"WorkerSaleReporTForm"_s);
    SetLayoutResetQuestion(u"你真的要还原表格吗？\r还原后窗体会自动关闭!"_s);
    // One panel for each template engine: frxprvw4 takes the ".fr3" templates and frprvw1 the
    // others.
    frprvw1 = new TReportPreviewPanel(nullptr, this);
    frprvw1->setObjectName(u"frprvw1"_s);
    frxprvw4 = new TReportPreviewPanel(nullptr, this);
    frxprvw4->setObjectName(u"frxprvw4"_s);
    for (TReportPreviewPanel* panel : {frprvw1, frxprvw4}) {
        Body()->addWidget(panel, 1);
        panel->hide();
    }
    QMenu* menu = GridMenu(cxgrd1);
    N3 = menu->addAction(u"明细"_s);
    N3->setObjectName(u"N3"_s);
    N3->setVisible(false);
    guardedConnect(N3, &QAction::triggered, this, [this] { OpenDetail(); });
    // Decided each time the menu opens, because it depends on the current row and on the data
    // loaded at that moment.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        N3->setVisible(cxgrd1->gotoCurrentRow() && TWorkerSaleReportLogic::ShowsDetail(cdsMain));
    });

    // A sort the user chose in the grid becomes cdsMain's index: what prints follows it.
    guardedConnect(cxgrd1->view()->horizontalHeader(), &QHeaderView::sectionClicked, this,
                   [this] { FollowGridOrder(); });
    guardedConnect(bbtnPrinter, &QPushButton::clicked, this, [this] { PrintStyle(); });
    guardedConnect(bbtnDesign, &QPushButton::clicked, this, [this] { DesignStyle(); });
    guardedConnect(bbtnReportAssistant, &QPushButton::clicked, this,
                   [this] { OpenReportAssistant(); });
    guardedConnect(edtWorkerID, &QLineEdit::returnPressed, this, [this] { Refresh(); });
    // Connected to clicked, not toggled: setupWorkerScope checks these buttons from code, and that
    // must not start a load.
    for (QRadioButton* rb : {rbWorkerShopid, rbCheckOutShopId})
        guardedConnect(rb, &QRadioButton::clicked, this, [this] {
            // These two styles turn the typed number into worker ids through cdsWorker, so the
            // list has to match the new scope before the load starts.
            if (FPrintModal == S::cWorkerDetail || FPrintModal == S::cWorkerCheckReport)
                LoadWorkerList();
            IsSelectDB = true;
            Refresh();
        });
    guardedConnect(chkHeadShip, &TCheckComboBox::checkedChanged, this,
                   [this] { ApplyHeadshipFilter(); });
    guardedConnect(cbbUsers, &TCheckComboBox::checkedChanged, this,
                   [this] { ApplyHeadshipFilter(); });
    // The worker list depends on the checked shops, so styles that use it fetch it again at each
    // change.
    guardedConnect(cxccbShop, &TCheckComboBox::checkedChanged, this, [this] {
        if (m_setup.WorkerList)
            LoadWorkerList();
    });

    // Rights: 23 frees the shops, 18 the operator.
    cxccbShop->setEnabled(HasRight(23));
    // Reads the shared users through a clone, which leaves the position of the shared dataset
    // alone. With the list closed, only the signed-on user is offered.
    if (const TClientDataSet* users = CdsDataSet(&TCdsDSSM::cdsUser); users && users->Active()) {
        TClientDataSet copy;
        copy.CloneCursor(const_cast<TClientDataSet*>(users), true);
        for (copy.First(); !copy.Eof(); copy.Next()) {
            const QString name = copy.FieldByName(u"F_USERNAME")->AsString();
            dblcehUser->addItem(name);
            cbbUsers->AddItem(name, name);
        }
    }
    // The signed-on user is added when the list lacks him, so he can be selected even when the
    // chooser is locked for want of right 18.
    if (dblcehUser->findText(gUserName) < 0)
        dblcehUser->addItem(gUserName);
    dblcehUser->setCurrentText(gUserName);
    dblcehUser->setEnabled(HasRight(18));
    // The headships of the chooser; a station without them still opens its report.
    try {
        // A failure here is only logged. The chooser then stays empty, and with no headship
        // checked there is nothing to filter by.
        FillDataSet(cdsHeadship, TWorkerSaleReportLogic::Headships());
        for (cdsHeadship.First(); !cdsHeadship.Eof(); cdsHeadship.Next()) {
            const QString name = cdsHeadship.FieldByName(u"F_NAME")->AsString();
            chkHeadShip->AddItem(name, name);
        }
    } catch (const std::exception& e) {
        TKivLogger::Log(SynLogLevel::sllError,
                        u"TWorkerSaleReporTForm.LoadHeadships - "_s + exceptionMessage(e));
    }
    // The printer reads "LastSynDateTime" now, as the window's creation does.
    TWorkerSaleDataSets dataSets;
    // Keyed by the names set at the top of the constructor, so the naming has to come first.
    for (const auto& [ds, name] : named)
        dataSets.insert(ds->Name(), ds);
    m_printer = std::make_unique<TWorkerSalePrinter>(std::move(dataSets));
    // Kept as a replaceable function: the taking load calls it when the daily job's data has come,
    // and skips it when it is empty.
    AutoSendHandOver = [](TWorkerSaleReporTForm& aWindow) { aWindow.HandOverSMS(true); };
    KeepSettings(u"cxPtsReport"_s, {chkDimission, chkNoYeji, rbDuct, rbMoney});
    UseReportLimitDay();
    SetLoadsAtCreation(false);
    SetIsShowTaskError(true);
    InitFrame();
    // Comes last because it works on the choosers, the grid and both panels, which must all exist
    // by then.
    SetPrintModal(FPrintModal);
}

TWorkerSaleReporTForm::~TWorkerSaleReporTForm()
{
    // A template or the assistant may still hold the datasets; the load's answers are
    // dropped (the frame's monitor goes with the window). The panels go after the printer's
    // reports.
    OmniEventMonitor()->cancelAll();
    detachPreviews();
}

// An unknown name is logged and leaves the present style in place.
void TWorkerSaleReporTForm::SetPrintModalText(const QString& aName)
{
    const std::optional<TPrintModal> style = PrintModalFromName(aName);
    if (!style) {
        TKivLogger::Log(SynLogLevel::sllError, u"未知的报表样式: "_s + aName);
        return;
    }
    SetPrintModal(*style);
}

// Applies a style from its setup record: controls, caption, period, layout and worker list. It
// loads no report rows; the window goes back to the hint until the next refresh.
void TWorkerSaleReporTForm::SetPrintModal(TPrintModal aStyle)
{
    FPrintModal = aStyle;
    m_setup = TWorkerSaleReportLogic::StyleSetup(aStyle);
    const TWorkerSaleStyleSetup& s = m_setup;
    if (TWorkerSaleReportLogic::IsWorkerStyle(aStyle))
        setupWorkerScope();
    else
        grpWorker->hide();
    // The two boxes for departed and zero workers belong to the worker styles only.
    const bool worker = TWorkerSaleReportLogic::IsWorkerStyle(aStyle);
    chkDimission->setVisible(worker);
    chkNoYeji->setVisible(worker);
    setWindowTitle(s.Caption);
    SetOriginCaption(s.Caption);
    lblTitle->setText(s.Title);
    lblTitle->setVisible(s.WorkerId || s.UserLookup || s.UserChecks || s.ClientId);
    // For a style with a card number the title may be empty, and then the label is hidden even
    // though the line above has just shown it.
    if (s.ClientId)
        lblTitle->setVisible(!s.Title.isEmpty());
    edtWorkerID->setVisible(s.WorkerId);
    dblcehUser->setVisible(s.UserLookup);
    cbbUsers->setVisible(s.UserChecks);
    // The hand-over report shows the shop chooser even when its setup does not ask for shops.
    cxccbShop->setVisible(s.Shop || (s.UserLookup && aStyle == S::cHandOverReport));
    if (lblShop)
        lblShop->setVisible(s.Shop && s.ShopLabel);
    lblClientId->setVisible(s.ClientId);
    edtClientId->setVisible(s.ClientId);
    pnlRanking->setVisible(s.Ranking);
    lblHeadShip->setVisible(s.Headship);
    chkHeadShip->setVisible(s.Headship);
    grpBefor->setVisible(s.Before);
    cbIsShowZero->setVisible(s.ShowZero);
    lblReportFile->setVisible(s.ReportFile);
    cbReportFile->setVisible(s.ReportFile);
    lblWorkerDetialText->setVisible(s.Legend);
    pnlStyle->setVisible(s.WorkerId || s.UserLookup || s.UserChecks || s.ClientId ||
                         s.WorkerScope || s.Ranking || s.Headship || s.Before || s.ShowZero ||
                         s.ReportFile || s.Legend);
    // Looked up only for the goods-category styles. Other styles leave the last value, which
    // startTask passes on with its settings.
    if (aStyle == S::cReportByGoodsType || aStyle == S::cReportByGoodsType1)
        FIsCanSeeAllUserReport = HasRight(18);
    if (s.ReportFile) {
        // The cross report's templates (no preview until they come).
        cbReportFile->clear();
        // Files are offered in name order and names starting with a dot are left out. The first is
        // selected, or none when the folder is empty.
        const QDir folder(QDir(stationFolder()).filePath(u"Report/业绩汇总"_s));
        for (const QString& name : folder.entryList({u"*.fr3"_s}, QDir::Files, QDir::Name))
            if (!name.startsWith(u'.'))
                cbReportFile->addItem(name);
        cbReportFile->setCurrentIndex(cbReportFile->count() > 0 ? 0 : -1);
    }
    const QStringList period = TWorkerSaleReportLogic::DefaultPeriod(aStyle, Clock::currentDate());
    // Two entries set the period and four set the earlier period as well. With fewer than two, the
    // editors keep what they hold.
    if (period.size() >= 2) {
        dbdtehStart->SetText(period.at(0));
        dbdtehEnd->SetText(period.at(1));
    }
    if (period.size() == 4) {
        dbTimeBeforSatrtDate->SetText(period.at(2));
        dbTimeBeforEndDate->SetText(period.at(3));
    }
    if (s.LayoutName.isEmpty())
        SkipStoringLayouts();
    else
        SetLayoutName(cxgrd1, s.LayoutName);
    // Runs after setupWorkerScope, since the list is fetched for the scope that is checked by
    // then.
    if (s.WorkerList)
        LoadWorkerList();
    // The cross report has only its ".fr3" preview; the others start with the grid.
    detachPreviews();
    frprvw1->hide();
    frxprvw4->setVisible(aStyle == S::cWorkerCrossReport);
    cxgrd1->setVisible(aStyle != S::cWorkerCrossReport);
    UpdateCaption();
    // Nothing is loaded before "刷新".
    pnlHint->show();
    pnlHint->raise();
}

// Shows the choice only to a user with right 23 at a station that has a shop. Without the right
// the scope is fixed: a WorkerBalanceType of 0 selects the station's own workers in all shops,
// another value the current shop's takings.
void TWorkerSaleReporTForm::setupWorkerScope()
{
    grpWorker->setVisible(HasRight(23) && !gShopID.isEmpty());
    if (!HasRight(23)) {
        if (gSystemParameter.WorkerBalanceType != 0)
            rbCheckOutShopId->setChecked(true);
        else
            rbWorkerShopid->setChecked(true);
    }
}

int TWorkerSaleReporTForm::shopCount() const
{
    return CountCheckedItems(cxccbShop);
}

QString TWorkerSaleReporTForm::CheckedShopsText() const
{
    QStringList names;
    for (int i = 0; i < cxccbShop->ItemCount(); ++i)
        if (cxccbShop->Checked(i))
            names << cxccbShop->Description(i);
    return TWorkerSaleReportLogic::CheckedShopsText(names);
}

// Compares the name exactly, including case, and returns null when no dataset of the window bears
// it.
TClientDataSet* TWorkerSaleReporTForm::DataSetByName(const QString& aName)
{
    for (TClientDataSet* ds :
         {&cdsMain, &cdsCheckOut, &cdsTaking, &cdsConsume, &cdsStorage, &cdsCardChangeAnalyse,
          &cdsVSupplement, &cdsVSupplementTotal, &cdsGoodsSaleStat, &cdsConsumeWorker,
          &cdsConsumeGoods, &cdsConsumeTicket, &cdsTicketDetail, &cdsTicketDetailV2,
          &cdsSupplementCardType, &cdsWorker, &cdsHeadship})
        if (ds->Name() == aName)
            return ds;
    return nullptr;
}

// Offers only the datasets that are open, so the list depends on the style and on what has been
// loaded.
QList<TClientDataSet*> TWorkerSaleReporTForm::AssistantDataSets()
{
    QList<TClientDataSet*> open;
    for (TClientDataSet* ds :
         {&cdsMain, &cdsCheckOut, &cdsTaking, &cdsConsume, &cdsGoodsSaleStat, &cdsVSupplementTotal,
          &cdsStorage, &cdsCardChangeAnalyse, &cdsVSupplement, &cdsConsumeWorker})
        if (ds->Active())
            open << ds;
    return open;
}

void TWorkerSaleReporTForm::OpenReportAssistant()
{
    // The datasets are passed by reference, so the assistant works on the window's own data and
    // relies on the window outliving that use.
    TReportAssistantForm::Open(this, [this](TReportAssistantForm& aAssistant) {
        for (TClientDataSet* ds : AssistantDataSets())
            aAssistant.AddCds(*ds, ds->Name());
    });
}

// Passes the checked shops only when the own-workers scope is on; for the other scope it passes an
// empty shop text.
void TWorkerSaleReporTForm::LoadWorkerList()
{
    cdsWorker.Close();
    FillDataSet(cdsWorker, TWorkerSaleReportLogic::WorkersOfShops(
                               rbWorkerShopid->isChecked() ? ShopID() : QString()));
}

// Filters cdsMain by the checked headships. Callers that show the result themselves pass false, so
// the template is not prepared twice.
void TWorkerSaleReporTForm::ApplyHeadshipFilter(bool aRefreshPreview)
{
    if (!cdsMain.Active())
        return;
    QStringList names;
    for (int i = 0; i < chkHeadShip->ItemCount(); ++i)
        if (chkHeadShip->Checked(i))
            names << chkHeadShip->Description(i);
    // Not every style's rows have this column. Without it the expression stays empty and the
    // filter is switched off.
    const QString filter = cdsMain.FindField(u"F_HeadshipName")
                               ? TWorkerSaleReportLogic::HeadshipFilter(names.join(u';'))
                               : QString();
    if (filter.isEmpty()) {
        cdsMain.SetFiltered(false);
    } else {
        cdsMain.SetFilter(filter);
        cdsMain.SetFiltered(true);
    }
    // A shown template prints what the grid would show.
    if (aRefreshPreview && ShownPreview())
        ShowStylePreview();
}

// Copies the grid's sort into an index of cdsMain, because templates print in the dataset's order
// and not in the grid's.
void TWorkerSaleReporTForm::FollowGridOrder()
{
    if (!cdsMain.Active())
        return;
    const TDataSetModel& model = *cxgrd1->model();
    QStringList fields;
    QStringList descending;
    for (const TDataSetModel::SortKey& k : model.sortKeys()) {
        // Skips a sort key whose column is no longer among the grid's columns, which would
        // otherwise index past the list.
        if (k.column < 0 || k.column >= model.columns().size())
            continue;
        const QString name = model.columns().at(k.column).fieldName;
        fields << name;
        if (k.order == Qt::DescendingOrder)
            descending << name;
    }
    // With no usable key the present index stays, so the order set by the load is kept.
    if (fields.isEmpty())
        return;
    // Sorting by A upwards and then B downwards gives "A;B" as the fields and "B" as the
    // descending ones.
    TWorkerSaleReportLogic::SortIndexByFields(cdsMain, fields.join(u';'), descending.join(u';'));
}

// Needs a current row with a filled F_ID and does nothing otherwise. A false answer from the
// gateway is told to the user.
void TWorkerSaleReporTForm::OpenDetail()
{
    if (!cxgrd1->gotoCurrentRow() || !cdsMain.FindField(u"F_ID"))
        return;
    const QString id = cdsMain.FieldByName(u"F_ID")->AsString();
    if (id.isEmpty())
        return;
    if (!TReportsGateway::ShowConsumeDetail(this, dbdtehStart->dateTime(), dbdtehEnd->dateTime(),
                                            cxccbShop->DisplayText(), id))
        MsgBox(TReportsGateway::ConsumeDetailAbsentText(), MB::ICONINFORMATION);
}

// ---- loading

void TWorkerSaleReporTForm::LoadData()
{
    // Every load through the frame asks for a fresh read; the synchronous load passes the flag on.
    IsSelectDB = true;
    if (m_setup.Background)
        startTask();
    else
        loadSynchronous();
}

// Loads on the window's own thread, so the window waits for the server. It is meant for the styles
// whose setup is not marked as background.
void TWorkerSaleReporTForm::loadSynchronous()
{
    TWorkerSaleSyncArgs a;
    // An empty editor is passed on as an empty text here, without asking StartDate() for one.
    a.StartText = dbdtehStart->IsEmpty() ? QString() : StartDate();
    a.EndText = dbdtehEnd->IsEmpty() ? QString() : EndDate();
    a.StartValue = TDateTime::fromDateTime(dbdtehStart->dateTime());
    a.EndValue = TDateTime::fromDateTime(dbdtehEnd->dateTime());
    a.BusinessStart = BusinessStartTime();
    a.BusinessEnd = BusinessEndTime();
    a.Shops = ShopID();
    a.ShopCount = shopCount();
    a.WorkerId = edtWorkerID->text();
    a.ClientId = edtClientId->text();
    a.BeforeStart = dbTimeBeforSatrtDate->Text();
    a.BeforeEnd = dbTimeBeforEndDate->Text();
    a.AttendanceMode = gShopWorkerQueueParameter.AttendanceMode;
    a.Dimission = chkDimission->isChecked();
    a.NoYeji = chkNoYeji->isChecked();
    a.WorkerShopScope = rbWorkerShopid->isChecked();
    a.StationHasShop = !gShopID.isEmpty();
    a.SelectDB = IsSelectDB;
    a.ByMoney = rbMoney->isChecked();
    // Uses the worker list as last fetched, along with the box for departed workers, to turn the
    // typed number into ids.
    if (FPrintModal == S::cWorkerDetail || FPrintModal == S::cWorkerCheckReport)
        a.WorkerIds = TWorkerSaleReportLogic::WorkerIdsText(a.WorkerId, cdsWorker, a.Dimission);
    QString message;
    cdsMain.DisableControls();
    bool loaded = false;
    {
        // Enables the controls when the block ends, even if the load throws, and so before any
        // message box opens below.
        const auto resume = qScopeGuard([this] { cdsMain.EnableControls(); });
        loaded = TWorkerSaleReportLogic::LoadSync(FPrintModal, a, cdsMain, message);
    }
    // A load can fail without a text; then nothing is said and the former view stays.
    if (!loaded) {
        if (!message.isEmpty())
            MsgBox(message, MB::ICONINFORMATION);
        return;
    }
    // The listed styles end in the grid, each with its own footer. The others go to showResult,
    // which filters by itself, hence the return in that branch.
    switch (FPrintModal) {
    case S::cTotalReport:
    case S::cWorkerOrder:
        showGridWithFooter('A');
        break;
    case S::cWorkerDetail:
        showGridWithFooter('B');
        break;
    case S::cClientCallIn:
        showGridWithFooter('C');
        break;
    case S::cClientOnDayConsume:
        showGridWithFooter('D');
        break;
    default:
        showResult();
        return;
    }
    // The grid is on show here and the previews are hidden, so only the filter is needed.
    ApplyHeadshipFilter(false);
}

// Collects the parameters for the style and starts the task. A key must match what the task reads
// for that style, so the maps differ from case to case.
void TWorkerSaleReporTForm::startTask()
{
    const QString start = StartDate();
    const QString end = EndDate();
    // Parsed back from the texts, so both forms sent to the server describe the same period.
    const QDateTime startValue = QDateTime::fromString(start, u"yyyy-MM-dd HH:mm:ss"_s);
    const QDateTime endValue = QDateTime::fromString(end, u"yyyy-MM-dd HH:mm:ss"_s);
    const QString shops = ShopID();
    const int count = shopCount();
    // Whether the skip applies the server decides from the user's right 108.
    const QString skip =
        HasRight(108) ? QString() : QString::number(gShopWorkerQueueParameter.SkipNum);
    QVariantMap p;
    switch (FPrintModal) {
    case S::cTakingReport:
    case S::cProfitAnalysisReport:
    case S::cDestineDailyReport:
        p = {{u"StartEditValue"_s, startValue}, {u"EndEditValue"_s, endValue},
             {u"ShopCount"_s, count},           {u"ShopIds"_s, shops},
             {u"aUserID"_s, QString()},         {u"SkipNum"_s, skip}};
        break;
    case S::cHandOverReport:
        p = {{u"StartDate"_s, start},
             {u"EndDate"_s, end},
             {u"ShopCount"_s, count},
             {u"ShopIds"_s, shops},
             {u"aUserID"_s, dblcehUser->currentText()},
             {u"SkipNum"_s, skip},
             {u"IsHaveOneShop"_s, count == 1},
             {u"StartEditValue"_s, startValue},
             {u"EndEditValue"_s, endValue}};
        break;
    // The checked cashiers are joined by ";" and counted: two names give "A;B" and 2. With none
    // checked the text is empty and the count is 0.
    case S::cHandOverTotalReport: {
        QStringList users;
        for (int i = 0; i < cbbUsers->ItemCount(); ++i)
            if (cbbUsers->Checked(i))
                users << cbbUsers->Description(i);
        p = {{u"Users"_s, users.join(u';')},
             {u"UsersCount"_s, int(users.size())},
             {u"ShopIds"_s, shops},
             {u"StartEditValue"_s, startValue},
             {u"EndEditValue"_s, endValue}};
        break;
    }
    case S::cShopCheckOut:
        p = {{u"StartText"_s, start}, {u"EndText"_s, end}};
        break;
    case S::cReportByGoodsType:
    case S::cReportByGoodsType1:
        p = {{u"ShopIds"_s, shops}, {u"StartText"_s, start}, {u"EndText"_s, end}};
        break;
    case S::cTakingDaily:
        p = {{u"ShopIds"_s, shops},
             {u"StartEditValue"_s, startValue},
             {u"EndEditValue"_s, endValue},
             {u"StartText"_s, start},
             {u"EndText"_s, end}};
        break;
    case S::cTakingDailyByUserID:
        p = {{u"ShopIds"_s, shops},
             {u"aUserID"_s, dblcehUser->currentText()},
             {u"StartEditValue"_s, startValue},
             {u"EndEditValue"_s, endValue},
             {u"StartText"_s, start},
             {u"EndText"_s, end}};
        break;
    // A style without a case has no background load, and nothing is started for it.
    default:
        return;
    }
    // Gathers the parameters and the user here, because the body runs in the background and takes
    // only copies.
    TWorkerSaleTaskConfig c;
    c.BusinessStart = BusinessStartTime();
    c.BusinessEnd = BusinessEndTime();
    c.FilteredBank = gShopWorkerQueueParameter.IsFilteredBankBusinessData;
    c.GoodsSaleUseCheckOut = gShopWorkerQueueParameter.IsGoodsSaleReportUseCheckOutTime;
    c.AttendanceMode = gShopWorkerQueueParameter.AttendanceMode;
    c.JiShiChaZhongShiJian = gShopWorkerQueueParameter.JiShiChaZhongShiJian;
    c.CanSeeAllUserReport = FIsCanSeeAllUserReport;
    c.UserName = gUserName;
    // The list of message ids and the task name are reset before the start, so the first message
    // already finds them right.
    m_messages.clear();
    m_lastTask = m_setup.TaskName;
    TReportLoad load;
    load.Name = m_setup.TaskName;
    // The failure text names the style's first call.
    const RpcMethodInfo* first = &TBusinessReportRule::GetBusinessReport;
    if (FPrintModal == S::cShopCheckOut)
        first = &TBusinessReportRule::GetShopCheckOutReport;
    else if (FPrintModal == S::cReportByGoodsType || FPrintModal == S::cReportByGoodsType1)
        first = &TBusinessReportRule::GetReportForGoodsType;
    load.Method = first;
    load.Params = p;
    // Style and settings are captured by value. If the user switches the style meanwhile, the
    // running task still finishes the one it was started for.
    load.Body = [style = FPrintModal, c](TTaskContext& aTask) {
        TWorkerSaleReportLogic::RunTask(style, c, aTask);
    };
    LoadInBackground(std::move(load));
    // The goods-category styles keep "刷新" free while they load.
    if (FPrintModal == S::cReportByGoodsType || FPrintModal == S::cReportByGoodsType1)
        bbtnSearch->setEnabled(true);
}

// Notes the ids of the current task, lets the frame handle the message, and then tidies up when
// the task reports its finish.
void TWorkerSaleReporTForm::OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                                        const QVariant& aValue)
{
    // Both the task and its name must match, so a message of an earlier task is not noted.
    if (aTask == BaseTask() && aTask.name() == m_lastTask)
        m_messages << aId;
    TReportFrameForm::OmniEventMonitorTaskMessage(aTask, aId, aValue);
    if (aId == TReportFrameLogic::Finish && aTask == BaseTask()) {
        // A cashiers' totals load that failed between its start and its finish leaves no
        // dataset suspended.
        resumeTotals();
        HideHint();
    }
}

// Carries out the close asked for by the daily job, once the frame has let go of its task. Closing
// earlier would run into the guard against closing during a load.
void TWorkerSaleReporTForm::OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask)
{
    TReportFrameForm::OmniEventMonitorTaskTerminated(aTask);
    if (m_closeWhenDone && BaseTask().isNull()) {
        // Cleared before the close, so a further terminated task cannot ask for it again.
        m_closeWhenDone = false;
        close();
    }
}

// Undoes the suspension of the cashiers' totals at most once. Both the normal end and the task's
// finish call it, and the flag keeps DisableControls and EnableControls paired.
void TWorkerSaleReporTForm::resumeTotals()
{
    if (!m_totalsSuspended)
        return;
    m_totalsSuspended = false;
    cdsMain.EnableControls();
}

// A value that is not a data packet is ignored, and the target keeps its rows.
void TWorkerSaleReporTForm::loadInto(TClientDataSet& aTarget, const QVariant& aValue)
{
    if (!aValue.canConvert<OleVariant>())
        return;
    FillDataSet(aTarget, aValue.value<OleVariant>());
}

// Sorts each answer into its dataset. Most messages only store data; the finish messages show the
// result, as the template needs all the datasets filled by then.
void TWorkerSaleReporTForm::LoadMessage(int aId, const QVariant& aValue)
{
    namespace M = WorkerSaleMsg;
    switch (aId) {
    case M::Taking:
        loadInto(cdsMain, aValue);
        // The unattended window only needs the data for its message, so it sets no order and
        // prepares no template.
        if (FIsAutoSendSMS) {
            // The daily hand-over job's instance: the message goes once the data is here, and
            // the window goes once its task has ended (the close guard holds while it runs);
            // its close has nothing left to send or ask.
            m_handOverClose.MarkDone();
            if (AutoSendHandOver)
                AutoSendHandOver(*this);
            // Closing is left to the end of the task, since this code still runs inside one of its
            // messages.
            m_closeWhenDone = true;
            return;
        }
        // The order depends on how many shops are checked and on the station's own shop.
        cdsMain.SetIndexFieldNames(TWorkerSaleReportLogic::TakingIndexFields(shopCount(), gShopID));
        showResult();
        break;
    case M::HandOverMain:
    case M::DailyTaking:
    case M::ByUserTaking:
        loadInto(cdsMain, aValue);
        break;
    case M::HandOverConsume:
    case M::DailyConsume:
    case M::ByUserConsume:
        loadInto(cdsConsume, aValue);
        break;
    // The names cross over: the daily and by-user "Main" answers land in cdsTaking, while their
    // "Taking" answers land in cdsMain.
    case M::HandOverTaking:
    case M::DailyMain:
    case M::ByUserMain:
        loadInto(cdsTaking, aValue);
        break;
    case M::HandOverCardChange:
    case M::DailyCardChange:
    case M::ByUserCardChange:
        loadInto(cdsCardChangeAnalyse, aValue);
        break;
    case M::HandOverStorage:
    case M::DailyStorage:
        loadInto(cdsStorage, aValue);
        break;
    case M::HandOverCheckOut:
    case M::DailyCheckOut:
        loadInto(cdsCheckOut, aValue);
        break;
    case M::HandOverVSupplement:
    case M::DailyVSupplement:
        loadInto(cdsVSupplement, aValue);
        break;
    // The three counts are kept for the hand-over at closing: settled again, deleted and not
    // supplemented, in this order. A list of another length leaves the former values.
    case M::HandOverCounts: {
        const QVariantList counts = aValue.toList();
        if (counts.size() == 3) {
            FReCheckoutCount = counts.at(0).toInt();
            FDelCheckoutCount = counts.at(1).toInt();
            FUnSupplementCount = counts.at(2).toInt();
        }
        break;
    }
    case M::HandOverFinish:
        cdsMain.SetIndexFieldNames(TWorkerSaleReportLogic::TakingIndexFields(shopCount(), gShopID));
        showResult();
        break;
    // Each cashier's rows come as a packet of their own. The first one opens the dataset and the
    // later ones are appended, which works because the start message has closed it.
    case M::HandOverTotalRows:
        if (aValue.canConvert<OleVariant>()) {
            const OleVariant packet = aValue.value<OleVariant>();
            if (!cdsMain.Active())
                cdsMain.SetData(packet);
            else
                cdsMain.AppendData(packet);
        }
        break;
    // Controls are released before the result is shown, so the view is built on a live dataset.
    case M::HandOverTotalFinish:
        resumeTotals();
        // No cashier checked, or none with rows: the grid stays empty.
        if (cdsMain.Active())
            showResult();
        break;
    // Suspends the controls for the whole run of packets. The flag tells resumeTotals that one
    // release is owed.
    case M::HandOverTotalStart:
        cdsMain.DisableControls();
        m_totalsSuspended = true;
        cdsMain.Close();
        break;
    // The rows are cut down to those the user may see before anything is displayed.
    case M::ShopCheckOut:
        loadInto(cdsMain, aValue);
        keepSettlementRows();
        showResult();
        break;
    case M::DailyGoodsSaleStat:
        // The earlier packet's index and index definitions go before the new data comes in, so
        // none of them is applied to it.
        cdsGoodsSaleStat.Close();
        cdsGoodsSaleStat.IndexDefs().clear();
        cdsGoodsSaleStat.SetIndexFieldNames(QString());
        loadInto(cdsGoodsSaleStat, aValue);
        break;
    case M::VSupplementTotal:
        loadInto(cdsVSupplementTotal, aValue);
        break;
    case M::DailyFinish:
    case M::ByUserFinish:
        showResult();
        break;
    case M::GoodsType: {
        // The sort index of the last load is taken off before the new data and built again after
        // it.
        cdsMain.SetIndexName(QString());
        loadInto(cdsMain, aValue);
        const QString field =
            FPrintModal == S::cReportByGoodsType ? u"F_GOODSTYPENAME"_s : u"F_GOODSTYPE1NAME"_s;
        // The same field is given as sort field and as descending field, so the categories run
        // downwards. Data without the field keeps its order.
        if (cdsMain.FindField(field))
            TWorkerSaleReportLogic::SortIndexByFields(cdsMain, field, field);
        showResult();
        break;
    }
    case M::ByUserConsumeWorker:
        loadInto(cdsConsumeWorker, aValue);
        break;
    case M::HandOverConsumeGoods:
        loadInto(cdsConsumeGoods, aValue);
        break;
    case M::HandOverConsumeTicket:
        loadInto(cdsConsumeTicket, aValue);
        break;
    case M::DailyTicketDetail:
        loadInto(cdsTicketDetail, aValue);
        break;
    case M::DailyTicketDetailV2:
        loadInto(cdsTicketDetailV2, aValue);
        break;
    case M::DailySupplementCardType:
        // An empty packet is reported to the user and not loaded, so cdsSupplementCardType keeps
        // its former contents.
        if (TWorkerSaleReportLogic::IsEmptyPacket(aValue)) {
            GetAlertManager()->Show(u"错误"_s, u"充值数据异常, 请检查结账方式!"_s);
            break;
        }
        loadInto(cdsSupplementCardType, aValue);
        break;
    default:
        break;
    }
}

// Right 23, the checked shops, the station's shop and the zero box together decide which
// settlement rows remain.
void TWorkerSaleReporTForm::keepSettlementRows()
{
    TWorkerSaleReportLogic::KeepSettlementRows(cdsMain, HasRight(23), ShopID(), gShopID,
                                               cbIsShowZero->isChecked());
}

// Makes the grid the visible result. The columns are taken from the loaded fields each time,
// because the styles return different ones.
void TWorkerSaleReporTForm::showGridWithFooter(char aFooter)
{
    QList<TGridColumn> columns;
    for (int i = 0; i < cdsMain.FieldCount(); ++i) {
        const TField* f = cdsMain.Field(i);
        columns.append({f->FieldName(), f->DisplayLabel()});
    }
    cxgrd1->model()->setColumns(columns);
    cxgrd1->model()->setFooters(TWorkerSaleReportLogic::Footer(aFooter));
    cxgrd1->updateStrips();
    const QString file = m_setup.LayoutName.isEmpty() ? QString() : LayoutFile(cxgrd1);
    // The stored layout is laid over the fresh columns, so it has to be read after them. A file
    // that fails is logged and the plain columns remain.
    if (!file.isEmpty() && QFileInfo::exists(file) && TGridLayoutIni::IsReadable(file)) {
        try {
            TGridLayoutIni::LoadIni(*cxgrd1, file);
        } catch (const std::exception& e) {
            TKivLogger::Log(SynLogLevel::sllError,
                            u"表格布局文件无法读取: "_s + file + u": "_s + exceptionMessage(e));
        }
    }
    // The panels give up the report before they are hidden, so no old pages are left in them.
    detachPreviews();
    frprvw1->hide();
    frxprvw4->hide();
    cxgrd1->show();
    RowsLoaded(cdsMain);
}

void TWorkerSaleReporTForm::showResult()
{
    // The rows are filtered first, so that the template is prepared once, over them.
    ApplyHeadshipFilter(false);
    ShowStylePreview();
}

// ---- templates

TWorkerSaleTemplateInput TWorkerSaleReporTForm::TemplateInput() const
{
    // A snapshot of the controls for the printer. It is taken anew for each preview, print and
    // design, so it shows the values of that moment.
    TWorkerSaleTemplateInput in;
    in.style = FPrintModal;
    in.startText = dbdtehStart->Text();
    in.endText = dbdtehEnd->Text();
    in.beforStartText = dbTimeBeforSatrtDate->Text();
    in.beforEndText = dbTimeBeforEndDate->Text();
    in.shopText = CheckedShopsText();
    in.checkedShopCount = shopCount();
    in.userText = dblcehUser->currentText();
    in.crossReportFile = cbReportFile->currentText();
    in.imprestMoney = CurImprestMoney;
    in.hasRight108 = HasRight(108);
    return in;
}

// Tells which panel holds the current result, or null for the grid. It asks isHidden and not
// isVisible, so the answer also holds while the window itself is not on screen.
TReportPreviewPanel* TWorkerSaleReporTForm::ShownPreview() const
{
    // Under the hint nothing is shown yet (the cross report's panel stands there empty).
    if (!pnlHint->isHidden())
        return nullptr;
    if (!frprvw1->isHidden())
        return frprvw1;
    if (!frxprvw4->isHidden())
        return frxprvw4;
    return nullptr;
}

// Has to run before the printer prepares its report again, as both panels may be showing that same
// object.
void TWorkerSaleReporTForm::detachPreviews()
{
    frprvw1->SetReport(nullptr);
    frxprvw4->SetReport(nullptr);
}

// Prepares the style's template and shows it in place of the grid. When the preparation is refused
// or fails, the panel stays open but empty.
void TWorkerSaleReporTForm::ShowStylePreview()
{
    HideHint();
    // The engine follows from the template found for the style in the station's folder, and it
    // decides the panel.
    const bool fr3 =
        WorkerSaleTemplateEngine(stationFolder(), FPrintModal) == TWorkerSaleEngine::Fr3;
    TReportPreviewPanel* panel = fr3 ? frxprvw4 : frprvw1;
    cxgrd1->hide();
    (fr3 ? frprvw1 : frxprvw4)->hide();
    panel->show();
    detachPreviews();
    // Sets the working directory back to the station's folder on every way out, including the
    // early returns.
    const auto back = qScopeGuard([] { QDir::setCurrent(stationFolder()); });
    try {
        if (!m_printer->Prepare(TemplateInput()))
            return;
    } catch (const std::exception& e) {
        // A template the shop broke: told by its file and object; the rows stay loaded.
        TKivLogger::Log(SynLogLevel::sllError,
                        u"TWorkerSaleReporTForm.ShowStylePreview - "_s + exceptionMessage(e));
        MsgBox(exceptionMessage(e), MB::ICONERROR);
        return;
    }
    // Attached only after a successful preparation, so the panel never gets a half-made report.
    panel->SetReport(&m_printer->Report());
    showPagesReadably(*panel);
}

bool TWorkerSaleReporTForm::PrintStyle()
{
    // The shown template is printed as prepared again (the filter or the grid's order may
    // have changed); a grid style prints its template without showing it.
    TReportPreviewPanel* shown = ShownPreview();
    detachPreviews();
    // Runs after printing, whether it worked or threw. It gives the report back to the panel that
    // was showing it, provided the report is still prepared.
    const auto back = qScopeGuard([this, shown] {
        QDir::setCurrent(stationFolder());
        if (shown && m_printer->Report().IsPrepared())
            shown->SetReport(&m_printer->Report());
    });
    TReportJob job;
    job.showDialog = true;
    return m_printer->Print(TemplateInput(), job);
}

bool TWorkerSaleReporTForm::DesignStyle()
{
    TReportPreviewPanel* shown = ShownPreview();
    detachPreviews();
    // As with printing, but the zoom is set again too, since the design may have changed the page
    // size.
    const auto back = qScopeGuard([this, shown] {
        QDir::setCurrent(stationFolder());
        if (shown && m_printer->Report().IsPrepared()) {
            shown->SetReport(&m_printer->Report());
            showPagesReadably(*shown);
        }
    });
    return m_printer->Design(this, TemplateInput());
}

// Lets the frame's own print path fill a report with the same values as the window's buttons do.
void TWorkerSaleReporTForm::PrepareTemplate(TReport& aReport)
{
    m_printer->Apply(aReport, TemplateInput());
}

// ---- the hand-over

THandOverSmsContext TWorkerSaleReporTForm::HandOverContext()
{
    // Holds plain pointers to the window's datasets, so it is good only while the window lives and
    // must be built anew for each use.
    THandOverSmsContext c;
    c.main = &cdsMain;
    c.consume = &cdsConsume;
    c.userName = gUserName;
    c.imprestMoney = CurImprestMoney;
    c.startDate = TDateTime::fromDateTime(dbdtehStart->dateTime());
    c.endDate = TDateTime::fromDateTime(dbdtehEnd->dateTime());
    c.businessStartTime = BusinessStartTime();
    c.businessEndTime = BusinessEndTime();
    c.shopIds = ShopID();
    c.outbox = m_outbox;
    return c;
}

bool TWorkerSaleReporTForm::HandOverSMS(bool aIsAutoSend)
{
    try {
        // The leading "::" picks the free function; without it the method would be found instead.
        return ::HandOverSMS(HandOverContext(), aIsAutoSend);
    } catch (const std::exception& e) {
        // The consumption could not be read again for the script: nothing is sent.
        TKivLogger::LogException(e, u"HandOverSMS"_s);
        MsgBox(u"交班短信未发送: "_s + exceptionMessage(e), MB::ICONERROR);
        return false;
    }
}

// Gives the hand-over its last chance to run before the window goes. A hand-over already marked
// done is not repeated, and a taking report that is not visible is left out.
void TWorkerSaleReporTForm::done(int aResult)
{
    // Only a close the guard let through ends the hand-over; the taking report offers its
    // SMS only when it was seen.
    if (!m_handOverClose.Done() && (FPrintModal != S::cTakingReport || isVisible()))
        m_handOverClose.Closed(FPrintModal, HandOverContext(), FReCheckoutCount, FDelCheckoutCount,
                               FUnSupplementCount);
    TReportFrameForm::done(aResult);
}

// Null before the first run and again once that window has been deleted.
TWorkerSaleReporTForm* TWorkerSaleReporTForm::DailyHandOverWindow()
{
    return wsDailyHandOver().data();
}

// Starts the unattended hand-over: it clears away the old window, then makes a hidden one that
// loads, sends its message and closes itself.
void TWorkerSaleReporTForm::RunDailyHandOver()
{
    // Yesterday's window goes once the events are back with the main loop: it may still be
    // showing its load's failure to nobody.
    if (TWorkerSaleReporTForm* old = wsDailyHandOver().data()) {
        // The old window's tasks are cancelled at once, though the window itself is deleted later,
        // so no answer reaches it in between.
        old->OmniEventMonitor()->cancelAll();
        old->deleteLater();
    }
    auto* w = new TWorkerSaleReporTForm;
    // The window has no parent, so its own close has to free it.
    w->setAttribute(Qt::WA_DeleteOnClose);
    wsDailyHandOver() = w;
    // Unchecks every shop when the user may choose shops. With the chooser locked, the selection
    // stays as the constructor left it.
    if (w->cxccbShop->isEnabled())
        for (int i = 0; i < w->cxccbShop->ItemCount(); ++i)
            w->cxccbShop->SetChecked(i, false);
    // Must be set before Refresh, because the handler of the taking answer uses this flag to
    // choose between sending and showing.
    w->SetIsAutoSendSMS(true);
    w->SetPrintModal(S::cTakingReport);
    w->Refresh();
}
