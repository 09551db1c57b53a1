#pragma once

#include "OleVariant.h"
#include "catalogue/Catalogue.h"

#include <QAnyStringView>
#include <QList>
#include <QString>
#include <QVariantList>

#include <span>

class Store;
class StoreDriver;

// Reads whose columns no catalogue dataset describes: the read names its fields in a table
// of its own (text of a byte size, or a typed field) and hands its rows over as a packet.

CatalogueField queryText(QAnyStringView aName, int aSize);
CatalogueField queryTyped(QAnyStringView aName, CatalogueFieldType aType, int aPrecision = -1,
                          int aScale = -1);

// The fields of a field table, in its order.
QList<const CatalogueField*> fieldsOf(std::span<const CatalogueField> aFields);

// The rows of a select as a data packet of the fields: column i of the select fills field i.
OleVariant queryPacket(Store& aStore, const QList<const CatalogueField*>& aFields,
                       const QString& aSql, const QVariantList& aBinds = {});
OleVariant queryPacket(Store& aStore, std::span<const CatalogueField> aFields, const QString& aSql,
                       const QVariantList& aBinds = {});
// Rows the read worked out itself, as a data packet of the fields.
OleVariant rowsPacket(const StoreDriver& aDriver, std::span<const CatalogueField> aFields,
                      const QList<QVariantList>& aRows);
