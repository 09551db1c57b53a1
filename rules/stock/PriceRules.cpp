/*
 * Decides how items pass between a batch window's sale list and its work list, and words the
 * refusals around them. MoveToWork takes items over, ReturnToSale gives one back, and MissingPrice
 * looks for the first work row that is still unfilled.
 */
#include "PriceRules.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace PriceRules {

QString DuplicateText(const QString& aShop, const QString& aGoods, const QString& aCardType,
                      const QString& aPeriod)
{
    QStringList lines;
    if (!aShop.isEmpty())
        lines << u"店号:  "_s + aShop;
    lines << u"项目:  "_s + aGoods << u"卡类型: "_s + aCardType << u"时段:  "_s + aPeriod
          << u"已经存在不能重复添加！"_s;
    return lines.join(u'\r');
}

void MoveToWork(QList<TBatchItem>& aOnSale, QList<TBatchItem>& aWork, const QSet<QString>* aTicked,
                const std::function<bool(const TBatchItem&)>& aFree)
{
    QList<TBatchItem> stay;
    for (const TBatchItem& item : std::as_const(aOnSale)) {
        const bool free = aFree(item);
        const bool wanted = !aTicked || aTicked->contains(item.name);
        if (free && wanted) {
            // Items are equal by id alone: one already in the work list keeps its typed price
            // there and still leaves the sale list.
            if (!aWork.contains(item))
                aWork << item;
        } else {
            stay << item;
        }
    }
    aOnSale = stay;
}

void ReturnToSale(QList<TBatchItem>& aOnSale, const TBatchItem& aItem)
{
    // The price is dropped, so an item chosen again starts unfilled.
    if (!aOnSale.contains(aItem))
        aOnSale << TBatchItem{aItem.id, aItem.name, {}};
}

QString MissingPrice(const QList<TBatchItem>& aWork)
{
    for (const TBatchItem& item : aWork)
        if (item.price.trimmed().isEmpty())
            return u"["_s + item.name + u"]会员价未填写,请检查！"_s;
    return {};
}

} // namespace PriceRules
