#pragma once

#include "Currency.h"
#include "dataset/ClientDataSet.h"

#include <QList>
#include <QString>
#include <optional>

// What the member card type windows decide: loading a card type with its time-card items,
// its recharge package ("充值") and the package's coupons, the save in one server call
// (every new row keyed by the server first), the delete, the discount sync onto members and
// the upgrade log. The windows hold the controls; every message goes through MsgBox.
class TCardTypeLogic
{
public:
    TCardTypeLogic();

    TClientDataSet cdsCardType{QStringLiteral("cdsCardType")};
    TClientDataSet cdsCardTypeByTime{QStringLiteral("cdsCardTypeByTime")};
    TClientDataSet cdsPackage{QStringLiteral("cdsPackageTicket")};
    TClientDataSet cdsPackageTicket{QStringLiteral("cdsPackageTicketType")};
    // The goods of the time-card items and the coupon types of the station's shop.
    TClientDataSet cdsGoods{QStringLiteral("cdsGoods")};
    TClientDataSet cdsTicketType{QStringLiteral("cdsTicketType")};

    int detailAutoID = -10000;
    int detailTicketAutoID = -10000;
    int packageAutoID = -10000;

    // The station's shop and the logged-in user (new rows and stamps).
    QString ShopID;
    QString UserID;

    // The class codes of F_CANGOODSTYPE in the order the string is built, with their
    // discount fields.
    struct TGoodsClass
    {
        QString Code;
        QString RebateField;
    };
    static const QList<TGoodsClass>& GoodsClasses();
    // The string of the classes ticked or hidden (a hidden class is always allowed).
    static QString CanGoodsType(const QList<bool>& aAllowed);
    // The commission as money, for the amount box beside the percentage: price times
    // percentage over 100, rounded in aRoundMode (DeductOddmentType); "0" when the price or
    // the percentage is not above zero.
    static QString CommissionAmountText(Currency aPrice, Currency aPercent, int aRoundMode);
    // The percentage an amount left in that box stands for, as "0.0000"; "0" when the
    // price's whole part is not above zero. Null when the amount is not above zero: the box
    // then shows "0" and the percentage stays.
    static std::optional<QString> CommissionPercentText(Currency aPrice, Currency aAmount);
    // Price over spendable in percent, four decimals; 100 when nothing may be spent.
    static Currency Rebate(Currency aPrice, Currency aCanCostMoney);

    void LoadLists();
    // The card type aID with its rows; an empty id starts a new card type with its defaults.
    void Load(const QString& aID);
    QString ID() const { return m_id; }

    void AppendItem(const QString& aGoodsID);
    void AppendPackageTicket(const QString& aTicketTypeID, int aAmount = 1);
    // Whether any of the four datasets holds a change not yet saved.
    bool Modified() const;

    enum class SaveStep
    {
        NoCode,    // "编号不能为空！"
        NoClass,   // "请至少勾选一项可消费类型！"
        Unchanged, // nothing sent, nothing shown
        Refused,   // "保存信息时有错误产生，请检查！" + the server's message
        Saved,
    };
    // Saves steps 1 to 10: the daily limit kept within the spendable amount, the code and
    // the classes checked, the rebate worked out, every row tied to the card type and its
    // package and keyed by the server, then one call with the four deltas. A refused save
    // leaves the edits as they were.
    SaveStep Save(const QString& aCanGoodsType, QString& oMessage);

    // "删除": the server's answer; oMessage holds its refusal.
    static bool Delete(const QString& aID, QString& oMessage);
    // "同步": the server's message whatever the result.
    static QString SyncRebate(const QString& aCardTypeID, const QString& aField, Currency aValue,
                              const QString& aShops);
    // The browse window's packets.
    static OleVariant CardTypes();
    static OleVariant TimeItems();
    static OleVariant PackageTickets();
    static OleVariant PromoteLog(const QString& aShops, const QString& aStart, const QString& aEnd);
    // Reloads the program's shared card types after a change.
    static void PushCardTypes();

private:
    void newCardType();
    void ensurePackage();
    QString m_id;
};
