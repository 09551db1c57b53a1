/*
 * Fetches coupons and coupon types from the server, decides whether a coupon may be used in the
 * given shop, and turns a row into a TCashProTicket. A code goes through LookUp and then
 * FromCoupon, a type through LoadTypes and then FromType. Both builders read the current row of
 * the data set they are given, so the caller must have positioned it.
 */
#include "InputTicketProLogic.h"

#include "DefineUnt.h"
#include "Kiv.CashPro.Routines.h"
#include "dataset/ClientDataSet.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/TicketRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

QString itText(const TClientDataSet& aRow, QStringView aField)
{
    const TField* f = aRow.FindField(aField);
    return f && !f->IsNull() ? f->AsString() : QString();
}

int itInteger(const TClientDataSet& aRow, QStringView aField, int aDefault)
{
    const TField* f = aRow.FindField(aField);
    return f && !f->IsNull() ? f->AsInteger() : aDefault;
}

Currency itMoney(const TClientDataSet& aRow, QStringView aField)
{
    const TField* f = aRow.FindField(aField);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

} // namespace

QString TInputTicketProLogic::TypeFilter(bool aIfReceive, const QString& aShopID)
{
    // A whole bill takes kinds 0 and 1, a single item kinds 2 and 0, so kind 0 is offered for
    // both. A type without a shop is offered in every shop, and stopped types are left out.
    const QString kinds = aIfReceive ? u"((F_FACTORTYPE=0) or (F_FACTORTYPE=1))"_s
                                     : u"((F_FACTORTYPE=2) or (F_FACTORTYPE=0))"_s;
    return kinds + u" AND ( (F_SHOPID IS NULL) OR (F_SHOPID="_s + QuotedStr(aShopID) +
           u")) and F_ISSTOP<>1"_s;
}

void TInputTicketProLogic::LoadTypes(TClientDataSet& aTypes, bool aIfReceive,
                                     const QString& aShopID)
{
    aTypes.SetData(TBaseInfoRuleClient().GetAll(T_TICKETTYPE, true, false));
    SetCdsFilterPro(aTypes, TypeFilter(aIfReceive, aShopID));
}

TInputTicketProLogic::Check TInputTicketProLogic::CheckCoupon(const TClientDataSet& aTicket,
                                                              const QString& aShopID)
{
    if (!aTicket.Active() || aTicket.IsEmpty())
        return Check::NotFound;
    // An empty F_SHOPID passes in every shop; only a filled, different one refuses, as when a
    // coupon of shop 02 is entered in shop 01.
    const QString shop = itText(aTicket, u"F_SHOPID");
    if (!shop.isEmpty() && shop != aShopID)
        return Check::OtherShop;
    return Check::Pass;
}

QString TInputTicketProLogic::RefusalText(Check aCheck, bool aIfReceive)
{
    switch (aCheck) {
    case Check::NotFound:
        return aIfReceive ? u"券号无法使用, 可能原因:\r\n1.无效的消费券号\r\n2.券号对应券非整单券"_s
                          : u"券号无法使用, 可能原因:\r\n1.无效的消费券号\r\n2.券号对应券非单品券"_s;
    case Check::OtherShop:
        return u"券号无法使用, 可能原因:\r\n1. 券号对应的券不属于本店"_s;
    case Check::Pass:
        break;
    }
    return QString();
}

TInputTicketProLogic::Check TInputTicketProLogic::LookUp(TClientDataSet& aTicket,
                                                         const QString& aCode, bool aNotUsed,
                                                         bool aIfReceive, const QString& aShopID)
{
    aTicket.SetData(TTicketRuleClient().GetVByID(aCode, aNotUsed, aIfReceive));
    const Check check = CheckCoupon(aTicket, aShopID);
    // Closed on refusal, so the dialog's test for an active, filled data set cannot take the
    // refused coupon for a loaded one.
    if (check != Check::Pass)
        aTicket.Close();
    return check;
}

TCashProTicket TInputTicketProLogic::FromCoupon(const TClientDataSet& aTicket,
                                                const QString& aCode, const QString& aGoodsName)
{
    TCashProTicket t;
    // The code is kept so that the coupon can be found again by it. FromType sets none, and
    // LoadPreviousTicket tells the two sorts apart by that.
    t.TicketId = aCode;
    t.TicketType = itInteger(aTicket, u"F_FACTORTYPE", ctkNone);
    t.TicketTypeName = itText(aTicket, u"F_NAME");
    t.TicketCount = 1;
    t.TicketMoney = itMoney(aTicket, u"F_MONEY");
    t.TicketConsumeType = itInteger(aTicket, u"F_CONSUMETYPE", -1);
    t.TicketTypeID = itText(aTicket, u"F_TYPE");
    t.GoodsName = aGoodsName;
    return t;
}

TCashProTicket TInputTicketProLogic::FromType(const TClientDataSet& aTypes,
                                              const QString& aMoneyText, int aCount,
                                              const QString& aGoodsName)
{
    TCashProTicket t;
    t.TicketType = itInteger(aTypes, u"F_FACTORTYPE", ctkNone);
    t.TicketTypeName = itText(aTypes, u"F_NAME");
    t.TicketCount = aCount;
    // The typed amount wins: 15 entered for a type worth 20 gives 15. Text that does not parse
    // falls back to the type's F_MONEY.
    t.TicketMoney = Currency::parse(aMoneyText.trimmed()).value_or(itMoney(aTypes, u"F_MONEY"));
    t.TicketConsumeType = itInteger(aTypes, u"F_CONSUMETYPE", -1);
    t.TicketTypeID = itText(aTypes, u"F_ID");
    t.GoodsName = aGoodsName;
    return t;
}

TCashProTicket TInputTicketProLogic::EmptyTicket(int aCount)
{
    TCashProTicket t;
    t.TicketType = ctkNone;
    t.TicketConsumeType = -1;
    t.TicketCount = aCount;
    return t;
}
