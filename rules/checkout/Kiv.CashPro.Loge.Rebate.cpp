// The rebate step of the newer checkout's engine: one running product per line, its
// line-level entries first (coupons, time card, present), then the receive-level ones in
// the payment list's order (member, promotion, whole-bill coupon, manual discount).

#include "Kiv.CashPro.Loge.h"

#include "Kiv.CashBehavior.Calc.Rows.h"
#include "Kiv.CashPro.Loge.State.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;
using namespace calcrows;

namespace cashpro {
namespace {

// One entry row held in memory. isConsume and isReceive decide which loop of calcLineRebate takes
// it; an entry with neither changes no line.
struct TRebateEntry
{
    QString consumeID;
    QString receiveID;
    QString clientID;
    Currency rebate;
    Currency nowPrice;
    bool isConsume = false;
    bool isReceive = false;
    bool isReceivableSum = false;
    bool isTicket = false;
    bool isPresent = false;
    bool isTime = false;
    bool isPromotion = false;
    bool isClient = false;
};

// A missing field and a null both read as false, which the entries need: appendEntry leaves flags
// such as F_ISTIME null on rows they do not concern.
bool flagOf(const TClientDataSet& ds, QStringView f)
{
    const TField* field = ds.FindField(f);
    return field && !field->IsNull() && field->AsBoolean();
}

// The rows keep their order, because percentOf rounds at each step and another order could change
// the last decimals. A closed dataset gives an empty list.
std::vector<TRebateEntry> readEntries(TClientDataSet& aEntries)
{
    std::vector<TRebateEntry> out;
    if (!crOpen(&aEntries))
        return out;
    TClientDataSet walk;
    walk.CloneCursor(&aEntries, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (!flagOf(walk, u"F_ISREBATE"))
            continue;
        TRebateEntry e;
        e.consumeID = crStr(walk, u"F_CONSUMEID");
        e.receiveID = crStr(walk, u"F_RECEIVEID");
        e.clientID = crStr(walk, u"F_CLIENTID");
        e.rebate = crCur(walk, u"F_REBATE");
        e.nowPrice = crCur(walk, u"F_NOWPRICE");
        e.isConsume = flagOf(walk, u"F_ISCONSUME");
        e.isReceive = flagOf(walk, u"F_ISRECEIVE");
        e.isReceivableSum = flagOf(walk, u"F_ISRECEIVABLESUM");
        e.isTicket = flagOf(walk, u"F_ISTICKET");
        e.isPresent = flagOf(walk, u"F_ISPRESENT");
        e.isTime = flagOf(walk, u"F_ISTIME");
        e.isPromotion = flagOf(walk, u"F_ISPROMOTION");
        e.isClient = flagOf(walk, u"F_ISCLIENT");
        out.push_back(std::move(e));
    }
    return out;
}

// The applied promotion: the current row of the promotion working set.
const TClientDataSet* appliedPromotion()
{
    const TClientDataSet* promotion = TCashProLoge::PromotionCds();
    return promotion && crRows(promotion) ? promotion : nullptr;
}

// Whether a card type is one of a promotion's card types (ids separated by ";" or ",").
bool isCardTypeListed(const QString& aList, const QString& aCardType)
{
    // Without this test a list such as "a; ;b" would match a member without a card type, since its
    // middle item trims to an empty text.
    if (aCardType.isEmpty())
        return false;
    static const QRegularExpression separators(u"[;,]"_s);
    const QStringList items = aList.split(separators, Qt::SkipEmptyParts);
    for (const QString& item : items)
        if (item.trimmed() == aCardType)
            return true;
    return false;
}

// g is the product of all rebates in percent: entries of 90 and 80 take it from 100 to 90 and then
// to 72. f, l and h keep the coupon, promotion and member shares for fields of their own.
void calcLineRebate(TClientDataSet& aLine, const std::vector<TRebateEntry>& aEntries)
{
    const Currency hundred(100);
    const QString lineID = crStr(aLine, u"F_ID");
    const QString receiveID = crStr(aLine, u"F_RECEIVEID");
    const QString goodsID = crStr(aLine, u"F_GOODSID");
    Currency g = hundred;
    Currency f = hundred;
    Currency d;
    bool isTime = false;
    bool isPresent = false;
    QString timeMember;
    for (const TRebateEntry& e : aEntries) {
        if (!e.isConsume || e.consumeID != lineID)
            continue;
        if (e.isTime) {
            isTime = true;
            timeMember = e.clientID;
        }
        if (e.isTicket) {
            // A money coupon adds to d and leaves the percentages alone, as its entry carries a
            // rebate of 100: coupons of 30 and 20 give F_TICKETMONEY 50.
            if (e.isReceivableSum)
                d = d + e.nowPrice;
            else
                f = percentOf(f, e.rebate);
        }
        if (e.isPresent)
            isPresent = true;
        g = percentOf(g, e.rebate);
    }
    Currency h = hundred;
    Currency l = hundred;
    bool promoted = false;
    for (const TRebateEntry& e : aEntries) {
        // An entry without a receive id applies to the lines of every receive.
        if (!e.isReceive || (!e.receiveID.isEmpty() && e.receiveID != receiveID))
            continue;
        if (e.isPromotion) {
            // The percentage depends on the line's goods, so it is looked up here. The entry's own
            // rebate is 0 and would wipe out the product if it were multiplied in.
            l = TCashProLoge::GetPromotionGoodsRebate(goodsID);
            g = percentOf(g, l);
            promoted = true;
        } else if (e.isClient) {
            if (TCashProLoge::IsMemberPriceOn()) {
                h = TCashProLoge::GetMemberGoodsRebate(goodsID);
                g = percentOf(g, h);
            }
        } else {
            g = percentOf(g, e.rebate);
        }
    }
    // A line that takes no rebate gets 100 in the three percentages below, even if g came to 72;
    // the coupon fields and the flags are written regardless. The price step reads F_REBATE,
    // F_ISPRESENT and F_ISTIME, so it has to run later.
    const bool canRebate = logeInt(aLine, u"F_CANREBATE") == 1;
    crPutInt(aLine, u"F_ISTIME", isTime ? 1 : 0);
    crPut(aLine, u"F_TIMEMEMBERID", isTime ? timeMember : QString());
    crPut(aLine, u"F_TICKETREBATE", f);
    crPut(aLine, u"F_TICKETMONEY", d);
    crPutInt(aLine, u"F_ISPRESENT", isPresent ? 1 : 0);
    crPutInt(aLine, u"F_ISPROMOTION", promoted ? 1 : 2);
    crPut(aLine, u"F_PROMOTIONREBATE", canRebate ? l : hundred);
    crPut(aLine, u"F_REBATE", canRebate ? g : hundred);
    crPut(aLine, u"F_CLIENTGOODSREBATE", canRebate ? h : hundred);
    crPost(aLine);
}

} // namespace
} // namespace cashpro

using namespace cashpro;

// 100 stands for no reduction and is the answer without a promotion, for goods outside the rebate
// classes and for a class whose switch is not 1.
Currency TCashProLoge::GetPromotionGoodsRebate(const QString& aGoodsID)
{
    const TClientDataSet* promotion = appliedPromotion();
    QString rebateField;
    QString useFlag;
    if (!promotion || !GetRebateFieldNames(aGoodsID, rebateField, useFlag))
        return Currency(100);
    if (logeInt(*promotion, useFlag) != 1)
        return Currency(100);
    return crCur(*promotion, rebateField, Currency(100));
}

// A promotion with its own member rebate goes before the member's class rebate if it lists the
// card type. The goods must belong to a rebate class in either case. Whether member prices are on
// is for the caller to test.
Currency TCashProLoge::GetMemberGoodsRebate(const QString& aGoodsID)
{
    const TClientDataSet* member = loge().member.get();
    QString rebateField;
    QString useFlag;
    if (!member || !crOpen(member) || member->RecordCount() != 1 ||
        !GetRebateFieldNames(aGoodsID, rebateField, useFlag))
        return Currency(100);
    if (const TClientDataSet* promotion = appliedPromotion();
        promotion && logeInt(*promotion, u"F_ISUSECLIENTREBATE") == 1 &&
        isCardTypeListed(crStr(*promotion, u"F_CARDTYPEID"), crStr(*member, u"F_CARDTYPEID")))
        return crCur(*promotion, u"F_CLIENTREBATE", Currency(100));
    return crCur(*member, rebateField, Currency(100));
}

// Lines marked F_ISPRIOR keep their earlier figures. With no entries the other lines are still
// written, which resets their rebates to 100.
void TCashProLoge::CalcProRebates()
{
    TLogeState& s = loge();
    if (!s.consume || !crOpen(s.consume) || !s.entries)
        return;
    const std::vector<TRebateEntry> entries = readEntries(*s.entries);
    // The bill on a cursor of its own: the window's current line stays where it is.
    TClientDataSet lines;
    lines.CloneCursor(s.consume, true);
    for (lines.First(); !lines.Eof(); lines.Next()) {
        if (logeInt(lines, u"F_ISPRIOR") == 1)
            continue;
        calcLineRebate(lines, entries);
    }
}
