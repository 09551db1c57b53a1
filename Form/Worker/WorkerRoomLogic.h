#pragma once

#include "RecordFormLogic.h"

// "技师房编辑": the rooms where the shop's technicians wait, edited under their list; a new
// room takes the next numeric code and the station's shop.
class TWorkerRoomLogic : public TRecordEditorLogic
{
public:
    TWorkerRoomLogic();

    // The window's copy of the shared shop list, for the shop lookup.
    TClientDataSet cdsShop{QStringLiteral("cdsShop")};

protected:
    OleVariant LoadRows() override;
    TSaveAnswer SaveRows(const OleVariant& aDelta) override;
    QString Refusal() override;
    void RowsLoaded() override;
};
