#pragma once

#include "Currency.h"
#include "OleVariant.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

class TClientDataSet;

// What the chain's member windows (consumption by shop with the inter-shop settlement, the
// cross-shop consumption and shop summary, the daily member balances) work out without a
// window. Every amount is added and subtracted as Currency and stored into two-decimal
// columns; an empty amount counts as 0. The server calls are made here, never in the windows.
namespace MemberShopReportLogic {

// A shop of the per-shop columns: its id and the name its columns carry ("名称", or
// "名称(001)" when two shops share the name, so that no column is lost).
struct TShopColumn
{
    QString ID;
    QString Name;
};
// The shops of aShops (F_ID, F_NAME) in their order.
QList<TShopColumn> ShopColumns(TClientDataSet& aShops);

// aPacket (member-card checkouts) in aTarget with the worked-out F_Gatheringed ("应收"):
// F_CONSUME - F_EARNEST - F_REBATEMONEY - F_ODDMENT - F_TICKET.
void LoadCheckOuts(TClientDataSet& aTarget, const OleVariant& aPacket);
Currency Gatheringed(const TClientDataSet& aCheckOut);
// The checkouts' totals the shop's templates print: F_TotalConsume ("消费小计"),
// F_TotalEarnest ("定金小计"), F_TotalRebateMoney ("折扣金额小计"), F_TotalOddment ("零头小计"),
// F_TotalGathering ("实收小计"), F_TotalTicket and F_TotalGatheringed, all 0 when it is closed.
QList<std::pair<QString, Currency>> CheckOutTotals(TClientDataSet& aCheckOuts);

// The member detail: the recharges and member-card checkouts of the members in aClients,
// one row per recharge and checkout in stored-value mode (aMoneySaveCard), otherwise one row
// per (date, card) with a recharge and a consumption column per shop. Members outside
// aClients and, per shop, shops outside aShops are skipped. Ordered by "店名;日期;卡号".
void BuildDetail(TClientDataSet& aTarget, TClientDataSet& aShops, TClientDataSet& aClients,
                 TClientDataSet& aSupplements, TClientDataSet& aCheckOuts, bool aMoneySaveCard);

// The settlement between the shops of aShops: one row per shop in its order, from the
// recharge groups (F_SHOPID, F_ClientSHOPID, F_MONEY) and consumption groups (F_SHOPID,
// F_ClientSHOPID, F_Gatheringed, F_Gatheringed1) the server answers. A pair the server
// answered twice is refused (a second "本店" figure would overwrite the first).
void BuildSettlement(TClientDataSet& aTarget, TClientDataSet& aShops, const OleVariant& aRecharges,
                     const OleVariant& aConsumption);

// The cross-shop print's title for the direction (0: members of the shops elsewhere, 1:
// other shops' members here) and the chooser's text.
QString StrideTitle(int aDirection, const QString& aChooserText);
// Period texts of the cross-shop and summary windows: empty as the whole history, swapped
// when the start is later than the end.
std::pair<QString, QString> StridePeriod(const QString& aStart, const QString& aEnd);

// The day a picker sends: "yyyy-MM-dd", or the whole history's bound when unchecked.
QString DayText(const std::optional<QDate>& aDay, bool aEnd);

// ---- reads, each through its own proxy
// The member detail's three reads: the members of aShops, and the recharges and member-card
// checkouts of the reader's shops in the period. The members and the recharges are read on a
// connection of their own while the checkouts, the largest of the three, are read.
struct TDetailReads
{
    OleVariant Clients;
    OleVariant Supplements;
    OleVariant CheckOuts;
};
TDetailReads DetailReads(const QString& aShops, const QString& aStart, const QString& aEnd);
OleVariant Clients(const QString& aShops);
OleVariant Supplements(const QString& aStart, const QString& aEnd);
OleVariant CheckOuts(const QString& aStart, const QString& aEnd);
OleVariant RechargeGroups(const QString& aStart, const QString& aEnd);
OleVariant ConsumeGroups(const QString& aStart, const QString& aEnd);
OleVariant StrideConsume(int aDirection, const QString& aStart, const QString& aEnd,
                         const QString& aShops);
OleVariant ShopSummary(const QString& aStart, const QString& aEnd, const QString& aShop);
OleVariant EverySingleDay(const QString& aStart, const QString& aEnd, const QString& aShop);
bool IsMoneySaveCard();

} // namespace MemberShopReportLogic
