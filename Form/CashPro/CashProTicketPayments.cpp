/*
 * Records, swaps and removes coupon rows (F_TYPE 4) in the checkout's payment list. PayWholeBill
 * and PayLine take the same road: right check, amount still to collect, coupon dialog, Capped,
 * then AddTicketPayments. A line that already has one coupon goes through ModifyTicketCheckout
 * instead, which deletes before it adds. State lives in the payment list, reached through the
 * host, whose callbacks issue ids, save and give the sums. LineTicket reads back what
 * AddTicketPayments writes, so the field meanings in the two must stay in step.
 */
#include "CashProTicketPayments.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "InputTicketProFrm.h"
#include "MessageBox.h"
#include "Rights.h"
#include "dataset/ClientDataSet.h"
#include "proxies/AutoIDRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

// A missing field and a null one both read as empty, so an empty consume id in ctpLineRow matches
// the whole-bill rows, which carry no F_CONSUMEID.
QString ctpText(const TClientDataSet& aRow, QStringView aField)
{
    const TField* f = aRow.FindField(aField);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// The default -1 keeps a row with a null F_TYPE from matching the kinds asked for here (4 and 9).
int ctpInt(const TClientDataSet& aRow, QStringView aField, int aDefault = -1)
{
    const TField* f = aRow.FindField(aField);
    return f && !f->IsNull() ? f->AsInteger() : aDefault;
}

Currency ctpMoney(const TClientDataSet& aRow, QStringView aField)
{
    const TField* f = aRow.FindField(aField);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

// A list without the field is left as it is, with no error.
void ctpSet(TClientDataSet& aList, QStringView aField, const OleVariant& aValue)
{
    if (TField* f = aList.FindField(aField))
        f->SetValue(aValue);
}

bool ctpLineRow(const TClientDataSet& aRow, int aType, const QString& aConsumeID)
{
    return ctpInt(aRow, u"F_TYPE") == aType && ctpText(aRow, u"F_CONSUMEID") == aConsumeID;
}

// oTicket is written only on result 1; after a cancel the caller's ticket keeps its defaults.
int ctpOpenDialog(bool aIfReceive, const QString& aGoodsName, const TCashProTicket* aPrevious,
                  TCashProTicket& oTicket)
{
    TInputTicketProForm form;
    form.SetIfReceive(aIfReceive);
    if (!aGoodsName.isEmpty())
        form.SetGoodsName(aGoodsName);
    if (aPrevious)
        form.LoadPreviousTicket(*aPrevious);
    const int result = form.exec();
    if (result == 1)
        oTicket = form.CashProTicket();
    return result;
}

// Negative when more was paid than is due; Capped turns that into a zero amount.
Currency ctpRest(const TCashProPaymentHost& aHost)
{
    Currency due, paid;
    aHost.Sums(due, paid);
    return due - paid;
}

// Both parts are needed: a coupon type with consume type -1 still counts as nothing chosen.
bool ctpChosen(const TCashProTicket& aTicket)
{
    return aTicket.TicketType != ctkNone && aTicket.TicketConsumeType != -1;
}

} // namespace

// Tells the user itself, so callers just return false.
bool TCashProTicketPayments::CheckRight()
{
    if (HasRightChar(gPopedomValue, 294))
        return true;
    MsgBox(u"您无权使用消费券"_s, MB::ICONINFORMATION);
    return false;
}

// With a rest of 80, a cash coupon of 100 becomes 80 and one of 50 stays 50; with a rest of -5 it
// becomes 0.
TCashProTicket TCashProTicketPayments::Capped(const TCashProTicket& aTicket, Currency aRest)
{
    TCashProTicket t = aTicket;
    if (t.TicketType == ctkCash && t.TicketMoney > aRest)
        t.TicketMoney = aRest < Currency() ? Currency() : aRest;
    return t;
}

// An issued coupon is named by its id, one made out here by its count: type X, count 2 and money
// text 50 for the whole bill give "录入整单券[X]*2 [50元]".
QString TCashProTicketPayments::Remark(const TCashProTicket& aTicket, bool aWhole,
                                       const QString& aMoneyText)
{
    const QString money = aMoneyText + u"元"_s;
    const bool issued = !aTicket.TicketId.isEmpty();
    if (aWhole) {
        return issued ? u"使用整单券[%1][%2][%3]"_s.arg(aTicket.TicketTypeName, aTicket.TicketId,
                                                     money)
                      : u"录入整单券[%1]*%2 [%3]"_s.arg(aTicket.TicketTypeName)
                            .arg(aTicket.TicketCount)
                            .arg(money);
    }
    return issued ? u"使用单品券[%1][%2] -> [%3] [%4]"_s.arg(aTicket.TicketTypeName,
                                                          aTicket.TicketId, aTicket.GoodsName,
                                                          money)
                  : u"录入单品券[%1]*%2 -> [%3] [%4]"_s.arg(aTicket.TicketTypeName)
                        .arg(aTicket.TicketCount)
                        .arg(aTicket.GoodsName, money);
}

int TCashProTicketPayments::LineTicket(TClientDataSet& aList, const QString& aConsumeID,
                                       TCashProTicket& oTicket)
{
    // Cleared first, so the caller never sees an earlier coupon when 0 is returned.
    oTicket = {};
    if (!aList.Active())
        return 0;
    // A clone walks the rows, so the list's own current row does not move.
    TClientDataSet cursor;
    cursor.CloneCursor(&aList, true);
    int found = 0;
    for (cursor.First(); !cursor.Eof(); cursor.Next()) {
        if (!ctpLineRow(cursor, 4, aConsumeID))
            continue;
        // Further coupons are only counted; oTicket keeps the first one, and PayLine refuses a
        // count above 1.
        if (++found > 1)
            continue;
        oTicket.TicketCount = 1;
        // F_VALUE tells what F_KEYID holds: 1 for a coupon made out here, 0 or null for an issued
        // one.
        const bool madeHere = ctpInt(cursor, u"F_VALUE", 0) != 0;
        (madeHere ? oTicket.TicketAutoID : oTicket.TicketId) = ctpText(cursor, u"F_KEYID");
        oTicket.TicketType = ctpInt(cursor, u"F_TICKETTYPE");
        oTicket.TicketMoney = ctpMoney(cursor, u"F_MONEY");
        oTicket.TicketConsumeType = ctpInt(cursor, u"F_TICKETCONSUMETYPE");
        oTicket.TicketTypeID = ctpText(cursor, u"F_TICKETTYPEID");
    }
    return found;
}

bool TCashProTicketPayments::AddTicketPayments(const TCashProPaymentHost& aHost,
                                               const QString& aConsumeID, bool aWhole,
                                               TCashProTicket aTicket)
{
    TClientDataSet& list = *aHost.PaymentList;
    // Taken before the first row is appended, because each row carries the pay id.
    const QString payID = aHost.EnsurePayID();
    // A coupon made out now has its id from the moment it is recorded.
    if (aTicket.TicketId.isEmpty() && aTicket.TicketAutoID.isEmpty())
        aTicket.TicketAutoID = TAutoIDRuleClient().GetNewStringIDByShop(44, gShopID);
    const bool issued = !aTicket.TicketId.isEmpty();
    const bool cash = aTicket.TicketType == ctkCash;
    QStringList ids;
    // A count of 0 still records one row. With a count of 3, three rows get their own F_ID but
    // share one F_KEYID.
    for (int i = 0; i < std::max(1, aTicket.TicketCount); ++i) {
        const QString id = aHost.NewRowID();
        ids << id;
        list.Append();
        ctpSet(list, u"F_ID", OleVariant(id));
        ctpSet(list, u"F_NAME", OleVariant(u"用券"_s));
        ctpSet(list, u"F_TICKETCONSUMETYPE", OleVariant(aTicket.TicketConsumeType));
        // A cash coupon's value goes to F_MONEY, any other coupon's to F_REBATE, so a percentage
        // is not booked as money.
        if (cash)
            list.FieldByName(u"F_MONEY")->SetAsCurrency(aTicket.TicketMoney);
        else
            list.FieldByName(u"F_REBATE")->SetAsCurrency(aTicket.TicketMoney);
        ctpSet(list, u"F_KEYID", OleVariant(issued ? aTicket.TicketId : aTicket.TicketAutoID));
        list.FieldByName(u"F_VALUE")->SetAsCurrency(Currency(issued ? 0 : 1));
        // Leaving F_CONSUMEID unset is what marks the row as paying for the whole bill.
        if (!aWhole)
            ctpSet(list, u"F_CONSUMEID", OleVariant(aConsumeID));
        ctpSet(list, u"F_TICKETTYPE", OleVariant(aTicket.TicketType));
        ctpSet(list, u"F_TICKETTYPEID", OleVariant(aTicket.TicketTypeID));
        list.FieldByName(u"F_DATETIME")
            ->SetAsDateTime(TDateTime::fromDateTime(Clock::currentDateTime()));
        ctpSet(list, u"F_RECEIVEID", OleVariant(QString()));
        ctpSet(list, u"F_PAYID", OleVariant(payID));
        list.FieldByName(u"F_TYPE")->SetAsInteger(4);
        ctpSet(list, u"F_SHOPID", OleVariant(gShopID));
        ctpSet(list, u"F_REMARK",
               OleVariant(Remark(aTicket, aWhole, cash ? aTicket.TicketMoney.toString() : QString())));
        list.Post();
    }
    // Save reloads the list, so the new rows are looked up again by the ids collected above; one
    // missing row counts as failure even when Save answered true.
    const bool saved = aHost.Save();
    TClientDataSet cursor;
    cursor.CloneCursor(&list, true);
    for (const QString& id : std::as_const(ids)) {
        if (saved && cursor.Locate(u"F_ID"_s, OleVariant(id)))
            continue;
        // The server refused the row: said, not left for the cashier to find out.
        MsgBox(u"券[%1]付款记录保存失败, 请重新操作"_s.arg(issued ? aTicket.TicketId
                                                              : aTicket.TicketTypeName),
               MB::ICONINFORMATION);
        return false;
    }
    return true;
}

// Also serves to take a coupon off: when aNew holds no chosen coupon, the old rows go and the
// answer is true.
bool TCashProTicketPayments::ModifyTicketCheckout(const TCashProPaymentHost& aHost,
                                                  const QString& aConsumeID, bool aWhole,
                                                  const TCashProTicket& aNew)
{
    TClientDataSet& list = *aHost.PaymentList;
    bool removed = false;
    for (list.First(); !list.Eof();) {
        if (ctpLineRow(list, 4, aConsumeID)) {
            // Delete leaves the cursor on the following row, so Next is called only in the other
            // branch; calling it here too would skip a row.
            list.Delete();
            removed = true;
        } else {
            list.Next();
        }
    }
    // The removal is saved before the new coupon is recorded; if it is refused, nothing is added.
    // Without removed rows there is nothing to save.
    if (removed && !aHost.SaveRemoval())
        return false;
    if (!ctpChosen(aNew))
        return true;
    return AddTicketPayments(aHost, aConsumeID, aWhole, aNew);
}

bool TCashProTicketPayments::PayWholeBill(const TCashProPaymentHost& aHost,
                                          const TOpenTicket& aOpen)
{
    if (!CheckRight())
        return false;
    // Read before the dialog opens; the chosen coupon is capped by this amount.
    const Currency rest = ctpRest(aHost);
    TCashProTicket ticket;
    const int result = aOpen ? aOpen(true, QString(), nullptr, ticket)
                             : ctpOpenDialog(true, QString(), nullptr, ticket);
    if (result != 1)
        return false;
    if (!ctpChosen(ticket)) {
        MsgBox(u"未操作选择券"_s, MB::ICONINFORMATION);
        return false;
    }
    return AddTicketPayments(aHost, QString(), true, Capped(ticket, rest));
}

bool TCashProTicketPayments::PayLine(const TCashProPaymentHost& aHost, const QString& aConsumeID,
                                     const QString& aGoodsName, Currency aAmount,
                                     const TOpenTicket& aOpen)
{
    TClientDataSet& list = *aHost.PaymentList;
    {
        // Gift rows are kind 9. This check comes before the right check and the dialog, and the
        // block ends the clone before the list is changed.
        TClientDataSet cursor;
        cursor.CloneCursor(&list, true);
        for (cursor.First(); !cursor.Eof(); cursor.Next()) {
            if (ctpLineRow(cursor, 9, aConsumeID)) {
                MsgBox(u"该项目已赠送, 请先取消赠送后再进行用券操作"_s, MB::ICONINFORMATION);
                return false;
            }
        }
    }
    if (!CheckRight())
        return false;
    TCashProTicket previous;
    const int had = LineTicket(list, aConsumeID, previous);
    if (had > 1) {
        MsgBox(u"该项目使用了多张券, 请先移除券后重新操作!"_s, MB::ICONINFORMATION);
        return false;
    }
    const Currency rest = ctpRest(aHost);
    const QString goods = aGoodsName + u'*' + aAmount.toString();
    TCashProTicket ticket;
    // Points at the local ticket, which outlives the dialog call; null tells the dialog that the
    // line had no coupon.
    const TCashProTicket* old = had == 1 ? &previous : nullptr;
    const int result = aOpen ? aOpen(false, goods, old, ticket)
                             : ctpOpenDialog(false, goods, old, ticket);
    if (result != 1)
        return false;
    // Must come before the check for a chosen coupon: confirming with none chosen removes the old
    // coupon here, while on a line without one it only brings the message.
    if (had == 1)
        return ModifyTicketCheckout(aHost, aConsumeID, false, Capped(ticket, rest));
    if (!ctpChosen(ticket)) {
        MsgBox(u"未操作选择券"_s, MB::ICONINFORMATION);
        return false;
    }
    return AddTicketPayments(aHost, aConsumeID, false, Capped(ticket, rest));
}
