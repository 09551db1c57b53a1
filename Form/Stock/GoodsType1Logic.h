#pragma once

#include "RecordFormLogic.h"
#include "stock/GoodsBrowseLogic.h"

#include <QStringList>

// "消费项目小类" / "库存产品小类" / "产品小类": the item subcategories of one kind on one
// window, saved in one call, and the shop's default tea and spice subcategories, written at
// once from the pop-up menu.
class TGoodsType1Logic : public TRecordEditorLogic
{
public:
    static inline const QString kSale = QStringLiteral("消费项目");
    static inline const QString kStock = QStringLiteral("库存产品");
    static inline const QString kAll = QStringLiteral("产品");

    TGoodsType1Logic();

    void SetShowType(const QString& aShowType);
    const QString& ShowType() const { return m_showType; }

    // The two states of "默认状态".
    TClientDataSet cdsState{QStringLiteral("cdsState")};

    const QStringList& TeaIds() const { return m_teaIds; }
    const QStringList& SpiceIds() const { return m_spiceIds; }
    // The grid filter of a tab (tabs: the subcategories, "默认茶水类别", "默认药水类别").
    QString TabFilter(GoodsBrowse::TTab aTab) const;

    // The pop-up's tea (aTea) or spice item on aTab for the current row: its list gains or
    // loses the row. Written only on a station with a shop, which then starts its queue
    // afresh and reads its parameters again. False when nothing was written.
    bool ChangeDefault(GoodsBrowse::TTab aTab, bool aTea);

    // The name of the current row was changed: "服务" and "产品" are the system's own; a new
    // row with such a name is removed, a stored one gets its stored values back. False when
    // the name was refused.
    bool CheckName();

protected:
    OleVariant LoadRows() override;
    TSaveAnswer SaveRows(const OleVariant& aDelta) override;
    void FillDefaults(TClientDataSet& aRows) override;
    void RowsLoaded() override;

private:
    QString m_showType = kSale;
    QStringList m_teaIds;
    QStringList m_spiceIds;
};
