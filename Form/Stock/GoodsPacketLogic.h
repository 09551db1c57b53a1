#pragma once

#include "RecordFormLogic.h"

#include <QList>

// "项目套餐浏览": the package items of the checked shops, one row per item of a package;
// "新增(&A)" by right 172, "修改(&E)" by 183 and "删除(&D)" by 184, which the server asks
// again. Stopped packages are left out while "隐藏停用套餐" is ticked. The checkout gives a
// bill's lines their package and discount from the shared package list, which the window
// reloads when it closes.
class TGoodsPacketBrowseLogic : public TRecordBrowseLogic
{
public:
    TGoodsPacketBrowseLogic();
    bool HideStopped = true;

protected:
    OleVariant LoadRows(const QString& aShops) override;
    bool DeleteRow(const OleVariant& aKey, QString& oMessage) override;
    void RowsLoaded() override;
    QString DeleteQuestion() override;
};

// "项目套餐编辑": one package and its items; a new package is in use, belongs to the
// station's shop and takes its key (table 127) at the save, its items theirs (table 126).
// Every item's discount lies between 0 and the item's price.
class TGoodsPacketEditLogic : public TRecordEditLogic
{
public:
    TGoodsPacketEditLogic();

    // The package's items (the package item view's rows).
    TClientDataSet cdsGoodsPacketDetail{QStringLiteral("cdsGoodsPacketDetail")};
    // The items the package may hold: for sale, of no shop or the package's shop.
    TClientDataSet cdsGoods{QStringLiteral("cdsGoods")};
    TClientDataSet cdsShop{QStringLiteral("cdsShop")};

    // The pick list for a shop (the package's, after a change of "套餐店号").
    void FillGoods(const QString& aShop);
    // Adds an item of the pick list with discount 0; false when it is in the package already.
    bool AddGoods(const QString& aGoodsID);
    // Removes the current item row.
    void DeleteCurrentGoods();

protected:
    OleVariant LoadRecord(const OleVariant& aKey) override;
    void FillDefaults(TClientDataSet& aRecord) override;
    void Loaded() override;
    void GiveKeys() override;
    QString Refusal() override;
    bool HasChangesToSend() const override;
    TSaveAnswer SendChanges() override;
    void Saved() override;
};
