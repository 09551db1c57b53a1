#pragma once

#include "HeadShipLists.h"
#include "dataset/ClientDataSet.h"

#include <QHash>

// "混排规则管理": the mixed-queue rules of a shop, each naming the headships whose workers
// queue together for one item. The grid shows the item's display code and the headships'
// names.
class THeadShipMixedBrowseLogic
{
public:
    THeadShipMixedBrowseLogic();

    TClientDataSet& Rows() { return m_rows; }
    void Load(const QString& aShop);
    bool HasRows() const { return m_rows.Active() && m_rows.RecordCount() > 0; }
    // "删除(&D)" after the question: the server deletes the current rule's item rules; false
    // with the server's reason in oMessage.
    bool DeleteCurrent(QString& oMessage);
    // The program-wide rules (cdsHeadShipMixed) read again, so that the queue counts with
    // what was saved here.
    static void ReloadShared();

private:
    TClientDataSet m_rows{QStringLiteral("cdsHeadShipMixed")};
    QList<HeadShipLists::THeadShipEntry> m_headShips;
    QHash<QString, QString> m_showIds;
};

// "混排规则编辑": one item's rule; "所有职务" holds every headship of both kinds and
// "已选职务" the rule's, in the order the rule keeps them.
class THeadShipMixedEditLogic
{
public:
    enum class SaveStep
    {
        Saved,
        Refused,
        Unchanged,
        NoGoods,
        TooLong
    };
    // The longest headship list a rule keeps.
    static constexpr int kCascadeLength = 200;

    THeadShipMixedEditLogic();

    // The rule of an item, or a new one (empty id) of the user's shop.
    void SetID(const QString& aGoodsID);
    QString ID() const { return m_id; }
    TClientDataSet& Rule() { return m_rule; }
    // The items on sale the rule may name.
    TClientDataSet& Goods() { return m_goods; }

    const QList<HeadShipLists::THeadShipEntry>& All() const { return m_all; }
    const QList<HeadShipLists::THeadShipEntry>& Chosen() const { return m_chosen; }
    void Choose(int aAllIndex);    // ">": unless "已选职务" holds it already
    void ChooseAll();              // ">>"
    void Return(int aChosenIndex); // "<"
    void ReturnAll();              // "<<"

    QString GoodsID() const;
    void SetGoodsID(const QString& aGoodsID);
    // "保存(&S)": an emptied "已选职务" keeps the stored list; a list longer than the rule
    // keeps is refused before anything is sent.
    SaveStep Save(QString& oMessage);

private:
    bool hasRule() const;
    QString m_id;
    TClientDataSet m_rule{QStringLiteral("cdsHeadShipMixed")};
    TClientDataSet m_goods{QStringLiteral("cdsVGoodsIsSale")};
    QList<HeadShipLists::THeadShipEntry> m_all;
    QList<HeadShipLists::THeadShipEntry> m_chosen;
};
