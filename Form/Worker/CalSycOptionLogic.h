#pragma once

#include "RecordFormLogic.h"
#include "dataset/ClientDataSet.h"

#include <QString>

#include <functional>

// "自定义设置": the shop's commission function row (T_CALMONEYFUNCTION, one per shop): the
// switch "是否启用", the ladder commission script and the hand-over SMS script. The row is kept
// in edit state from loading until it is saved; appending it asks right 187, editing it 188
// (the notice, and the row stays as it was, when the user lacks it).
class TCalSycOptionLogic
{
public:
    TCalSycOptionLogic();

    // The chosen shop's row; a shop without one gets a new row with the switch off.
    void Load(const QString& aShopID);
    // Puts the row into edit state for a change; false (after the notice) when refused.
    bool BeginChange();
    // The compile tests: 1 the ladder script, 2 the SMS script, 3 both (the save's). An empty
    // script is not tested; an error is shown with the compiler's messages. True when a
    // script was tested and compiled: the ladder script's failure answers false at once, the
    // SMS script's answers what the ladder script's test gave.
    bool TestScripts(int aKind);
    // "保 存": saved only when TestScripts(3) answers true.
    bool Save();
    // Sends the row's changes; false when there were none or the server refused them.
    bool SaveFunctionRow();

    QString ShopID() const { return m_shopID; }

    TClientDataSet cdsCalMoneyFunction{QStringLiteral("cdsCalMoneyFunction")};
    // The saved tip; unset: nothing shown.
    std::function<void()> SavedTip;

private:
    void postIfEditing();
    QString m_shopID;
};

// "阶梯提成参数列表": the parameters through which the ladder script reads and writes the
// report's columns, common to every shop. New rows take keys of table 72 at the save; adding
// asks right 187, editing 188, deleting 190.
class TCalMoneyParameterListLogic : public TRecordEditorLogic
{
public:
    TCalMoneyParameterListLogic();

protected:
    OleVariant LoadRows() override;
    TSaveAnswer SaveRows(const OleVariant& aDelta) override;
    void FillDefaults(TClientDataSet& aRows) override;
    void GiveKeys() override;
    void RowsLoaded() override;

private:
    bool m_keying = false;
};

// Shows the notice and aborts the dataset's operation unless the user holds aRight.
void RequireRowRight(int aRight);
