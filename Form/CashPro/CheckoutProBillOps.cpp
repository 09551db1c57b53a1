// The newer checkout window: which bills and lines are paid. Bills join ("并单买") and
// leave, split purchase ("拆单买") ticks lines and bills, a line's bill opens in order
// entry ("修改"); and the group "其他" with the details print and the member windows.

#include "CheckoutProFrm.h"

#include "CashProFrm.h"
#include "CheckoutProCommit.h"
#include "LoadReceiveFrm.h"

#include "Kiv.CashPro.PaymentList.h"
#include "Kiv.CashPro.Routines.h"
#include "Log4Kiv.h"
#include "WindowServices.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "proxies/ReceiveRuleClient.h"

#include <QModelIndex>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

QString boText(const TClientDataSet& ds, QStringView f)
{
    const TField* field = ds.FindField(f);
    return field && !field->IsNull() ? field->AsString().trimmed() : QString();
}

} // namespace

// ---- joining bills -----------------------------------------------------------------------

bool TCheckoutProForm::pickMoreReceives(QStringList& oReceiveIds)
{
    oReceiveIds.clear();
    int answer = 2;
    if (mergeDialog()) {
        answer = mergeDialog()(PayID(), oReceiveIds);
    } else {
        TLoadReceiveForm dialog(this);
        dialog.SetPayID(PayID());
        answer = dialog.exec();
        oReceiveIds = dialog.FReceiveIds();
    }
    return answer == 1 && !oReceiveIds.isEmpty();
}

void TCheckoutProForm::btnJoinClick()
{
    if (FIsLoading || IsLockedForEdit())
        return;
    QStringList more;
    if (pickMoreReceives(more))
        JoinReceives(more);
}

bool TCheckoutProForm::JoinReceives(const QStringList& aReceiveIds)
{
    QStringList quoted;
    for (const QString& id : aReceiveIds)
        if (!id.trimmed().isEmpty())
            quoted << QuotedStr(id.trimmed());
    if (quoted.isEmpty())
        return true;
    // Read afresh: a bill paid, fixed by a prior checkout or put under another pay id since
    // the dialog listed it is not this checkout's (its lines would be paid twice, or mixed
    // with a prior checkout).
    TClientDataSet bills;
    bills.SetData(TReceiveRuleClient().GetByIDs(quoted.join(u',')));
    QStringList joined;
    QStringList left;
    for (bills.First(); !bills.Eof(); bills.Next()) {
        const QString id = boText(bills, u"F_ID");
        if (id.isEmpty() || FReceiveIds->Contains(QuotedStr(id)))
            continue;
        const QString pay = boText(bills, u"F_PAYID");
        if (!boText(bills, u"F_CHECKOUTID").isEmpty() ||
            !boText(bills, u"F_PRIORCHECKOUTID").isEmpty() || (!pay.isEmpty() && pay != PayID()))
            left << id;
        else
            joined << QuotedStr(id);
    }
    if (!left.isEmpty()) {
        LogInfo(u"并单忽略的接待单: "_s + left.join(u','));
        ShowInfo(u"以下接待单已结账、已预结账或已有其他支付记录, 未并入本次结账:\r\n"_s +
                 left.join(u','));
    }
    if (joined.isEmpty())
        return true;

    const QStringList before = FReceiveIds->Items();
    const auto restore = [&] {
        // The window goes back to the bills it had.
        FReceiveIds->Clear();
        for (const QString& id : before)
            FReceiveIds->Add(id);
        LoadReceives(FReceiveIds->Items().join(u','));
        RunCalc();
    };
    for (const QString& id : joined)
        FReceiveIds->Add(id);
    SetIsLoading(true);
    const auto loaded = qScopeGuard([this] {
        SetIsLoading(false);
        RefreshSum();
    });
    // Joining ticks every line again.
    FCheckedList->Clear();
    if (!LoadReceives(FReceiveIds->Items().join(u','))) {
        restore();
        return false;
    }
    Payments().EnsurePayID();
    QString message;
    if (!Payments().UpdateReceivePayIDs(message)) {
        ShowInfo(message);
        restore();
        return false;
    }
    // The bills of the pay id as the server holds them: a bill it did not take is not shown.
    LoadByPayID(PayID());
    return true;
}

// ---- split purchase ----------------------------------------------------------------------

void TCheckoutProForm::btnSplitClick()
{
    if (FIsLoading || IsLockedForEdit())
        return;
    FIsSplit = !FIsSplit;
    // Leaving split purchase keeps the ticks as they are.
    btnSplit->setText(FIsSplit ? u"完成"_s : u"拆单买"_s);
    showSplitColumns();
}

void TCheckoutProForm::receiveButtonClicked(const QModelIndex& aIndex)
{
    if (FIsLoading || !FIsSplit || !aIndex.isValid() || aIndex.column() > 1)
        return;
    // The bill of the row pressed (the grid may be sorted otherwise than the dataset).
    TDataSetModel* model = gridReceive->model();
    const QString id = model->data(model->index(aIndex.row(), 2), Qt::EditRole).toString().trimmed();
    if (id.isEmpty())
        return;
    if (aIndex.column() == 0)
        TickAllOfReceive(id);
    else
        RemoveReceive(id);
}

void TCheckoutProForm::TickAllOfReceive(const QString& aReceiveID)
{
    if (FIsLoading || !m_receive.Active() || !m_receive.Locate(u"F_ID"_s, OleVariant(aReceiveID)))
        return;
    TField* billTick = m_receive.FieldByName(u"F_CHECKED"_s);
    const bool ticked = billTick->IsNull() || billTick->AsBoolean();
    const bool now = !ticked;
    m_receive.Edit();
    billTick->SetAsBoolean(now);
    m_receive.Post();
    m_receive.MergeChangeLog();
    // All lines of the bill in one update of the line grid.
    gridConsume->setUpdatesEnabled(false);
    m_consume.DisableControls();
    for (m_consume.First(); !m_consume.Eof(); m_consume.Next()) {
        if (boText(m_consume, u"F_RECEIVEID") != aReceiveID)
            continue;
        m_consume.Edit();
        m_consume.FieldByName(u"F_CHECKED"_s)->SetAsBoolean(now);
        m_consume.Post();
    }
    m_consume.MergeChangeLog();
    m_consume.First();
    m_consume.EnableControls();
    gridConsume->setUpdatesEnabled(true);
    reloadGrids();
    RefreshSum();
}

// ---- taking a bill out -------------------------------------------------------------------

bool TCheckoutProForm::RemoveReceive(const QString& aReceiveID)
{
    if (FIsLoading || IsLockedForEdit())
        return false;
    if (!m_receive.Active() || !m_receive.Locate(u"F_ID"_s, OleVariant(aReceiveID)))
        return false;
    // A coupon, gift, times-card or discount row of the bill or of one of its lines would
    // stay under the pay id and pay for the other bills: it goes first.
    QStringList lines;
    {
        TClientDataSet walk;
        walk.CloneCursor(&m_consume, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            if (boText(walk, u"F_RECEIVEID") == aReceiveID)
                lines << boText(walk, u"F_ID");
    }
    QStringList tied;
    if (m_paymentList.Active()) {
        TClientDataSet rows;
        rows.CloneCursor(&m_paymentList, true);
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const QString line = boText(rows, u"F_CONSUMEID");
            if (boText(rows, u"F_RECEIVEID") == aReceiveID ||
                (!line.isEmpty() && lines.contains(line)))
                tied << boText(rows, u"F_NAME");
        }
    }
    if (!tied.isEmpty()) {
        ShowInfo(u"接待单[%1]的项目有付款记录[%2], 请先移除这些付款记录再移出接待单"_s.arg(
            aReceiveID, tied.join(u',')));
        return false;
    }
    QString message;
    if (!Payments().TakeOutReceive(aReceiveID, message)) {
        ShowInfo(message);
        return false;
    }
    cdsReceiveBeforeDelete(aReceiveID);
    gridReceive->setUpdatesEnabled(false);
    if (m_receive.Locate(u"F_ID"_s, OleVariant(aReceiveID)))
        m_receive.Delete();
    m_receive.MergeChangeLog();
    gridReceive->setUpdatesEnabled(true);
    cdsReceiveAfterDelete();
    return true;
}

void TCheckoutProForm::cdsReceiveBeforeDelete(const QString& aReceiveID)
{
    // The server gave the pay id back before (TakeOutReceive, under the old-value check).
    FDeleteKeyValue = aReceiveID;
    FReceiveIds->Delete(QuotedStr(aReceiveID));
}

void TCheckoutProForm::cdsReceiveAfterDelete()
{
    const QString payId = PayID();
    SetIsLoading(true);
    const auto loaded = qScopeGuard([this] {
        SetIsLoading(false);
        RefreshSum();
    });
    // The remaining lines keep their ticks.
    LoadReceives(FReceiveIds->Items().join(u','));
    if (FReceiveIds->IsEmpty() && !payId.isEmpty()) {
        // The last bill out: the payment rows stay under the pay id, and the window keeps
        // showing them, so that what was taken is not lost from sight (a bill joined now
        // comes under the same pay id).
        SetPayID(payId);
        Payments().Reload();
    }
    RunCalc();
}

// ---- changing a bill ---------------------------------------------------------------------

TCheckoutProForm::TModifyRunner& TCheckoutProForm::modifyRunner()
{
    static TModifyRunner runner;
    return runner;
}

void TCheckoutProForm::SetModifyRunner(TModifyRunner aRunner)
{
    modifyRunner() = std::move(aRunner);
}

void TCheckoutProForm::N13Click(const QString& aLineID)
{
    if (FIsLoading)
        return;
    // A bill fixed by a prior checkout, or whose hand tag is locked, keeps its lines: they
    // stand against its payments.
    if (IsLockedForEdit())
        return;
    TClientDataSet walk;
    walk.CloneCursor(&m_consume, true);
    if (!walk.Locate(u"F_ID"_s, OleVariant(aLineID)))
        return;
    const QString bill = boText(walk, u"F_RECEIVEID");
    if (!bill.isEmpty())
        ModifyReceive(bill);
}

void TCheckoutProForm::ModifyReceive(const QString& aReceiveID)
{
    const auto reload = [this] {
        SetIsLoading(true);
        const auto loaded = qScopeGuard([this] {
            SetIsLoading(false);
            RefreshSum();
        });
        // Changing a bill ticks every line again.
        FCheckedList->Clear();
        if (!LoadReceives(FReceiveIds->Items().join(u',')))
            return;
        Payments().EnsurePayID();
        QString message;
        if (!Payments().UpdateReceivePayIDs(message))
            ShowInfo(message);
        RunCalc();
    };
    if (modifyRunner()) {
        modifyRunner()(aReceiveID, reload);
        return;
    }
    bool done = false;
    TCashProForm entry(this);
    entry.SetReceiveID(aReceiveID);
    entry.CallBack = [&done, reload] {
        done = true;
        reload();
    };
    entry.SetCheckOutVisible(false);
    entry.exec();
    entry.CallBack = nullptr;
    // Closed without a save or a close event: the bill may have changed all the same.
    if (!done)
        reload();
}

// ---- group "其他" ------------------------------------------------------------------------

void TCheckoutProForm::btnPrintClick()
{
    TCheckoutDetailsPrint print;
    print.PayID = PayID();
    print.ReceiveIds = FReceiveIds->DelimitedText();
    print.RoomShowIds = FRoomShowIds->DelimitedText();
    print.HandBrandShowIds = FHandBrandShowIds->DelimitedText();
    print.MemoRandom = m_memo;
    print.HangInfo = HangInfo();
    print.Paid = Paid();
    print.TotalRest = TotalRest();
    print.TotalGathering = TotalGathering();
    print.Consume = &m_consume;
    print.ConsumeWorker = &m_consumeWorker;
    print.GratistConsume = &m_gratis;
    print.Sum = &m_sum;
    TCheckoutProExtras::PrintCheckoutDetails(print, stationFolder());
}

void TCheckoutProForm::btnClientAddClick()
{
    TCheckoutProExtras::OpenMemberWindow(TCheckoutProMemberWindow::ClientAdd, this);
}

void TCheckoutProForm::btnSupplementClick()
{
    TCheckoutProExtras::OpenMemberWindow(TCheckoutProMemberWindow::Supplement, this);
}

void TCheckoutProForm::btnChangeCardClick()
{
    TCheckoutProExtras::OpenMemberWindow(TCheckoutProMemberWindow::ChangeCard, this);
}
