#pragma once

#include "RecordFormLogic.h"

// "仓库管理": the depots of every shop, edited on one window; a new depot takes the next
// numeric code, the station's shop, order 999 and "in use", and "保存(&S)" sends every change
// in one call ("保存成功！", then the depots are read again).
class TDepotLogic : public TRecordEditorLogic
{
public:
    TDepotLogic();

    // The window's copy of the shared shop list, for the shop lookup.
    TClientDataSet cdsShop{QStringLiteral("cdsShop")};

protected:
    OleVariant LoadRows() override;
    TSaveAnswer SaveRows(const OleVariant& aDelta) override;
    void FillDefaults(TClientDataSet& aRows) override;
    void RowsLoaded() override;
};
