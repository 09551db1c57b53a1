#pragma once

#include "DateTime.h"
#include "OleVariant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TClientDataSet;

// What the item editor's "保存(&S)" composes (docs/station/goods-editor.md): the checks, the
// keys of the new rows, the unit rows, the headship flag, the commission and period rows, the
// change-log row with its text and the change set of the one server call; then the item's
// place on the touch devices. All of it works on the editor's datasets and runs without a
// screen; the window and its logic only call it.

// The item and its companion rows as the editor holds them (not owned).
struct TGoodsRows
{
    TClientDataSet* goods = nullptr;     // the one item row (T_GOODS)
    TClientDataSet* units = nullptr;     // its units and bar codes (T_GOODUNIT, by F_GOODID)
    TClientDataSet* deducts = nullptr;   // commission per headship (T_GOODSDEDUCTDETAIL)
    TClientDataSet* times = nullptr;     // start prices per period (T_GOODSTIME)
    TClientDataSet* shopGoods = nullptr; // the shops that use it (T_SHOPGOODS)
    TClientDataSet* headships = nullptr; // the headship list (F_ID, F_NAME), for the texts
};

// What the editor's controls hold that no field of the item does.
struct TGoodsEntries
{
    QString number;         // "编号"
    QString barCode;        // "条码"
    QString secondUnit;     // the second unit's id ("单位换算方式")
    QString rate;           // main units per second unit; empty: no second unit
    QString secondBarCode;  // "换算单位条码"
    QStringList traitNames; // the checked headship traits, in list order
    // The item's main unit as its unit rows last had it (loaded or saved): a unit row of
    // another unit is the second unit's.
    QString unitBefore;
};

// Where the keys of new rows come from: the server, or a test's counter.
struct TGoodsKeys
{
    // One text key of the table for the station's shop (GetNewStringIDByShop).
    std::function<QString(int aTable)> shopStringID;
    // Reserves aCount integer keys of the table and answers the last (GetNewAutoID).
    std::function<int(int aTable, int aCount)> autoIDs;
    static TGoodsKeys Server(const QString& aShopID);
};

// Who saves, for which shop, when.
struct TGoodsSaver
{
    QString user;
    QString shop; // the station's shop, empty on a station of none
    TDateTime now;
};

// The item's place on the touch devices (page "Q7设置"): the service kind 0 "茶水", 1 "药水",
// 2 "服务" (-1: none) and the subcategory's name.
struct TTouchChoice
{
    int kind = -1;
    QString category;
};

class TGoodsSaveLogic
{
public:
    TGoodsSaveLogic() = delete;

    // --- before the save

    // The checks of "保存(&S)" in their order: "项目编号不能为空！" for an empty number,
    // "项目名称不能为空！" for an empty name, "此项目不能修改！" for a default queue item (the
    // item's F_ID among the ids of aDefaultQueueGoodsId, a comma list whose entries may stand
    // in single quotes). Empty to go on.
    static QString Refusal(const TGoodsRows& aRows, const QString& aNumber,
                           const QString& aDefaultQueueGoodsId);
    // "请不要设置相同的主副单位！" when the second unit is the item's main unit and a rate is
    // typed; empty otherwise.
    static QString UnitRefusal(const TGoodsRows& aRows, const TGoodsEntries& aEntries);

    // --- the save

    // Everything the server call needs, in the editor's order: a new item's key, number and
    // link to the station's shop (none on a station of no shop); the stamp; the item posted and its
    // unit rows brought in line (the insert rules for a new item without unit rows, the edit rules
    // otherwise); F_HEADSHIPFLAG; the commission and period rows cleaned of incomplete new rows and
    // keyed. Keys already issued by an earlier refused save are kept. A rate that is no number
    // raises the conversion error and changes no unit row. aEntries.unitBefore becomes the item's
    // unit.
    static void Prepare(const TGoodsRows& aRows, TGoodsEntries& aEntries, bool aIsNew,
                        const TGoodsKeys& aKeys, const TGoodsSaver& aSaver);
    // The change text of the log row (F_REMARK), from the prepared rows, cut to 8,000
    // characters.
    static QString ChangeText(const TGoodsRows& aRows);
    // The log row of this save (T_UPDATELOG) as its delta.
    static OleVariant ChangeLog(const TGoodsRows& aRows, const QString& aText,
                                const TGoodsSaver& aSaver);
    // The change set: "T_SHOPGOODS", "T_UPDATELOG", "T_GOODS", "T_GOODUNIT",
    // "T_GOODSDEDUCTDETAIL", "T_GOODSTIME", each only when it has changes.
    static OleVariant ChangeSet(const TGoodsRows& aRows, const OleVariant& aChangeLog);
    // After a save that went through: what is on screen is what is stored.
    static void Merge(const TGoodsRows& aRows);

    // The commission row the editor may keep: a headship, its share, both clock commissions
    // and their kinds.
    static bool CompleteDeduct(const TClientDataSet& aDeducts);
    // The period row the editor may keep: its start, its end and its start minutes.
    static bool CompleteTime(const TClientDataSet& aTimes);

    // --- the touch devices

    // "茶水", "药水", "服务": the service kinds, numbered by their place.
    static const QStringList& TouchKinds();
    // The kind's number, -1 for an empty or unknown text.
    static int TouchKind(const QString& aText);
    // The subcategory names of a kind, in the list's order.
    static QStringList TouchCategories(const TClientDataSet& aCategories, int aKind);
    // The subcategory the item is linked to, when it is one of the shop's: its kind and name.
    static TTouchChoice TouchChoiceOf(const TClientDataSet& aCategories,
                                      const TClientDataSet& aDetails, const QString& aGoodsID);
    // "保存服务小类": a new subcategory of the kind, keyed by aNewID, the kind's subcategories
    // numbered again. "小类名已经存在了,在大类[…]中." when the name is taken (of any kind), empty
    // when added; nothing without a kind or a name.
    static QString AddTouchCategory(TClientDataSet& aCategories, int aKind, const QString& aName,
                                    const std::function<QString()>& aNewID,
                                    const TGoodsSaver& aSaver);

    enum class TTouchLink
    {
        Kept,             // nothing to change
        Changed,          // a link added, moved or removed
        CategoryNotFound, // "Q7小分类未找到! ": the chosen subcategory is none of the shop's
    };
    // The item's link after its save: an item in use with a kind and a subcategory chosen is
    // linked there (a link elsewhere is removed first); any other item loses its link. The
    // links of a subcategory are numbered 0, 1, 2 ... in their order, new ones last.
    static TTouchLink LinkTouchItem(TClientDataSet& aCategories, TClientDataSet& aDetails,
                                    const QString& aGoodsID, const QString& aGoodsName,
                                    bool aAvailable, const TTouchChoice& aChoice,
                                    const std::function<QString()>& aNewID,
                                    const TGoodsSaver& aSaver);

    // --- texts the item keeps

    // The item areas (F_SMTTypeName): ";" then, for each checked room type in list order, the
    // number of characters of its name, ":" and the name ("浴场大厅", "浴场房间" give
    // ";4:浴场大厅4:浴场房间"); empty when none is checked.
    static QString AreaText(const QStringList& aNames);
    // The room type names an area text holds, in its order; a text that breaks off keeps
    // what it held up to there.
    static QStringList AreaNames(const QString& aText);
    // The headship traits (F_HEADSHIPTRAIT) as a bit set: bit i for the i-th trait checked.
    static int TraitBits(const QList<bool>& aChecked);
    static bool TraitChecked(int aBits, int aIndex);
    // The main categories' filter: "F_ID <> 'id'" for each category switched off, in the order
    // "6", "3", "4", "5", "1", joined by " and "; empty when all are on.
    struct TCategorySwitches
    {
        bool serve = true;  // "1", ShowGTServe
        bool serve1 = true; // "3", ShowGTServe1
        bool serve2 = true; // "4", ShowGTServe2
        bool serve3 = true; // "5", ShowGTServe3
        bool goods1 = true; // "6", ShowGTGoods1
    };
    static QString GoodsTypeFilter(const TCategorySwitches& aSwitches);
};
