#pragma once

#include "RecordFormLogic.h"

// "职务特性": the names and remarks of the fixed headship traits, edited in the program-wide
// trait list itself, so that every window sees a saved name at once. Opening and "刷新(&F)"
// read the list again; the server keeps the traits' keys and values.
class THeadShipTraitLogic : public TRecordEditorLogic
{
public:
    THeadShipTraitLogic();

protected:
    OleVariant LoadRows() override;
    TSaveAnswer SaveRows(const OleVariant& aDelta) override;
    void RowsLoaded() override;
};
