#pragma once

#include "dataset/ClientDataSet.h"

#include <QString>

// What the package ticket windows decide: a package ("结账" bound to an item, "充值" bound to
// a card type) with its coupon rows, its checks and its save in one server call, the list
// of a shop's packages and the delete.
class TPackageTicketLogic
{
public:
    TPackageTicketLogic();

    TClientDataSet cdsPackage{QStringLiteral("cdsPackageTicket")};
    TClientDataSet cdsPackageTicket{QStringLiteral("cdsPackageTicketType")};
    // The coupon types a row may name.
    TClientDataSet cdsTicketType{QStringLiteral("cdsTicketType")};

    QString ShopID;
    QString UserID;
    int detailAutoID = -10000;

    static const QString KindCheckout; // "结账"
    static const QString KindRecharge; // "充值"

    void LoadTicketTypes();
    // The package aID with its coupons; empty starts a new package.
    void Load(const QString& aID);
    QString ID() const { return m_id; }
    void AppendTicket(const QString& aTicketTypeID, int aAmount = 1);

    enum class SaveStep
    {
        NoCode,     // "套票编号不能为空！"
        NoCardType, // "关联卡类型不能为空！"
        NoGoods,    // "关联项目不能为空！"
        NoValidity, // "有效时长不能为空！"
        Unchanged,  // nothing sent, nothing shown
        Refused,    // "保存信息时有错误产生，请检查！" + the server's message
        Saved,
    };
    // The package row as the boxes hold it is in cdsPackage (edited or inserted).
    SaveStep Save(QString& oMessage);

    // The browse window.
    static OleVariant Packages(const QString& aShopID);
    static OleVariant AllTickets();
    static bool Delete(const QString& aID, QString& oMessage);

private:
    QString m_id;
};
