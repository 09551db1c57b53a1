/*
 * Stores a checkout and takes one back, both as change sets handed to MoneySave. A save passes the
 * station's set on, with the new checkout's id as the operation id and a check that no bill is
 * checked out twice. A take-back gets no set from the station: it reads the stored rows of the
 * checkout, works out what each member gets back or loses, and builds the reversing set itself.
 * Failures come back through the error count and the message.
 */
#include "MoneySets.h"
#include "RuleTransaction.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/CheckOutRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/MoneySave.h"
#include "store/Store.h"

#include "Currency.h"
#include "Exception.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"

#include <QSqlQuery>

#include <map>

using namespace Qt::StringLiterals;
using dataset::RecordStatus;

// The checkout's money saves (appserver/rules/CheckOutRule.md): every set goes through the
// one money routine, MoneySave.
namespace check_out_save_rule {
namespace {

// The kind under which a checkout's id guards its retries.
const QString kCheckoutOperation = u"checkout"_s;

// A column the packet does not carry reads as an empty variant instead of failing, since deltas
// need not hold every column.
OleVariant valueOf(const DataPacket& d, int record, const QString& field)
{
    const int f = d.fieldIndex(field);
    return f >= 0 ? d.value(record, f) : OleVariant();
}

// The id of the checkout a set inserts: the operation's id; empty when it inserts none.
QString newCheckoutId(const QList<DeltaSave::ChangeSetRow>& rows)
{
    // The first inserted checkout row decides. Modified or deleted checkouts do not count, so a
    // set that only edits one gets no operation id.
    for (const DeltaSave::ChangeSetRow& row : rows) {
        if (row.table.compare(u"T_CHECKOUT"_s, Qt::CaseInsensitive) != 0)
            continue;
        const auto delta = DeltaSave::packetIn(row.delta);
        // A set row without a delta is skipped by the loop's own condition.
        for (int r = 0; delta && r < delta->recordCount(); ++r)
            if (delta->status(r) == RecordStatus::Inserted)
                return valueOf(*delta, r, u"F_ID"_s).toString();
    }
    return {};
}

// A bill the set gives a checkout id was open when the station read it; the delta apply has
// checked that it still is as read.
void requireOpenBills(Store&, const MoneySave::Applied& applied)
{
    // Runs as the check of MoneySave's options, over the deltas it has applied. Only bills matter
    // here; throwing refuses the set.
    for (const MoneySave::AppliedDelta& d : applied.deltas) {
        if (d.table.compare(u"T_RECEIVE"_s, Qt::CaseInsensitive) != 0 || !d.delta)
            continue;
        const DataPacket& delta = *d.delta;
        // A delta without this column cannot give a bill a checkout id.
        const int f = delta.fieldIndex(u"F_CHECKOUTID");
        if (f < 0)
            continue;
        // A change takes two records: the Original with the old values, then the Modified one. The
        // last Original seen is kept for when originalOf finds none.
        int pendingOriginal = -1;
        for (int r = 0; r < delta.recordCount(); ++r) {
            const RecordStatus status = delta.status(r);
            if (status == RecordStatus::Original) {
                pendingOriginal = r;
                continue;
            }
            if (status != RecordStatus::Modified)
                continue;
            int original = delta.originalOf(r);
            if (original < 0)
                original = pendingOriginal;
            // An Original serves one Modified record. Without this reset a later change could be
            // compared with another bill's old values.
            pendingOriginal = -1;
            // An unassigned cell means that the change leaves the checkout id alone, so there is
            // nothing to check.
            if (original < 0 || delta.cellState(r, f) == dataset::CellState::Unassigned)
                continue;
            // Only a filled id replacing a filled id is refused. From empty to "C1" closes an open
            // bill and passes; from "C1" to empty opens it again and passes; from "C1" to "C2"
            // throws, naming the bill.
            const QString was = delta.value(original, f).toString();
            if (!delta.value(r, f).toString().isEmpty() && !was.isEmpty())
                throw EDatabaseError(u"接待单[%1]已经结账 (表 T_RECEIVE)"_s.arg(
                    valueOf(delta, original, u"F_ID"_s).toString()));
        }
    }
}

void saveCheckout(ServerContext& ctx, const OleVariant& aAllData, int& oErrorCount,
                  QString& oMessage)
{
    MoneySave::Options options;
    // The id is looked up before the save because it belongs in the options. If the set cannot be
    // read, the id stays empty and the save still runs.
    try {
        options.operationId = newCheckoutId(DeltaSave::changeSetRows(aAllData));
    } catch (const std::exception&) {
        // The routine refuses a malformed set in its own words.
    }
    // The kind goes only with an id; a set that inserts no checkout is saved without either.
    if (!options.operationId.isEmpty())
        options.operationKind = kCheckoutOperation;
    options.check = &requireOpenBills;
    MoneySave::save(ctx.store, aAllData, options, oErrorCount, oMessage);
}

void SaveByAllDelta(ServerContext& ctx, const OleVariant& aAllData, int& oErrorCount,
                    QString& oMessage)
{
    // Both remote names end in saveCheckout, so a set sent again under the other name has the same
    // operation id and kind.
    saveCheckout(ctx, aAllData, oErrorCount, oMessage);
}

// The shop's local business store is this store.
void SaveByAllDeltaLocal(ServerContext& ctx, const OleVariant& aAllData, int& oErrorCount,
                         QString& oMessage)
{
    saveCheckout(ctx, aAllData, oErrorCount, oMessage);
}

// What one member is due from the take-back, summed over every role the member has in the
// checkout. Amounts are held as positive for the usual case, and the sign is applied when the
// member row is edited.
struct MemberChange
{
    Currency money;  // back to the spendable balance
    Currency points; // taken off the points
    Currency credit; // taken off the money owed
};

// The set that takes checkout aID back, built from its stored rows.
QList<DeltaSave::ChangeSetRow> takeBackSet(Store& store, bool aIsChange, const QString& aID,
                                           const QString& aUserID, const QString& aShopID)
{
    using MoneySets::rowsOf;
    auto checkout = rowsOf(store, u"T_CHECKOUT"_s,
                           {u"F_ID"_s, u"F_CLIENTID"_s, u"F_INTEGRAL"_s, u"F_INTRODUCERID"_s,
                            u"F_INTRODUCERINTEGRAL"_s, u"F_SHOPID"_s},
                           u"F_ID = ?"_s, {aID});
    // Nothing can be taken back without the stored row. This also stops a second take-back of a
    // checkout that is already deleted.
    if (checkout->RecordCount() != 1)
        throw EDatabaseError(u"结帐单[%1]不存在"_s.arg(aID));
    std::map<QString, MemberChange> members;
    const QString client = checkout->FieldByName(u"F_CLIENTID")->AsString();
    // Sums are added, not set, because client and introducer can be the same member: 10 points as
    // client and 5 as introducer make 15 to take off.
    if (!client.isEmpty())
        members[client].points += checkout->FieldByName(u"F_INTEGRAL")->AsCurrency();
    const QString introducer = checkout->FieldByName(u"F_INTRODUCERID")->AsString();
    if (!introducer.isEmpty())
        members[introducer].points += checkout->FieldByName(u"F_INTRODUCERINTEGRAL")->AsCurrency();
    // The shop given by the caller wins; the checkout's own shop is used when that is empty.
    const QString shop =
        aShopID.isEmpty() ? checkout->FieldByName(u"F_SHOPID")->AsString() : aShopID;

    // The money the checkout took from cards, by its log rows.
    QSqlQuery log = store.exec(
        u"SELECT F_MEMBERID, F_OLDMONEY, F_CURMONEY FROM T_MONEYLOG WHERE F_KEYID = ?"_s, {aID});
    while (log.next()) {
        const auto read = [&](int i) {
            return storeRead(store.driver(), log.value(i), CatalogueFieldType::Decimal)
                .toCurrency();
        };
        // Old balance less new balance is what the card paid: 500 down to 380 gives back 120.
        // Several log rows of one member add up, and a row that raised the balance counts against
        // the refund.
        members[log.value(0).toString()].money += read(1) - read(2);
    }

    auto credit = rowsOf(store, u"T_CREDIT"_s,
                         {u"F_ID"_s, u"F_CLIENTID"_s, u"F_CLEARCREDITDATE"_s, u"F_CREDITMONEY"_s},
                         u"F_CHECKOUTID = ?"_s, {aID});
    for (credit->First(); !credit->Eof(); credit->Next()) {
        // One repaid credit refuses the whole take-back. The throw comes before the set is handed
        // to MoneySave, so none of it is saved.
        if (!credit->FieldByName(u"F_CLEARCREDITDATE")->IsNull())
            throw EDatabaseError(u"挂账已还款, 不能删除结帐单 (表 T_CREDIT)"_s);
        members[credit->FieldByName(u"F_CLIENTID")->AsString()].credit +=
            credit->FieldByName(u"F_CREDITMONEY")->AsCurrency();
    }
    // Deleting waits until the loop above has read every amount. Each delete shrinks the data set,
    // so the first row is taken until none is left, here and in the loops like it below.
    while (credit->RecordCount() > 0) {
        credit->First();
        credit->Delete();
    }

    auto payments = rowsOf(store, u"T_CHECKOUTPAYMENT"_s, {u"F_ID"_s, u"F_CHECKOUTID"_s},
                           u"F_CHECKOUTID = ?"_s, {aID});
    while (payments->RecordCount() > 0) {
        payments->First();
        payments->Delete();
    }

    auto tickets =
        rowsOf(store, u"T_TICKET"_s,
               {u"F_ID"_s, u"F_STATE"_s, u"F_CHECKOUTID"_s, u"F_ConsumeID"_s, u"F_RECEIVEID"_s,
                u"F_CHECKOUTTIME"_s, u"F_CHECKOUTUSER"_s, u"F_CHECKOUTSHOPID"_s},
               u"F_CHECKOUTID = ?"_s, {aID});
    // Tickets used in the checkout are kept, not deleted: state 0 and cleared links undo their
    // use.
    for (tickets->First(); !tickets->Eof(); tickets->Next()) {
        tickets->Edit();
        tickets->FieldByName(u"F_STATE")->SetAsInteger(0);
        for (const char16_t* f : {u"F_CHECKOUTID", u"F_ConsumeID", u"F_RECEIVEID",
                                  u"F_CHECKOUTTIME", u"F_CHECKOUTUSER", u"F_CHECKOUTSHOPID"})
            tickets->FieldByName(QStringView(f))->Clear();
        tickets->Post();
    }

    const QString action = aIsChange ? u"改单退款"_s : u"删单退款"_s;
    // The four subqueries mirror the four sources of the members map: client, introducer, card log
    // and credit. A new source above needs its own subquery here, or Locate will not find its
    // members.
    auto memberRows = rowsOf(
        store, u"T_CLIENT"_s, {u"F_ID"_s, u"F_CANCOSTMONEY"_s, u"F_INTEGRAL"_s, u"F_CREDITMONEY"_s},
        u"F_ID IN (SELECT F_CLIENTID FROM T_CHECKOUT WHERE F_ID = ?) OR F_ID IN "
        u"(SELECT F_INTRODUCERID FROM T_CHECKOUT WHERE F_ID = ?) OR F_ID IN "
        u"(SELECT F_MEMBERID FROM T_MONEYLOG WHERE F_KEYID = ?) OR F_ID IN "
        u"(SELECT F_CLIENTID FROM T_CREDIT WHERE F_CHECKOUTID = ?)"_s,
        {aID, aID, aID, aID});
    MoneySets::LogRows logRows;
    for (const auto& [id, change] : members) {
        // A member with nothing to change is passed over before the lookup, so a missing member
        // row stops the take-back only when something is due.
        if (change.money == Currency() && change.points == Currency() &&
            change.credit == Currency())
            continue;
        if (!memberRows->Locate(u"F_ID"_s, OleVariant(id)))
            throw EDatabaseError(u"会员[%1]不存在 (表 T_CLIENT)"_s.arg(id));
        memberRows->Edit();
        if (change.money != Currency()) {
            // The old balance is read before the field is set, as the log row needs both: with 380
            // on the card and 120 due, the balance becomes 500 and the log says 380 to 500.
            const Currency was = memberRows->FieldByName(u"F_CANCOSTMONEY")->AsCurrency();
            memberRows->FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(was + change.money);
            logRows.add(store, id, was, was + change.money, action, aID, shop, aUserID);
        }
        // Points and credit go down by the summed amounts and, unlike money, get no log row.
        if (change.points != Currency())
            memberRows->FieldByName(u"F_INTEGRAL")
                ->SetAsCurrency(memberRows->FieldByName(u"F_INTEGRAL")->AsCurrency() -
                                change.points);
        if (change.credit != Currency())
            memberRows->FieldByName(u"F_CREDITMONEY")
                ->SetAsCurrency(memberRows->FieldByName(u"F_CREDITMONEY")->AsCurrency() -
                                change.credit);
        memberRows->Post();
    }

    auto receives =
        rowsOf(store, u"T_RECEIVE"_s, {u"F_ID"_s, u"F_CHECKOUTID"_s}, u"F_CHECKOUTID = ?"_s, {aID});
    std::unique_ptr<TClientDataSet> lines;
    std::unique_ptr<TClientDataSet> technicians;
    if (aIsChange) {
        // Reopening a bill only clears its checkout id; its lines and technicians stay, so the two
        // data sets for them remain null.
        for (receives->First(); !receives->Eof(); receives->Next()) {
            receives->Edit();
            receives->FieldByName(u"F_CHECKOUTID")->Clear();
            receives->Post();
        }
    } else {
        // Lines and technicians are found through the bills' stored checkout id, which is still in
        // place because the set has not been saved yet.
        const QString ofBills = u"F_RECEIVEID IN (SELECT F_ID FROM T_RECEIVE WHERE "
                                u"F_CHECKOUTID = ?)"_s;
        technicians = rowsOf(store, u"T_CONSUMEWORKER"_s, {u"F_ID"_s}, ofBills, {aID});
        lines = rowsOf(store, u"T_CONSUME"_s, {u"F_ID"_s}, ofBills, {aID});
        for (TClientDataSet* rows : {technicians.get(), lines.get(), receives.get()})
            while (rows->RecordCount() > 0) {
                rows->First();
                rows->Delete();
            }
    }
    checkout->First();
    checkout->Delete();

    // The order of the set matters: rows that refer to others come before them. Payments and
    // credits precede the checkout, technicians and lines precede their bills, and the checkout
    // goes last, once nothing in the set points to it.
    QList<DeltaSave::ChangeSetRow> set;
    MoneySets::add(set, u"T_CHECKOUTPAYMENT"_s, *payments);
    MoneySets::add(set, u"T_CREDIT"_s, *credit);
    MoneySets::add(set, u"T_TICKET"_s, *tickets);
    MoneySets::add(set, u"T_CLIENT"_s, *memberRows);
    MoneySets::add(set, u"T_MONEYLOG"_s, logRows.rows());
    if (technicians)
        MoneySets::add(set, u"T_CONSUMEWORKER"_s, *technicians);
    if (lines)
        MoneySets::add(set, u"T_CONSUME"_s, *lines);
    MoneySets::add(set, u"T_RECEIVE"_s, *receives);
    MoneySets::add(set, u"T_CHECKOUT"_s, *checkout);
    return set;
}

// Takes a checkout back as one money set: "改单" opens its bills again, "删单" deletes them.
void DeleteByID(ServerContext& ctx, bool aIsChange, const QString& aID, const QString& aUserID,
                const QString& aShopID, int& oErrorCount, QString& oMessage)
{
    QList<DeltaSave::ChangeSetRow> set;
    // Errors met while building the set, such as an unknown checkout or a repaid credit, count as
    // one error and end the call before MoneySave runs.
    try {
        set = takeBackSet(ctx.store, aIsChange, aID, aUserID, aShopID);
    } catch (const std::exception& e) {
        oErrorCount = 1;
        oMessage = RuleTransaction::words(e);
        return;
    }
    // No operation id is passed, unlike in saveCheckout. Once a take-back has succeeded, repeating
    // it fails in takeBackSet because the checkout row is gone, so the money is not returned
    // twice.
    const MoneySave::Result r = MoneySave::save(ctx.store, set);
    oErrorCount = r.errorCount;
    oMessage = r.message;
}

} // namespace
} // namespace check_out_save_rule

void registerCheckOutSaveRule(RpcDispatcher& d)
{
    using namespace check_out_save_rule;
    // These three belong to TCheckOutRule as well; registerCheckOutRule calls this function after
    // registering its own methods.
    ServerClass(d)
        .method(TCheckOutRule::SaveByAllDelta, &SaveByAllDelta)
        .method(TCheckOutRule::SaveByAllDeltaLocal, &SaveByAllDeltaLocal)
        .method(TCheckOutRule::DeleteByID, &DeleteByID);
}
