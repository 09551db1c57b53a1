#pragma once

#include "GoodsSaveLogic.h"
#include "RecordFormLogic.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The item editor's logic (TGoodsEdiTForm, docs/station/goods-editor.md): the item and its
// companion rows, its look-up lists, the rules while editing and "保存(&S)". It works in one of
// two show types, set when it is made: "消费项目" (sale items and services) or "库存产品" (stock
// products). Its key is the item's F_ID; "-1" (or an empty ID) starts a new item.
class TGoodsEditLogic : public TRecordEditLogic
{
public:
    static inline const QString kSale = QStringLiteral("消费项目");
    static inline const QString kStock = QStringLiteral("库存产品");

    explicit TGoodsEditLogic(const QString& aShowType);
    ~TGoodsEditLogic() override;

    const QString& ShowType() const { return m_showType; }
    bool IsStock() const { return m_showType == kStock; }
    // The show type followed by ":带*为必填项目".
    QString Caption() const;
    // True when the opener edits a stored item (it says so after the ID); set with the ID.
    bool CanChangeID = false;
    // The item's key, empty for a new item.
    QString ItemID() const;

    // What the show type and the rights let the window show and change.
    struct TLookRules
    {
        bool priceEditable = true; // price, cost and cost type (right 174 for stock products)
        bool pricesHidden = false; // "***" for price and cost (without right 175)
        bool fallTime = true;      // "排钟轮数"
        bool humanAmount = true;   // "人数"
        bool small = true;         // "小项目"
        bool overTime = true;      // "计算加班"
        bool headshipTrait = true; // "职务标记"
        bool safeAmount = true;    // "安全库存"
        bool periods = true;       // the period grid "起步分段设置"
        bool startPrices = true;   // its columns "起步价" and "会员起步价"
    };
    const TLookRules& Look() const { return m_look; }

    // --- the look-up lists, filled when the logic is made
    TClientDataSet cdsGoodsType{QStringLiteral("cdsGoodsType")}; // F_ID, F_NAME (the caption)
    TClientDataSet cdsGoodsType1{QStringLiteral("cdsGoodsType1")};
    TClientDataSet cdsUnit{QStringLiteral("cdsUnit")};
    TClientDataSet cdsUnit2{QStringLiteral("cdsUnit2")};
    TClientDataSet cdsHeadShip{QStringLiteral("cdsHeadShip")};
    TClientDataSet cdsTimingType{QStringLiteral("cdsTimingType")};
    TClientDataSet cdsTSGoodsCategory{QStringLiteral("cdsTSGoodsCategory")};
    TClientDataSet cdsTSGoodsDetail{QStringLiteral("cdsTSGoodsDetail")};
    // The headship traits and the room types the check-combos offer, in their lists' order.
    QStringList TraitNames;
    QStringList AreaNames;

    // --- the item's companion rows
    TClientDataSet cdsGoodUnit{QStringLiteral("cdsGoodUnit")};
    TClientDataSet cdsGoodsDeductDetail{QStringLiteral("cdsGoodsDeductDetail")};
    TClientDataSet cdsGoodsTime{QStringLiteral("cdsGoodsTime")};
    TClientDataSet cdsShopGoods{QStringLiteral("cdsShopGoods")};

    // What the controls without a field hold.
    TGoodsEntries& Entries() { return m_entries; }
    TTouchChoice& Touch() { return m_touch; }

    // --- rules while editing
    // The checked traits (F_HEADSHIPTRAIT as a bit set), in TraitNames' order.
    QList<bool> Traits() const;
    void SetTraits(const QList<bool>& aChecked);
    // The checked room types (F_SMTTypeName).
    QStringList Areas() const;
    void SetAreas(const QStringList& aNames);
    // "停用项目": F_AVAILABLE 0.
    bool Stopped() const;
    void SetStopped(bool aStopped);
    // Leaving "单价": a member price of 0 takes the price.
    void PriceLeft();
    // Leaving the rate: a rate of 1 is no second unit.
    void RateLeft();
    // Leaving the second unit or a bar code of a stored item: the item counts as changed.
    void EntryLeft();
    // Leaving "编号": false (and "该编号已存在，请检查！") when another item of the shop has the
    // number; a new item's free number is copied into "条码" unless the focus goes to
    // "返回(&R)".
    bool NumberLeft(const QString& aNumber, bool aToReturn);

    // Commission and period rows, by their F_AUTOID.
    int AppendDeduct();
    int AppendTime();
    void SetCell(TClientDataSet& aRows, int aKey, const QString& aField, const QString& aText);
    void DeleteRow(TClientDataSet& aRows, int aKey);
    // "选择提成模板": the chosen template's rows replace the commissions (asked first when
    // there are some). False when nothing changed.
    bool UseTemplate(int aTemplateAutoID);

    // --- the touch devices (page "Q7设置")
    // The subcategories of the kind typed; "错误的大类值!" for a text that is none of the three.
    QStringList TouchKindChosen(const QString& aText);
    // "保存服务小类": true when the subcategory was added (and chosen).
    bool AddTouchCategory(const QString& aName);

    // Where the typing goes after a save or a refusal.
    enum class TFocus
    {
        Number,
        Name,
    };
    TFocus NextFocus() const { return m_focus; }
    // Moves the typing to a control while "保存(&S)" runs (the window's; unset: nothing).
    std::function<void(TFocus)> Focus;

    // "保存(&S)": the checks, the item save in one server call, then the touch-device link
    // step; a stored item stays, a new one makes way for the next with its categories.
    TSaveResult Save(bool aThenNew = false) override;

protected:
    OleVariant LoadRecord(const OleVariant& aKey) override;
    void FillDefaults(TClientDataSet& aRecord) override;
    void Loaded() override;
    bool HasChangesToSend() const override;

private:
    TGoodsRows rows();
    TGoodsSaver saver() const;
    void loadLookups();
    void setUpFields();
    void fillTemplate(int aTemplateAutoID, bool aWithAddOn);
    TSaveResult saveItem(QString& oLinkedItem, QString& oLinkedName, bool& oAvailable);
    void linkTouchDevice(const QString& aGoodsID, const QString& aName, bool aAvailable,
                         const TTouchChoice& aChoice);
    QList<int> changeCounts() const;

    QString m_showType;
    TLookRules m_look;
    QString m_defaultQueueGoodsId;
    QString m_id;
    int m_deductAutoID = -10000;
    int m_timeAutoID = -10000;
    QString m_goodsTypeId;
    QString m_goodsType1Id;
    QString m_shopId;
    TGoodsEntries m_entries;
    TTouchChoice m_touch;
    TFocus m_focus = TFocus::Number;
    QList<int> m_loadedCounts;
};
