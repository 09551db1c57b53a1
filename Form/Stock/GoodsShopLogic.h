#pragma once

#include "dataset/ClientDataSet.h"

#include <QHash>
#include <QString>

// "项目分店设置": which shops use which item. The checks of the item on screen are one row per
// shop; moving to another item commits them into the local links, and "保 存" sends the
// links' changes in one call.
class TGoodsShopLogic
{
public:
    // "刷 新": the items, the links and one check row per shop; unsaved changes are dropped.
    void Load();
    // Commits the checks of the item shown (when there is one), then shows aGoodsID's.
    void ShowGoods(const QString& aGoodsID);
    QString ShownGoods() const { return m_goodsId; }
    // The checks of the item shown, into the links.
    void CommitChecks();
    // Whether the shop's check row is ticked.
    bool Checked(const QString& aShop);
    void SetChecked(const QString& aShop, bool aChecked);
    enum class TSaved
    {
        Nothing,
        Refused,
        Saved,
    };
    // Commits the checks shown, then sends the links' changes. Refused: oMessage is the text.
    TSaved Save(QString& oMessage);
    bool Linked(const QString& aGoodsID, const QString& aShop) const;

    TClientDataSet cdsGoods{QStringLiteral("cdsVGoods")};
    TClientDataSet cdsShopGoods{QStringLiteral("cdsShopGoods")};
    // Local: F_SHOPID, F_ISCHECK.
    TClientDataSet cdsCheck{QStringLiteral("cdsCheck")};

private:
    // The stored links: item → shop → link key.
    QHash<QString, QHash<QString, QString>> m_links;
    QString m_goodsId;
};
