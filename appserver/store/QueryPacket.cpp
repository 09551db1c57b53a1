/*
 * Turns a field table and its rows into an OleVariant packet. queryPacket gets the rows by running
 * the select on aStore.database(), while rowsPacket takes rows already made and needs only the
 * driver. Both go through fieldsOf when given a span.
 */
#include "QueryPacket.h"

#include "DeltaSave.h"
#include "Store.h"

#include <QSqlQuery>

CatalogueField queryText(QAnyStringView aName, int aSize)
{
    return {.name = aName.toString(), .size = aSize};
}

CatalogueField queryTyped(QAnyStringView aName, CatalogueFieldType aType, int aPrecision,
                          int aScale)
{
    return {.name = aName.toString(), .type = aType, .precision = aPrecision, .scale = aScale};
}

QList<const CatalogueField*> fieldsOf(std::span<const CatalogueField> aFields)
{
    QList<const CatalogueField*> list;
    list.reserve(qsizetype(aFields.size()));
    // The list holds addresses inside the caller's table, so that table must outlive it. Iterating
    // by value would leave every pointer aimed at a dead loop variable.
    for (const CatalogueField& f : aFields)
        list << &f;
    return list;
}

OleVariant queryPacket(Store& aStore, const QList<const CatalogueField*>& aFields,
                       const QString& aSql, const QVariantList& aBinds)
{
    return OleVariant(queriedPacket(aStore.database(), aFields, aSql, aBinds));
}

OleVariant queryPacket(Store& aStore, std::span<const CatalogueField> aFields, const QString& aSql,
                       const QVariantList& aBinds)
{
    return queryPacket(aStore, fieldsOf(aFields), aSql, aBinds);
}

OleVariant rowsPacket(const StoreDriver& aDriver, std::span<const CatalogueField> aFields,
                      const QList<QVariantList>& aRows)
{
    return OleVariant(packetOf(aDriver, fieldsOf(aFields), aRows));
}
