#pragma once

#include "Currency.h"
#include "DateTime.h"
#include "SchemeBatch.h"

#include "dataset/ClientDataSet.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The item combination schemes: the list "项目组合方案", the editor "项目组合编辑", the batch
// generation "组合方案批量生成" and the validity times "组合方案时间设置"
// (docs/station/prices-and-packages.md). The windows only keep the schemes; the server judges
// every save again (a name, a benefit not below 0, one validity per scheme).
namespace GoodsScheme {

// Weekday bits of a validity: bit 0 Monday .. bit 6 Sunday; 127 every day.
inline constexpr int kEveryDay = 127;
int WeekBits(const QList<bool>& aDays); // seven days, Monday first
QList<bool> WeekDays(int aBits);

// An item of the shared items on sale, as the pick lists show it.
struct TItem
{
    QString id, showID, name, type, type1, shop;
    Currency price;
};
// A copy of the shared items on sale (the server's when the shared list is not loaded).
QList<TItem> ItemsOnSale();
// The shared shops: (id, name).
QList<std::pair<QString, QString>> Shops();

// A scheme as the list and the time window show it, with its items and validity.
struct TSchemeItem
{
    QString key, goodsID, showID, goodsName;
};
struct TScheme
{
    QString id, name, shop, remark;
    Currency value;
    int priority = 0;
    QDateTime made;
    bool timed = false; // has a validity row
    QDateTime from, to;
    int week = 0;
    QList<TSchemeItem> items;
};

// How a modal child window is shown; tests answer it instead.
using TShowModal = std::function<void(class QDialog&)>;
void DefaultShowModal(QDialog& aDialog);

} // namespace GoodsScheme

// "项目组合方案": the station shop's schemes with their items and validity.
class TGoodsSchemeListLogic
{
public:
    TClientDataSet cdsScheme{QStringLiteral("cdsGoodsScheme")};
    TClientDataSet cdsDetail{QStringLiteral("cdsSchemeDetail")};
    TClientDataSet cdsTime{QStringLiteral("cdsSchemeDateTime")};
    QList<GoodsScheme::TScheme> Schemes; // in list order, each once

    void LoadDataSource();
    const GoodsScheme::TScheme* Find(const QString& aID) const;
    // "删除方案": without a question; "删除成功! " / "删除失败! " with the server's message.
    bool Delete(const QString& aID);
    // "批量删除" of every scheme named aName: asks (caption "警告", No the default), refuses a
    // name held once, stops at the first refusal; answers how many were deleted.
    int BatchDelete(const QString& aName);
};

// "项目组合编辑": one scheme and its items; a new one is "-99999" until the save keys it.
class TGoodsSchemeEditLogic
{
public:
    enum class TAfterSave
    {
        Continue = 0, // "继续新增"
        Show = 1,     // "查看组合"
        Close = 2     // "关闭界面"
    };
    TGoodsSchemeEditLogic();

    TClientDataSet cdsScheme{QStringLiteral("cdsGoodsScheme")};
    TClientDataSet cdsDetail{QStringLiteral("cdsSchemeDetail")};
    QList<GoodsScheme::TItem> OnSale; // the look-up copy
    QList<GoodsScheme::TItem> Pick;   // "可选项目": the items not chosen yet
    QList<std::pair<QString, QString>> ShopList;
    int Priority = 0;
    QString SchemeId; // as loaded: empty for a new scheme
    TAfterSave AfterSave = TAfterSave::Show;

    void LoadDataSource(const QString& aSchemeID);
    void FilterData();
    QStringList Chosen() const; // the scheme's items in order
    QString NameOf(const QString& aGoodsID) const;
    bool AddItem(const QString& aGoodsID);    // ">": false when chosen already
    bool RemoveItem(const QString& aGoodsID); // "<"
    // The top panel's boxes into the scheme row; false (with the message shown) when the
    // benefit or the priority is not a number.
    bool TakePanel(const QString& aName, const QString& aPriority, const QString& aShop,
                   const QString& aRemark, const QString& aValue);
    // "保存": keys, one SaveGoodsScheme; true when saved (the window then acts on AfterSave:
    // false from here means it should close).
    bool Save();
    bool ShouldClose() const { return m_close; }
    void LoadOptions();
    void StoreOptions() const;

private:
    int m_nextDetail = -1;
    bool m_close = false;
};

// "组合方案批量生成": A × B × (C or one empty step) schemes made locally and sent in one call.
class TGoodsSchemeMultiAddLogic
{
public:
    enum class TAfterSave
    {
        Continue = 0, // "继续新增"
        Close = 1     // "关闭界面"
    };
    TGoodsSchemeMultiAddLogic();

    QList<GoodsScheme::TItem> OnSale;
    QList<std::pair<QString, QString>> ShopList;
    QStringList A, B, C;
    TClientDataSet cdsScheme{QStringLiteral("cdsGoodsScheme")};
    TClientDataSet cdsDetail{QStringLiteral("cdsSchemeDetail")};
    TAfterSave AfterSave = TAfterSave::Continue;

    // Opening and "继续新增": empty lists and sequences, the keys from -1 again.
    void Start();
    // "预览": the refusal shown for an empty A or B; the earlier preview replaced.
    bool Preview(const SchemeBatch::TSettings& aSettings);
    // The settings read from the boxes: the benefit as currency (0 when not a number), the
    // priority as an integer (0 when not a number).
    static SchemeBatch::TSettings Settings(const QString& aName, const QString& aValue,
                                           const QString& aPriority, const QString& aRemark,
                                           const QString& aShop);
    // "保存": "请先预览再保存" without a preview; keys in two blocks, one SaveGoodsScheme.
    bool Save();
    QString NameOf(const QString& aGoodsID) const;
    void LoadOptions();
    void StoreOptions() const;
    const SchemeBatch::TKeys& Keys() const { return m_keys; }

private:
    SchemeBatch::TKeys m_keys;
};

// "组合方案时间设置": one validity per scheme, set for the current scheme or every scheme of
// its name.
class TGoodsSchemeTimeLogic
{
public:
    TClientDataSet cdsScheme{QStringLiteral("cdsGoodsScheme")};
    TClientDataSet cdsTime{QStringLiteral("cdsSchemeDateTime")};
    QList<GoodsScheme::TScheme> Schemes;
    QString CurName;

    void LoadDataSource();
    const GoodsScheme::TScheme* Find(const QString& aID) const;
    struct TEditors
    {
        QDateTime from, to;
        int week = GoodsScheme::kEveryDay;
    };
    // The editors on moving to a scheme: its validity, else now to one month later, every day.
    TEditors EditorsFor(const QString& aID);
    QStringList NamedLike(const QString& aName) const;
    // "设置" (one scheme) and "批量设置" (every scheme of the name): "设置成功" / "设置失败:".
    bool Set(const QStringList& aSchemeIDs, const TEditors& aEditors);
    // "取消时间": "删除成功" / "删除失败:"; the list is not reloaded.
    bool CancelTime(const QString& aID);

private:
    int m_nextKey = -1;
};
