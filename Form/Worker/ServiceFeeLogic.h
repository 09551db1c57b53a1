#pragma once

#include "RecordFormLogic.h"

#include <QHash>

#include <functional>

// "服务附加费": the shop's surcharge items, each bound to a daily time window. The rows of the
// shop box's shop are listed; a new row covers the whole day, belongs to the box's shop (the
// station's when the box is empty) and takes its key (the counter of table 64) at the save.
class TServiceFeeLogic : public TRecordEditorLogic
{
public:
    TServiceFeeLogic();
    // The shop box's shop; empty when none is chosen.
    std::function<QString()> Shop;
    // The lookups' lists: the items on sale, the shops.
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
    QHash<QString, QString> m_goodsNames;
};
