#pragma once

#include "PriceRules.h"
#include "RecordFormLogic.h"

#include "dataset/ClientDataSet.h"

#include <QList>
#include <QSet>
#include <QString>

// "会员时段价管理": the member prices of the selector's shop (or of one item, opened from the
// item editor) over an edit panel of one row; "批量新增会员价" beside it prices many items of
// one card type at once. The server refuses a doubled combination as well
// (docs/station/prices-and-packages.md).
class TClientPriceLogic
{
public:
    TClientPriceLogic();

    // The list (the member price view), the edit row (T_ClientPrice), the card types in use,
    // the selector shop's periods and items on sale, and the shared item list's copy that
    // shows the items' display numbers.
    TClientDataSet cdsVClientPrice{QStringLiteral("cdsVClientPrice")};
    TClientDataSet cdsClientPrice{QStringLiteral("cdsClientPrice")};
    TClientDataSet cdsVCardType{QStringLiteral("cdsVCardType")};
    TClientDataSet cdsTimeQuantum{QStringLiteral("cdsTimeQuantum")};
    TClientDataSet cdsGoods{QStringLiteral("cdsGoods")};
    TClientDataSet cdsShowGoods{QStringLiteral("cdsShowGoods")};

    // The shop selector's text (the station's shop at the start).
    QString Shop;
    // Empty: every price of the shop; an item's id: only that item's.
    void SetGoodsID(const QString& aGoodsID);
    QString GoodsID() const { return m_goodsID; }

    // The card types, the shop's periods and its items on sale.
    void LoadLists();
    void LoadDataSource();
    // "刷新(&F)": the shop's items on sale and every member price of the shop.
    void Refresh();

    // What the panel holds when it is saved.
    struct TEntry
    {
        QString goodsID, goodsText;
        QString cardTypeID, cardTypeText;
        QVariant periodID; // null: no period (the standing member price)
        QString periodText;
        QString price;
        QString remark;
    };
    enum class TEmpty
    {
        None,
        Goods,
        CardType,
        Price
    };
    // "新增(&A)": the edit row emptied and a new row with its key and the shop.
    void Add();
    // The list's current row into the edit row (click, double click, after a delete).
    bool LoadCurrent();
    bool IsNewRow() const { return m_new; }
    bool Editing() const { return m_editing; }
    // "保存(&S)": the empty field that stops it (with its message shown), else the duplicate
    // check of a new row, the row written and sent. True when saved; after a new row the
    // next new row is ready, after an edit the panel is done (Editing() false).
    bool Save(const TEntry& aEntry, TEmpty& oEmpty);
    // "取消(&C)": only a new row is dropped; true when it was.
    bool Cancel();
    // "删除(&D)": asks, deletes the list's current row on the server, reloads; then the
    // current row is loaded into the panel.
    bool Delete();
    // The display number of an item ("项目编号"): its F_ShowID, else the id itself.
    QString ShowID(const QString& aGoodsID) const;

private:
    QString m_goodsID;
    bool m_new = false;
    bool m_editing = false;
};

// "批量新增会员价": the shop's items on sale in a check list; the ticked ones of no member
// price for the card type and period go into the work list, each gets a member price, and
// one save stores them all.
class TBatchAddClientPriceLogic
{
public:
    TBatchAddClientPriceLogic();

    QString Shop;
    TClientDataSet cdsVCardType{QStringLiteral("cdsVCardType")};
    TClientDataSet cdsTimeQuantum{QStringLiteral("cdsTimeQuantum")};
    QList<PriceRules::TBatchItem> OnSale; // the check list, in list order
    QList<PriceRules::TBatchItem> Work;   // the work list

    // Opening: card types, the shop's periods and items on sale.
    void Open();
    // "<<清空": both lists emptied and the items on sale read again.
    void Clear();
    // "选择 >" (aTicked: the ticked names) and "全选>>" (null): false with "请选择卡类型！" when
    // no card type is chosen.
    bool Move(const QString& aCardTypeID, const QVariant& aPeriodID, const QSet<QString>* aTicked);
    // A work row deleted: its item back in the check list.
    void RemoveWork(int aRow);
    // "保存": "卡类型不能为空！", "[name]会员价未填写,请检查！" or the server's refusal stop it
    // with nothing stored; true when saved (the lists start over).
    bool Save(const QString& aCardTypeID, const QVariant& aPeriodID);

    // Server calls, replaceable in tests.
    std::function<bool(const QString& aGoodsID, const QString& aCardTypeID, const QString& aPeriod)>
        CheckExist;

private:
    void loadOnSale();
};

// "时段管理": the periods of the selector's shop; a new one runs all day and takes its key
// (table 100) at the save.
class TTimeQuantumLogic : public TRecordEditorLogic
{
public:
    TTimeQuantumLogic();
    QString Shop;

protected:
    OleVariant LoadRows() override;
    TSaveAnswer SaveRows(const OleVariant& aDelta) override;
    void FillDefaults(TClientDataSet& aRows) override;
    void GiveKeys() override;
    void RowsLoaded() override;
};
