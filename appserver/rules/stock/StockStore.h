#pragma once

#include "Currency.h"
#include "OleVariant.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class DataPacket;
class Store;
namespace DeltaSave {
struct ChangeSetRow;
}

// The stock figures of a goods in a depot and month (T_STORAGE) as every save keeps them:
// several stations sell one goods at the same time, so a change of a figure is applied as
// what the station added (new minus old), never as the value it computed from its copy.
namespace StockStore {

// Applies a T_STORAGE delta inside the caller's transaction. A changed row moves its
// quantities (F_INITIAL, F_IN, F_OUT, F_ADJUST, F_ATTEMPER) by new - old and may change
// nothing else; an inserted row for a goods, shop, month and depot that already has one
// adds to that row instead. A missing row or a deletion is refused (EDatabaseError).
// With aMoves, each row's movement (what it added to each quantity, in the order F_INITIAL,
// F_IN, F_OUT, F_ADJUST, F_ATTEMPER) is appended there, for a caller that checks them.
struct Move
{
    QString goods;
    QString shop;
    QString depot;
    QString month;
    std::array<Currency, 5> amounts{};
};
void applyStorage(Store& store, const DataPacket& delta, QList<Move>* aMoves = nullptr);

// Applies one table's delta of a change set: T_STORAGE through applyStorage, any other
// through DeltaSave::applyDelta.
void applyTable(Store& store, const QString& table, const DataPacket& delta,
                QList<Move>* aMoves = nullptr);

// The one routine through which every save that moves stock (stock vouchers, transfers, a
// points exchange) writes it. A change set is a list of parts, each a table and its delta
// (a packet, its binary form, or null for nothing), applied in their order:
// - every part's table must be one of aAllowed, which names only stock tables
//   (T_STOCKINDETAIL, T_TAKEOUTDETAIL, T_ADJUSTDETAIL, T_ATTEMPER, T_STORAGE) and the upload
//   journal T_DATAUPLOADLOG; a part naming any other table refuses the whole set
//   (EDatabaseError "不能保存到表 …") before anything is written;
// - T_STORAGE rows move by what the station added (applyStorage: new - old, old values of
//   the other fields checked, rows the station did not see merged), so two stations saving
//   at once both count; the other tables go through DeltaSave::applyDelta (old values
//   checked, a row changed since refused);
// - nothing here opens or commits a transaction: the caller runs it inside its own
//   (RuleTransaction), together with whatever else its save writes, so that lines, stock
//   rows and journal stand or fall together. A failure throws.
// Answers the stock movements applied, for the caller's own checks.
struct Part
{
    QString table;
    OleVariant delta;
};
QList<Move> applyChangeSet(Store& store, const QList<Part>& aParts, const QStringList& aAllowed);

// The same for a change set packet as the stations send it (rows F_Table, F_Delta).
QList<Move> applyChangeSet(Store& store, const OleVariant& aChangeSet, const QStringList& aAllowed);

// The tables aAllowed may name, and the table a part's name stands for (its spelling in
// the schema), or empty when it is not among aAllowed.
const QStringList& stockTables();
QString allowedTable(const QString& aName, const QStringList& aAllowed);

// What the lines of a set move, per item, shop and depot (the month aside: the lists give a
// line of an earlier month back on the open month's row).
using Expected = QHash<QString, Currency>;

// Adds what the lines of a voucher or transfer delta move on the depot aDepotColumn of the
// shop aShopColumn (aShopFallback when that is empty): an inserted line its F_AMOUNT, a
// deleted one minus it, a changed one new - old; negated with aOff (a transfer's from-side).
void expectLines(Expected& ioExpected, const OleVariant& aDelta, const QString& aDepotColumn,
                 const QString& aShopColumn, const QString& aShopFallback, bool aOff);

// Refuses (EDatabaseError) stock moves that differ from aExpected on aQuantity, or that move
// any other figure: the stock rows a station sends must move exactly what its lines move.
void requireMoves(const Expected& aExpected, const QList<Move>& aMoves, const QString& aQuantity);

// Moves one figure (aQuantity, one of F_INITIAL, F_IN, F_OUT, F_ADJUST, F_ATTEMPER) of the
// stock row of aRow's item, shop, depot and month by aAmount, inside the caller's
// transaction; a row missing is added with that figure alone. For the server's own
// corrections (a voucher line deleted), never for a station's change set.
void moveStock(Store& store, const Move& aRow, const QString& aQuantity, const Currency& aAmount);

// The month-end's step: inside the caller's transaction, every stock row of aMonth and the
// shop ("" for rows of no shop) opens aNextMonth: the next month's row of the same item and
// depot gets F_INITIAL = initial + in - out + adjust + transfer of the month closed, and keeps
// whatever moved in it already; a row missing is added under a new F_AUTOID with no
// movements. Answers the rows written.
int openNextMonth(Store& store, const QString& aShopID, const QString& aMonth,
                  const QString& aNextMonth);

} // namespace StockStore
