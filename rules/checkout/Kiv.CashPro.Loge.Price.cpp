// The price step of the newer checkout's engine: a member on the bill gets the goods' VIP
// price or the card type's price for the time of day the line was entered; everybody else
// the list price. Then the line's receivable and gathering sums.

#include "Kiv.CashPro.Loge.h"

#include "Kiv.CashBehavior.Calc.Rows.h"
#include "Kiv.CashPro.Loge.State.h"

#include "Kiv.Exception.Define.h"

using namespace Qt::StringLiterals;
using namespace calcrows;

namespace cashpro {
namespace {

void calcLinePrice(TClientDataSet& aLine)
{
    const QString goodsID = crStr(aLine, u"F_GOODSID");
    const TLogeGoods* goods = logeGoods(goodsID);
    if (!goods || !goods->hasVipPrice)
        throw EKivException(u"项目系统编号:"_s + goodsID +
                            u"不存在或已停用，不要继续操作，请联系系统管理员处理!"_s);
    Currency price = goods->vipPrice;
    const bool memberPrice = !keepsComputedPrice(goodsID) &&
                             TCashProLoge::GetVipPriceInWindow(
                                 goodsID, crSeconds(crWhen(aLine, u"F_ENTERDATETIME")), price);
    if (!memberPrice)
        price = crCur(aLine, u"F_OLDPRICE");
    crPut(aLine, u"F_PRICE", price);
    crPutInt(aLine, u"F_ISTOGO", memberPrice ? 1 : 0);
    const Currency amount = crCur(aLine, u"F_AMOUNT");
    const Currency receivable = amount * price;
    const bool owesNothing =
        logeInt(aLine, u"F_ISPRESENT") == 1 || logeInt(aLine, u"F_ISTIME") == 1;
    crPut(aLine, u"F_GATHERINGSUM",
          owesNothing ? Currency()
                      : percentOf(receivable, crCur(aLine, u"F_REBATE", Currency(100))));
    crPut(aLine, u"F_RECEIVABLESUM", receivable);
    crPost(aLine);
}

} // namespace
} // namespace cashpro

using namespace cashpro;

bool TCashProLoge::GetVipPriceInWindow(const QString& aGoodsID, int aSecondsOfDay,
                                       Currency& ioPrice)
{
    if (!logeHasMember())
        return false;
    const TLogeState& s = loge();
    if (!s.pricesOpen)
        return true;
    const auto it = s.prices.constFind(aGoodsID + u'\x1f' + logeMemberCardType());
    if (it == s.prices.cend())
        return true;
    for (const TLogePriceWindow& w : *it)
        if (!w.hasStart) {
            ioPrice = w.price;
            break;
        }
    // The first window of the copy's order that holds the time wins.
    for (const TLogePriceWindow& w : *it)
        if (w.hasStart && dayWindowHolds(w.start, w.end, aSecondsOfDay, TEqualEnds::WholeDay)) {
            ioPrice = w.price;
            break;
        }
    return true;
}

void TCashProLoge::CalcProPrices()
{
    TLogeState& s = loge();
    if (!s.consume || !crOpen(s.consume))
        return;
    TClientDataSet lines;
    lines.CloneCursor(s.consume, true);
    for (lines.First(); !lines.Eof(); lines.Next()) {
        if (logeInt(lines, u"F_ISPRIOR") == 1)
            continue;
        calcLinePrice(lines);
    }
}
