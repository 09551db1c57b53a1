#pragma once

#include "RecordFormLogic.h"
#include "stock/GoodsBrowseLogic.h"

#include <QSet>
#include <QStringList>

// The item browser's data and server calls ("消费项目管理" / "库存产品管理"): the items of the
// checked shops, their commission rows and materials, the station shop's links, the two shop
// parameters kept from its pop-up menu, and the delete the server judges.
class TGoodsBrowseData : public TRecordBrowseLogic
{
public:
    TGoodsBrowseData();

    // "消费项目" (sale items) or "库存产品" (stock products): the rights of the buttons follow.
    void SetShowType(const QString& aShowType);
    const QString& ShowType() const { return m_showType; }
    bool IsStock() const;

    // "显示停用": stopped items are loaded too.
    bool ShowStopped = false;

    TClientDataSet cdsGoodsDeductDetail{QStringLiteral("cdsGoodsDeductDetail")};
    TClientDataSet cdsVGoodsDetail{QStringLiteral("cdsVGoodsDetail")};
    TClientDataSet cdsShopGoods{QStringLiteral("cdsShopGoods")};
    TClientDataSet cdsHeadShip{QStringLiteral("cdsHeadShip")};

    // The ids of the shop parameters, read at every load.
    const QStringList& DefaultIds() const { return m_defaultIds; }
    const QStringList& SatisfyIds() const { return m_satisfyIds; }
    // The grid filter of a tab over the loaded rows.
    QString TabFilter(GoodsBrowse::TTab aTab) const;
    // Whether the item is linked to the station's shop (drawn on white).
    bool LinkedHere(const QString& aGoodsID) const { return m_linkedHere.contains(aGoodsID); }

    // The pop-up's parameter items on aTab, for the item aGoodsID: the default list gains or
    // loses it, the satisfaction-card item becomes it or is emptied ("已经有满意卡项目了,无法
    // 继续添加!" while one is set). The change is written for the checked shops; a station with
    // a shop then starts its queue afresh and reads its parameters again. The rows are loaded
    // again by the window in every case, also after a failure. False when nothing was
    // written.
    bool ChangeDefault(GoodsBrowse::TTab aTab, const QString& aGoodsID);
    bool ChangeSatisfy(GoodsBrowse::TTab aTab, const QString& aGoodsID);

    // A user without right 293 opens no item another shop uses as well.
    bool MayEditRow(const OleVariant& aKey) override;

protected:
    OleVariant LoadRows(const QString& aShops) override;
    bool DeleteRow(const OleVariant& aKey, QString& oMessage) override;
    void RowsLoaded() override;
    QString DeleteQuestion() override;

private:
    bool writeParameter(const QString& aID, const QString& aValue);

    QString m_showType;
    QString m_shops;
    QStringList m_defaultIds;
    QStringList m_satisfyIds;
    QSet<QString> m_linkedHere;
};
