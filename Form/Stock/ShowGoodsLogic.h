#pragma once

#include "dataset/ClientDataSet.h"

#include <QHash>
#include <QString>
#include <QStringList>

// "展示项目编辑": the items each showcase category shows, per shop. The rows of every
// category are held together and the current category's are shown; new rows carry
// temporary keys from -10000 until the save issues the server's.
class TShowGoodsLogic
{
public:
    TShowGoodsLogic();

    // The showcase categories (base table 18); false when none is set up.
    bool LoadTypes();
    QStringList TypeNames() const { return m_typeNames; }
    // The shop's rows ("刷新(&F)" too: unsaved changes are lost).
    void Load(const QString& aShop);
    // A tab chosen by its name: its category's rows shown.
    void SetCurrentType(const QString& aTypeName);
    QString CurrentTypeID() const { return m_typeID; }

    // "新增(&A)": a row of the current category for aShop (the station's shop when empty).
    void Append(const QString& aShop, const QString& aGoodsID = QString());
    bool DeleteCurrent();
    void CancelAll();
    // "批量新增" "确定": the names of items on sale, each added unless the current category
    // shows it already; false with the refusal when no category or no item is chosen.
    bool AddBatch(const QString& aShop, const QStringList& aNames, QString& oMessage);
    // The names of the items on sale (the batch panel's left list).
    QStringList SaleNames() const;
    bool HasChanges() const;
    enum class TSaved
    {
        Nothing,
        Refused,
        Saved,
    };
    TSaved Save(QString& oMessage);

    TClientDataSet cdsShowGoods{QStringLiteral("cdsShowGoods")};
    TClientDataSet cdsTypes{QStringLiteral("cdsShowGoodsType")};
    TClientDataSet cdsSaleGoods{QStringLiteral("cdsSaleGoods")};

private:
    void shapeTexts();
    bool categoryShows(const QString& aGoodsID);

    int m_next = -10000;
    QString m_typeID;
    QString m_shop;
    QStringList m_typeNames;
    QHash<QString, QString> m_typeIDs; // name -> id
    QHash<QString, QString> m_typeNamesByID;
    struct TItem
    {
        QString showID;
        QString name;
    };
    QHash<QString, TItem> m_items;
    QHash<QString, QString> m_idsByName;
};
