/*
 * Lists the checkouts of a period with a column per payment type and offers the commands on the
 * current row. A load fetches two answers, the checkouts and the open parts of pre-checkouts, and
 * both reach the window through LoadMessage: in the background from LoadData, or on the calling
 * thread from LoadNow. buildList turns the first into cdsCheckOut, which the grid, the printed
 * list, the mall export and the row commands share; the second decides the row colours. The row
 * commands call CurrentCheckoutID before they read the row, then hand over to TTakingCorrection,
 * TCheckoutReprint or TCheckoutRowActions.
 */
#include "TakingReportFrm.h"

#include "CheckoutReprint.h"
#include "TakingCorrection.h"
#include "TakingMallExport.h"
#include "TakingReportLogic.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "Kiv.Logger.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "ReportsGateway.h"
#include "Rights.h"
#include "SearchFrm.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "methods/CheckOutRuleMethods.h"
#include "report/Report.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace taking_report_frm {
namespace {

// The load's answers: the checkouts and the open parts of pre-checkouts.
constexpr int kTakingCheckouts = 40;
// The two ids tie the posts of the load to the branches of LoadMessage, so both sides must use the
// same constants.
constexpr int kTakingPriorReceives = 41;

// $006DC7F1: the pre-checkout highlight.
const QColor kTakingPriorColor(0xF1, 0xC7, 0x6D);

// The designed fields that get a sum in the footer. The payment types are not listed here, as
// addPayTypeColumns adds their sums from m_payTypes.
const QStringList& trfFooterSums()
{
    static const QStringList f{u"F_CONSUME"_s,      u"F_EARNEST"_s,
                               u"F_REBATEMONEY"_s,  u"F_ODDMENT"_s,
                               u"F_TICKET"_s,       u"F_GATHERING"_s,
                               u"F_GATHERINGSUM"_s, u"F_SUPPLEMENTMONEY"_s,
                               u"F_INTEGRAL"_s,     u"F_INTRODUCERINTEGRAL"_s,
                               u"F_PRACTICESUM"_s};
    return f;
}

} // namespace
} // namespace taking_report_frm

using namespace taking_report_frm;

// Builds the controls, then the fields of cdsCheckOut, then the grid over them. ShowCheckOut
// passes false for aLoadNow because it has to set its own period before anything is loaded.
TTakingReporTForm::TTakingReporTForm(QWidget* parent, bool aLoadNow) : TReportFrameForm(parent)
{
    setObjectName(u"TakingReporTForm"_s);
    setWindowTitle(u"营业流水报表"_s);
    SetOriginCaption(windowTitle());
    bbtnSearch->setText(u"刷新(&S)"_s);
    bbtnPrintGrid->setText(u"打印表格(&G)"_s);
    bbtnReturn->setText(u"返回(&R)"_s);
    cdsCheckOut.SetName(u"cdsCheckOut"_s);
    cdsPriorReceive.SetName(u"cdsPriorReceive"_s);
    dbdtehStart->setDisplayFormat(u"yyyy/MM/dd HH:mm:ss"_s);

    // The second row: the period mode, the row commands and the printed list.
    auto* conditions = new QWidget(this);
    auto* row = new QHBoxLayout(conditions);
    row->setContentsMargins(0, 0, 0, 0);
    grpDayLock = new QGroupBox(conditions);
    grpDayLock->setObjectName(u"grpDayLock"_s);
    auto* lockRow = new QHBoxLayout(grpDayLock);
    lockRow->setContentsMargins(4, 0, 4, 0);
    rbDayLock = new QRadioButton(u"日结时间"_s, grpDayLock);
    rbDayLock->setObjectName(u"rbDayLock"_s);
    rbBusinessTime = new QRadioButton(u"营业时间"_s, grpDayLock);
    rbBusinessTime->setObjectName(u"rbBusinessTime"_s);
    cbbDate = new QComboBox(grpDayLock);
    cbbDate->setObjectName(u"cbbDate"_s);
    cbbDate->setMinimumWidth(320);
    lockRow->addWidget(rbDayLock);
    lockRow->addWidget(rbBusinessTime);
    lockRow->addWidget(cbbDate);
    row->addWidget(grpDayLock);
    bbtnDetail = new QPushButton(u"明细(&M)"_s, conditions);
    bbtnDetail->setObjectName(u"bbtnDetail"_s);
    bbtnCancel = new QPushButton(u"改单(&E)"_s, conditions);
    bbtnCancel->setObjectName(u"bbtnCancel"_s);
    bbtnDelete = new QPushButton(u"删除(&D)"_s, conditions);
    bbtnDelete->setObjectName(u"bbtnDelete"_s);
    // Enter in the list presses none of them.
    for (QPushButton* b : {bbtnDetail, bbtnCancel, bbtnDelete})
        b->setAutoDefault(false);
    bbtnPrint->setText(u"打印(&P)"_s);
    // The button existed before this row; adding it to the layout moves it here from its former
    // place.
    row->addWidget(bbtnPrint);
    row->addWidget(bbtnDetail);
    row->addWidget(bbtnCancel);
    row->addWidget(bbtnDelete);
    row->addStretch(1);
    Body()->addWidget(conditions);
    SearchFrame1 = new TSearchFrame(this);
    SearchFrame1->setObjectName(u"SearchFrame1"_s);
    Body()->addWidget(SearchFrame1);
    // Enter in the list or a box of the export panel presses none of the query bar's buttons.
    for (QPushButton* b : SearchFrame1->findChildren<QPushButton*>())
        b->setAutoDefault(false);
    buildExportPanel();
    // A switch between the two modes toggles both buttons, so dayLockChanged runs twice; it only
    // reads rbDayLock, so the repeat does no harm.
    connect(rbBusinessTime, &QRadioButton::toggled, this, [this] { dayLockChanged(); });
    connect(rbDayLock, &QRadioButton::toggled, this, [this] { dayLockChanged(); });
    guardedConnect(bbtnDetail, &QPushButton::clicked, this, &TTakingReporTForm::bbtnDetailClick);
    guardedConnect(bbtnCancel, &QPushButton::clicked, this, &TTakingReporTForm::bbtnCancelClick);
    guardedConnect(bbtnDelete, &QPushButton::clicked, this, &TTakingReporTForm::bbtnDeleteClick);

    // Day-lock mode.
    if (gShopWorkerQueueParameter.IsUseDayReport) {
        FillDayLockUsedTimes(cbbDate);
        rbDayLock->setChecked(true);
        grpDayLock->setEnabled(true);
    } else {
        // With the group disabled the user cannot leave the business time mode, and the day-lock
        // box stays unfilled.
        rbBusinessTime->setChecked(true);
        grpDayLock->setEnabled(false);
    }
    // Sets the first visibility of cbbDate, whichever button was checked above.
    dayLockChanged();
    // Without this right both loads pass gUserName to the server read instead of an empty user.
    IsCanSeeAllUserReport = HasRight(18);

    // The list's fields, one per payment type after the designed ones.
    m_payTypes = TTakingReportLogic::PayTypeFields(TTakingReportLogic::ConfiguredPayTypes());
    // The fields must exist before addPayTypeColumns, which reads the captions of three of them
    // from the data set.
    TTakingReportLogic::CreateList(cdsCheckOut, m_payTypes);
    dxgdbbtvMain = AddGrid(&cdsCheckOut, u"dxgdbbtvMain"_s, u"TakingReporTForm"_s);
    SetLayoutResetQuestion(u"你真的要还原表格吗？\r还原后窗体会自动关闭!"_s);
    addPayTypeColumns();
    // Asked for a row's colours, this looks the checkout up in cdsPriorReceive at that moment, so
    // nothing about the highlight is stored in the row itself.
    dxgdbbtvMain->model()->setRowColors([this](TClientDataSet& aRow) {
        TDataSetModel::TRowColors colors;
        if (const TField* id = aRow.FindField(u"F_ID"_s); id && isPriorCheckout(id->AsString()))
            colors.Background = kTakingPriorColor;
        return colors;
    });

    buildRowActions();

    // Without the business figures there is nothing to correct or detail.
    const bool figures = HasRight(108);
    bbtnCancel->setVisible(figures);
    bbtnDelete->setVisible(figures);
    bbtnDetail->setVisible(figures);

    UseTemplateFile(u"Report/Taking.frf"_s);
    UseReportLimitDay();
    SetLoadsAtCreation(aLoadNow);
    InitFrame();
    // When the shared condition data set is absent or closed, the query bar is left without a
    // table.
    if (const TClientDataSet* conditions = CdsDataSet(&TCdsDSSM::cdsSearchCondition);
        conditions && conditions->Active())
        SearchFrame1->SetTable(u"T_CHECKOUT"_s, &cdsCheckOut, *conditions);
}

// Keeps texts typed into the export panel even if no export was run.
TTakingReporTForm::~TTakingReporTForm()
{
    saveAtClose(u"TTakingReporTForm export texts"_s, [this] { storeExportTexts(); });
}

// The actions are children of the window, not of the menu, so arrangeRowMenu may take them out and
// add them again without losing them. A missing right disables an action, while a feature switched
// off in the parameters hides it.
void TTakingReporTForm::buildRowActions()
{
    const auto action = [this](const QString& aName, const QString& aText) {
        auto* a = new QAction(aText, this);
        a->setObjectName(aName);
        return a;
    };
    miCheckOutFillPrint = action(u"miCheckOutFillPrint"_s, u"结账单补打"_s);
    miCheckOutFillPrint->setEnabled(HasRight(92));
    // Shift held at the click opens the receipt's template in the designer.
    guardedConnect(miCheckOutFillPrint, &QAction::triggered, this, [this] {
        miCheckOutFillPrintClick(QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
    });
    miViewCardPrint = action(u"miViewCardPrint"_s, u"可视卡补打"_s);
    miViewCardPrint->setVisible(gShopWorkerQueueParameter.IsUseViewCard);
    guardedConnect(miViewCardPrint, &QAction::triggered, this,
                   &TTakingReporTForm::miViewCardPrintClick);
    pmiShoesCheckout = action(u"pmiShoesCheckout"_s, u"鞋吧结账单补打"_s);
    guardedConnect(pmiShoesCheckout, &QAction::triggered, this,
                   &TTakingReporTForm::pmiShoesCheckoutClick);
    mniEdittype = action(u"mniEdittype"_s, u"修改结账类型"_s);
    mniEdittype->setEnabled(HasRight(207));
    guardedConnect(mniEdittype, &QAction::triggered, this, &TTakingReporTForm::mniEdittypeClick);
    pmiCapture = action(u"pmiCapture"_s, u"青鸾瞭望"_s);
    guardedConnect(pmiCapture, &QAction::triggered, this, &TTakingReporTForm::pmiCaptureClick);
    pmmiInvoice = action(u"pmmiInvoice"_s, u"查看发票"_s);
    pmmiInvoice->setVisible(gShopWorkerQueueParameter.IsUseVODMode);
    guardedConnect(pmmiInvoice, &QAction::triggered, this, &TTakingReporTForm::pmmiInvoiceClick);
    arrangeRowMenu();
}

// Empties the menu and fills it again in a fixed order, so it has to run after the actions of
// buildRowActions exist.
void TTakingReporTForm::arrangeRowMenu()
{
    // The frame's items and this window's in the order the cashiers know; the frame's
    // "打印表格" prints this window's list, as its button "打印(&P)" does.
    QMenu* menu = RowMenu();
    QList<QAction*> frame;
    // actions() returns a copy of the list, so removing entries inside the loop is fine.
    // removeAction does not delete an action: the separators are deleted here, and the other
    // actions are kept in frame to be added again.
    for (QAction* a : menu->actions()) {
        menu->removeAction(a);
        if (a->isSeparator())
            delete a;
        else
            frame << a;
    }
    // Taking an action also removes it from frame, so whatever is left there at the end has not
    // been placed yet. An unknown name gives null, and add then skips it.
    const auto take = [&frame](const QString& aName) -> QAction* {
        for (qsizetype i = 0; i < frame.size(); ++i)
            if (frame[i]->objectName() == aName)
                return frame.takeAt(i);
        return nullptr;
    };
    const auto add = [menu, &take](const QString& aName) {
        if (QAction* a = take(aName))
            menu->addAction(a);
    };
    if (QAction* print = take(u"pmiPrint"_s)) {
        // The frame's own handler has to go first, or one click would run both prints. The action
        // returns to frame afterwards so that the add call below still finds it.
        print->disconnect(this);
        guardedConnect(print, &QAction::triggered, this, [this] { PrintTemplate(); });
        frame.prepend(print);
    }
    add(u"miExcel"_s);
    add(u"pmiPrint"_s);
    menu->addAction(miCheckOutFillPrint);
    menu->addAction(miViewCardPrint);
    menu->addAction(pmiShoesCheckout);
    menu->addAction(mniEdittype);
    menu->addSeparator();
    add(u"pmiSelectAll"_s);
    add(u"miCopy"_s);
    menu->addSeparator();
    add(u"miSetup"_s);
    add(u"miRenewGrid"_s);
    // Whatever else the frame offers stays in the menu.
    for (QAction* a : std::as_const(frame))
        menu->addAction(a);
    menu->addSeparator();
    menu->addAction(pmiCapture);
    menu->addSeparator();
    menu->addAction(pmmiInvoice);
}

void TTakingReporTForm::buildExportPanel()
{
    pnlExport = new QWidget(this);
    pnlExport->setObjectName(u"pnlExport"_s);
    auto* row = new QHBoxLayout(pnlExport);
    row->setContentsMargins(0, 0, 0, 0);
    // Puts a label and its box side by side in the row and returns the box for the member.
    const auto edit = [this, row](const QString& aLabel, const QString& aName) {
        row->addWidget(new QLabel(aLabel, pnlExport));
        auto* e = new QLineEdit(pnlExport);
        e->setObjectName(aName);
        e->setMinimumWidth(120);
        row->addWidget(e);
        return e;
    };
    edtShopID = edit(u"店铺号："_s, u"edtShopID"_s);
    edtWorkID = edit(u"收银机号："_s, u"edtWorkID"_s);
    edtGoodsId = edit(u"销售货号："_s, u"edtGoodsId"_s);
    btnExport = new QPushButton(u"导  出"_s, pnlExport);
    btnExport->setObjectName(u"btnExport"_s);
    btnExport->setAutoDefault(false);
    row->addWidget(btnExport);
    row->addStretch(1);
    Body()->addWidget(pnlExport);
    pnlExport->hide();
    // The boxes are filled once, when the window is built; from then on the boxes hold the current
    // texts and the ini file is only written.
    const TTakingMallExport::TSettings kept = TTakingMallExport::LoadSettings(stationFolder());
    edtShopID->setText(kept.ShopID);
    edtWorkID->setText(kept.WorkID);
    edtGoodsId->setText(kept.GoodsID);
    guardedConnect(btnExport, &QPushButton::clicked, this, &TTakingReporTForm::btnExportClick);
}

void TTakingReporTForm::storeExportTexts() const
{
    TTakingMallExport::SaveSettings(stationFolder(),
                                    {edtShopID->text(), edtWorkID->text(), edtGoodsId->text()});
}

void TTakingReporTForm::showEvent(QShowEvent* aEvent)
{
    TReportFrameForm::showEvent(aEvent);
    dxgdbbtvMain->view()->setFocus();
}

QMenu* TTakingReporTForm::RowMenu() const
{
    return GridMenu(dxgdbbtvMain);
}

// Gives nullopt for a closed or empty list, on which the callers that test it stop. Otherwise
// gotoCurrentRow runs before F_ID is read, and the callers go on reading other fields of
// cdsCheckOut from that same row.
std::optional<QString> TTakingReporTForm::CurrentCheckoutID()
{
    if (!cdsCheckOut.Active() || cdsCheckOut.RecordCount() == 0)
        return std::nullopt;
    dxgdbbtvMain->gotoCurrentRow();
    return cdsCheckOut.FieldByName(u"F_ID"_s)->AsString();
}

// Replaces the whole set of columns and footers rather than adding to it, so it can run again when
// buildList has found new payment types.
void TTakingReporTForm::addPayTypeColumns()
{
    // The numbers first, then the designed columns, then one per payment type; the view
    // shows no band captions.
    QList<TGridColumn> columns;
    for (const QString& f : {u"F_ID"_s, u"F_RECEIVEID"_s, u"F_HANDWORKID"_s})
        columns.append({f, cdsCheckOut.FieldByName(f)->DisplayLabel()});
    for (const TTakingReportLogic::TListField& f : TTakingReportLogic::ListFields()) {
        // Fields without a caption get no column, and the three numbers already stand at the
        // front; without this test they would appear twice.
        if (f.Caption.isEmpty() || f.Name == u"F_ID"_s || f.Name == u"F_RECEIVEID"_s ||
            f.Name == u"F_HANDWORKID"_s)
            continue;
        columns.append({f.Name, f.Caption});
    }
    for (const QString& type : std::as_const(m_payTypes))
        columns.append({type, type});
    dxgdbbtvMain->model()->setColumns(columns);
    // The count hangs on F_ID, and every other footer is a sum.
    QList<TGridFooter> footers{{u"F_ID"_s, TGridFooter::Count, u"数量:0"_s}};
    for (const QString& f : trfFooterSums())
        footers.append({f, TGridFooter::Sum, u"0.00"_s});
    for (const QString& type : std::as_const(m_payTypes))
        footers.append({type, TGridFooter::Sum, u"0.00"_s});
    dxgdbbtvMain->model()->setFooters(footers);
    dxgdbbtvMain->updateStrips();
    // The view's column numbers follow the order of the list built above, so the index of a
    // payment type there is also its column in the view.
    for (int i = 0; i < columns.size(); ++i)
        if (m_payTypes.contains(columns[i].fieldName))
            dxgdbbtvMain->view()->setColumnWidth(i, 70);
}

void TTakingReporTForm::dayLockChanged()
{
    cbbDate->setVisible(rbDayLock->isChecked());
}

bool TTakingReporTForm::isPriorCheckout(const QString& aCheckoutID)
{
    if (aCheckoutID.isEmpty() || !cdsPriorReceive.Active() || cdsPriorReceive.RecordCount() == 0)
        return false;
    TClientDataSet look;
    // Searching in a clone leaves the cursor of cdsPriorReceive alone; the reset flag keeps
    // filters of the source out of the search.
    look.CloneCursor(&cdsPriorReceive, true);
    return look.Locate(u"F_PRIORCHECKOUTID"_s, OleVariant(aCheckoutID));
}

// Reads everything it needs from the controls, the rights and the parameters first, then starts
// the load and returns; the rows arrive later through LoadMessage. Without a period nothing is
// sent and the list stays as it was.
void TTakingReporTForm::LoadData()
{
    const std::optional<TTakingReportLogic::TPeriod> period = TTakingReportLogic::Period(
        rbDayLock->isChecked(), cbbDate->currentText(), dbdtehStart->Text(), dbdtehEnd->Text());
    if (!period) {
        if (rbDayLock->isChecked())
            MsgBox(u"没有日结时段"_s, MB::ICONINFORMATION);
        return;
    }
    const QString user = IsCanSeeAllUserReport ? QString() : gUserName;
    const QString skip =
        TTakingReportLogic::SkipNumText(HasRight(108), gShopWorkerQueueParameter.SkipNum);
    const bool bank = gShopWorkerQueueParameter.IsFilteredBankBusinessData;
    // Sent keeps the values of this request, so they stay known after the user has changed the
    // controls.
    Sent = {{u"StartDate"_s, period->Start},
            {u"EndDate"_s, period->End},
            {u"ShopId"_s, ShopID()},
            {u"SkipNum"_s, skip}};
    TReportLoad load;
    load.Method = &TCheckOutRule::GetCheckOutByDateForShow;
    load.Params = Sent;
    // The body runs in the background, so it captures copies and touches neither the window nor
    // its members. Each fetch has its own try: an error in the first is posted as a failure and
    // the second still runs.
    load.Body = [p = Sent, user, bank, shop = gShopID](TTaskContext& aTask) {
        try {
            aTask.post(kTakingCheckouts,
                       QVariant::fromValue(TTakingReportLogic::FetchCheckouts(
                           p.value(u"StartDate"_s).toString(), p.value(u"EndDate"_s).toString(),
                           p.value(u"ShopId"_s).toString(), user, p.value(u"SkipNum"_s).toString(),
                           bank)));
        } catch (const std::exception& e) {
            aTask.post(TReportFrameLogic::Failure,
                       QString(u"TTakingReporTForm.CheckOutRule.GetCheckOutByDateForShow - "_s +
                               exceptionMessage(e)));
        }
        // The pre-checkouts whatever became of the list.
        try {
            aTask.post(kTakingPriorReceives,
                       QVariant::fromValue(TTakingReportLogic::FetchPriorReceives(shop)));
        } catch (const std::exception& e) {
            aTask.post(TReportFrameLogic::Failure,
                       QString(u"TTakingReporTForm.ReceiveRule.GetPriorNotCheckOutPart - "_s +
                               exceptionMessage(e)));
        }
    };
    LoadInBackground(std::move(load));
}

// Loads on the calling thread, so the list is complete on return. A missing period ends it without
// a message, and an error of the server read goes to the caller as an exception.
void TTakingReporTForm::LoadNow()
{
    const std::optional<TTakingReportLogic::TPeriod> period = TTakingReportLogic::Period(
        rbDayLock->isChecked(), cbbDate->currentText(), dbdtehStart->Text(), dbdtehEnd->Text());
    if (!period)
        return;
    Sent = {{u"StartDate"_s, period->Start},
            {u"EndDate"_s, period->End},
            {u"ShopId"_s, ShopID()},
            {u"SkipNum"_s,
             TTakingReportLogic::SkipNumText(HasRight(108), gShopWorkerQueueParameter.SkipNum)}};
    const OleVariant rows = TTakingReportLogic::FetchCheckouts(
        period->Start, period->End, ShopID(), IsCanSeeAllUserReport ? QString() : gUserName,
        Sent.value(u"SkipNum"_s).toString(), gShopWorkerQueueParameter.IsFilteredBankBusinessData);
    // The pre-checkouts go in first, so isPriorCheckout already has its data when the list is
    // built.
    LoadMessage(kTakingPriorReceives,
                QVariant::fromValue(TTakingReportLogic::FetchPriorReceives(gShopID)));
    LoadMessage(kTakingCheckouts, QVariant::fromValue(rows));
}

// Takes the answers in either order and ignores an id it does not know.
void TTakingReporTForm::LoadMessage(int aId, const QVariant& aValue)
{
    if (aId == kTakingCheckouts) {
        buildList(aValue.value<OleVariant>());
    } else if (aId == kTakingPriorReceives) {
        cdsPriorReceive.Close();
        cdsPriorReceive.SetData(aValue.value<OleVariant>());
        if (!cdsPriorReceive.Active())
            cdsPriorReceive.Open();
        // The colours depend on this table, and the rows may have been painted before it came, so
        // they are drawn again.
        dxgdbbtvMain->view()->viewport()->update();
    }
}

// Rebuilds cdsCheckOut from the server's answer. New payment types are added to m_payTypes for
// good: with A and B known and C in the rows, the list has A, B and C from this load on.
void TTakingReporTForm::buildList(const OleVariant& aPacket)
{
    // A payment type the shop's list lacks gets its column now, so no payment is hidden.
    TClientDataSet rows;
    // An answer that is no packet leaves rows closed; it then names no new payment types and is
    // given to Build as it came.
    if (aPacket.isPacket())
        rows.SetData(aPacket);
    const QStringList unknown =
        rows.Active() ? TTakingReportLogic::UnknownPayTypes(rows, m_payTypes) : QStringList();
    // The grid must not follow the rows while they are replaced. Each DisableControls needs its
    // EnableControls, so the catch block enables them again before it passes the error on.
    cdsCheckOut.DisableControls();
    try {
        // A filter from an earlier search or from ShowCheckOut would otherwise still apply to the
        // new rows.
        cdsCheckOut.SetFiltered(false);
        cdsCheckOut.SetFilter(QString());
        // CreateList has to run before Build, so that the new types have fields to take their
        // amounts.
        if (!unknown.isEmpty()) {
            m_payTypes << unknown;
            TTakingReportLogic::CreateList(cdsCheckOut, m_payTypes);
        }
        if (rows.Active())
            TTakingReportLogic::Build(cdsCheckOut, rows, HasRight(108),
                                      gShopWorkerQueueParameter.BusinessPercentage);
        else
            TTakingReportLogic::Build(cdsCheckOut, aPacket, HasRight(108),
                                      gShopWorkerQueueParameter.BusinessPercentage);
    } catch (const std::exception& e) {
        cdsCheckOut.EnableControls();
        throw;
    }
    cdsCheckOut.EnableControls();
    // The grid gets its new columns only now, when the fields exist and the controls are enabled
    // again.
    if (!unknown.isEmpty())
        addPayTypeColumns();
    RowsLoaded(cdsCheckOut);
    HideHint();
}

// Both names lead to the same list, so a template may use either one. The period is printed as the
// date boxes show it at this moment.
void TTakingReporTForm::PrepareTemplate(TReport& aReport)
{
    aReport.BindDataSet(u"frDBDataSet1"_s, &cdsCheckOut);
    aReport.BindDataSet(u"cdsCheckOut"_s, &cdsCheckOut);
    aReport.SetMemoFirstLine(u"StartDate", dbdtehStart->Text());
    aReport.SetMemoFirstLine(u"EndDate", dbdtehEnd->Text());
}

void TTakingReporTForm::bbtnDetailClick()
{
    const std::optional<QString> id = CurrentCheckoutID();
    if (!id)
        return;
    // A false result means that no detail was shown, and the user gets the gateway's text for that
    // case.
    if (!TReportsGateway::ShowConsumeDetail(this, dbdtehStart->dateTime(), dbdtehEnd->dateTime(),
                                            ShopID(), *id))
        MsgBox(TReportsGateway::ConsumeDetailAbsentText(), MB::ICONINFORMATION);
}

void TTakingReporTForm::bbtnCancelClick()
{
    if (!CurrentCheckoutID())
        return;
    // The checkout's own time decides which rights are asked for, so it is read after
    // CurrentCheckoutID has settled the row.
    const QDateTime at = cdsCheckOut.FieldByName(u"F_DATETIME"_s)->AsDateTime().toDateTime();
    if (!TTakingCorrection::ModifyAllowed(at, BusinessStartTime()))
        return;
    ModifyOrDeleteCheckOut(true);
}

void TTakingReporTForm::bbtnDeleteClick()
{
    if (!CurrentCheckoutID())
        return;
    if (!TTakingCorrection::DeleteAllowed())
        return;
    ModifyOrDeleteCheckOut(false);
}

// The order matters: the correction reads the row when it is built, the server deletes the
// checkout, the row leaves the list, and only then do the follow-up steps run. AfterDelete can do
// without the row because the correction holds its own values. If ModifyOrDelete returns false,
// the list is left untouched.
void TTakingReporTForm::ModifyOrDeleteCheckOut(bool aIsChange)
{
    if (!CurrentCheckoutID())
        return;
    TTakingCorrection correction(cdsCheckOut, cdsPriorReceive);
    if (!correction.ModifyOrDelete(aIsChange))
        return;
    // The row goes from the list at once; the list is not loaded again.
    dxgdbbtvMain->gotoCurrentRow();
    cdsCheckOut.Delete();
    correction.AfterDelete(aIsChange);
}

void TTakingReporTForm::mniEdittypeClick()
{
    if (!CurrentCheckoutID())
        return;
    TTakingCorrection correction(cdsCheckOut, cdsPriorReceive);
    // A changed type concerns the contents of the row, so the list is loaded again; a cancelled
    // change costs no load.
    if (correction.ChangeType(this))
        Refresh();
}

void TTakingReporTForm::miCheckOutFillPrintClick(bool aShift)
{
    // The enabled state carries right 92, so testing it here also covers a call that does not come
    // from the menu.
    if (!miCheckOutFillPrint->isEnabled() || !CurrentCheckoutID())
        return;
    TCheckoutReprint::ReprintCheckOutReceipt(this, TCheckoutReprintRow::FromList(cdsCheckOut),
                                             aShift);
}

void TTakingReporTForm::miViewCardPrintClick()
{
    if (!CurrentCheckoutID())
        return;
    TCheckoutReprint::ReprintViewCard(this, TCheckoutReprintRow::FromList(cdsCheckOut));
}

void TTakingReporTForm::pmiShoesCheckoutClick()
{
    if (!CurrentCheckoutID())
        return;
    TCheckoutReprint::ReprintShoesCheckout(TCheckoutReprintRow::FromList(cdsCheckOut));
}

// Calls CurrentCheckoutID for its positioning only and ignores the result, so the viewer is also
// opened when the list is empty.
void TTakingReporTForm::pmiCaptureClick()
{
    // The viewer starts from the list's current row.
    CurrentCheckoutID();
    TCheckoutRowActions::OpenSnapshots(this, cdsCheckOut, *dxgdbbtvMain);
}

void TTakingReporTForm::pmmiInvoiceClick()
{
    if (!CurrentCheckoutID())
        return;
    TCheckoutRowActions::OpenInvoices(this, TCheckoutReprintRow::FromList(cdsCheckOut));
}

// F12 shows or hides the export panel and moves the focus to match. True means the key was used
// up; any other key returns false and goes on to the frame.
bool TTakingReporTForm::FormKeyDown(int aKey)
{
    if (aKey != Qt::Key_F12)
        return false;
    pnlExport->setVisible(!pnlExport->isVisible());
    if (pnlExport->isVisible())
        edtShopID->setFocus();
    else
        dxgdbbtvMain->view()->setFocus();
    return true;
}

void TTakingReporTForm::keyPressEvent(QKeyEvent* aEvent)
{
    // With Shift, Ctrl or Alt held, F12 is not taken here but left to the frame.
    if (aEvent->modifiers() == Qt::NoModifier && FormKeyDown(aEvent->key())) {
        aEvent->accept();
        return;
    }
    TReportFrameForm::keyPressEvent(aEvent);
}

void TTakingReporTForm::btnExportClick()
{
    const TTakingMallExport::TSettings settings{edtShopID->text(), edtWorkID->text(),
                                                edtGoodsId->text()};
    // Stored before the folder is asked for, so the texts are kept even when the user cancels the
    // dialog.
    storeExportTexts();
    TTakingMallExport::Export(this, cdsCheckOut, settings, ChooseFolder());
}

// Returns a reference to one function shared by all windows of this class. It starts empty, and
// Export then opens the normal folder dialog; an assigned function is asked instead.
std::function<QString(QWidget*, const QString&)>& TTakingReporTForm::ChooseFolder()
{
    static std::function<QString(QWidget*, const QString&)> choose;
    return choose;
}

// Holds the one way ShowCheckOut opens its window, and an assignment replaces it for all later
// calls. The default adds the maximised state to the window's other states and blocks until the
// window is closed.
std::function<void(QDialog&)>& TTakingReporTForm::ModalShow()
{
    static std::function<void(QDialog&)> show = [](QDialog& aWindow) {
        aWindow.setWindowState(aWindow.windowState() | Qt::WindowMaximized);
        aWindow.exec();
    };
    return show;
}

// Opens a window of its own for one checkout and returns when it is closed. If the period does not
// contain the checkout, the result is NotFound and the window never appears.
TReportsGateway::TCheckOutShown TTakingReporTForm::ShowCheckOut(QWidget* aOwner,
                                                                const QDateTime& aStart,
                                                                const QDateTime& aEnd,
                                                                const QString& aCheckOutID)
{
    TTakingReporTForm form(aOwner, false);
    // The member history names a moment: the business period, not a day-lock entry.
    form.rbBusinessTime->setChecked(true);
    const QString format = TReportFrameLogic::DateTimeFormat;
    form.dbdtehStart->SetText(aStart.toString(format));
    form.dbdtehEnd->SetText(aEnd.toString(format));
    // The load on this thread is needed here, as the next line already searches the rows.
    form.LoadNow();
    if (!form.cdsCheckOut.Locate(u"F_ID"_s, OleVariant(aCheckOutID)))
        return TReportsGateway::TCheckOutShown::NotFound;
    // The filter has to follow the load, because buildList clears it. It leaves the one checkout
    // in view while the other rows of the period stay loaded.
    form.cdsCheckOut.SetFilter(TReportFrameLogic::FilterCondition(u"F_ID"_s, u"="_s, aCheckOutID));
    form.cdsCheckOut.SetFiltered(true);
    ModalShow()(form);
    return TReportsGateway::TCheckOutShown::Shown;
}
