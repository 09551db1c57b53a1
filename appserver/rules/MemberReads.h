#pragma once

#include "OleVariant.h"
#include "catalogue/Catalogue.h"
#include "store/LayoutQuery.h"

#include <QString>
#include <QVariantList>

#include <functional>

struct ServerContext;
class Store;

// What the reads of members, cards, recharges and their care share: the two shop forms,
// the period bounds, the look-up patterns and the packets of catalogue layouts.
namespace MemberReads {

// "field IN (...)" for a shop argument: one id as the station keeps it, or the quoted
// list of a shop selection; an empty argument is every shop. The ids are bound.
QString shops(const QString& aField, const QString& aShop, QVariantList& ioBinds);

// A period's bound as the stations send it ("yyyy-MM-dd", with or without a time; an
// empty text leaves that side open), bound for a date-time or a date column.
QVariant at(Store& aStore, const QString& aText, bool aEnd);
QVariant day(Store& aStore, const QString& aText, bool aEnd);

// The typed text as a LIKE pattern that matches it literally at the start of a column
// (or anywhere in it), "%", "_" and the escape character taken as themselves; used with
// like() and " ESCAPE '\'".
QString startsWith(const QString& aText);
QString contains(const QString& aText);
// The whole text, for a LIKE that compares without regard to case.
QString exactly(const QString& aText);
// "LIKE" without regard to case on either database.
QString like(const Store& aStore);

// Rows of a layout of the station's member module (TCdsDSSM) or of a server table.
LayoutRows layoutRows(ServerContext& ctx, const QString& aDataSet, const QString& aWhere = {},
                      const QVariantList& aBinds = {}, const QString& aOrderBy = {});
LayoutRows tableRows(ServerContext& ctx, const QString& aTable, const QString& aWhere = {},
                     const QVariantList& aBinds = {}, const QString& aOrderBy = {});
OleVariant packet(const LayoutRows& aRows);
// The same with the members' enciphered passwords left empty, for the lists that only
// show or choose members.
OleVariant withoutPasswords(LayoutRows aRows);

// The value of the first row's column as text, or empty when there is no row.
QString firstText(Store& aStore, const QString& aSql, const QVariantList& aBinds);

} // namespace MemberReads

// Writes the member families share.
namespace MemberWrites {

// Gives the member aOldID the card number aNewID, in the member row and in every record
// that names the member (holdings, recharges, debts, bills, tickets, logs, care records),
// inside the caller's transaction. Throws when the old card is unknown or the new number
// is taken.
void renumber(Store& aStore, const QString& aOldID, const QString& aNewID);

// Applies a delta of a table when it is not null, inside the caller's transaction.
void apply(Store& aStore, const QString& aTable, const OleVariant& aDelta);

} // namespace MemberWrites

class TClientDataSet;

namespace MemberWrites {

// The rows of table that match where, changed by aChange as a station would change them,
// as the delta of those changes (Null when nothing changed): a change the server makes
// itself travels through the money routine like one a station sent, its old values
// checked.
OleVariant edited(Store& aStore, const QString& aTable, const QList<const CatalogueField*>& aFields,
                  const QString& aWhere, const QVariantList& aBinds,
                  const std::function<void(TClientDataSet&)>& aChange);

// The member columns a server-side change of points or debt reads and writes.
QList<const CatalogueField*> memberFields(const QStringList& aColumns);

} // namespace MemberWrites
