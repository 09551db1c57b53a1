#pragma once

#include "RecordFormLogic.h"
#include "dataset/ClientDataSet.h"

#include <QList>
#include <QString>

// "项目等级附加编辑": the surcharges of one item, by headship and headship trait, each naming
// the surcharge item; every row of the item is edited at once and saved together.
class TGoodsPlusLogic
{
public:
    struct TChoice
    {
        QString id, name;
    };
    TGoodsPlusLogic();

    // The item to edit; empty: a new set (one new row).
    void SetID(const QString& aID);
    QString ID() const { return m_id; }
    QString GoodsId() const { return m_goodsId; }
    // The item of a new set, as its combo chose it; its headships follow.
    void SetGoods(const QString& aGoodsID);
    // The headships that may carry a surcharge on the item: those of its commission rows,
    // no recommending one; with none the list stays as it was.
    void LoadHeadships(const QString& aGoodsID);
    const QList<TChoice>& Headships() const { return m_headships; }
    // The surcharge items: items on sale of no shop or the shop's.
    const QList<TChoice>& PlusGoods() const { return m_plusGoods; }
    void LoadPlusGoods(const QString& aShop);

    void Append();
    bool DeleteCurrent();
    TSaveResult Save(QString& oMessage);

    TClientDataSet cdsGoodsPlus{QStringLiteral("cdsGoodsPlus")};

private:
    QString m_id;
    QString m_goodsId;
    int m_autoID = -10000;
    QList<TChoice> m_headships;
    QList<TChoice> m_plusGoods;
};
