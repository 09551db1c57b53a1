#pragma once

#include "DeltaSave.h"

#include "Currency.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class DataPacket;
class Store;

// The one routine every money-moving server method stores its change set through; the
// rules it keeps are written down in docs/money-rules.md.
namespace MoneySave {

// What a repeat of a stored operation id answers.
inline const QString kAlreadyDone = QStringLiteral("already done");

// One change of a guarded value the set makes: the row's key (the member's F_ID for
// T_CLIENT), the value read and the value set. A new row changes from zero.
struct BalanceChange
{
    QString table;  // the schema's name
    QString column; // the schema's name
    QString key;
    Currency oldValue;
    Currency newValue;
};

// One delta of the set as it was applied.
struct AppliedDelta
{
    QString table; // the schema's name
    std::shared_ptr<const DataPacket> delta;
};

// The set as stored, for the calling method's own checks.
struct Applied
{
    QList<AppliedDelta> deltas;
    QList<BalanceChange> changes; // of money and amount columns, in the set's order
};

// Who makes a set and why, for the card-log rows the routine writes itself.
struct CardLog
{
    QString userId;
    QString shopId;  // empty: the card's own shop
    QString content; // what happened ("消费", "结账", "转账"); empty: "余额变动"
};

struct Options
{
    // The operation's id, taken once by the station and kept across retries (the checkout
    // id, the recharge id), and its kind (the method's name); an empty id stores no guard.
    QString operationKind;
    QString operationId;
    // The set may raise T_CLIENT.F_CANCOSTMONEY without its T_MONEYLOG row (stations
    // that build none for a recharge); a lowered balance always needs its row.
    bool unloggedRaise = false;
    // The set may bring a member's opening T_MONEYLOG row without a balance change (the
    // member import): old money 0, current money the member's stored balance, and the
    // member's first log row.
    bool openingLogRows = false;
    // A member's points may end below zero (a reversal under the shop's setting that lets
    // them); the method's own check decides by how much.
    bool negativePoints = false;
    // The method's own recomputations, inside the transaction after the set was applied
    // and checked, before the commit; throws to refuse the whole set.
    std::function<void(Store&, const Applied&)> check;
    CardLog cardLog;
    // Stores the set's deltas after the money checks, in place of the routine's plain
    // DeltaSave::applyDelta of each in the set's order (a checkout stores its bills under the
    // consumption saves' rules); throws to refuse.
    std::function<void(Store&, const QList<AppliedDelta>&)> applyDeltas;
    // Called inside the transaction when the operation id is stored already, before the
    // answer "already done": a throw refuses the set instead (the id was used for something
    // else than this set).
    std::function<void(Store&, const QList<DeltaSave::ChangeSetRow>&)> repeated;
};

struct Result
{
    int errorCount = 0; // 0 or 1, never negative
    QString message;    // the reason of a refusal, naming the table; kAlreadyDone
    bool alreadyDone = false;
};

// Stores the set in one transaction: every delta through DeltaSave::applyDelta with its
// old values checked, the money rules, the operation id and Options::check; a refusal
// stores nothing.
Result save(Store& store, const QList<DeltaSave::ChangeSetRow>& rows, const Options& options = {});
// The same for a change set as DeltaSave::changeSetRows reads it.
Result save(Store& store, const OleVariant& changeSet, const Options& options = {});
// The same, answered in the out parameters of the server methods; true when stored or
// already done.
bool save(Store& store, const OleVariant& changeSet, const Options& options, int& oErrorCount,
          QString& oMessage);

// Whether the operation is stored already: a method that builds its set from what the first
// attempt changed (a deletion) answers a repeat "already done" before reading it.
bool isDone(Store& store, const QString& operationKind, const QString& operationId);

// Stores the operation id inside the caller's transaction, for a money method that keeps
// its own transaction (and applies its set with apply below); throws when the id is stored
// already, so that of two attempts one stores.
void claim(Store& store, const QString& operationKind, const QString& operationId);

// Refuses (EDatabaseError) a delta of a save that is no money save when it touches money: a
// row of a balance log, a member's row, a credit, a time or count card's row, or a change of
// a guarded column (a coupon's state, a consumption card's balances, a bill's checked-out
// mark). what names the save in the refusal.
void refuseMoney(const QString& table, const DataPacket& delta, const QString& what);

// Applies and checks the set inside the caller's transaction (no operation id, no
// Options::check); throws on the first refusal.
Applied apply(Store& store, const QList<DeltaSave::ChangeSetRow>& rows, bool unloggedRaise = false,
              const CardLog& cardLog = {}, bool openingLogRows = false);
// The same with the options' applyDeltas in place of the plain apply.
Applied apply(Store& store, const QList<DeltaSave::ChangeSetRow>& rows, const Options& options);

} // namespace MoneySave
