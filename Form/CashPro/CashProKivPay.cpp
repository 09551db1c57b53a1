/*
 * Takes and refunds pay-service payments on a payment list that the caller hands in with its save
 * routine. The class keeps no state of its own; what outlives a call sits in the TKivPayPending
 * store under the station folder. TakePayment and RefundRow enter an order there before they touch
 * the list, and take it out once a save has left the list as wanted. SettlePending replays what
 * stayed behind, and CheckoutRefusal reads the same store to tell whether the commit must wait.
 */
#include "CashProKivPay.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "KivPayProFrm.h"
#include "MsgCommitFrm.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "dataset/ClientDataSet.h"
#include "proxies/AutoIDRuleClient.h"
#include "relay/KivServiceDefineUnt.h"

using namespace Qt::StringLiterals;

namespace {

QString ckpFolder()
{
    return stationFolder() + u'/';
}

// A missing field and a null both read as empty text, so a comparison with a kind or an order id
// just fails on them.
QString ckpText(const TClientDataSet& aRow, QStringView aField)
{
    const TField* f = aRow.FindField(aField);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Fields the list doesn't have are skipped. F_MONEY, F_DATETIME and F_TYPE are not written through
// here, so the list must have those three.
void ckpSet(TClientDataSet& aList, QStringView aField, const OleVariant& aValue)
{
    if (TField* f = aList.FindField(aField))
        f->SetValue(aValue);
}

} // namespace

const QString& TCashProKivPay::NotSetText()
{
    static const QString text = u"当前系统未设置接入岚朔支付"_s;
    return text;
}

const QString& TCashProKivPay::RefundQuestion()
{
    static const QString text =
        u"您确定要进行退款吗？\r\n\r\n退款成功后，微信方式即时到账， 支付宝可能次日到账，\r\n"
        u"具体请以相应的APP中的通知为准"_s;
    return text;
}

const QString& TCashProKivPay::CancelledText()
{
    static const QString text = u"操作[岚朔支付]已取消"_s;
    return text;
}

void TCashProKivPay::AppendKivPayRow(TClientDataSet& aList, const QString& aPayID,
                                     const QString& aRowID, const QString& aShopID,
                                     const TKivPayInfo& aInfo)
{
    aList.Append();
    ckpSet(aList, u"F_ID", OleVariant(aRowID));
    ckpSet(aList, u"F_NAME", OleVariant(aInfo.Way));
    aList.FieldByName(u"F_MONEY")->SetAsCurrency(aInfo.Money);
    ckpSet(aList, u"F_PAYID", OleVariant(aPayID));
    ckpSet(aList, u"F_KEYID", OleVariant(aInfo.OrderId));
    // An order that comes without a valid pay time is dated with the current clock time.
    const QDateTime at = aInfo.PayDateTime.isValid() ? aInfo.PayDateTime : Clock::currentDateTime();
    aList.FieldByName(u"F_DATETIME")->SetAsDateTime(TDateTime::fromDateTime(at));
    ckpSet(aList, u"F_REMARK", OleVariant(aInfo.Des));
    // Kind 7 together with the order id in F_KEYID is what hasOrderRow, RefundRow and
    // SettlePending recognise the row by.
    aList.FieldByName(u"F_TYPE")->SetAsInteger(7);
    ckpSet(aList, u"F_SHOPID", OleVariant(aShopID));
    aList.Post();
}

QString TCashProKivPay::VoiceText(const TKivPayInfo& aInfo)
{
    return u"%1收款%2"_s.arg(aInfo.Way, TKivService::MoneyConvert(aInfo.Money, true));
}

void TCashProKivPay::PlayKivPayVoice(const TKivPayInfo& aInfo)
{
    if (!gShopWorkerQueueParameter.IsNewKivPayPlayVoice)
        return;
    // The template and its two values go over separately here, whereas VoiceText puts them
    // together itself.
    TKivService::PlayVoiceFront(u"%s收款%s"_s,
                                {aInfo.Way, TKivService::MoneyConvert(aInfo.Money, true)});
}

bool TCashProKivPay::hasOrderRow(TClientDataSet& aList, const QString& aOrderId)
{
    if (!aList.Active())
        return false;
    TClientDataSet cursor;
    // The search runs on a cloned cursor, so the caller's current row stays where it is; RefundRow
    // and SettlePending delete by that position.
    cursor.CloneCursor(&aList, true);
    for (cursor.First(); !cursor.Eof(); cursor.Next())
        if (ckpText(cursor, u"F_TYPE") == u"7" && ckpText(cursor, u"F_KEYID") == aOrderId)
            return true;
    return false;
}

bool TCashProKivPay::TakePayment(const QString& aPayID, Currency aRest, TClientDataSet& aList,
                                 const TSaveList& aSave)
{
    if (!TKivPayRule::KivPayCheckIsUse(ckpFolder())) {
        MsgBox(NotSetText(), MB::ICONINFORMATION);
        return false;
    }
    // The row's id is taken once, before the payment: the pay service knows the payment by
    // it, and the row is recorded under it however often that is tried.
    const QString rowID = NewRequestID();
    TKivPayInfo info;
    // Only the answer 1 counts as paid; with any other nothing has been stored yet and the call
    // can simply end.
    if (ShowKivPayPro(aPayID, info, QString(), false, aRest, rowID) != 1)
        return false;
    // Whatever dialog answered, only a paid order within the rest is recorded.
    const QString wrong = TKivPayRule::CheckPaid(info, aRest);
    if (!wrong.isEmpty()) {
        MsgBox(wrong, MB::ICONINFORMATION);
        return false;
    }
    TKivPayPending pending(ckpFolder());
    // Stored before the first save attempt, so that a failed or postponed save leaves an entry
    // with the row id for SettlePending.
    pending.AddPaid(aPayID, rowID, info);
    for (;;) {
        // The save may reload the list, so on a second round the row can be there or gone. Looking
        // first avoids a duplicate row for the same order.
        if (!hasOrderRow(aList, info.OrderId))
            AppendKivPayRow(aList, aPayID, rowID, gShopID, info);
        const bool saved = aSave();
        // A successful save is not enough: the row must also be in the list afterwards before the
        // entry is given up.
        if (saved && hasOrderRow(aList, info.OrderId)) {
            pending.Remove(aPayID, info.OrderId);
            PlayKivPayVoice(info);
            return true;
        }
        const int again = ShowMsgCommit(
            u"岚朔支付订单[%1]已收款%2元, 但付款记录保存失败.\r\n是否重新保存?"_s.arg(
                info.OrderId, info.Money.toString()),
            {u"重新保存"_s, u"稍后"_s});
        // Only the answer 101 goes round again. Any other leaves the entry in the store, where it
        // holds the commit until SettlePending clears it.
        if (again != 101)
            return false;
    }
}

bool TCashProKivPay::RefundRow(const QString& aPayID, TClientDataSet& aList,
                               const TSaveList& aSave)
{
    if (!aList.Active() || aList.IsEmpty() || ckpText(aList, u"F_TYPE") != u"7")
        return false;
    if (ShowMsgCommit(RefundQuestion(), {u"确定"_s, u"取消"_s}) != 101)
        return false;
    // Order id and amount are read now, because the row is deleted further down and the order id
    // is still needed after that.
    const QString order = ckpText(aList, u"F_KEYID");
    const Currency money = aList.FieldByName(u"F_MONEY")->AsCurrency();
    TKivPayInfo info;
    if (ShowKivPayPro(aPayID, info, order, true, money) != 1) {
        MsgBox(CancelledText(), MB::ICONINFORMATION);
        return false;
    }
    // The money is back with the guest: until the row is gone the commit must not count it.
    TKivPayPending pending(ckpFolder());
    pending.MarkRefunded(aPayID, order);
    aList.Delete();
    // Success means that the save went through and the reloaded list no longer shows the order;
    // otherwise the refunded mark stays and its refusal text is shown.
    if (aSave() && !hasOrderRow(aList, order)) {
        pending.Remove(aPayID, order);
        return true;
    }
    MsgBox(pending.CheckoutRefusal(aPayID), MB::ICONINFORMATION);
    return false;
}

QString TCashProKivPay::SettlePending(const QString& aPayID, TClientDataSet& aList,
                                      const TSaveList& aSave)
{
    TKivPayPending pending(ckpFolder());
    for (const TKivPayPending::Entry& e : pending.Entries(aPayID)) {
        if (e.Refunded) {
            if (hasOrderRow(aList, e.OrderId)) {
                // This walk moves the list's own cursor, not a clone, because Delete works on the
                // current row.
                for (aList.First(); !aList.Eof(); aList.Next())
                    if (ckpText(aList, u"F_TYPE") == u"7" &&
                        ckpText(aList, u"F_KEYID") == e.OrderId)
                        break;
                if (!aList.Eof()) {
                    aList.Delete();
                    aSave();
                }
            }
            // The list decides, not the result of the save: the entry goes once the row is absent,
            // also when it was already absent on entry.
            if (!hasOrderRow(aList, e.OrderId))
                pending.Remove(aPayID, e.OrderId);
            continue;
        }
        if (!hasOrderRow(aList, e.OrderId)) {
            // The stored row id is used again, so a repeated attempt stays the same payment and
            // doesn't get a new number.
            AppendKivPayRow(aList, aPayID, e.RowID, gShopID, e.Info);
            aSave();
        }
        if (hasOrderRow(aList, e.OrderId))
            pending.Remove(aPayID, e.OrderId);
    }
    // Asked after the loop, so the answer covers just the entries that could not be settled.
    return pending.CheckoutRefusal(aPayID);
}

QString TCashProKivPay::CheckoutRefusal(const QString& aPayID)
{
    return TKivPayPending(ckpFolder()).CheckoutRefusal(aPayID);
}

QString TCashProKivPay::NewRequestID()
{
    return TAutoIDRuleClient().GetNewPayListID(gShopID);
}
