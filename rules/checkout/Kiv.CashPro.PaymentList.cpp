/*
 * Records payments in a client dataset and keeps it in step with the server under one pay id. The
 * recording methods make sure of a pay id and an open list, add a row or edit the one of their
 * kind, and then hand over to UpdateReceivePayIDs, which sends the changes and loads the list
 * again. Removals take a separate server call and undo the local deletion when it is refused. The
 * list's current row is shared state: locateKind leaves it on the row found, and the Edit that
 * follows works on that row.
 */
#include "Kiv.CashPro.PaymentList.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Exception.h"
#include "Kiv.CashPro.CashBase.h"
#include "Kiv.CashPro.Routines.h"
#include "Log4Kiv.h"
#include "ParameterRecord.h"
#include "dataset/ClientDataSet.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/ReceiveRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

// A missing field, a null and a blank text all read as empty, so callers need one isEmpty test.
// Trimming lets padded ids compare equal.
QString plText(const TClientDataSet& ds, QStringView f)
{
    const TField* field = ds.FindField(f);
    return field && !field->IsNull() ? field->AsString().trimmed() : QString();
}

// A row without a kind gives -1, because 0 is a real kind (an ordinary payment) and must not be
// matched by accident.
int plKind(const TClientDataSet& ds)
{
    const TField* field = ds.FindField(u"F_TYPE");
    return field && !field->IsNull() ? field->AsInteger() : -1;
}

// Skips a field the dataset does not have. The amounts are written through FieldByName instead,
// where a missing field raises an error rather than losing money unnoticed.
void plPut(TClientDataSet& ds, QStringView f, const QString& v)
{
    if (TField* field = ds.FindField(f))
        field->SetAsString(v);
}

} // namespace

// Both datasets are held by reference and must outlive this object.
TCashProPaymentList::TCashProPaymentList(TClientDataSet& aReceive, TClientDataSet& aList)
    : m_receive(aReceive), m_list(aList)
{
}

// An id already set is kept. This has to run before stampNewRow, which copies the id into the row,
// and before UpdateReceivePayIDs, which throws on an empty one.
void TCashProPaymentList::EnsurePayID()
{
    if (m_payID.isEmpty())
        GetNewPayIDByShop(m_payID);
}

// SetData replaces the rows together with the change log, so changes not yet sent are lost here.
// Send or undo them first.
void TCashProPaymentList::Reload()
{
    m_list.SetData(TReceiveRuleClient().GetPaymentListByPayID(m_payID));
}

Currency TCashProPaymentList::Paid() const
{
    Currency paid;
    if (!m_list.Active())
        return paid;
    TClientDataSet walk;
    // The walk runs on a clone, so the current row of the window's list stays where it is. Rows
    // with a null amount are skipped: 80, null and 20 give 100.
    walk.CloneCursor(&m_list, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        if (const TField* f = walk.FindField(u"F_MONEY"); f && !f->IsNull())
            paid += f->AsCurrency();
    return paid;
}

// Unlike locateKind, this leaves the list's current row alone and accepts a closed list, for which
// it answers false.
bool TCashProPaymentList::HasKind(int aKind) const
{
    if (!m_list.Active())
        return false;
    TClientDataSet walk;
    walk.CloneCursor(&m_list, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        if (plKind(walk) == aKind)
            return true;
    return false;
}

// Moves the list's own cursor on purpose: after true, the caller edits or reads the current row.
// After false the cursor is at the end. The list must be open, which callers see to beforehand.
bool TCashProPaymentList::locateKind(int aKind) const
{
    for (m_list.First(); !m_list.Eof(); m_list.Next())
        if (plKind(m_list) == aKind)
            return true;
    return false;
}

// The fields every recorded row carries; a new row id each time it is written.
void TCashProPaymentList::stampNewRow(int aKind, const QString& aName)
{
    if (TField* f = m_list.FindField(u"F_DATETIME"))
        f->SetAsDateTime(Clock::now());
    plPut(m_list, u"F_ID", TAutoIDRuleClient().GetNewPayListID(gShopID));
    plPut(m_list, u"F_NAME", aName);
    plPut(m_list, u"F_PAYID", m_payID);
    if (TField* f = m_list.FindField(u"F_TYPE"))
        f->SetAsInteger(aKind);
    plPut(m_list, u"F_SHOPID", gShopID);
}

// Sends the pending payment rows and the missing pay ids of the bills in one server call, then
// loads the list again. The window's bills are changed last and only after success, so a refusal
// leaves them as they were.
bool TCashProPaymentList::UpdateReceivePayIDs(QString& oMessage)
{
    oMessage.clear();
    if (m_payID.isEmpty())
        throw Exception(u"UpdateReceivePayIDs PayID is Empty 请重新进入结账操作"_s);
    // Taken before the reload below, which empties the change log. A null variant stands for
    // "nothing to send" on this side of the call.
    const OleVariant payDelta = m_list.ChangeCount() > 0 ? m_list.Delta() : OleVariant();
    // The bills without a pay id get this one in the same call; those with one, this or
    // another, are left alone.
    QStringList missing;
    {
        TClientDataSet walk;
        walk.CloneCursor(&m_receive, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            if (plText(walk, u"F_PAYID").isEmpty() && !plText(walk, u"F_ID").isEmpty())
                missing << QuotedStr(plText(walk, u"F_ID"));
    }
    OleVariant receiveDelta;
    QStringList stamped;
    TReceiveRuleClient receives;
    if (!missing.isEmpty()) {
        TClientDataSet bills;
        // The ids were quoted one by one above, so the joined text has the form 'A1','A2'.
        bills.SetData(receives.GetByIDs(missing.join(u',')));
        for (bills.First(); !bills.Eof(); bills.Next()) {
            // Read afresh: a bill another station put under a pay id meanwhile keeps it.
            if (!plText(bills, u"F_PAYID").isEmpty())
                continue;
            bills.Edit();
            plPut(bills, u"F_PAYID", m_payID);
            bills.Post();
            stamped << plText(bills, u"F_ID");
        }
        if (bills.ChangeCount() > 0)
            receiveDelta = bills.Delta();
    }
    // With neither a payment change nor a bill to stamp, no save is sent and the result is
    // success.
    bool ok = true;
    if (!payDelta.isNull() || !receiveDelta.isNull())
        ok = receives.UpdateReceiveWithPaymentList(payDelta, receiveDelta, QString());
    if (!ok) {
        // The server names no reason through this call: the bill was checked out, or a row
        // or bill changed meanwhile.
        oMessage = u"支付记录保存失败:"_s + u"服务器拒绝了这条支付记录, 账单可能已结账或已被其他站点修改, "
                                           u"请重新读取账单"_s;
        LogError(u"UpdateReceivePayIDs 更新PAYID失败 PAYID为["_s + m_payID + u"] "_s +
                 missing.join(u','));
    }
    // What the server holds, in every case.
    Reload();
    // Only the bills stamped above are changed here. One that turned out to have another pay id on
    // the server is not in the list, so its local copy does not get this id.
    if (ok && !stamped.isEmpty()) {
        for (m_receive.First(); !m_receive.Eof(); m_receive.Next())
            if (plText(m_receive, u"F_PAYID").isEmpty() &&
                stamped.contains(plText(m_receive, u"F_ID"))) {
                m_receive.Edit();
                plPut(m_receive, u"F_PAYID", m_payID);
                m_receive.Post();
            }
        // The server already holds these pay ids; merging keeps them from being sent again as
        // pending changes.
        m_receive.MergeChangeLog();
    }
    return ok;
}

bool TCashProPaymentList::TakeOutReceive(const QString& aReceiveID, QString& oMessage)
{
    oMessage.clear();
    const QString id = aReceiveID.trimmed();
    // True means there is nothing left to do, not that something was changed: an empty id, a bill
    // not found and a bill under another pay id all end this way.
    if (id.isEmpty() || m_payID.isEmpty())
        return true;
    TReceiveRuleClient receives;
    TClientDataSet bill;
    bill.SetData(receives.GetByIDs(QuotedStr(id)));
    if (bill.RecordCount() != 1 || plText(bill, u"F_PAYID") != m_payID)
        return true;
    bill.Edit();
    if (TField* pay = bill.FindField(u"F_PAYID"))
        pay->Clear();
    bill.Post();
    // The null first argument leaves the payment rows out of the call; just the bill's delta goes.
    // The window's own bill dataset is not touched here.
    if (receives.UpdateReceiveWithPaymentList(OleVariant(), bill.Delta(), QString()))
        return true;
    oMessage = u"接待单[%1]移出支付单失败, 账单可能已结账或已被其他站点修改, 请重新读取账单"_s.arg(id);
    LogError(u"TakeOutReceive 清除PAYID失败 PAYID为["_s + m_payID + u"] "_s + id);
    return false;
}

bool TCashProPaymentList::AppendPayment(const QString& aName, Currency aMoney, QString& oMessage)
{
    oMessage.clear();
    // Only zero amounts are checked for repeats, by payment name: two rows of 50 under one name
    // are accepted, a second row of 0 is not.
    if (aMoney == Currency() && m_list.Active()) {
        for (m_list.First(); !m_list.Eof(); m_list.Next()) {
            const TField* money = m_list.FindField(u"F_MONEY");
            if (plKind(m_list) == 0 && plText(m_list, u"F_NAME") == aName && money &&
                money->AsCurrency() == Currency()) {
                oMessage = u"不允许输入多次0金额[%1]"_s.arg(aName);
                return false;
            }
        }
    }
    EnsurePayID();
    // A closed list is loaded before the append. An open one is not reloaded, since the reload
    // after saving brings in the rows of other stations anyway.
    if (!m_list.Active())
        Reload();
    m_list.Append();
    stampNewRow(0, aName);
    m_list.FieldByName(u"F_MONEY"_s)->SetAsCurrency(aMoney);
    plPut(m_list, u"F_REMARK", aName + u"付款"_s + aMoney.toString() + u"元"_s);
    m_list.Post();
    return UpdateReceivePayIDs(oMessage);
}

bool TCashProPaymentList::AddRebatePayment(const QString& aReceiveID, Currency aRebate,
                                           QString& oMessage)
{
    EnsurePayID();
    if (!m_list.Active())
        Reload();
    // Editing the existing row keeps its F_ID, so the server receives a changed row and the list
    // never gains a second discount through this method.
    if (locateKind(6)) {
        m_list.Edit();
        if (TField* f = m_list.FindField(u"F_DATETIME"))
            f->SetAsDateTime(Clock::now());
        plPut(m_list, u"F_SHOPID", gShopID);
    } else {
        m_list.Append();
        stampNewRow(6, u"手工折扣"_s);
    }
    plPut(m_list, u"F_CONSUMEID", QString());
    plPut(m_list, u"F_RECEIVEID", aReceiveID);
    plPut(m_list, u"F_REMARK", u"手工折扣"_s + aRebate.toString());
    m_list.FieldByName(u"F_REBATE"_s)->SetAsCurrency(aRebate);
    m_list.Post();
    return UpdateReceivePayIDs(oMessage);
}

bool TCashProPaymentList::AddOddmentPayment(Currency aMoney, Currency aOddmentMax, Currency aRest,
                                            QString& oMessage)
{
    oMessage.clear();
    // A zero or negative amount is turned down with an empty message, so the caller has no text to
    // show.
    if (aMoney <= Currency())
        return false;
    // The row it replaces is part of what was paid: the rest due counts without it.
    Currency rest = aRest;
    // Example: 3 is still due and an earlier write-off of 2 exists, so the limit is 5. A new
    // write-off of 4 passes if aOddmentMax allows it, though 4 is more than the 3 shown as due.
    if (m_list.Active() && locateKind(5))
        rest += m_list.FieldByName(u"F_MONEY"_s)->AsCurrency();
    if (aMoney > aOddmentMax || aMoney > rest) {
        oMessage = u"零头不能大于"_s + aOddmentMax.toString();
        return false;
    }
    EnsurePayID();
    if (!m_list.Active())
        Reload();
    if (locateKind(5)) {
        m_list.Edit();
        if (TField* f = m_list.FindField(u"F_DATETIME"))
            f->SetAsDateTime(Clock::now());
    } else {
        m_list.Append();
        stampNewRow(5, u"抹零"_s);
    }
    m_list.FieldByName(u"F_MONEY"_s)->SetAsCurrency(aMoney);
    // The write-off belongs to the whole payment, so links to a line, a bill or another record are
    // emptied, also on a row being reused.
    for (const char16_t* f : {u"F_KEYID", u"F_CONSUMEID", u"F_RECEIVEID"})
        plPut(m_list, QStringView(f), QString());
    plPut(m_list, u"F_REMARK", u"抹去零头["_s + aMoney.toString() + u']');
    m_list.Post();
    return UpdateReceivePayIDs(oMessage);
}

bool TCashProPaymentList::AddPromotionPayment(const QString& aName, const QString& aPromotionID,
                                              QString& oMessage)
{
    EnsurePayID();
    if (!m_list.Active())
        Reload();
    // A newly chosen promotion overwrites the row of the previous one; F_KEYID then carries the
    // new promotion's id.
    if (locateKind(3)) {
        m_list.Edit();
        if (TField* f = m_list.FindField(u"F_DATETIME"))
            f->SetAsDateTime(Clock::now());
    } else {
        m_list.Append();
        stampNewRow(3, u"促销活动"_s);
    }
    plPut(m_list, u"F_KEYID", aPromotionID);
    plPut(m_list, u"F_CONSUMEID", QString());
    plPut(m_list, u"F_RECEIVEID", QString());
    plPut(m_list, u"F_REMARK", u"促销活动[%1]"_s.arg(aName));
    m_list.Post();
    return UpdateReceivePayIDs(oMessage);
}

bool TCashProPaymentList::AppendPresentPayment(const QString& aLineID, const QString& aGoodsName,
                                               Currency aAmount, QString& oMessage)
{
    oMessage.clear();
    // Kind 4 is the coupon row. Only a coupon on this same line blocks the gift; coupons on other
    // lines do not.
    if (m_list.Active())
        for (m_list.First(); !m_list.Eof(); m_list.Next())
            if (plKind(m_list) == 4 && plText(m_list, u"F_CONSUMEID") == aLineID) {
                oMessage = u"该项目已使用券, 请先取消券后再进行赠送操作!"_s;
                return false;
            }
    EnsurePayID();
    if (!m_list.Active())
        Reload();
    m_list.Append();
    stampNewRow(9, u"项目赠送"_s);
    plPut(m_list, u"F_CONSUMEID", aLineID);
    // The quantity in the remark loses its fraction: 2.5 is written as *2.
    plPut(m_list, u"F_REMARK",
          u"项目赠送 "_s + aGoodsName + u'*' + QString::number(aAmount.truncated()));
    m_list.Post();
    return UpdateReceivePayIDs(oMessage);
}

bool TCashProPaymentList::RemovePayment(const QString& aRowID, QString& oMessage)
{
    oMessage.clear();
    if (!m_list.Active() || !m_list.Locate(u"F_ID"_s, OleVariant(aRowID)))
        return false;
    // Other kinds, such as the coupon's 4, are refused with an empty message, as is a row id that
    // is not found.
    const int kind = plKind(m_list);
    if (kind != 0 && kind != 5 && kind != 6 && kind != 9 && kind != 3)
        return false;
    m_list.Delete();
    // The delta holds everything pending in the list, not just this deletion.
    if (!TReceiveRuleClient().SavePaymentList(m_list.Delta(), oMessage)) {
        // The deletion is the latest change, so undoing one step brings the row back.
        m_list.UndoLastChange(true);
        return false;
    }
    Reload();
    return true;
}

bool TCashProPaymentList::SavePaymentListDelta(QString& oMessage)
{
    oMessage.clear();
    if (!m_list.Active() || m_list.ChangeCount() == 0)
        return true;
    if (!TReceiveRuleClient().SavePaymentList(m_list.Delta(), oMessage)) {
        // Undoes the changes one at a time until the log is empty; a failed undo also ends the
        // loop, which would otherwise never finish.
        while (m_list.ChangeCount() > 0 && m_list.UndoLastChange(true)) {
        }
        return false;
    }
    Reload();
    return true;
}

QStringList TCashProPaymentList::CheckRemovePayID()
{
    QStringList cleared;
    if (m_payID.isEmpty() || !m_list.Active())
        return cleared;
    QString message;
    // locateKind has put the cursor on the promotion row, so its F_ID can be read directly. If the
    // removal fails, no bill is touched and the result is empty.
    if (locateKind(3) && !RemovePayment(plText(m_list, u"F_ID"), message)) {
        LogError(u"CheckRemovePayID 删除促销记录失败: "_s + message);
        return cleared;
    }
    // Emptiness must be judged on the server's rows, not on the local copy. A single remaining row
    // keeps the pay id on all the bills.
    Reload();
    if (!m_list.IsEmpty())
        return cleared;
    TReceiveRuleClient receives;
    TClientDataSet walk;
    walk.CloneCursor(&m_receive, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString id = plText(walk, u"F_ID");
        TClientDataSet bill;
        bill.SetData(receives.GetByID(id));
        if (bill.RecordCount() != 1)
            continue;
        // The id passed on is the one the bill carries on the server now, which need not be
        // m_payID. The window's bills are not changed; the caller learns from the result which
        // were cleared.
        const QString pay = plText(bill, u"F_PAYID");
        if (pay.isEmpty())
            continue;
        // The server reads the pay id's list and clears the bill in one transaction: a row
        // recorded meanwhile by another station keeps the pay id.
        if (receives.ClearUnpaidReceivePayID(id, pay))
            cleared << id;
    }
    return cleared;
}
