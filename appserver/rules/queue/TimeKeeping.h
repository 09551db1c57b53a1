#pragma once

#include "DateTime.h"
#include "OleVariant.h"
#include "catalogue/Catalogue.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

class Store;

// What the attendance, shift, roster and leave rules share: whole-table reads of the tables
// they keep, the date arguments the stations send, and deletions by id.
namespace TimeKeeping {

// Every column of a table of the schema as a packet field, in the table's order.
std::vector<CatalogueField> tableFields(const QString& table);
// "t.F_A, t.F_B, ..." for those fields under alias.
QString columnList(const std::vector<CatalogueField>& fields, const QString& alias = {});
// The table's rows that meet where, every column; "1 = 0" gives the empty packet with the
// table's fields.
OleVariant tableRows(Store& store, const QString& table, const QString& where,
                     const QVariantList& binds = {}, const QString& orderBy = {});

// A moment as the store binds date-time columns.
QVariant at(Store& store, const QDateTime& moment);
// A bound a station must send (date or date-time text); "日期格式错误" when blank or bad.
QDateTime required(const QString& text, bool end);
// The first moment of the month that holds the value; "日期格式错误" for no valid date.
QDateTime monthOf(TDateTime value);
QDateTime monthOf(const QDateTime& value);

// Deletes the row of table whose key field holds id in one transaction: true, or false
// with what was not found in oMessage.
bool deleteById(Store& store, const QString& table, const QString& field, const QString& id,
                const QString& what, QString& oMessage);

// Serialises the writers of one key (a worker's leave, say) until the transaction ends:
// an advisory lock on PostgreSQL; SQLite's write transaction already holds the whole file.
void lockKey(Store& store, const QString& kind, const QString& key);

} // namespace TimeKeeping
