/*
 * Shows the commission lines of a period in one grid and runs three commands on a single line:
 * correcting its technician, printing its check sheet and sending its satisfaction card. LoadData
 * collects the period, the shops and the user as plain values and hands a fetch to
 * LoadInBackground; AfterLoad then sets the tick texts and applies the four boxes as a local
 * filter on cdsVConsumeWorker. Each line command first calls gotoCurrentRow, so that the dataset
 * stands on the grid's row before its fields are read. TConsumeWorkerReportLogic makes the
 * decisions and the server calls, while the form gathers their input and shows the answers.
 */
#include "ConsumeWorkerReportFrm.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "CheckoutGateway.h"
#include "ConsumeReportLogic.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "grid/DataSetGrid.h"
#include "methods/WorkerRuleMethods.h"
#include "report/Report.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace consume_worker_report_frm {
namespace {

// The parent owns the box and deletes it with itself, so the form's pointers are for access only.
QLineEdit* cwrBox(const QString& aName, QWidget* aParent)
{
    auto* box = new QLineEdit(aParent);
    box->setObjectName(aName);
    box->setMaximumWidth(110);
    return box;
}

// A missing field and a null one both read as empty text, so callers compare without checking
// first: a null F_ISNAMED gives "", which is not "1" and counts as not set.
QString cwrText(const TClientDataSet& aRow, const QString& aField)
{
    const TField* f = aRow.FindField(aField);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// The pattern is fixed rather than taken from the station's locale, so five past nine in the
// morning always ends in "09:05:00". A missing or null moment is empty text, not a zero date.
QString cwrMoment(const TClientDataSet& aRow, const QString& aField)
{
    const TField* f = aRow.FindField(aField);
    return f && !f->IsNull() ? f->AsDateTime().toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s)
                             : QString();
}

// "√" for 1, nothing otherwise.
void cwrTick(TClientDataSet& aRows, const QString& aField)
{
    // The handler replaces only the text to show and leaves the field's value alone. Null, 0 and a
    // value such as 2 all show as nothing; a packet without the field is skipped.
    if (TField* f = aRows.FindField(aField))
        f->OnGetText = [](TField& aCell, QString& aText, bool) {
            aText = !aCell.IsNull() && aCell.AsInteger() == 1 ? u"√"_s : QString();
        };
}

} // namespace
} // namespace consume_worker_report_frm

using namespace consume_worker_report_frm;

// Builds the boxes, the grid and the menu first, then settles rights and the period choice.
// InitFrame comes last, when the radio buttons that LoadPeriod reads and the load-at-creation flag
// already have their values.
TConsumeWorkerReporTForm::TConsumeWorkerReporTForm(QWidget* parent, bool aLoadNow)
    : TReportFrameForm(parent)
{
    setObjectName(u"ConsumeWorkerReporTForm"_s);
    setWindowTitle(u"员工业绩流水报表"_s);
    SetOriginCaption(windowTitle());
    bbtnSearch->setText(u"刷新(&S)"_s);
    bbtnPrintGrid->setText(u"打印表格(&G)"_s);
    cdsVConsumeWorker.SetName(u"cdsVConsumeWorker"_s);

    // The boxes narrow the next load's rows; the day-lock choice gives its period.
    auto* boxes = new QWidget(this);
    auto* row = new QHBoxLayout(boxes);
    row->setContentsMargins(0, 0, 0, 0);
    edtConsumeAutoID = cwrBox(u"edtConsumeAutoID"_s, boxes);
    edtReciveID = cwrBox(u"edtReciveID"_s, boxes);
    edtCheckoutID = cwrBox(u"edtCheckoutID"_s, boxes);
    edtWorkerID = cwrBox(u"edtWorkerID"_s, boxes);
    const std::pair<QString, QLineEdit*> captions[] = {{u"消费序号"_s, edtConsumeAutoID},
                                                       {u"接待单号"_s, edtReciveID},
                                                       {u"结账单号"_s, edtCheckoutID},
                                                       {u"工 号"_s, edtWorkerID}};
    for (const auto& [caption, box] : captions) {
        row->addWidget(new QLabel(caption, boxes));
        row->addWidget(box);
    }
    grpDayLock = new QGroupBox(boxes);
    grpDayLock->setObjectName(u"grpDayLock"_s);
    auto* lockRow = new QHBoxLayout(grpDayLock);
    lockRow->setContentsMargins(4, 0, 4, 0);
    // Both radio buttons have the group box as parent, so Qt keeps them exclusive: checking one
    // unchecks the other, and LoadPeriod needs to ask only rbDayLock.
    rbBusinessTime = new QRadioButton(u"营业时间"_s, grpDayLock);
    rbBusinessTime->setObjectName(u"rbBusinessTime"_s);
    rbDayLock = new QRadioButton(u"日结时间"_s, grpDayLock);
    rbDayLock->setObjectName(u"rbDayLock"_s);
    cbbDate = new QComboBox(grpDayLock);
    cbbDate->setObjectName(u"cbbDate"_s);
    cbbDate->setMinimumWidth(280);
    lockRow->addWidget(rbBusinessTime);
    lockRow->addWidget(rbDayLock);
    lockRow->addWidget(cbbDate);
    row->addWidget(grpDayLock);
    row->addStretch(1);
    Body()->addWidget(boxes);
    // One switch toggles both buttons and so calls dayLockChanged twice. That does no harm,
    // because it works from the present state and not from the signal.
    connect(rbBusinessTime, &QRadioButton::toggled, this, [this] { dayLockChanged(); });
    connect(rbDayLock, &QRadioButton::toggled, this, [this] { dayLockChanged(); });

    cxgdbbtvMain = AddGrid(&cdsVConsumeWorker, u"cxgdbbtvMain"_s, u"ConsumeWorkerReporTForm"_s);
    // Every column names one of these two groups as its third value: the five identifying numbers
    // take the first, all later columns the second.
    const QString fixed = u"单据"_s;
    const QString lines = u"业绩流水"_s;
    cxgdbbtvMain->model()->setColumns({{u"F_CHECKOUTID"_s, u"结账单号"_s, fixed},
                                       {u"F_CONSUMEID"_s, u"消费序号"_s, fixed},
                                       {u"F_RECEIVEID"_s, u"接待单号"_s, fixed},
                                       {u"F_SHOWWORKERID"_s, u"工号"_s, fixed},
                                       {u"F_CONSUMEWORKERID"_s, u"提成编号"_s, fixed},
                                       {u"F_DATETIME"_s, u"日期"_s, lines},
                                       {u"F_WORKERID"_s, u"档案号"_s, lines},
                                       {u"F_NAME"_s, u"姓名"_s, lines},
                                       {u"F_CONSUMEWORKERHEADSHIPNAME"_s, u"职务"_s, lines},
                                       {u"F_MONEYFACTOR"_s, u"业绩比例"_s, lines},
                                       {u"F_DEDUCTFACTOR"_s, u"提成比例"_s, lines},
                                       {u"F_DEDUCTTYPE"_s, u"提成类型"_s, lines},
                                       {u"F_ISNAMED"_s, u"指定"_s, lines},
                                       {u"F_ISADDCLOCK"_s, u"加钟"_s, lines},
                                       {u"F_DEDUCT"_s, u"提成金额"_s, lines},
                                       {u"F_MONEY"_s, u"业绩"_s, lines},
                                       {u"F_WORKERSTATE"_s, u"状态"_s, lines},
                                       {u"F_USERID"_s, u"操作员"_s, lines},
                                       {u"F_GOODNAME"_s, u"消费项目"_s, lines},
                                       {u"F_AMOUNT"_s, u"数量"_s, lines},
                                       {u"F_GATHERINGSUM"_s, u"实收"_s, lines},
                                       {u"F_CLIENTID"_s, u"会员卡号"_s, lines},
                                       {u"F_TYPE"_s, u"结账类型"_s, lines},
                                       {u"f_outdatetime"_s, u"响应时间"_s, lines},
                                       {u"f_backdatetime"_s, u"待钟时间"_s, lines},
                                       {u"F_HANDWORKID"_s, u"手工单号"_s, lines},
                                       {u"F_ISSATISFIED"_s, u"满意"_s, lines},
                                       {u"F_SATISFIEDMONEY"_s, u"满意金额"_s, lines},
                                       {u"F_ENTERDATETIME"_s, u"入单时间"_s, lines},
                                       {u"F_GOODSSHOWID"_s, u"项目编号"_s, lines},
                                       {u"F_HANDBRANDSHOWID"_s, u"手牌"_s, lines},
                                       {u"F_ROOMSHOWID"_s, u"房间"_s, lines}});
    // The last text of each footer holds its caption together with the number format, so a
    // commission sum of 12.5 is meant to read "提成:12.50".
    cxgdbbtvMain->model()->setFooters({{u"F_DEDUCT"_s, TGridFooter::Sum, u"提成:0.00"_s},
                                       {u"F_MONEY"_s, TGridFooter::Sum, u"业绩:0.00"_s},
                                       {u"F_CHECKOUTID"_s, TGridFooter::Count, u"数量:0"_s},
                                       {u"F_GATHERINGSUM"_s, TGridFooter::Sum, u"实收:0.00"_s},
                                       {u"F_SATISFIEDMONEY"_s, TGridFooter::Sum, u"0.00"_s},
                                       {u"F_AMOUNT"_s, TGridFooter::Sum, u"0.00"_s}});
    cxgdbbtvMain->updateStrips();

    // The line's own commands lead the grid's menu.
    QMenu* menu = GridMenu(cxgdbbtvMain);
    // value(0) gives null for a menu without actions, and Qt then appends instead of inserting, so
    // both cases work. Since each command is inserted before the same action, they stay in the
    // order of the calls, with the separator between them and the older entries.
    QAction* first = menu->actions().value(0);
    mmiModifyWorker = new QAction(u"修改员工"_s, menu);
    pmmiSatisfyCardPrint = new QAction(u"打印满意卡"_s, menu);
    pmiWorkerConsumePrint = new QAction(u"打印项目核对单"_s, menu);
    menu->insertAction(first, mmiModifyWorker);
    menu->insertAction(first, pmmiSatisfyCardPrint);
    menu->insertAction(first, pmiWorkerConsumePrint);
    menu->insertSeparator(first);
    connect(mmiModifyWorker, &QAction::triggered, this, [this] { mmiModifyWorkerClick(); });
    connect(pmmiSatisfyCardPrint, &QAction::triggered, this,
            [this] { pmmiSatisfyCardPrintClick(); });
    connect(pmiWorkerConsumePrint, &QAction::triggered, this,
            [this] { pmiWorkerConsumePrintClick(); });

    UseTemplates(u"Report"_s, u"ConsumeWorkerReport.frf"_s);
    UseReportLimitDay();

    const TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
    // Read once, at creation. Without this right LoadData passes gUserName to the server call and
    // the grid holds that user's lines only; with it the name stays empty, which asks for every
    // user's.
    IsCanSeeAllUserReport = HasRight(18);
    // The command needs both the right and the shop's setting; the click handler tests the setting
    // once more.
    pmmiSatisfyCardPrint->setVisible(HasRight(241) && p.IsUseSatisfyCard == 1);
    // Each branch checks one of the buttons, so there is a definite source for the period before
    // the first load. With day reports the list is filled before its button is chosen, and the
    // day-lock period is the default; otherwise the group is disabled and the editors give the
    // period.
    if (p.IsUseDayReport) {
        grpDayLock->setEnabled(true);
        FillDayLockUsedTimes(cbbDate);
        rbDayLock->setChecked(true);
    } else {
        grpDayLock->setEnabled(false);
        rbBusinessTime->setChecked(true);
    }
    dayLockChanged();
    SetLoadsAtCreation(aLoadNow);
    InitFrame();
}

// Only the visibility changes. The chosen entry is kept, so switching to business time and back
// gives the same day-lock period again.
void TConsumeWorkerReporTForm::dayLockChanged()
{
    cbbDate->setVisible(rbDayLock->isChecked());
}

// Blank text leaves the present choice alone; any other text sets every shop, so those not listed
// lose their check. The quotes are part of the search to keep short numbers from matching inside
// longer ones: in "'001','012'" the shop 01 is looked up as "'01'" and is not found.
void TConsumeWorkerReporTForm::SetShops(const QString& aShops)
{
    if (aShops.trimmed().isEmpty())
        return;
    for (int i = 0; i < cxccbShop->ItemCount(); ++i)
        cxccbShop->SetChecked(i, aShops.contains(u'\'' + cxccbShop->ShortDescription(i) + u'\''));
}

// Only the editors' path fills in blanks and puts the two ends in order. A day-lock entry is split
// and passed on as it stands, so an empty list gives an empty start and an empty end.
std::pair<QString, QString> TConsumeWorkerReporTForm::LoadPeriod() const
{
    if (rbDayLock->isChecked())
        return TConsumeWorkerReportLogic::DayLockPeriod(cbbDate->currentText());
    return TConsumeWorkerReportLogic::EditorPeriod(dbdtehStart->Text(), dbdtehEnd->Text());
}

void TConsumeWorkerReporTForm::bbtnSearchClick()
{
    Refresh();
}

// Reads all widgets here, before the load starts, because the fetch may run on a worker thread,
// where widgets must not be touched.
void TConsumeWorkerReporTForm::LoadData()
{
    const auto [start, end] = LoadPeriod();
    QVariantMap params{{u"StartDate"_s, start}, {u"EndDate"_s, end}, {u"ShopId"_s, ShopID()}};
    const QString user = IsCanSeeAllUserReport ? QString() : gUserName;
    TReportLoad load;
    load.Method = &TWorkerRule::GetConsumeWorker;
    load.Params = params;
    // Captured by value: the copies outlive this method, and a change in the editors or the shop
    // chooser while the load runs does not alter what it asks for.
    load.Fetch = [params, user](const TTaskContext&) {
        return TConsumeWorkerReportLogic::Read(params.value(u"StartDate"_s).toString(),
                                               params.value(u"EndDate"_s).toString(),
                                               params.value(u"ShopId"_s).toString(), user);
    };
    load.Target = &cdsVConsumeWorker;
    LoadInBackground(std::move(load));
}

// Sets the tick handlers on the fields of the loaded dataset and on those of the grid's own
// cursor, then filters. The boxes are read here, at the end of the load, so a text typed while it
// was running still counts.
void TConsumeWorkerReporTForm::AfterLoad(TClientDataSet& aTarget)
{
    for (TClientDataSet* rows : {&aTarget, &cxgdbbtvMain->model()->cursor()})
        for (const QString& field : {u"F_ISNAMED"_s, u"F_ISADDCLOCK"_s, u"F_ISSATISFIED"_s})
            cwrTick(*rows, field);
    applyBoxFilter();
}

// Works on the rows already loaded and asks the server for nothing. The comparisons are exact:
// "15" in the consumption box does not find 150. With all boxes empty the filter is switched off
// and every loaded row shows again; the refresh makes the grid follow either change.
void TConsumeWorkerReporTForm::applyBoxFilter()
{
    const QString filter = TConsumeWorkerReportLogic::BoxFilter(
        edtConsumeAutoID->text(), edtReciveID->text(), edtCheckoutID->text(), edtWorkerID->text());
    cdsVConsumeWorker.SetFilter(filter);
    cdsVConsumeWorker.SetFiltered(!filter.isEmpty());
    cxgdbbtvMain->model()->refresh();
}

// Gathers the facts about the line, lets Correction judge them and shows at most one refusal. Only
// Allowed leaves the switch and goes on to the cashier.
void TConsumeWorkerReporTForm::mmiModifyWorkerClick()
{
    if (!cdsVConsumeWorker.Active() || !cxgdbbtvMain->gotoCurrentRow())
        return;
    const TClientDataSet& line = cdsVConsumeWorker;
    // The server is asked about the checkout only where day reports are in use; elsewhere the left
    // side is already false and the call is not made.
    const bool locked = gShopWorkerQueueParameter.IsUseDayReport &&
                        TConsumeWorkerReportLogic::CheckoutLocked(cwrText(line, u"F_SHOPID"_s),
                                                                  cwrText(line, u"F_CHECKOUTID"_s));
    // A line without a date passes an invalid QDateTime on to Correction, not the present time.
    const TField* at = line.FindField(u"F_DATETIME");
    const QDateTime lineAt = at && !at->IsNull() ? at->AsDateTime().toDateTime() : QDateTime();
    const int days = gSystemParameter.InputWorkerDeductDays;
    using C = TConsumeWorkerReportLogic::TCorrection;
    switch (TConsumeWorkerReportLogic::Correction(locked, HasRight(119), HasRight(224), lineAt,
                                                  days, Clock::currentDateTime())) {
    case C::DayLocked:
        MsgBox(TConsumeWorkerReportLogic::DayLockedText(), MB::ICONINFORMATION);
        return;
    // Called for its message alone: the right is already known to be missing, so the result is not
    // used.
    case C::NoRight:
        CheckRightShowMessage(119);
        return;
    case C::PastLimit:
        MsgBox(TConsumeWorkerReportLogic::PastLimitText(days), MB::ICONINFORMATION);
        return;
    case C::Allowed:
        break;
    }
    // The cashier is opened by the reception number, not by the commission line. This method
    // starts no reload of its own, so the grid keeps its loaded rows until the next one.
    if (!TClassicCashierGateway::OpenForWorkerCorrection(cwrText(line, u"F_RECEIVEID"_s)))
        MsgBox(u"收银窗口不能打开该接待单，无法修改员工!"_s, MB::ICONINFORMATION);
}

// Copies the line into a sheet, has the print counted if the shop wants that, and sends the sheet
// last, when it is complete.
void TConsumeWorkerReporTForm::pmiWorkerConsumePrintClick()
{
    if (!cdsVConsumeWorker.Active() || !cxgdbbtvMain->gotoCurrentRow())
        return;
    const TClientDataSet& line = cdsVConsumeWorker;
    TConsumeWorkerReportLogic::TCheckSheet sheet;
    sheet.At = Clock::currentDateTime();
    sheet.ShowWorkerID = cwrText(line, u"F_SHOWWORKERID"_s);
    sheet.GoodName = cwrText(line, u"F_GOODNAME"_s);
    // Only the text "1" counts as set, so null and 0 both mean not named or not an added clock.
    sheet.ClockType = TConsumeWorkerReportLogic::ClockType(
        cwrText(line, u"F_ISNAMED"_s) == u"1"_s, cwrText(line, u"F_ISADDCLOCK"_s) == u"1"_s);
    // These two fields must be in the packet: unlike in cwrText, the field is used without a test
    // for a missing one.
    sheet.Amount = line.FieldByName(u"F_AMOUNT"_s)->AsCurrency();
    sheet.Deduct = line.FieldByName(u"F_DEDUCT"_s)->AsCurrency();
    sheet.ConsumeID = cwrText(line, u"F_CONSUMEID"_s);
    // The number found by id comes first; the text carried by the line is used only when that
    // lookup gives nothing. The hand brand below follows the same rule.
    sheet.RoomShowID = GetRoomShowIDByID(cwrText(line, u"F_ROOMID"_s));
    if (sheet.RoomShowID.isEmpty())
        sheet.RoomShowID = cwrText(line, u"F_ROOMSHOWID"_s);
    sheet.HandBrandShowID = GetHandBrandShowIDByID(cwrText(line, u"F_HANDBRANDID"_s));
    if (sheet.HandBrandShowID.isEmpty())
        sheet.HandBrandShowID = cwrText(line, u"F_HANDBRANDSHOWID"_s);
    sheet.EnterDateTime = cwrMoment(line, u"F_ENTERDATETIME"_s);
    sheet.ReceiveID = cwrText(line, u"F_RECEIVEID"_s);
    sheet.MinisterID = cwrText(line, u"F_MINISTERID"_s);
    sheet.StartDateTime = cwrMoment(line, u"f_startdatetime"_s);
    sheet.EndDateTime = cwrMoment(line, u"f_enddatetime"_s);
    sheet.IsOverTime = cwrText(line, u"F_ISOVERTIME"_s);
    // Must run before sending, because the sheet carries the new count. Where counting is off,
    // PrintCount stays without a value, which differs from a count of 0.
    if (gShopWorkerQueueParameter.IsUseReportPrintCount)
        sheet.PrintCount = TConsumeWorkerReportLogic::AddPrintLog(
            gShopID, sheet.ConsumeID, cwrText(line, u"F_CONSUMEWORKERID"_s), gUserName);
    TConsumeWorkerReportLogic::SendCheckSheet(sheet);
}

// Refuses lines of another shop with a message, but ends silently when there is no row or the card
// is not in use.
void TConsumeWorkerReporTForm::pmmiSatisfyCardPrintClick()
{
    if (!cdsVConsumeWorker.Active() || cdsVConsumeWorker.IsEmpty() ||
        !cxgdbbtvMain->gotoCurrentRow())
        return;
    const TClientDataSet& line = cdsVConsumeWorker;
    // A station without a shop has no line of its own.
    const QString shop = cwrText(line, u"F_SHOPID"_s);
    // The test for an empty station shop is needed on its own: a line with an empty shop would
    // otherwise equal it and pass as the station's own.
    if (gShopID.isEmpty() || shop != gShopID) {
        MsgBox(TConsumeWorkerReportLogic::OtherShopText(), MB::ICONINFORMATION);
        return;
    }
    if (gShopWorkerQueueParameter.IsUseSatisfyCard != 1)
        return;
    const QString room = GetRoomShowIDByID(cwrText(line, u"F_ROOMID"_s));
    // The card gets the hand brand's id, whereas the check sheet gets its shown number.
    TConsumeWorkerReportLogic::SendSatisfy(
        room, cwrText(line, u"F_CONSUMEWORKERID"_s), cwrText(line, u"F_SHOWWORKERID"_s),
        cwrText(line, u"F_GOODNAME"_s), cwrText(line, u"F_HANDBRANDID"_s),
        TConsumeWorkerReportLogic::SatisfyState(cwrText(line, u"F_ISNAMED"_s)));
}

// The template finds the rows and the two memos by these names, so renaming one here means
// changing ConsumeWorkerReport.frf as well.
void TConsumeWorkerReporTForm::PrepareTemplate(TReport& aReport)
{
    aReport.BindDataSet(u"cdsVConsumeWorker"_s, &cdsVConsumeWorker);
    aReport.SetMemoFirstLine(u"StartDate", dbdtehStart->Text());
    aReport.SetMemoFirstLine(u"EndDate", dbdtehEnd->Text());
}
