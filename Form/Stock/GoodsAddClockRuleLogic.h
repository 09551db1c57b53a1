#pragma once

#include "OleVariant.h"
#include "dataset/ClientDataSet.h"

#include <QList>
#include <QString>

// The add-clock rules and the custom item categories of the station's shop: which item counts
// as an added clock after which, and named sets of items the sales reports group by. The
// windows (GoodsAddClockRuleSettingFrm.h, GoodsCustomTypeFrm.h) show these datasets; every
// server call is here.

// What a save came to, for the four windows alike.
enum class TGoodsSetupSaved
{
    Nothing,
    Refused,
    Saved,
};

namespace GoodsSetupRows {

// A look-up of a dataset's key field in an item list, shown under aName.
struct TLookup
{
    QString name;
    QString keyField;
    QString resultField;
};
// aRows takes aData's fields plus the look-ups into aItems (keyed by F_ID), then aData's rows.
void Shape(TClientDataSet& aRows, const OleVariant& aData, TClientDataSet& aItems,
           const QList<TLookup>& aLookups);
// The message of a refused save: "保存信息时有错误产生，请检查！" + the server's.
QString RefusedText(const QString& aMessage);
// Whether a save call's error count is a failure (above 0, or -1).
inline bool Failed(int aErrorCount)
{
    return aErrorCount != 0;
}

} // namespace GoodsSetupRows

// "项目加钟规则": the shop's rules, deleted one by one.
class TGoodsAddClockRuleListLogic
{
public:
    void Load();
    // "删除规则" after the question: the rule's delete sent at once; a refused one comes back
    // into the list. False with the message when refused.
    bool DeleteCurrent(QString& oMessage);
    QString CurrentID() const;

    TClientDataSet cdsItems{QStringLiteral("cdsItems")};
    TClientDataSet cdsRule{QStringLiteral("cdsGoodsAddClockRule")};
};

// "规则编辑": one rule, new (ID "-1") or stored.
class TGoodsAddClockRuleEditLogic
{
public:
    QString ID = QStringLiteral("-1");
    void LoadDataSource();
    bool IsNew() const { return ID == QStringLiteral("-1"); }
    // The two pickers' item (an id of the shop's items); false for an unknown one.
    bool SetPreGoods(const QString& aGoodsID);
    bool SetCurGoods(const QString& aGoodsID);
    void SetNotAsNamed(bool aOn);
    bool NotAsNamed() const;
    QString ItemName(const QString& aGoodsID) const;
    bool HasChanges() const;
    // "保存": nothing changed ends with Nothing; a rule without both items is refused.
    TGoodsSetupSaved Save(QString& oMessage);

    TClientDataSet cdsItems{QStringLiteral("cdsItems")};
    TClientDataSet cdsRule{QStringLiteral("cdsGoodsAddClockRule")};

private:
    void edit();
};

// "项目自定义分类": the categories of a shop and the items of the current one.
class TGoodsCustomTypeListLogic
{
public:
    // The categories of aShop (the station's shop when empty) and the first one's items.
    void LoadDataSource(const QString& aShop);
    void LoadDetail(const QString& aCustomTypeID);
    QString CurrentID() const;
    // "删除": the category with its items in one call; the lists are loaded again either way.
    bool DeleteCurrent(QString& oMessage);

    TClientDataSet cdsItems{QStringLiteral("cdsItems")};
    TClientDataSet cdsType{QStringLiteral("cdsGoodsCustomType")};
    TClientDataSet cdsDetail{QStringLiteral("cdsGoodsCustomTypeDetail")};

private:
    QString m_shop;
};

// "项目自定义分类编辑": one category and its items.
class TGoodsCustomTypeEditLogic
{
public:
    QString ID = QStringLiteral("-1");
    void LoadDataSource();
    // ">": false with "已存在项目" when the category holds the item already.
    bool AddGoods(const QString& aGoodsID, QString& oMessage);
    // "<" and "<<清空".
    bool RemoveCurrent();
    void RemoveAll();
    bool HasChanges() const;
    // "保存": "名称未填写" without a name; a new category takes its key and its items with it.
    TGoodsSetupSaved Save(QString& oMessage);

    TClientDataSet cdsItems{QStringLiteral("cdsItems")};
    // Every item with its price, for the look-ups of the chosen ones.
    TClientDataSet cdsAllItems{QStringLiteral("cdsAllItems")};
    TClientDataSet cdsType{QStringLiteral("cdsGoodsCustomType")};
    TClientDataSet cdsDetail{QStringLiteral("cdsGoodsCustomTypeDetail")};
};
