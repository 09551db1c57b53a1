#pragma once

#include "OleVariant.h"
#include "dataset/ClientDataSet.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// What the windows of the satisfaction-card rules and the PK points rules decide, apart from
// their widgets: the item picker both rule editors share, the two editors' records and saves,
// and the browse windows' reads.

// The item picker: the items on sale offered (Available, the grid's rows, narrowed by the
// filter box), the names chosen (Chosen) and the full list as loaded (Clone), from which items
// are put back and names turned into ids. An item another rule of the same choice already
// covers is pruned from the offer. Names that cannot be found are skipped.
class TRuleItemPicker
{
public:
    // The item ids of every rule that counts against the offer; aCountSelf: the edited rule
    // counts too.
    using TakenRules = std::function<QList<QStringList>(bool aCountSelf)>;

    TRuleItemPicker();

    TClientDataSet Available;
    TClientDataSet Clone;
    QStringList Chosen;
    TakenRules Rules;

    // The items of GetVGoodsHeadShipDeductByIsSale into the offer and its copy.
    void Load(const OleVariant& aItems);
    // The offer from the copy again (the filter box's text kept).
    void Restore();
    // The offer narrowed to ids or names containing aText, letter case ignored.
    void FilterItemList(const QString& aText);
    // The name chosen (once); the offer's current row goes in any case.
    void AddPickedItem(const QString& aName);
    // ">": the first offered row; ">>": every offered row (within the filter).
    void AddFirst();
    void AddAll();
    // The item of that name offered again, from the copy.
    void ReturnPickedItem(const QString& aName);
    // "<": the first chosen name, whichever is highlighted.
    void ReturnFirst();
    void ReturnChosen(const QString& aName);
    // "<<": nothing chosen, the whole offer back, pruned without the rule itself.
    void ReturnAll();
    // Whether no rule that counts covers the first offered item of that name.
    bool IsItemFree(const QString& aName, bool aCountSelf);
    // Removes the offered rows whose item a counting rule covers.
    void PruneTakenItems(bool aCountSelf);
    // The names of the ids found in the copy become the chosen list.
    void ChooseIds(const QStringList& aIds);
    // The ids of the chosen names (the first item of each name in the copy).
    QStringList ChosenIds() const;
    QString IdOfName(const QString& aName) const;

private:
    QString m_filter;
};

// The ids of a rule's item text: split at "&", each trimmed, empty parts left out.
QStringList RuleItemIds(const QString& aContactItem);
// "对应项目" as shown: the names of the ids the shared item list knows, joined by ",".
QString RuleItemNames(const QString& aContactItem);

// What the save of a rule editor came to.
enum class TRuleSave
{
    Refused,       // a check of the window: oMessage, focus oFocus
    NothingToSave, // "内容没有改变无需保存"
    Failed,        // the server: "有错误产生，请检查！" + oMessage
    Saved,
};

// "满意卡提成编辑": one satisfaction-card rule of the browse window's shop. Rules are the
// rules the browse window has loaded, against which items are taken.
class TSatisfyCardEditLogic
{
public:
    TSatisfyCardEditLogic();

    TClientDataSet* Rules = nullptr; // not owned
    TClientDataSet Record;
    TRuleItemPicker Picker;
    QString ShopID;

    // Loads the items and the rule (a new one for an empty id).
    void SetID(const QString& aID);
    const QString& ID() const { return m_id; }
    // The opinion box changed: the whole offer again, nothing chosen, pruned.
    void OpinionChanged();
    TRuleSave Save(QString& oMessage, QString& oFocus);

private:
    QList<QStringList> takenBy(bool aCountSelf) const;
    QString m_id;
};

// "PK项目积分设置": PK item rules of the browse window's shop, one row per item; the clock
// type and the points are the window's boxes. Rules are the browse window's loaded rows.
class TGoodsScoreRuleEditLogic
{
public:
    TGoodsScoreRuleEditLogic();

    TClientDataSet* Rules = nullptr; // not owned
    TClientDataSet Record;
    TRuleItemPicker Picker;
    QString ShopID;
    QString ClockType;
    QString Score;

    void SetID(const QString& aID);
    const QString& ID() const { return m_id; }
    void ClockTypeChanged(const QString& aClockType);
    // The station's new rule keys (table 122); tests give their own.
    std::function<QString()> NewKey;
    TRuleSave Save(QString& oMessage, QString& oFocus);

private:
    QList<QStringList> takenBy(bool aCountSelf) const;
    QString m_id;
};

// The clock types a PK item rule is for.
QStringList PKClockTypes();

// The reads and deletes of the browse windows.
namespace SatisfyRules {
OleVariant SatisfyCards(const QString& aShopID);
bool DeleteSatisfyCard(const QString& aID, QString& oMessage);
// The shared satisfaction-card list reloaded, so that the customer display rates with the
// saved rules.
void PushSatisfyCards();
OleVariant GoodsScores(const QString& aShopID);
bool DeleteGoodsScore(const QString& aID, QString& oMessage);
OleVariant SupplementScores(const QString& aShopID);
OleVariant CardTypes();
QString NewSupplementKey();
bool SupplementRuleExists(const QString& aShopID, const QString& aCardTypeID);
void SaveSupplementScores(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
bool DeleteSupplementScore(const QString& aID, QString& oMessage);
} // namespace SatisfyRules
