#pragma once

#include "RecordFormLogic.h"

#include <functional>

// "手牌类型": the hand-tag types of the checked shops with their minimum consumption, edited
// under their list (a single-window editor); new types take their keys (table 90) at the
// save. Closing reloads the shared base data, so that the checkout charges the minimum kept
// here.
class THandBrandTypeEditLogic : public TRecordEditorLogic
{
public:
    THandBrandTypeEditLogic();
    // The shops to list: the checked ones quoted, the user's shops when none is.
    std::function<QString()> Shops;
    TClientDataSet cdsShop{QStringLiteral("cdsShop")};

protected:
    OleVariant LoadRows() override;
    TSaveAnswer SaveRows(const OleVariant& aDelta) override;
    void FillDefaults(TClientDataSet& aRows) override;
    void GiveKeys() override;
    QString Refusal() override;
    void RowsLoaded() override;
};
