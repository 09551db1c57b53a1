#include "TakingReportFrm.h"

#include "TakingCorrection.h"
#include "TakingReportLogic.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "Kiv.Logger.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "ReportsGateway.h"
#include "Rights.h"
#include "grid/DataSetGrid.h"
#include "methods/CheckOutRuleMethods.h"
#include "report/Report.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace taking_report_frm {
namespace {

// The load's answers: the checkouts and the open parts of pre-checkouts.
constexpr int kTakingCheckouts = 40;
constexpr int kTakingPriorReceives = 41;

// $006DC7F1: the pre-checkout highlight.
const QColor kTakingPriorColor(0xF1, 0xC7, 0x6D);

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
    row->addWidget(bbtnPrint);
    row->addWidget(bbtnDetail);
    row->addWidget(bbtnCancel);
    row->addWidget(bbtnDelete);
    row->addStretch(1);
    Body()->addWidget(conditions);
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
        rbBusinessTime->setChecked(true);
        grpDayLock->setEnabled(false);
    }
    dayLockChanged();
    IsCanSeeAllUserReport = HasRight(18);

    // The list's fields, one per payment type after the designed ones.
    m_payTypes = TTakingReportLogic::PayTypeFields(TTakingReportLogic::ConfiguredPayTypes());
    TTakingReportLogic::CreateList(cdsCheckOut, m_payTypes);
    dxgdbbtvMain = AddGrid(&cdsCheckOut, u"dxgdbbtvMain"_s, u"TakingReporTForm"_s);
    addPayTypeColumns();
    dxgdbbtvMain->model()->setRowColors([this](TClientDataSet& aRow) {
        TDataSetModel::TRowColors colors;
        if (const TField* id = aRow.FindField(u"F_ID"_s); id && isPriorCheckout(id->AsString()))
            colors.Background = kTakingPriorColor;
        return colors;
    });

    // The row actions of the grid's menu.
    mniEdittype = new QAction(u"修改结账类型"_s, this);
    mniEdittype->setObjectName(u"mniEdittype"_s);
    mniEdittype->setEnabled(HasRight(207));
    RowMenu()->addAction(mniEdittype);
    guardedConnect(mniEdittype, &QAction::triggered, this, &TTakingReporTForm::mniEdittypeClick);

    // Without the business figures there is nothing to correct or detail.
    const bool figures = HasRight(108);
    bbtnCancel->setVisible(figures);
    bbtnDelete->setVisible(figures);
    bbtnDetail->setVisible(figures);

    UseTemplateFile(u"Report/Taking.frf"_s);
    UseReportLimitDay();
    SetLoadsAtCreation(aLoadNow);
    InitFrame();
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

std::optional<QString> TTakingReporTForm::CurrentCheckoutID()
{
    if (!cdsCheckOut.Active() || cdsCheckOut.RecordCount() == 0)
        return std::nullopt;
    dxgdbbtvMain->gotoCurrentRow();
    return cdsCheckOut.FieldByName(u"F_ID"_s)->AsString();
}

void TTakingReporTForm::addPayTypeColumns()
{
    // The numbers first, then the designed columns, then one per payment type; the view
    // shows no band captions.
    QList<TGridColumn> columns;
    for (const QString& f : {u"F_ID"_s, u"F_RECEIVEID"_s, u"F_HANDWORKID"_s})
        columns.append({f, cdsCheckOut.FieldByName(f)->DisplayLabel()});
    for (const TTakingReportLogic::TListField& f : TTakingReportLogic::ListFields()) {
        if (f.Caption.isEmpty() || f.Name == u"F_ID"_s || f.Name == u"F_RECEIVEID"_s ||
            f.Name == u"F_HANDWORKID"_s)
            continue;
        columns.append({f.Name, f.Caption});
    }
    for (const QString& type : std::as_const(m_payTypes))
        columns.append({type, type});
    dxgdbbtvMain->model()->setColumns(columns);
    QList<TGridFooter> footers{{u"F_ID"_s, TGridFooter::Count, u"数量:0"_s}};
    for (const QString& f : trfFooterSums())
        footers.append({f, TGridFooter::Sum, u"0.00"_s});
    for (const QString& type : std::as_const(m_payTypes))
        footers.append({type, TGridFooter::Sum, u"0.00"_s});
    dxgdbbtvMain->model()->setFooters(footers);
    dxgdbbtvMain->updateStrips();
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
    look.CloneCursor(&cdsPriorReceive, true);
    return look.Locate(u"F_PRIORCHECKOUTID"_s, OleVariant(aCheckoutID));
}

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
    Sent = {{u"StartDate"_s, period->Start},
            {u"EndDate"_s, period->End},
            {u"ShopId"_s, ShopID()},
            {u"SkipNum"_s, skip}};
    TReportLoad load;
    load.Method = &TCheckOutRule::GetCheckOutByDateForShow;
    load.Params = Sent;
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
    LoadMessage(kTakingPriorReceives,
                QVariant::fromValue(TTakingReportLogic::FetchPriorReceives(gShopID)));
    LoadMessage(kTakingCheckouts, QVariant::fromValue(rows));
}

void TTakingReporTForm::LoadMessage(int aId, const QVariant& aValue)
{
    if (aId == kTakingCheckouts) {
        buildList(aValue.value<OleVariant>());
    } else if (aId == kTakingPriorReceives) {
        cdsPriorReceive.Close();
        cdsPriorReceive.SetData(aValue.value<OleVariant>());
        if (!cdsPriorReceive.Active())
            cdsPriorReceive.Open();
        dxgdbbtvMain->view()->viewport()->update();
    }
}

void TTakingReporTForm::buildList(const OleVariant& aPacket)
{
    // A payment type the shop's list lacks gets its column now, so no payment is hidden.
    TClientDataSet rows;
    if (aPacket.isPacket())
        rows.SetData(aPacket);
    const QStringList unknown =
        rows.Active() ? TTakingReportLogic::UnknownPayTypes(rows, m_payTypes) : QStringList();
    cdsCheckOut.DisableControls();
    try {
        cdsCheckOut.SetFiltered(false);
        cdsCheckOut.SetFilter(QString());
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
    if (!unknown.isEmpty())
        addPayTypeColumns();
    RowsLoaded(cdsCheckOut);
    HideHint();
}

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
    if (!TReportsGateway::ShowConsumeDetail(this, dbdtehStart->dateTime(), dbdtehEnd->dateTime(),
                                            ShopID(), *id))
        MsgBox(TReportsGateway::ConsumeDetailAbsentText(), MB::ICONINFORMATION);
}

void TTakingReporTForm::bbtnCancelClick()
{
    if (!CurrentCheckoutID())
        return;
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
    if (correction.ChangeType(this))
        Refresh();
}

std::function<void(QDialog&)>& TTakingReporTForm::ModalShow()
{
    static std::function<void(QDialog&)> show = [](QDialog& aWindow) {
        aWindow.setWindowState(aWindow.windowState() | Qt::WindowMaximized);
        aWindow.exec();
    };
    return show;
}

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
    form.LoadNow();
    if (!form.cdsCheckOut.Locate(u"F_ID"_s, OleVariant(aCheckOutID)))
        return TReportsGateway::TCheckOutShown::NotFound;
    form.cdsCheckOut.SetFilter(TReportFrameLogic::FilterCondition(u"F_ID"_s, u"="_s, aCheckOutID));
    form.cdsCheckOut.SetFiltered(true);
    ModalShow()(form);
    return TReportsGateway::TCheckOutShown::Shown;
}
