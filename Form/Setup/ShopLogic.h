#pragma once

#include "RecordFormLogic.h"

// "分店管理": every shop of the chain on one window. A new shop takes the next numeric number
// and may use stored-value and discount cards, share card types and items, and recharge;
// "保存(&S)" sends every change in one call ("恭喜,数据保存成功!"). The current business month
// of each shop is shown from the month-closing rows.
class TShopLogic : public TRecordEditorLogic
{
public:
    TShopLogic();

    // The month-closing rows, filtered on the current month of each shop.
    TClientDataSet cdsMonthFinancial{QStringLiteral("cdsMonthFinancial")};
    void LoadMonths();
    // "当前月份" of a shop: the name of its current month row, empty without one.
    QString CurrentMonth(const QString& aShopID);

    // The window closes: the shared shop list holds the user's shops again.
    static void Closed();

protected:
    OleVariant LoadRows() override;
    TSaveAnswer SaveRows(const OleVariant& aDelta) override;
    void FillDefaults(TClientDataSet& aRows) override;
    void RowsLoaded() override;
};

// "店组管理": the shop groups and which shops each holds. A shop belongs to one group at most:
// a group's check list offers only the shops no other group holds. New groups and members
// carry placeholder keys (from -10000) until the save gives them the server's.
class TShopGroupLogic
{
public:
    TShopGroupLogic();
    TShopGroupLogic(const TShopGroupLogic&) = delete;
    TShopGroupLogic& operator=(const TShopGroupLogic&) = delete;

    static constexpr int kFirstPlaceholder = -10000;

    // The shared datasets the window edits (TCdsDSSM's).
    TClientDataSet& Groups();
    TClientDataSet& Members();
    TClientDataSet& Shops();
    // "所有店通用" (0) and "店组内通用" (1).
    TClientDataSet cdsUniversallyType{QStringLiteral("cdsUniversallyType")};

    // Every shop into the shared shop list, the groups and their members read again.
    void Load();
    // The check list of the current group: the shops no other group holds, in the shop
    // list's order, each with whether the current group holds it. Empty without a group.
    struct TShopChoice
    {
        QString shopID;
        bool checked = false;
    };
    QList<TShopChoice> Choices();
    bool HasGroup();
    // A tick adds a membership of the current group, an untick deletes it.
    void Tick(const QString& aShopID, bool aChecked);
    // "新增(&A)": refused ("请您先保存或取消本次操作，再新增数据！") while changes are pending.
    bool Append();
    void Delete();
    void Cancel();
    bool HasChanges();
    // "保存(&S)": the new group keyed (table 45), its members re-pointed and keyed (table 47),
    // both sets in one call. Nothing changed: no call, no message.
    TSaveResult Save();

    // The window closes: the user's shop list asked again and its shops into the shared list.
    static void Closed();

    int NewAutoID() const { return m_newAutoID; }
    int NewDetailAutoID() const { return m_newDetailAutoID; }

private:
    QVariant currentKey();
    void filterMembers(const QString& aFilter);

    int m_newAutoID = kFirstPlaceholder;
    int m_newDetailAutoID = kFirstPlaceholder;
};
