#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <functional>

// What the member price windows decide about the rows they keep: the refusal of a
// combination that exists already and the batch window's work list. The checkout prices a
// member's line with the first row of the item, card type and period it finds, so one
// combination must never be stored twice; the server refuses it too (ClientPriceRule).
namespace PriceRules {

// "店号:  …", "项目:  …", "卡类型: …", "时段:  …" and "已经存在不能重复添加！", joined by a
// carriage return; the shop's line only when there is a shop.
QString DuplicateText(const QString& aShop, const QString& aGoods, const QString& aCardType,
                      const QString& aPeriod);

// An item of the batch window: on sale (the check list) or in the work list.
struct TBatchItem
{
    QString id;
    QString name;
    QString price; // the member price typed in the work list; empty: not filled
    bool operator==(const TBatchItem& o) const { return id == o.id; }
};

// Moves into aWork the items of aOnSale that aFree lets through ("选择 >": only the ticked
// names, aTicked; "全选>>": every name, aTicked null). The work list keeps its rows and gains
// the others, each item once; a moved item leaves aOnSale. Items aFree refuses (a member
// price exists) stay where they are. aFree is asked once per entry of the check list, ticked
// or not, as the window asks the server for each.
void MoveToWork(QList<TBatchItem>& aOnSale, QList<TBatchItem>& aWork, const QSet<QString>* aTicked,
                const std::function<bool(const TBatchItem&)>& aFree);
// A work row deleted: its item goes back on sale, unless it is there already.
void ReturnToSale(QList<TBatchItem>& aOnSale, const TBatchItem& aItem);
// The refusal of the first work row without a member price, "[name]会员价未填写,请检查！";
// empty when every row has one.
QString MissingPrice(const QList<TBatchItem>& aWork);

} // namespace PriceRules
