#pragma once

#include "Currency.h"
#include "DateTime.h"
#include "dataset/ClientDataSet.h"

#include <QString>
#include <QStringList>

#include <optional>

// The consumption card ("消费卡") as every card window reads it: the card row, the card list's
// extra columns, the master/slave binding, the hand-tag binding, the card log, and the
// request packets the card bookings, recharges and transfers send. One declaration, so that
// the quick consumption, tag binding, hub, recharge and transfer windows cannot drift apart
// in a field name or a packet layout. Field names are matched without regard to case.
namespace ExpenseCardRecord {

// T_EXPENSECARD.
namespace Card {
inline constexpr QStringView ID = u"F_ID";
inline constexpr QStringView CardID = u"F_CARDID";
inline constexpr QStringView InternalCardID = u"F_INTERNALCARDID";
inline constexpr QStringView Name = u"F_NAME";
inline constexpr QStringView MoveTel = u"F_MOVETEL";
inline constexpr QStringView Type = u"F_TYPE";
inline constexpr QStringView CanCostMoney = u"F_CANCOSTMONEY";
inline constexpr QStringView CurrentUsedMoney = u"F_CURRENTUSEDMONEY";
inline constexpr QStringView SupplementTotalMoney = u"F_SUPPLEMENTTOTALMONEY";
inline constexpr QStringView State = u"F_STATE";
inline constexpr QStringView Remark = u"F_REMARK";
inline constexpr QStringView ShopID = u"F_SHOPID";
inline constexpr QStringView IsAvaliable = u"F_IsAvaliable";
inline constexpr QStringView Version = u"F_Version";
inline constexpr QStringView UniqueCode = u"F_UniqueCode";
inline constexpr QStringView MoneyIn = u"F_MoneyIn";
inline constexpr QStringView MoneyOut = u"F_MoneyOut";

// The card list of the hub adds these.
inline constexpr QStringView MasterCardID = u"F_MasterCARDID";
inline constexpr QStringView LimitMoney = u"F_LimitMoney";
inline constexpr QStringView LimitDateTime = u"F_LimitDateTime";
inline constexpr QStringView UserID = u"F_UserID";
inline constexpr QStringView DateTime = u"F_DATETIME";

// F_TYPE: every new card is a walk-in card; a member card's number is a member id.
inline const QString TypeWalkIn = QStringLiteral("散客");
inline const QString TypeMember = QStringLiteral("会员");
// F_STATE: a new or returned card is disabled, a recharged one usable.
inline const QString StateUsable = QStringLiteral("可用");
inline const QString StateDisabled = QStringLiteral("禁用");
} // namespace Card

// A slave's money limit that stands for none ("无限额").
inline constexpr int NoLimitMoney = 999999;
inline bool IsNoLimit(Currency aLimit)
{
    return aLimit >= Currency(NoLimitMoney);
}

// T_MASTERSLAVERELATION, read by GetBySlaveCardID.
namespace MasterSlave {
inline constexpr QStringView ID = u"F_ID";
inline constexpr QStringView MasterCardID = u"F_MasterCARDID";
inline constexpr QStringView SlaveCardID = u"F_SlaveCARDID";
inline constexpr QStringView LimitMoney = u"F_LimitMoney";
inline constexpr QStringView LimitDateTime = u"F_LimitDateTime";
inline constexpr QStringView ShopID = u"F_SHOPID";
} // namespace MasterSlave

// The hand-tag fields of a binding (T_HandBrand). A card's own tag (F_ISHIDE 1) carries the
// card number as its show number and is never bound, unbound or exchanged.
namespace HandBrand {
inline constexpr QStringView ID = u"F_ID";
inline constexpr QStringView ShowID = u"F_SHOWID";
inline constexpr QStringView CardID = u"F_CARDID";
inline constexpr QStringView State = u"F_STATE";
inline constexpr QStringView Type = u"F_TYPE";
inline constexpr QStringView HandBrandTypeID = u"F_HANDBRANDTYPEID";
inline constexpr QStringView CabinetLockCardID = u"F_CABINETLOCKCARDID";
inline constexpr QStringView ShopID = u"F_SHOPID";
inline constexpr QStringView IsHide = u"F_ISHIDE";
inline constexpr QStringView BindExpenseCardID = u"F_BindExpenseCardID";
inline constexpr QStringView BindDateTime = u"F_BindDateTime";
inline const QString StateFree = QStringLiteral("空闲");
inline const QString TypeAny = QStringLiteral("随意");
} // namespace HandBrand

// T_EXPENSECARDLOG, one row per logged operation.
namespace Log {
inline constexpr QStringView ID = u"F_ID";
inline constexpr QStringView ExpenseCardID = u"F_ExpenseCardID";
inline constexpr QStringView UniqueCode = u"F_UniqueCode";
inline constexpr QStringView Content = u"F_Content";
inline constexpr QStringView Remark = u"F_Remark";
inline constexpr QStringView UserID = u"F_UserID";
inline constexpr QStringView DateTime = u"F_DATETIME";
inline constexpr QStringView ShopID = u"F_SHOPID";
} // namespace Log

// The package-ticket rows of GetPackageTicketByCardId the booking windows read; the rows
// travel back unchanged as the ticket argument of the booking.
namespace PackageTicket {
inline constexpr QStringView OldMoney = u"F_OLDMONEY";
inline constexpr QStringView TicketType = u"F_TYPE";
} // namespace PackageTicket

// One line of a booking ("cdsConsumption"): the item, its count (negative gives consumption
// back), the unit price and what to charge. Each line has its own new id: the server books a
// line id once, so a retry after a lost answer books nothing twice.
struct TConsumptionLine
{
    QString ID;
    QString GoodsID;
    Currency Amount;
    Currency Price;
    Currency GatheringSum;
};

// The booking's lines as the packet SaveDirectOrderByExpenseCard and BillingByHandBrandId
// take.
inline OleVariant ConsumptionPacket(const QList<TConsumptionLine>& aLines)
{
    TClientDataSet ds(QStringLiteral("cdsConsumption"));
    ds.AddFieldDef(QStringLiteral("F_ID"), ftString, 20);
    ds.AddFieldDef(QStringLiteral("F_GOODSID"), ftString, 30);
    ds.AddFieldDef(QStringLiteral("F_AMOUNT"), ftCurrency, 0);
    ds.AddFieldDef(QStringLiteral("F_PRICE"), ftCurrency, 0);
    ds.AddFieldDef(QStringLiteral("F_GATHERINGSUM"), ftCurrency, 0);
    ds.CreateDataSet();
    for (const TConsumptionLine& l : aLines)
        ds.AppendRecord({OleVariant(l.ID), OleVariant(l.GoodsID), OleVariant(l.Amount),
                         OleVariant(l.Price), OleVariant(l.GatheringSum)});
    ds.MergeChangeLog();
    return ds.Data();
}

// Who books where ("cdsUserInfo", one row): the current shop, the logged-in user, the tag or
// card reference of the call, and the coupon type chosen when no package ticket applies.
// The room and department stay empty.
struct TUserInfo
{
    QString ShopID;
    QString UserID;
    QString HandBrandID;
    QString TicketTypeID;
};

inline OleVariant UserInfoPacket(const TUserInfo& aInfo)
{
    TClientDataSet ds(QStringLiteral("cdsUserInfo"));
    for (const char* name :
         {"F_SHOPID", "F_USERID", "F_HANDBRANDID", "F_ROOMID", "F_DEPARTMENT", "F_TicketTypeID"})
        ds.AddFieldDef(QString::fromLatin1(name), ftString, 20);
    ds.CreateDataSet();
    const auto textOrNull = [](const QString& s) {
        return s.isEmpty() ? OleVariant() : OleVariant(s);
    };
    ds.AppendRecord({OleVariant(aInfo.ShopID), OleVariant(aInfo.UserID),
                     textOrNull(aInfo.HandBrandID), OleVariant(), OleVariant(),
                     textOrNull(aInfo.TicketTypeID)});
    ds.MergeChangeLog();
    return ds.Data();
}

// One transfer between two cards (T_EXPENSECARDMONEYCHANGE row): Money above zero moves from
// OutCardID to InCardID, by the logged-in user in the current shop.
struct TTransfer
{
    QString ID;
    QString OutCardID;
    QString InCardID;
    Currency Money;
    QString UserID;
    QString ShopID;
    TDateTime At;
};

inline OleVariant TransferDelta(const QList<TTransfer>& aRows)
{
    TClientDataSet ds;
    ds.AddFieldDef(QStringLiteral("F_ID"), ftString, 20);
    ds.AddFieldDef(QStringLiteral("F_OutCardID"), ftString, 20);
    ds.AddFieldDef(QStringLiteral("F_InCardID"), ftString, 20);
    ds.AddFieldDef(QStringLiteral("F_Money"), ftCurrency, 0);
    ds.AddFieldDef(QStringLiteral("F_UserID"), ftString, 20);
    ds.AddFieldDef(QStringLiteral("F_SHOPID"), ftString, 10);
    ds.AddFieldDef(QStringLiteral("F_DateTime"), ftDateTime, 0);
    ds.CreateDataSet();
    for (const TTransfer& t : aRows)
        ds.AppendRecord({OleVariant(t.ID), OleVariant(t.OutCardID), OleVariant(t.InCardID),
                         OleVariant(t.Money), OleVariant(t.UserID), OleVariant(t.ShopID),
                         OleVariant(t.At)});
    return ds.Delta();
}

// A recharge's kind (T_EXPENSESUPPLEMENT.F_TYPE): a recharge adds its money to the card, a
// refund pays the card's whole balance out and disables it.
inline const QString SupplementRecharge = QStringLiteral("充值");
inline const QString SupplementRefund = QStringLiteral("退款");

// What the booking windows show and print as a card's spendable balance; nothing of it is
// saved. A slave spends its master's money: a walk-in master's balance less its open
// consumption, a member master's member balance less the master's open consumption. A
// member card that is no slave shows the member's balance less its own open consumption;
// any other card its own balance.
struct TSpendable
{
    Currency Balance;
    QString Name;
};

struct TCardMoney
{
    QString CardID;
    QString Name;
    QString Type;
    Currency CanCostMoney;
    Currency CurrentUsedMoney;
};

// aMaster: the master card when aCard is bound as a slave; aMemberBalance: the member's
// F_CANCOSTMONEY of the member card that pays (the master's, or aCard's own).
inline TSpendable Spendable(const TCardMoney& aCard, const std::optional<TCardMoney>& aMaster,
                            std::optional<Currency> aMemberBalance)
{
    if (aMaster) {
        QString name = aMaster->CardID + QStringLiteral("子卡");
        if (!aCard.Name.isEmpty())
            name += QLatin1Char('(') + aCard.Name + QLatin1Char(')');
        const Currency own = aMaster->Type == Card::TypeMember ? aMemberBalance.value_or(Currency())
                                                               : aMaster->CanCostMoney;
        return {own - aMaster->CurrentUsedMoney, name};
    }
    if (aCard.Type == Card::TypeMember)
        return {aMemberBalance.value_or(Currency()) - aCard.CurrentUsedMoney, aCard.Name};
    return {aCard.CanCostMoney, aCard.Name};
}

} // namespace ExpenseCardRecord
