#pragma once

#include "Currency.h"
#include "RecordFormLogic.h"
#include "dataset/ClientDataSet.h"

#include <QHash>
#include <QString>

// "产品明细": the materials one unit of an item is made of, each a product in one of its
// units. The base quantity is the quantity in the unit times the unit's rate, in money
// arithmetic to four decimals; the server works it out again from the stored rate.
class TGoodsDetailLogic
{
public:
    struct TUnit
    {
        QString goodsId, goodsName, unitName;
        Currency rate, price;
    };

    // The item: the unit rows of the shop's products and the item's materials; an item
    // without materials gets one empty row.
    void SetGoodsID(const QString& aGoodsID);
    QString GoodsID() const { return m_goodsId; }
    // "新增": a row of the item, quantity 1.
    void Append();
    // The current row takes a unit row (its product becomes the material).
    void SetUnit(int aUnitAutoID);
    const TUnit* Unit(int aUnitAutoID) const;
    // The base quantity of a quantity in a unit of that rate.
    static Currency Amount(Currency aUnitAmount, Currency aRate) { return aUnitAmount * aRate; }

    // "保存(&S)": base quantities of the rows added or changed, keys, one call. Refused:
    // oMessage is the text to show, every row stays.
    TSaveResult Save(QString& oMessage);

    TClientDataSet cdsGoodsDetail{QStringLiteral("cdsGoodsDetail")};
    TClientDataSet cdsVGoodUnit{QStringLiteral("cdsVGoodUnit")};

private:
    QString m_goodsId;
    QHash<int, TUnit> m_units;
    int m_nextKey = -10000;
};
