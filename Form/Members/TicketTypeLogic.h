#pragma once

#include "dataset/ClientDataSet.h"

#include <QString>

// What the coupon type windows decide: the coupon types (base table 14) with the items each
// may be used on, a new type's proposed code, the save of a type and of its items, and the
// delete, which the server refuses while coupons or packages name the type.
class TTicketTypeLogic
{
public:
    TTicketTypeLogic();

    TClientDataSet cdsTicketType{QStringLiteral("cdsTicketType")};
    TClientDataSet cdsTicketTypeGoods{QStringLiteral("cdsTicketTypeGoods")};
    // The items for sale of the station's shop.
    TClientDataSet cdsGoods{QStringLiteral("cdsVGoodsIsSale")};

    QString ShopID;
    int detailAutoID = -10000;

    void LoadGoods();
    // Every coupon type; the browse filter: unless stopped ones are shown "F_IsStop = 0",
    // with " and F_SHOPID = '<shop>'" for a chosen shop.
    void LoadTypes();
    static QString BrowseFilter(bool aShowStopped, const QString& aShopID);
    // The items of every type of the shop, for the browse window's detail rows.
    void LoadAllGoods(const QString& aShopID);
    // The next numeric code of the list ("009" gives "010").
    QString NextCode();

    // The edit window: the type aID alone, or a new one with aNewID when aID is "-1" or
    // unknown.
    void LoadType(const QString& aID, const QString& aNewID);
    enum class SaveStep
    {
        NoName,    // "名称不能为空!"
        Unchanged, // "您未进行任何数据修改!"
        Refused,   // "有错误产生，请检查！" + the server's message
        Saved,
    };
    SaveStep SaveType(QString& oMessage);
    // "删除(&D)": refused with "此类型有消费券！不能删除" while coupons name the type.
    SaveStep DeleteType(const QString& aID, QString& oMessage);

    // The item window: the items bound to aTicketTypeID.
    void LoadTypeGoods(const QString& aTicketTypeID);
    void AddGoods(const QString& aGoodsID);
    void RemoveGoods(const QString& aGoodsID);
    enum class GoodsStep
    {
        NoType,    // "消费券类型不能为空！"
        Unchanged, // nothing sent, nothing shown
        Refused,   // "保存信息时有错误产生，请检查！" + the server's message
        Saved,
    };
    GoodsStep SaveTypeGoods(const QString& aTicketTypeID, QString& oMessage);
};
