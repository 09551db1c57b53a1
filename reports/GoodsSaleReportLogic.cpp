#include "GoodsSaleReportLogic.h"

#include "ParameterRecord.h"
#include "ReportFrameLogic.h"
#include "methods/ConsumeRuleMethods.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/GoodsRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

QString gsrQuotedList(const QStringList& aItems)
{
    QStringList quoted;
    for (const QString& item : aItems)
        quoted << TReportFrameLogic::FilterLiteral(item);
    return quoted.join(u',');
}

} // namespace

QString TGoodsSaleReportLogic::Caption(int aShowType)
{
    switch (aShowType) {
    case 1:
        return u"产品消费明细报表"_s;
    case 3:
        return u"当天未结消费明细报表"_s;
    default:
        return u"产品消费排行榜"_s;
    }
}

bool TGoodsSaleReportLogic::OffersAllNoCheckout(int aShowType, bool aByCheckoutTime)
{
    return aShowType != 3 && !aByCheckoutTime;
}

const RpcMethodInfo& TGoodsSaleReportLogic::Method(const TRequest& r)
{
    using namespace TConsumeRule;
    const auto pick = [&r](const RpcMethodInfo& aPlain,
                           const RpcMethodInfo& aArea) -> const RpcMethodInfo& {
        return r.roomArea ? aArea : aPlain;
    };
    if (r.showType == 3)
        return pick(GetGoodsSaleDetail, GetGoodsSaleDetailWithRoomArea);
    if (r.showType == 1)
        return r.byCheckoutTime
                   ? pick(GetGoodsSaleFilterDetailA, GetGoodsSaleFilterDetailAWithRoomArea)
                   : pick(GetGoodsSaleFilterDetail, GetGoodsSaleFilterDetailWithRoomArea);
    return r.byCheckoutTime ? pick(GetGoodsSaleStatA, GetGoodsSaleStatAWithRoomArea)
                            : pick(GetGoodsSaleStat, GetGoodsSaleStatWithRoomArea);
}

OleVariant TGoodsSaleReportLogic::Read(const TRequest& r)
{
    TConsumeRuleClient p;
    const RpcMethodInfo& m = Method(r);
    using namespace TConsumeRule;
    if (&m == &GetGoodsSaleDetail)
        return p.GetGoodsSaleDetail(r.start, r.end, r.shops, r.userID);
    if (&m == &GetGoodsSaleDetailWithRoomArea)
        return p.GetGoodsSaleDetailWithRoomArea(r.start, r.end, r.shops, r.userID);
    if (&m == &GetGoodsSaleFilterDetailA)
        return p.GetGoodsSaleFilterDetailA(r.start, r.end, r.shops, r.userID);
    if (&m == &GetGoodsSaleFilterDetailAWithRoomArea)
        return p.GetGoodsSaleFilterDetailAWithRoomArea(r.start, r.end, r.shops, r.userID);
    if (&m == &GetGoodsSaleFilterDetail)
        return p.GetGoodsSaleFilterDetail(r.start, r.end, r.shops, r.showAllNoCheckout, r.userID);
    if (&m == &GetGoodsSaleFilterDetailWithRoomArea)
        return p.GetGoodsSaleFilterDetailWithRoomArea(r.start, r.end, r.shops,
                                                      r.showAllNoCheckout, r.userID);
    if (&m == &GetGoodsSaleStatA)
        return p.GetGoodsSaleStatA(r.start, r.end, r.shops, r.option);
    if (&m == &GetGoodsSaleStatAWithRoomArea)
        return p.GetGoodsSaleStatAWithRoomArea(r.start, r.end, r.shops);
    if (&m == &GetGoodsSaleStatWithRoomArea)
        return p.GetGoodsSaleStatWithRoomArea(r.start, r.end, r.shops, r.showAllNoCheckout);
    return p.GetGoodsSaleStat(r.start, r.end, r.shops, r.showAllNoCheckout, r.option);
}

OleVariant TGoodsSaleReportLogic::ReadCustomTypes(const QString& aShops)
{
    return TGoodsRuleClient().GetAllGoodsCustomTypeInfos(aShops);
}

QString TGoodsSaleReportLogic::TypeCaption(const TSystemParameter& p, const QString& aTypeID)
{
    const QString captions[] = {p.GTServe, p.GTGoods, p.GTServe1, p.GTServe2, p.GTServe3,
                                p.GTGoods1};
    bool ok = false;
    const int id = aTypeID.trimmed().toInt(&ok);
    return ok && id >= 1 && id <= 6 ? captions[id - 1] : QString();
}

QString TGoodsSaleReportLogic::TypeIDOfCaption(const TSystemParameter& p, const QString& aCaption)
{
    for (int id = 1; id <= 6; ++id)
        if (TypeCaption(p, QString::number(id)) == aCaption)
            return QString::number(id);
    return {};
}

QString TGoodsSaleReportLogic::GoodsTypeFilter(const TSystemParameter& p)
{
    QStringList hidden;
    for (const auto& [shown, id] : {std::pair{p.ShowGTGoods1, u"6"_s}, {p.ShowGTServe1, u"3"_s},
                                    {p.ShowGTServe2, u"4"_s}, {p.ShowGTServe3, u"5"_s},
                                    {p.ShowGTServe, u"1"_s}})
        if (!shown)
            hidden << u"F_ID <> "_s + TReportFrameLogic::FilterLiteral(id);
    return hidden.join(u" and "_s);
}

QString TGoodsSaleReportLogic::StatFilter(const QString& aGoodsID, const QStringList& aTypeIDs,
                                          const QStringList& aSubclasses)
{
    QString condition;
    if (!aGoodsID.isEmpty())
        condition = u"F_GoodsID like"_s + TReportFrameLogic::FilterLiteral(aGoodsID + u'%');
    if (!aTypeIDs.isEmpty())
        condition += (condition.isEmpty() ? u" F_GOODSTYPEID in ("_s : u" AND  F_GOODSTYPEID in ("_s) +
                     gsrQuotedList(aTypeIDs) + u')';
    if (!aSubclasses.isEmpty())
        condition +=
            (condition.isEmpty() ? u" F_GOODSTYPE1NAME in ("_s : u" AND F_GOODSTYPE1NAME in ("_s) +
            gsrQuotedList(aSubclasses) + u')';
    return condition.isEmpty() ? u"1=1"_s : condition;
}

Currency TGoodsSaleReportLogic::GrossProfit(Currency aPrice, Currency aCost, Currency aAmount)
{
    return (aPrice - aCost) * aAmount;
}

QString TGoodsSaleReportLogic::LayoutName(int aShowType)
{
    return IsDetail(aShowType) ? u"GoodsSaleReporTFormbtvGoods"_s
                               : u"GoodsSaleReporTFormbtvGoods1"_s;
}

QString TGoodsSaleReportLogic::TemplateFile(int aShowType)
{
    switch (aShowType) {
    case 1:
        return u"Report/GoodsSaleDetail.fr3"_s;
    case 3:
        return u"Report/GoodsSaleFilterDetail.fr3"_s;
    default:
        return u"Report/GoodsSaleStat.fr3"_s;
    }
}
