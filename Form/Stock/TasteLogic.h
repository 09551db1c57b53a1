#pragma once

#include "dataset/ClientDataSet.h"

#include <QString>
#include <QStringList>

// The shop's tastes and the tastes each item offers. An item's tastes are one row per item and
// shop whose text holds the chosen names joined by ";" (so a name never holds one).
namespace TasteRules {

// A taste name the list refuses: empty, or holding the separator. Empty when fine.
QString NameRefusal(const QString& aName);
// The item's taste text of the chosen names; empty when it would not fit (500 characters).
inline constexpr int kTasteTextLength = 500;
QString Joined(const QStringList& aNames);
QStringList Split(const QString& aText);
// ">": the selected names not chosen yet, appended in the order given.
QStringList Added(const QStringList& aChosen, const QStringList& aSelected);

} // namespace TasteRules

// "口味设置" (the list): the shop's tastes, new ones with temporary keys from -999 until the
// save gives them the server's.
class TTasteBrowserLogic
{
public:
    void LoadDataSource();
    // "新增": false for an empty answer (oRefusal empty) or a refused name (oRefusal set).
    bool Add(const QString& aName, QString& oRefusal);
    bool DeleteCurrent();
    enum class TSaved
    {
        Nothing,
        Refused,
        Saved,
    };
    TSaved Save(QString& oMessage);

    TClientDataSet cdsTaste{QStringLiteral("cdsTaste")};
    int NextID = -999;
};

// "口味设置" (an item's): the item's chosen tastes out of the shop's.
class TGoodsTasteLogic
{
public:
    // False (with oMessage) when the shop has no tastes.
    bool LoadDataSource(const QString& aGoodsID, QString& oMessage);
    QStringList Available() const { return m_available; }
    QStringList Chosen() const { return m_chosen; }
    // The four moves; false when the chosen tastes would not fit.
    bool SetChosen(const QStringList& aChosen);
    TTasteBrowserLogic::TSaved Save(QString& oMessage);

    TClientDataSet cdsGoodsTaste{QStringLiteral("cdsGoodsTaste")};
    QString GoodsId() const { return m_goodsId; }

private:
    QString m_goodsId;
    QStringList m_available;
    QStringList m_chosen;
};
