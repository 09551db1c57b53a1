#pragma once

#include "OleVariant.h"
#include "catalogue/Catalogue.h"
#include "store/LayoutQuery.h"
#include "store/ShopArgument.h"

#include <QString>
#include <QVariantList>

#include <functional>

struct ServerContext;
class Store;

// What the reads of members, cards, recharges and their care share: the two shop forms,
// the period bounds, the look-up patterns and the packets of catalogue layouts.
namespace MemberReads {

// "field IN (...)" for the method's shop argument (its only one unless aOrdinal says which),
// read as its row in methods/ShopLists.h declares (readShops): the ids bound, every shop
// only where the row lets an empty text stand for it, nothing for a text naming no shop.
QString shops(const RpcMethodInfo& aMethod, const QString& aField, const QString& aShop,
              QVariantList& ioBinds, int aOrdinal = -1);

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

// A member list or totals packet as the acting user may see it: without right 91 the
// telephone, mobile and address read "*********", without right 108 the balances, debts and
// money totals are scaled by his shop's BusinessPercentage, as his station shows them.
OleVariant shownToActor(ServerContext& ctx, const OleVariant& aPacket);

// The value of the first row's column as text, or empty when there is no row.
QString firstText(Store& aStore, const QString& aSql, const QVariantList& aBinds);

// Whether a recharge may be paid by the type: "现金" and "银行卡", which the recharge windows
// always offer, "微信支付" and "支付宝支付", which they give a scan-to-pay payment, or a type
// of the shop's T_CHECKOUTTYPE marked for recharges (F_IsSupplent) and in use. "挂账" is none
// of them: a recharge owes only by its own debt rows.
bool isRechargePayType(Store& aStore, const QString& aType);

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

// Writes that change every member, card, room or row of the shops named at once.
namespace ShopWrites {

// The shops such a write (ShopLists::Use::EveryRow) acts on: the method's argument read as
// declared, never every shop, each id a shop of the chain; throws otherwise. Every such
// write takes its shops from here, the one place where the acting user's shop group is to
// narrow them once the server knows the user behind each call.
ShopChoice shopsToChange(ServerContext& ctx, const RpcMethodInfo& aMethod, const QString& aShop,
                         int aOrdinal = -1);

} // namespace ShopWrites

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
