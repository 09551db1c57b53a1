/*
 * Runs the recharge list window: it loads recharges for a period and the ticked shops, shows them
 * with their count-item and ticket details, and starts editing, payment type changes, reversals,
 * reprints and exports. The rows live in cdsVSupplement, and an action finds its row through
 * CurrentField, which reads the id from the grid's first column and locates it in the data set.
 * Actions that change a recharge run their checks, call the server or platform, then reload the
 * list and select the same id again. A reversal takes two steps: bbtnDeleteClick checks the row
 * and opens a date panel, and bbtnUpdateDateClick passes on to the local or the online way.
 */
#include "SupplementBrowseFrm.h"

#include "ChangeCheckoutTypeFrm.h"

#include "SupplementBrowseLogic.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "CheckoutGateway.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "Exception.h"
#include "Kiv.CashBehavior.h"
#include "Kiv.CashPro.Routines.h"
#include "Kiv.SupplementLogicOnline.h"
#include "KivDeskRoutines.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "MoneyLogTab.h"
#include "ParameterRecord.h"
#include "ReportOutput.h"
#include "ReportsGateway.h"
#include "Rights.h"
#include "ServicePhoto.h"
#include "SupplementEdiTOnlineLogic.h"
#include "WorkerQueueQueryWidgets.h"
#include "datamodules/CdsDSSMReports.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "report/Report.h"
#include "report/ReportPreviewFrm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace supplement_browse_frm {

// One chooser is shared by all windows of the process. It starts empty, and mniEdittypeClick then
// opens the real dialog instead. Returning a reference lets SetTypeChooser replace the stored
// function in place.
TSupplementBrowseForm::TChooseType& typeChooser()
{
    static TSupplementBrowseForm::TChooseType c;
    return c;
}

// Holds the function that finally shows a prepared report, for the list as well as for receipts.
// The default opens a modal preview, so the caller's report and data sets stay alive until the
// user closes it.
TSupplementBrowseForm::TShowReport& reportShower()
{
    static TSupplementBrowseForm::TShowReport show = [](TReport& aReport, const QString& aPrinter) {
        // A named object, not a temporary, so that it lives until the preview has been closed.
        const TPrinterSelection printer(aPrinter);
        TReportPreviewForm preview(&aReport, nullptr);
        preview.exec();
    };
    return show;
}

// The constructor restores the two layouts from these files and closeEvent writes them back, so
// both sides must use the same names.
const QString kSupplementGridIni = u"GridIni\\SupplementBrowse.ini"_s;
const QString kSupplementDetailIni = u"GridIni\\SupplementBrowseDetail.ini"_s;

} // namespace supplement_browse_frm

// Replaces the shower for every window, including those already open. The printing methods call it
// without testing for an empty function, so aShow must be callable.
void TSupplementBrowseForm::SetReportShower(TShowReport aShow)
{
    supplement_browse_frm::reportShower() = std::move(aShow);
}

// Replaces the payment type dialog for every window. An empty function brings the dialog back,
// because mniEdittypeClick tests for it before calling.
void TSupplementBrowseForm::SetTypeChooser(TChooseType aChoose)
{
    supplement_browse_frm::typeChooser() = std::move(aChoose);
}

// Builds the window and loads the first list. The order matters: payment types come before fields
// and columns, the period boxes are filled before the first load, and the saved grid layouts are
// restored last.
TSupplementBrowseForm::TSupplementBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"SupplementBrowseForm"_s);
    setWindowTitle(u"充值管理"_s);
    auto* root = new QVBoxLayout(this);
    auto* range = new QHBoxLayout;
    cxccbShop = new TCheckComboBox(this);
    rbBusinessTime = new QRadioButton(u"营业时间"_s, this);
    rbDayLockTime = new QRadioButton(u"日结时间"_s, this);
    cbbDate = new QComboBox(this);
    cbbDate->setMinimumWidth(300);
    dbdtehStart = new QLineEdit(this);
    dbdtehEnd = new QLineEdit(this);
    // The period's ends show their whole moment, date and time.
    for (QLineEdit* stamp : {dbdtehStart, dbdtehEnd})
        stamp->setMinimumWidth(stamp->fontMetrics().horizontalAdvance(u"0000-00-00 00:00:00"_s) +
                               16);
    cbYestDateTime = new QComboBox(this);
    range->addWidget(new QLabel(u"店号"_s, this));
    range->addWidget(cxccbShop, 1);
    range->addWidget(rbBusinessTime);
    range->addWidget(rbDayLockTime);
    range->addWidget(cbbDate);
    range->addWidget(new QLabel(u"开始时间"_s, this));
    range->addWidget(dbdtehStart, 1);
    range->addWidget(new QLabel(u"结束时间"_s, this));
    range->addWidget(dbdtehEnd, 1);
    range->addWidget(cbYestDateTime);
    root->addLayout(range);
    auto* buttons = new QHBoxLayout;
    bbtnAdd = new QPushButton(u"新增(&A)"_s, this);
    bbtnEdit = new QPushButton(u"修改(&E)"_s, this);
    bbtnDelete = new QPushButton(u"反充值(&D)"_s, this);
    bbtnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    bbtnPrint = new QPushButton(u"打印(&P)"_s, this);
    btnFillPrint = new QPushButton(u"充值补打"_s, this);
    btnViewCardPrint = new QPushButton(u"可视卡补打"_s, this);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);
    for (QPushButton* b : {bbtnAdd, bbtnEdit, bbtnDelete, bbtnRefresh, bbtnPrint, btnFillPrint,
                           btnViewCardPrint, bbtnReturn})
        buttons->addWidget(b);
    buttons->addStretch(1);
    root->addLayout(buttons);

    // The same list feeds the fields built here and the columns added in buildGrids, where a
    // type's name serves as both field name and caption. Both must see the same types, so it is
    // read once and kept.
    m_payTypes = SupplementBrowse::PaymentTypes();
    SupplementBrowse::BuildSupplementFields(cdsVSupplement, m_payTypes,
                                            gSystemParameter.EnableClientPresentMoney);
    buildGrids();
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(cxgdbtvSupplement);
    split->addWidget(pcDetail);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    root->addWidget(split, 1);

    // Rights and parameters of the window (the server checks its own again).
    pmSupplement = new QMenu(this);
    // Without the right this entry is hidden, while the actions with a button further down are
    // only disabled.
    QAction* editType =
        pmSupplement->addAction(u"修改付款方式"_s, this, [this] { mniEdittypeClick(); });
    editType->setVisible(HasRight(207));
    QAction* fill = pmSupplement->addAction(u"充值补打"_s);
    cxgdbtvSupplement->setPopupMenu(pmSupplement);
    bbtnAdd->setEnabled(HasRight(9));
    dbdtehStart->setEnabled(HasRight(109));
    dbdtehEnd->setEnabled(HasRight(109));
    bbtnEdit->setEnabled(HasRight(154));
    cxccbShop->setEnabled(HasRight(23));
    btnFillPrint->setEnabled(HasRight(92));
    fill->setEnabled(HasRight(92));
    btnViewCardPrint->setVisible(gShopWorkerQueueParameter.IsUseViewCard);
    // With the card as the authority of the balance a reversal is never offered here.
    bbtnDelete->setEnabled(gSystemParameter.IsMoneySaveCard != 1);
    // The menu entry and its button share one method and one right; false selects the ordinary
    // receipt, true the one for the view card.
    connect(fill, &QAction::triggered, this, [this] { ReprintSupplementReceipt(false); });
    pmSupplement->addAction(u"导出Excel"_s, this, [this] { pmmiExcelClick(); });
    pmSupplement->addAction(u" 查看发票"_s, this, [this] { ShowInvoices(); });
    QAction* consumes =
        pmSupplement->addAction(u"查看消费明细"_s, this, [this] { ShowConsumeDetail(); });
    // Visibility is decided once, while the window is built, so a viewer installed later does not
    // make the entry appear in this window. ShowSnapshots tests the viewer again before it calls
    // it.
    pmSupplement->addAction(u"青鸾瞭望"_s, this, [this] { ShowSnapshots(); })
        ->setVisible(bool(TMoneyLogTab::CaptureViewer()));
    // Only a recharge of a checkout's upload batch has consumption lines to show.
    connect(pmSupplement, &QMenu::aboutToShow, this, [this, consumes] {
        consumes->setVisible(!CurrentField(u"F_TRANSMITGROUP"_s).trimmed().isEmpty());
    });

    // Without day reports the business time is fixed: both radio buttons are disabled and the list
    // of day-lock periods stays hidden. With them the day-lock time is the initial choice and the
    // user may switch.
    const bool dayLocks = gShopWorkerQueueParameter.IsUseDayReport;
    rbDayLockTime->setChecked(dayLocks);
    rbBusinessTime->setChecked(!dayLocks);
    rbBusinessTime->setEnabled(dayLocks);
    rbDayLockTime->setEnabled(dayLocks);
    cbbDate->setVisible(dayLocks);
    if (dayLocks)
        FillDayLockUsedTimes(cbbDate);
    // Connected after the initial setChecked calls, so the first visibility comes from the
    // explicit setVisible above and later changes come from this signal.
    connect(rbDayLockTime, &QRadioButton::toggled, cbbDate, &QWidget::setVisible);

    const QStringList presets = DayPresetChoices(HasRight(109), HasRight(222));
    cbYestDateTime->addItems(presets);
    cbYestDateTime->setEnabled(!presets.isEmpty());
    // The first preset fills both boxes before any load, since QueryPeriod takes their text as it
    // stands.
    const TDayPresetRange day =
        DayPresetRange(0, gSystemParameter.BusinessStartTime, gSystemParameter.BusinessEndTime,
                       Clock::currentDateTime());
    dbdtehStart->setText(day.Start);
    dbdtehEnd->setText(day.End);
    FillShopCheckCombo(cxccbShop);

    // The activated signal reports a choice by the user only, so filling the box with addItems
    // does not start a load.
    connect(cbYestDateTime, &QComboBox::activated, this, [this](int i) { cbYestDateTimeClick(i); });
    connect(bbtnRefresh, &QPushButton::clicked, this, [this] { LoadSupplements(); });
    connect(bbtnEdit, &QPushButton::clicked, this, [this] { bbtnEditClick(); });
    connect(bbtnDelete, &QPushButton::clicked, this, [this] { bbtnDeleteClick(); });
    buildDatePanel();
    connect(bbtnReturn, &QPushButton::clicked, this, [this] { close(); });
    // The list is reloaded whether or not a recharge was made, because the gateway's outcome is
    // not looked at here. The last row then becomes the selected one; an empty list selects
    // nothing.
    connect(bbtnAdd, &QPushButton::clicked, this, [this] {
        if (memberGateway().Recharge)
            memberGateway().Recharge(this, QString());
        LoadSupplements();
        if (cxgdbtvSupplement->model()->rowCount() > 0)
            cxgdbtvSupplement->view()->selectRow(cxgdbtvSupplement->model()->rowCount() - 1);
    });
    connect(bbtnPrint, &QPushButton::clicked, this, [this] { PrintSupplementList(); });
    connect(btnFillPrint, &QPushButton::clicked, this, [this] { ReprintSupplementReceipt(false); });
    connect(btnViewCardPrint, &QPushButton::clicked, this,
            [this] { ReprintSupplementReceipt(true); });
    // This load must precede the layout restore below: the detail grids get their columns in
    // LoadSupplements, and a layout has nothing to apply to before that.
    LoadSupplements();
    WorkerQueueQueryWidgets::RestoreGridLayout(*cxgdbtvSupplement,
                                               supplement_browse_frm::kSupplementGridIni);
    WorkerQueueQueryWidgets::RestoreGridLayout(*grdByTime,
                                               supplement_browse_frm::kSupplementDetailIni);
    cxgdbtvSupplement->view()->setFocus();
}

// Writes back the layouts of the two grids that the constructor restores; the ticket grid keeps
// none.
void TSupplementBrowseForm::closeEvent(QCloseEvent* event)
{
    // A series of snapshots still open belongs to no operation.
    ServicePhoto().SendEndNew(0);
    WorkerQueueQueryWidgets::SaveGridLayout(*cxgdbtvSupplement,
                                            supplement_browse_frm::kSupplementGridIni);
    WorkerQueueQueryWidgets::SaveGridLayout(*grdByTime,
                                            supplement_browse_frm::kSupplementDetailIni);
    TBaseForm::closeEvent(event);
}

// The template's two memos take the text of the period boxes, and the rows come from
// cdsVSupplement itself. Any exception on the way, such as one from loading the template, ends in
// a message and the window goes on.
void TSupplementBrowseForm::PrintSupplementList()
{
    TReport report(u"frReport"_s);
    try {
        report.LoadFromFile(WorkerQueueQueryWidgets::ProgramFile(u"Report/Supplement.frf"_s));
        report.SetMemoFirstLine(u"StartDate", dbdtehStart->text());
        report.SetMemoFirstLine(u"EndDate", dbdtehEnd->text());
        report.BindDataSet(u"cdsVSupplement"_s, &cdsVSupplement);
        report.PrepareReport();
        supplement_browse_frm::reportShower()(report, QString());
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::OK | MB::ICONERROR);
    }
}

// Reprints the receipt of the current row, with aViewCard choosing both the stored receipt and the
// printer. The receipt is loaded again by id, so the values in the list play no part in what is
// printed.
void TSupplementBrowseForm::ReprintSupplementReceipt(bool aViewCard)
{
    const QString id = CurrentField(u"F_ID"_s);
    if (id.isEmpty())
        return;
    try {
        // The receipt's own rows, as the server holds them.
        const SupplementBrowse::TStoredReceipt receipt =
            SupplementBrowse::TStoredReceipt::Load(id, aViewCard);
        if (!receipt.Found) {
            MsgBox(u"找不到原始记录，请检查！"_s, MB::OK | MB::ICONINFORMATION);
            return;
        }
        TReport report(u"frReport"_s);
        // Declared outside Make so that the rows stay alive while the report is prepared and
        // shown.
        SupplementBrowse::TReceiptDataSets rows;
        receipt.Make(report, rows);
        report.PrepareReport();
        const TAppInfo station(WorkerQueueQueryWidgets::ProgramFile(QString()));
        supplement_browse_frm::reportShower()(report, aViewCard ? station.ViewCardPrinter()
                                                                : station.SupplementPrinter());
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::OK | MB::ICONERROR);
    }
}

// The two empty arguments leave the recharge id and the member's card number as the only keys
// handed over. A false result means no invoice window was there to open, which the user is told.
void TSupplementBrowseForm::ShowInvoices()
{
    const QString id = CurrentField(u"F_ID"_s).trimmed();
    if (id.isEmpty())
        return;
    if (!TInvoiceGateway::ShowInvoices(this, QString(), QString(), id,
                                       CurrentField(u"F_CLIENTID"_s).trimmed()))
        MsgBox(u"发票管理尚未接入本程序，无法查看！"_s, MB::OK | MB::ICONINFORMATION);
}

// Passes the upload batch together with the period and shops now set in the window. An empty batch
// returns silently, matching the menu entry that is hidden for such rows.
void TSupplementBrowseForm::ShowConsumeDetail()
{
    const QString batch = CurrentField(u"F_TRANSMITGROUP"_s).trimmed();
    if (batch.isEmpty())
        return;
    // The text must match the whole pattern. With the time part missing, for example, the result
    // is an invalid QDateTime and not midnight of that day.
    const auto at = [](const QLineEdit* aBox) {
        return QDateTime::fromString(aBox->text().trimmed(), u"yyyy-MM-dd HH:mm:ss"_s);
    };
    if (!TReportsGateway::ShowConsumeDetail(this, at(dbdtehStart), at(dbdtehEnd),
                                            WorkerQueueQueryWidgets::CheckedShops(cxccbShop),
                                            batch))
        MsgBox(TReportsGateway::ConsumeDetailAbsentText(), MB::OK | MB::ICONINFORMATION);
}

// The right is tested first and the viewer second. The field name handed over tells the viewer
// which column of the list identifies an operation.
void TSupplementBrowseForm::ShowSnapshots()
{
    if (!CheckRightShowMessage(273) || !TMoneyLogTab::CaptureViewer())
        return;
    TMoneyLogTab::CaptureViewer()(this, cdsVSupplement, *cxgdbtvSupplement, 3, u"F_ID"_s);
}

void TSupplementBrowseForm::pmmiExcelClick()
{
    WorkerQueueQueryWidgets::ExportGridToExcel(*cxgdbtvSupplement, u"充值记录.xls"_s,
                                               ChooseExportFile, this);
}

// Sets up the recharge grid, its footers and colours, and the two detail tabs. F_ID must stay the
// first column: CurrentField, SelectSupplement and the detail filter all read the id from column
// 0. The fixed widths below also go by position, so inserting a column before F_DATETIME would
// shift the wide one.
void TSupplementBrowseForm::buildGrids()
{
    cxgdbtvSupplement = new TDataSetGrid(&cdsVSupplement, this);
    QList<TGridColumn> columns{
        {u"F_ID"_s, u"编号"_s},
        {u"F_CLIENTID"_s, u"会员卡号"_s},
        {u"F_NAME"_s, u"会员姓名"_s},
        {u"F_CARDTYPENAME"_s, u"卡类型"_s},
        {u"F_DATETIME"_s, u"充值时间"_s},
        {u"F_TYPE"_s, u"支付方式"_s},
        {u"F_MONEY"_s, u"充值金额"_s},
        {u"F_CANCOSTMONEY"_s, u"可消费金额"_s},
        {u"F_CLIENTCANCOSTMONEY"_s, u"充值后余额"_s},
        {u"F_WORKERDEDUCT"_s, u"销售人员"_s},
        {u"F_DEDUCT"_s, u"提成"_s},
        {u"F_REMARK"_s, u"备注"_s},
        {u"F_SHOPID"_s, u"店号"_s},
        {u"F_USERID"_s, u"操作员"_s},
        {u"F_SUPPLEMENTTYPE"_s, u"充值类型"_s},
    };
    if (gSystemParameter.IsUseCredit)
        columns << TGridColumn{u"F_CREDITMONEY"_s, u"信用额度"_s};
    columns << TGridColumn{u"F_CLIENTSHOPID"_s, u"会员店号"_s};
    if (gSystemParameter.EnableClientPresentMoney)
        columns << TGridColumn{u"F_PRESENTMONEY"_s, u"赠送金额"_s};
    columns << TGridColumn{u"F_CARDMONEY"_s, u"卡单价"_s}
            << TGridColumn{u"F_CARDCANCOSTMONEY"_s, u"卡可消费金额"_s}
            << TGridColumn{u"F_UNSUPPLEMENTIID"_s, u"反充值"_s}
            << TGridColumn{u"F_TRADENO"_s, u"订单号"_s}
            << TGridColumn{u"F_MOVETEL"_s, u"会员手机"_s}
            << TGridColumn{u"F_PresentCardID"_s, u"赠券卡号"_s};
    // Payment columns start after all fixed ones, and how many those are depends on two
    // parameters. There are 22 without credit and present money and 24 with both, so with 22 fixed
    // columns and 3 payment types the narrow width goes to columns 22 to 24.
    const int firstPay = int(columns.size());
    // The first column's footer counts recharges and each payment column gets a sum, so the
    // footers grow with the same loop as the columns.
    QList<TGridFooter> footers{{u"F_ID"_s, TGridFooter::Count, u"数量：0"_s}};
    for (const QString& t : std::as_const(m_payTypes)) {
        columns << TGridColumn{t, t};
        footers << TGridFooter{t, TGridFooter::Sum, u"0.00"_s};
    }
    cxgdbtvSupplement->model()->setColumns(columns);
    cxgdbtvSupplement->model()->setFooters(footers);
    cxgdbtvSupplement->updateStrips();
    QTableView* v = cxgdbtvSupplement->view();
    v->setColumnWidth(0, 130);
    v->setColumnWidth(4, 200);
    for (int c = firstPay; c < columns.size(); ++c)
        v->setColumnWidth(c, 70);
    // Reversed recharges and reversals red, online-paid ones blue (blue wins).
    cxgdbtvSupplement->model()->setRowColors([](TClientDataSet& aRow) {
        TDataSetModel::TRowColors c;
        if (!aRow.FieldByName(u"F_TRADENO"_s)->AsString().trimmed().isEmpty())
            c.Text = Qt::blue;
        else if (!aRow.FieldByName(u"F_UNSUPPLEMENTIID"_s)->AsString().trimmed().isEmpty())
            c.Text = Qt::red;
        return c;
    });

    pcDetail = new QTabWidget(this);
    grdByTime = new TDataSetGrid(&cdsVSupplementByTime, this);
    grdByTicket = new TDataSetGrid(&cdsVSupplementByTicket, this);
    pcDetail->addTab(grdByTime, u"次卡"_s);
    pcDetail->addTab(grdByTicket, u"套票券"_s);
    // The signal belongs to the selection model the view has at this moment. Giving the view
    // another model later would create a new selection model, and the details would stop following
    // the row.
    connect(v->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& aAt) {
                // With no valid row an empty id is passed, so the details are not left on the
                // recharge shown before.
                showDetailOf(aAt.isValid() ? cxgdbtvSupplement->model()->cellText(aAt.row(), 0)
                                           : QString());
            });
}

// Narrows both detail grids to one recharge without asking the server, as LoadSupplements has
// already fetched the details of the whole period. An id of 1001 gives the filter F_SUPPLEMENTID =
// '1001'. A data set that is not open yet is left alone.
void TSupplementBrowseForm::showDetailOf(const QString& aID)
{
    const QString filter = u"F_SUPPLEMENTID = "_s + QuotedStr(aID);
    if (cdsVSupplementByTime.Active())
        grdByTime->model()->setFilterText(filter);
    if (cdsVSupplementByTicket.Active())
        grdByTicket->model()->setFilterText(filter);
}

// Gives the period as two texts, either from the chosen day-lock entry or from the two boxes.
void TSupplementBrowseForm::QueryPeriod(QString& oStart, QString& oEnd) const
{
    // A child widget does not count as visible until its window is shown, so the load in the
    // constructor takes the two boxes even when the day-lock time is checked.
    if (rbDayLockTime->isChecked() && cbbDate->isVisible()) {
        // An entry reading "A -> B" gives A as start and B as end, with the blanks trimmed.
        // value() returns an empty text for a missing part, so an empty list or an entry without
        // the arrow cannot index out of range.
        const QStringList parts = cbbDate->currentText().split(u"->"_s);
        oStart = parts.value(0).trimmed();
        oEnd = parts.value(1).trimmed();
        return;
    }
    oStart = dbdtehStart->text();
    oEnd = dbdtehEnd->text();
}

// The preset is worked out from the clock at the moment of the click, so a window left open
// overnight still gets the right day.
void TSupplementBrowseForm::cbYestDateTimeClick(int aIndex)
{
    const TDayPresetRange day =
        DayPresetRange(aIndex, gSystemParameter.BusinessStartTime, gSystemParameter.BusinessEndTime,
                       Clock::currentDateTime());
    dbdtehStart->setText(day.Start);
    dbdtehEnd->setText(day.End);
    LoadSupplements();
}

// Fetches the period from the platform or this server and refills all three data sets, then the
// grids. The refresh button is disabled during the call and must be enabled again on both the
// failing and the normal way out.
void TSupplementBrowseForm::LoadSupplements()
{
    bbtnRefresh->setEnabled(false);
    QString start, end;
    QueryPeriod(start, end);
    try {
        const QString shops = WorkerQueueQueryWidgets::CheckedShops(cxccbShop);
        // The fetch comes before anything is emptied. If it throws, the rows already on screen
        // stay as they were.
        const SupplementBrowse::TSupplementRows rows =
            gShopWorkerQueueParameter.EnableOnlineMemberService
                ? SupplementBrowse::LoadSupplementsOnline(start, end, shops)
                : SupplementBrowse::LoadSupplements(start, end, shops);
        // EmptyDataSet removes the rows but keeps the fields, which were built once in the
        // constructor and which the columns refer to. Closing this data set instead, as is done
        // for the details below, would not do.
        cdsVSupplement.EmptyDataSet();
        TClientDataSet payments;
        payments.SetData(rows.Payments);
        SupplementBrowse::MergeSupplementPayments(payments, cdsVSupplement, HasRight(91),
                                                  gSystemParameter.EnableClientPresentMoney);
        // The details take their structure from the server's data, so they are closed and opened
        // anew with each load.
        cdsVSupplementByTime.Close();
        cdsVSupplementByTime.SetData(rows.TimeItems);
        cdsVSupplementByTicket.Close();
        cdsVSupplementByTicket.SetData(rows.Tickets);
    } catch (const std::exception& e) {
        bbtnRefresh->setEnabled(true);
        MsgBox(exceptionMessage(e), MB::OK | MB::ICONERROR);
        return;
    }
    // The data sets were changed behind the models, which must be told to read the rows again
    // before any cell text is used below.
    cxgdbtvSupplement->model()->refresh();
    // Columns are set only at the first load that opens the data set. Later loads find them
    // present and leave them alone, which keeps the widths and order the user has chosen.
    if (grdByTime->model()->columnCount() == 0 && cdsVSupplementByTime.Active())
        grdByTime->model()->setColumns({{u"F_GOODSID"_s, u"项目编号"_s},
                                        {u"F_GOODSNAME"_s, u"项目名称"_s},
                                        {u"F_PRICE"_s, u"单价"_s},
                                        {u"F_AMOUNT"_s, u"数量"_s},
                                        {u"F_REMARK"_s, u"备注"_s},
                                        {u"F_TRANSMITGROUP"_s, u"上传批号"_s}});
    if (grdByTicket->model()->columnCount() == 0 && cdsVSupplementByTicket.Active())
        grdByTicket->model()->setColumns({{u"F_TYPEID"_s, u"券类型编号"_s},
                                          {u"F_TYPENAME"_s, u"券名称"_s},
                                          {u"F_AMOUNT"_s, u"数量"_s},
                                          {u"F_ENDDATE"_s, u"截止时间"_s}});
    grdByTime->model()->refresh();
    grdByTicket->model()->refresh();
    // The detail data sets are new, and a reload need not raise a row change, so the filter is set
    // here directly and not left to the signal.
    const QModelIndex at = cxgdbtvSupplement->view()->currentIndex();
    showDetailOf(at.isValid() ? cxgdbtvSupplement->model()->cellText(at.row(), 0) : QString());
    bbtnRefresh->setEnabled(true);
}

// Reads a field of the current row as text. The result is empty when no row is current, the list
// is empty or the id is not found, so callers treat an empty F_ID as "nothing selected".
QString TSupplementBrowseForm::CurrentField(const QString& aField) const
{
    const QModelIndex at = cxgdbtvSupplement->view()->currentIndex();
    if (!at.isValid() || cxgdbtvSupplement->model()->rowCount() == 0)
        return {};
    const QString id = cxgdbtvSupplement->model()->cellText(at.row(), 0);
    // Locate moves the data set's record cursor, which a const method may not do without the cast.
    // Callers that then read a field directly therefore locate their id first.
    auto& list = const_cast<TClientDataSet&>(cdsVSupplement);
    return list.Locate(u"F_ID"_s, OleVariant(id)) ? list.FieldByName(aField)->AsString()
                                                  : QString();
}

// Makes the row with this id current again after a reload, which also brings its details up
// through the row change. It returns false and leaves the current row alone when the id is no
// longer in the list, for example outside the period.
bool TSupplementBrowseForm::SelectSupplement(const QString& aID)
{
    for (int r = 0; r < cxgdbtvSupplement->model()->rowCount(); ++r)
        if (cxgdbtvSupplement->model()->cellText(r, 0) == aID) {
            cxgdbtvSupplement->view()->setCurrentIndex(cxgdbtvSupplement->model()->index(r, 0));
            return true;
        }
    return false;
}

// Checks the day lock and the edit rules, then hands the row to the recharge editor. The id is
// kept in a local variable because the reload rebuilds the list, and the row has to be found again
// by it.
void TSupplementBrowseForm::bbtnEditClick()
{
    const QString id = CurrentField(u"F_ID"_s);
    if (id.isEmpty())
        return;
    // If the day lock cannot be determined, the edit does not go on: an exception ends the method
    // just as a locked day does.
    try {
        if (SupplementBrowse::IsDayLocked(CurrentField(u"F_SHOPID"_s), id)) {
            MsgBox(u"结帐单已日结,请反日结后再进行操作!"_s, MB::OK | MB::ICONINFORMATION);
            return;
        }
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::OK | MB::ICONERROR);
        return;
    }
    SupplementBrowse::TEditFacts facts;
    facts.SupplementType = CurrentField(u"F_SUPPLEMENTTYPE"_s);
    facts.MayEdit = bbtnEdit->isEnabled();
    facts.NoTimeLimit = HasRight(224);
    // The time is read from the data set as a date value and not as grid text, so the cursor must
    // stand on this recharge.
    cdsVSupplement.Locate(u"F_ID"_s, OleVariant(id));
    facts.RechargedAt = cdsVSupplement.FieldByName(u"F_DATETIME"_s)->AsDateTime().toDateTime();
    facts.Now = Clock::currentDateTime();
    facts.Days = gSystemParameter.InputWorkerDeductDays;
    const QString refusal = SupplementBrowse::EditRefusal(facts);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MB::OK | MB::ICONINFORMATION);
        return;
    }
    // This only informs the user; the method goes on to the editor.
    if (!CurrentField(u"F_TRADENO"_s).trimmed().isEmpty())
        MsgBox(u"当前编辑充值单为微信充值，将不能进行修改!"_s, MB::OK | MB::ICONINFORMATION);
    if (memberGateway().EditRecharge)
        memberGateway().EditRecharge(this, id, CurrentField(u"F_TYPE"_s),
                                     gShopWorkerQueueParameter.EnableOnlineMemberService);
    LoadSupplements();
    SelectSupplement(id);
}

// Changes the payment type of the current recharge. The whole course sits in one try block, so an
// exception from the day-lock query, the dialog or the save gives one message and skips the
// reload.
void TSupplementBrowseForm::mniEdittypeClick()
{
    using namespace supplement_browse_frm;
    const QString id = CurrentField(u"F_ID"_s);
    if (id.isEmpty())
        return;
    // Kept from before the dialog opens, since the checks and the save both need the old type
    // beside the new one.
    const QString current = CurrentField(u"F_TYPE"_s);
    try {
        if (SupplementBrowse::IsDayLocked(CurrentField(u"F_SHOPID"_s), id)) {
            MsgBox(u"结帐单已日结,请反日结后再进行操作!"_s, MB::OK | MB::ICONINFORMATION);
            return;
        }
        // A recharge taken back and its reversal name each other; this server keeps their
        // types (the platform keeps its own rules).
        const bool online = gShopWorkerQueueParameter.EnableOnlineMemberService;
        // The second argument is true only for a local recharge that has a counterpart. For an
        // online one it is always false, so there only the current type can lead to a refusal
        // here.
        const QString rowRefusal = SupplementBrowse::ChangeTypeRowRefusal(
            current, !online && !CurrentField(u"F_UNSUPPLEMENTIID"_s).trimmed().isEmpty());
        if (!rowRefusal.isEmpty()) {
            MsgBox(rowRefusal, MB::OK | MB::ICONINFORMATION);
            return;
        }
        const QString caption =
            u"卡号:"_s + CurrentField(u"F_CLIENTID"_s) + u"-"_s + CurrentField(u"F_NAME"_s);
        const QString amount = CurrentField(u"F_MONEY"_s);
        // The dialog itself refuses a type that cannot change and the same type, staying
        // open until a type stands or it is cancelled.
        const QString chosen =
            typeChooser()
                ? typeChooser()(caption, amount, current)
                : TChangeCheckoutTypeForm::ShowChangeCheckoutType(this, caption, amount, current);
        // An empty choice means the dialog was cancelled, so nothing is saved and the list is not
        // reloaded.
        if (chosen.isEmpty())
            return;
        // Checked again because a chooser set with SetTypeChooser need not apply the dialog's own
        // rules.
        if (const QString refusal = SupplementBrowse::ChangeTypeRefusal(current, chosen);
            !refusal.isEmpty()) {
            MsgBox(refusal, MB::OK | MB::ICONINFORMATION);
            return;
        }
        // A false result is a save that was turned down without an exception. It returns before
        // the reload, as nothing in the list has changed.
        if (!SupplementBrowse::SaveSupplementType(id, current, chosen, online)) {
            MsgBox(online ? u"修改付款方式失败"_s : u"保存失败："_s, MB::OK | MB::ICONINFORMATION);
            return;
        }
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::OK | MB::ICONERROR);
        return;
    }
    LoadSupplements();
    SelectSupplement(id);
}

// Builds the small panel that asks for the time of a reversal. It is a child of the window but is
// put in no layout, so it floats over the grid where bbtnDeleteClick moves it, and it stays hidden
// until then.
void TSupplementBrowseForm::buildDatePanel()
{
    pnlDate = new QFrame(this);
    pnlDate->setObjectName(u"pnlDate"_s);
    pnlDate->setFrameShape(QFrame::Box);
    pnlDate->setAutoFillBackground(true);
    auto* lay = new QVBoxLayout(pnlDate);
    lblToday = new QLabel(pnlDate);
    lay->addWidget(lblToday);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(u"反充时间"_s, pnlDate));
    dtpReverse = new QDateTimeEdit(pnlDate);
    dtpReverse->setDisplayFormat(u"yyyy-MM-dd HH:mm:ss"_s);
    dtpReverse->setCalendarPopup(true);
    row->addWidget(dtpReverse, 1);
    chkDate = new QCheckBox(u"昨天"_s, pnlDate);
    row->addWidget(chkDate);
    lay->addLayout(row);
    chkRecordOperator = new QCheckBox(u"记录操作员"_s, pnlDate);
    chkRecordOperator->setToolTip(u"记录当前操作员"_s);
    lay->addWidget(chkRecordOperator);
    auto* buttons = new QHBoxLayout;
    bbtnUpdateDate = new QPushButton(u"确定"_s, pnlDate);
    bbtnNoDate = new QPushButton(u"取消"_s, pnlDate);
    buttons->addStretch(1);
    buttons->addWidget(bbtnUpdateDate);
    buttons->addWidget(bbtnNoDate);
    lay->addLayout(buttons);
    pnlDate->setFixedSize(420, 150);
    pnlDate->hide();
    connect(bbtnUpdateDate, &QPushButton::clicked, this, [this] { bbtnUpdateDateClick(); });
    connect(bbtnNoDate, &QPushButton::clicked, this, [this] { bbtnNoDateClick(); });
    // The clicked signal reacts to the user only. With toggled, the setChecked(false) in
    // bbtnDeleteClick could replace the recharge's time, just put into the box, with the current
    // one.
    connect(chkDate, &QCheckBox::clicked, this, [this] { chkDateClick(); });
}

// First step of a reversal: it checks the row and the right and then opens the date panel. Nothing
// is reversed here. The enabled state is tested as well as the id, so a direct call obeys the same
// parameter as the button.
void TSupplementBrowseForm::bbtnDeleteClick()
{
    const QString id = CurrentField(u"F_ID"_s);
    if (id.isEmpty() || !bbtnDelete->isEnabled())
        return;
    try {
        if (SupplementBrowse::IsDayLocked(CurrentField(u"F_SHOPID"_s), id)) {
            MsgBox(u"结帐单已日结,请反日结后再进行操作!"_s, MB::OK | MB::ICONINFORMATION);
            return;
        }
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::OK | MB::ICONERROR);
        return;
    }
    // The desk camera's snapshot of the operation.
    ServicePhoto().SendTakeOne();
    // The top-up refusal belongs to the reversal itself (after the panel); the row's own
    // refusals come first.
    const QString type = CurrentField(u"F_SUPPLEMENTTYPE"_s);
    if (type != u"补充"_s) {
        // A row that has a counterpart in F_UNSUPPLEMENTIID is stopped in either branch; this one
        // also judges the recharge type.
        const QString refusal =
            SupplementBrowse::ReverseRowRefusal(type, CurrentField(u"F_UNSUPPLEMENTIID"_s));
        if (!refusal.isEmpty()) {
            MsgBox(refusal, MB::OK | MB::ICONINFORMATION);
            return;
        }
    } else if (!CurrentField(u"F_UNSUPPLEMENTIID"_s).trimmed().isEmpty()) {
        MsgBox(u"被反充值过的记录,不允许操作!"_s, MB::OK | MB::ICONINFORMATION);
        return;
    }
    // The station's check only asks early: the server holds right 19 (or its one-time
    // grant) again.
    if (!HasRight(19) &&
        !TCashBehavior::RequestTempAuthorization(19, u"反充值"_s, u"操作员:"_s + gUserName, true))
        return;
    // From here the panel is made ready for this row, after every refusal has had its chance.
    lblToday->setText(u"今天日期:"_s + Clock::currentDateTime().date().toString(u"yyyy-MM-dd"_s));
    cdsVSupplement.Locate(u"F_ID"_s, OleVariant(id));
    // The proposed time is that of the recharge itself, not the present moment.
    dtpReverse->setDateTime(cdsVSupplement.FieldByName(u"F_DATETIME"_s)->AsDateTime().toDateTime());
    chkDate->setChecked(false);
    // Centred across and a third of the free height down. A window of 1020 by 600 puts the panel
    // of 420 by 150 at 300, 150.
    pnlDate->move((width() - pnlDate->width()) / 2, (height() - pnlDate->height()) / 3);
    pnlDate->raise();
    pnlDate->show();
    // The second step reads the current row afresh, so the grid is disabled to keep clicks and
    // keys in it from moving to another recharge while the panel is open.
    cxgdbtvSupplement->setEnabled(false);
    dtpReverse->setFocus();
}

// Closes the panel and gives the grid back. The confirm button uses it too, so both ways out leave
// the window usable.
void TSupplementBrowseForm::bbtnNoDateClick()
{
    pnlDate->hide();
    cxgdbtvSupplement->setEnabled(true);
}

// Ticking gives the same time of day 24 hours back. Clearing the tick gives the present moment and
// does not return to the recharge's own time.
void TSupplementBrowseForm::chkDateClick()
{
    const QDateTime now = Clock::currentDateTime();
    dtpReverse->setDateTime(chkDate->isChecked() ? now.addSecs(-24 * 3600) : now);
}

// Second step of a reversal. The panel is closed first, so after a refused time the user has to
// press the reversal button again; hiding it does not change the time entered, which is read just
// after.
void TSupplementBrowseForm::bbtnUpdateDateClick()
{
    bbtnNoDateClick();
    const QDateTime at = dtpReverse->dateTime();
    const QString refusal = SupplementBrowse::ReverseTimeRefusal(at, Clock::currentDateTime());
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MB::OK | MB::ICONINFORMATION);
        return;
    }
    // The chosen time is handed only to the local way; the online one fills its request from the
    // row.
    if (gShopWorkerQueueParameter.EnableOnlineMemberService)
        reverseOnline();
    else
        reverseLocal(at);
}

// Reverses a recharge on this server: it asks for confirmation, collects the row into one request,
// sends it and then closes the snapshots, sends the notice and reloads. Each early return before
// the call leaves the recharge untouched.
void TSupplementBrowseForm::reverseLocal(const QDateTime& aAt)
{
    const QString id = CurrentField(u"F_ID"_s);
    if (id.isEmpty())
        return;
    if (CurrentField(u"F_SUPPLEMENTTYPE"_s) == u"补充"_s) {
        MsgBox(u"补充充值单不能反充值！请到营业流水报表中删除结账单"_s,
               MB::OK | MB::ICONINFORMATION);
        return;
    }
    // No is the default button, so pressing Enter by habit does not reverse anything.
    if (MsgBox(u"您真的要反充值吗？"_s, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    SupplementBrowse::TReverseRequest q;
    q.SupplementID = id;
    q.ClientID = CurrentField(u"F_CLIENTID"_s);
    q.CardTypeID = CurrentField(u"F_CARDTYPEID"_s);
    q.Name = CurrentField(u"F_NAME"_s);
    q.Type = CurrentField(u"F_TYPE"_s);
    q.MoneyText = CurrentField(u"F_MONEY"_s);
    q.CanCostText = CurrentField(u"F_CANCOSTMONEY"_s);
    q.TransmitGroup = CurrentField(u"F_TRANSMITGROUP"_s);
    // Puts the cursor on the recharge explicitly, so the time below does not depend on which
    // CurrentField call came last.
    cdsVSupplement.Locate(u"F_ID"_s, OleVariant(id));
    q.RechargedAt = cdsVSupplement.FieldByName(u"F_DATETIME"_s)->AsDateTime().toDateTime();
    q.ReverseAt = aAt;
    q.RecordOperator = chkRecordOperator->isChecked();
    q.PointsSetting = gShopWorkerQueueParameter.DeSupplementIntegralMinus;
    SupplementBrowse::TReverseResult r;
    try {
        // The reversal can put questions of its own while it runs. They are answered through this
        // function, which counts everything but Yes as a refusal.
        r = SupplementBrowse::ReverseSupplement(q, [](const QString& aQuestion) {
            return MsgBox(aQuestion, MB::YESNO | MB::ICONINFORMATION | MB::DEFBUTTON2) == IDYES;
        });
    } catch (const std::exception& e) {
        ServicePhoto().SendEndNew(0);
        MsgBox(exceptionMessage(e), MB::OK | MB::ICONERROR);
        return;
    }
    // Not saved covers two cases: Error set means a failure, shown with the error icon, and Error
    // clear means the reversal did not go ahead. The message may be empty, and then no box
    // appears.
    if (!r.Saved) {
        if (r.Error)
            ServicePhoto().SendEndNew(0);
        if (!r.Message.isEmpty())
            MsgBox(r.Message, MB::OK | (r.Error ? MB::ICONERROR : MB::ICONINFORMATION));
        return;
    }
    // The snapshots of the operation belong to the reversal.
    ServicePhoto().SendSetKeyID(r.ReversalID, u"充值"_s);
    ServicePhoto().SendEndNew(1);
    r.Notice.Send(r.ReversalID);
    LoadSupplements();
    // Selects the original recharge by its id, not the reversal just made.
    SelectSupplement(id);
}

// Reverses a recharge through the platform, with the same confirmation and the same closing steps
// as reverseLocal. The difference is that the notice has to be put together here, before the call.
void TSupplementBrowseForm::reverseOnline()
{
    const QString id = CurrentField(u"F_ID"_s);
    if (id.isEmpty())
        return;
    if (CurrentField(u"F_SUPPLEMENTTYPE"_s) == u"补充"_s) {
        MsgBox(u"补充充值单不能反充值！请到营业流水报表中删除结账单"_s,
               MB::OK | MB::ICONINFORMATION);
        return;
    }
    if (MsgBox(u"您真的要反充值吗？"_s, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    // Held by a unique_ptr that is moved into the call, so dto must not be used after
    // CancelSupplement. On each earlier way out it is freed by itself.
    auto dto = std::make_unique<TCancelSupplementDTO>();
    dto->id = id;
    cdsVSupplement.Locate(u"F_ID"_s, OleVariant(id));
    dto->dateTime = cdsVSupplement.FieldByName(u"F_DATETIME"_s)->AsDateTime();
    dto->userId = gUserName;
    dto->shopId = CurrentField(u"F_SHOPID"_s);
    const QString member = CurrentField(u"F_CLIENTID"_s);
    // A text that cannot be read as money counts as zero, so the notice then takes nothing off the
    // balance.
    const Currency canCost =
        Currency::parse(CurrentField(u"F_CANCOSTMONEY"_s)).value_or(Currency());
    QString key;
    SupplementBrowse::TUnSupplementSMS notice;
    try {
        // The notice's balance is the platform's before the reversal less the recharge's.
        notice = SupplementBrowse::TUnSupplementSMS::FromPlatformMember(
            member, TSupplementLogicOnline::MemberByID(member), canCost);
        key = TSupplementLogicOnline::CancelSupplement(std::move(dto));
    } catch (const std::exception& e) {
        ServicePhoto().SendEndNew(0);
        MsgBox(exceptionMessage(e), MB::OK | MB::ICONERROR);
        return;
    }
    // The platform can also fail without an exception, which shows as an empty key. The snapshots
    // are then ended without an operation, and the notice already prepared is dropped.
    if (key.isEmpty()) {
        ServicePhoto().SendEndNew(0);
        MsgBox(u"反充值失败"_s, MB::OK | MB::ICONERROR);
        return;
    }
    ServicePhoto().SendSetKeyID(key, u"充值"_s);
    ServicePhoto().SendEndNew(1);
    notice.Send(key);
    LoadSupplements();
    SelectSupplement(id);
}
