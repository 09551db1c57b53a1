#pragma once

#include "RecordFormLogic.h"

#include <QHash>

#include <functional>

// "职务附加费": per shop, which surcharge item belongs to which headship. The rows of the
// chooser's shop are listed; a new row belongs to the chooser's shop (the user's when none
// is chosen) and takes its key (table 64) at the save.
class THeadShipPlusLogic : public TRecordEditorLogic
{
public:
    THeadShipPlusLogic();
    // The chooser's shop; empty when none is chosen.
    std::function<QString()> Shop;
    // The lookups' lists: the queueing headships, the items on sale, the shops.
    TClientDataSet cdsHeadShip{QStringLiteral("cdsHeadShip")};
    TClientDataSet cdsGoods{QStringLiteral("cdsGoods")};
    TClientDataSet cdsShop{QStringLiteral("cdsShop")};

protected:
    OleVariant LoadRows() override;
    TSaveAnswer SaveRows(const OleVariant& aDelta) override;
    void FillDefaults(TClientDataSet& aRows) override;
    void GiveKeys() override;
    void RowsLoaded() override;

private:
    QString chosenShop() const;
    QHash<QString, QString> m_headShipNames;
    QHash<QString, QString> m_goodsNames;
};
