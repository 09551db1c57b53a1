/*
 * Checks a bill and stores it with its lines, technician rows, tickets, stock and statistics in
 * one packet. SaveReceive validates and numbers the receives but leaves their changes in the
 * dataset, noting this in gPendingReceive. SaveConsume then prepares the data, builds the packet,
 * calls the server and does the follow-up work, with a TConsumeSaveWork passed from step to step.
 * SaveReceive has to run first, because the lines need the final bill ids. The bill's change logs
 * are merged after the server has accepted the packet, so a failed attempt can be repeated.
 */
#include "Kiv.CashBehavior.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "GetSaveAllRule.h"
#include "HandBrandSwitchRoutines.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.Print.h"
#include "Kiv.CashPro.FormHelper.h"
#include "Kiv.Log.Analysis.h"
#include "Kiv.Logger.h"
#include "NewRowIds.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "RuleTalk.h"
#include "SharedLookups.h"
#include "WorkerQueueStatisticsRule.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/ExpenseCardRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/TicketRuleClient.h"
#include "relay/KivSpeakOption.h"

#include <QScopeGuard>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// AfterConsumeSaved puts ConsumeWorkerAutoID back to this value.
constexpr int kSaveCounterStart = -10000;
// Right 296: a new bill without a hand tag in the stored-value card mode.
constexpr int kRightReceiveWithoutHandBrand = 296;

// What SaveReceive left for the next SaveConsume: its changes travel in that packet.
struct TPendingReceive
{
    // True while the receive dataset holds changes that no packet has carried yet.
    bool Pending = false;
    // Stays true over repeated SaveReceive calls until a save succeeds: on a second attempt the
    // bill already has its final id and no longer looks new.
    bool NewID = false;
};
// Written by SaveReceive, read while the save is prepared and followed up, and reset at the end of
// AfterConsumeSaved.
TPendingReceive gPendingReceive;

// A field that does not exist reads as empty, just like a blank value, so a misspelt name raises
// no error here.
QString sText(const TClientDataSet& ds, const QString& field)
{
    const TField* f = ds.FindField(field);
    return f ? f->AsString() : QString();
}

bool sActive(const TClientDataSet* ds)
{
    return ds && ds->Active();
}

// Values still being edited are not in the change log yet; callers post before they take a delta
// or walk a clone.
void sPost(TClientDataSet* ds)
{
    if (ds && ds->Active() && (ds->State() == dsEdit || ds->State() == dsInsert))
        ds->Post();
}

// Null means nothing to send, and the callers test for exactly that. An open set without changes
// gives null as well.
OleVariant sDelta(const TClientDataSet* ds)
{
    if (!ds || !ds->Active() || ds->ChangeCount() == 0)
        return {};
    return ds->Delta();
}

// Accepts the changes as stored, after which the next delta no longer holds them. Calling it
// before the server has accepted the data would lose them.
void sMerge(TClientDataSet* ds)
{
    if (ds && ds->Active() && ds->ChangeCount() > 0)
        ds->MergeChangeLog();
}

// Doubles inner apostrophes, so B'7 becomes 'B''7' and can stand in a comma-joined id list.
QString sQuoted(const QString& id)
{
    QString t = id;
    t.replace(u'\'', u"''"_s);
    return u'\'' + t + u'\'';
}

TClientDataSet* sWorkers()
{
    return CdsDataSet(&TCdsDSSM::cdsConsumeWorker);
}

// The set supplied through TCashBaseBehavior wins; the shared one is the fallback. The result can
// still be null.
TClientDataSet* sTicketEdit()
{
    TClientDataSet* ds = TCashBaseBehavior::TicketEditCds();
    return ds ? ds : CdsDataSet(&TCdsDSSM::cdsTicketEdit);
}

TClientDataSet* sTicketClone()
{
    TClientDataSet* ds = TCashBaseBehavior::TicketCloneCds();
    return ds ? ds : CdsDataSet(&TCdsDSSM::cdsTicketClone);
}

// The ids of a dataset's rows, read over a clone so the caller's cursor stays.
QSet<QString> sIds(TClientDataSet* ds, const QString& field = u"F_ID"_s)
{
    QSet<QString> ids;
    if (!sActive(ds))
        return ids;
    TClientDataSet walk;
    walk.CloneCursor(ds, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        ids.insert(sText(walk, field));
    return ids;
}

// Edits every row of ds whose aField is aOld to aNew; the rows are found first so that the
// change moves no row under the walk.
void sReplace(TClientDataSet* ds, const QString& aField, const QString& aOld, const QString& aNew)
{
    // An empty old value is refused, since it would match all rows where the field is blank.
    if (!sActive(ds) || aOld.isEmpty())
        return;
    // The filter is lifted so that hidden rows change too. The record numbers are taken unfiltered
    // and must be used that way, hence it comes back only at the end.
    const bool filtered = ds->Filtered();
    ds->SetFiltered(false);
    QList<int> rows;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        if (sText(*ds, aField) == aOld)
            rows << ds->RecNo();
    }
    for (int r : std::as_const(rows)) {
        ds->SetRecNo(r);
        ds->Edit();
        ds->FieldByName(aField)->SetAsString(aNew);
        ds->Post();
    }
    ds->SetFiltered(filtered);
}

void sInfo(const QString& aText)
{
    ruleTell(aText);
}

void sError(const QString& aText)
{
    ruleTell(aText, RuleTone::Error);
}

// A step after the stored save: its failure is logged, the save stands.
template <class F> void sAfter(const QString& aWhat, F&& f)
{
    // The label aWhat ends up in the log entry and tells which step failed. The steps that follow
    // still run.
    try {
        f();
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TCashBehavior.SaveConsume "_s + aWhat);
    }
}

// The receive changes after a save that carried them: the room switch of a new bill, the
// journal, and the receives reloaded as stored.
void sAfterReceive(const OleVariant& aReceiveDelta)
{
    TClientDataSet* receive = TCashBaseBehavior::ReceiveCds();
    if (!sActive(receive))
        return;
    // A room switch belongs to the opening of a bill, so later saves of the same bill do not
    // trigger it.
    if (gPendingReceive.NewID && !receive->IsEmpty())
        sAfter(u"room switch"_s,
               [&] { SendRoomSwitchByAction(sText(*receive, u"F_ROOMID"_s), u"开单"_s); });
    // The delta comes in as a parameter from BuildConsumePacket; it could not be read from the
    // dataset again once the merge below has run.
    if (gSystemParameter.IsDataUpLoad && !aReceiveDelta.isNull()) {
        sAfter(u"receive journal"_s, [&] {
            TKivLogAnalysis log;
            log.SetcdsReceive(receive->Data());
            log.AnalyseLog(TGetSaveAllRule::AppendTables({}, {{u"T_RECEIVE"_s, aReceiveDelta}}),
                           {u"T_RECEIVE"_s});
        });
    }
    sMerge(receive);
    // The ids are gathered over a clone, so the record number read further down is still the
    // operator's row.
    QStringList ids;
    {
        TClientDataSet walk;
        walk.CloneCursor(receive, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            ids << sQuoted(sText(walk, u"F_ID"_s));
    }
    if (!ids.isEmpty()) {
        sAfter(u"receive reload"_s, [&] {
            const int recNo = receive->RecNo();
            receive->DisableControls();
            // The guard switches the controls back on even if the request throws.
            const auto enable = qScopeGuard([receive] { receive->EnableControls(); });
            // Fetched before the set is closed: a failing request leaves the local rows as they
            // are.
            const OleVariant stored = TReceiveRuleClient().GetByIDs(ids.join(u','));
            receive->Close();
            receive->SetData(stored);
            // Fewer rows may come back than were there, so the old position is checked first.
            if (recNo > 0 && recNo <= receive->RecordCount())
                receive->SetRecNo(recNo);
        });
    }
    sMerge(CdsDataSet(&TCdsDSSM::cdsDestine));
}

} // namespace

// Tells a caller that SaveReceive has left changes which still need a SaveConsume to reach the
// server.
bool TCashBehavior::HasPendingReceive()
{
    return gPendingReceive.Pending;
}

// PrepareConsumeSave calls this before the numbering, so that no server ids are requested for
// technician rows whose line is gone. Nothing happens unless both sets are open.
void TCashBehavior::DropOrphanConsumeWorkers()
{
    TClientDataSet* consume = ConsumeCds();
    TClientDataSet* workers = sWorkers();
    if (!sActive(consume) || !sActive(workers))
        return;
    TCashProFormHelper::DropOrphanWorkers(*consume, *workers);
}

// Gives new lines and technician rows their server ids, then makes the tickets follow.
// FillServerIDs reports the old and new line ids in moved, and that map is what keeps the tickets
// attached to their lines.
void TCashBehavior::RenumberNewConsumeRows()
{
    TClientDataSet* consume = ConsumeCds();
    TClientDataSet* workers = sWorkers();
    if (!sActive(consume) || !sActive(workers))
        return;
    // Thrown and not returned, so the save stops before any id has been handed out.
    if (consume->FieldCount() < 2 || workers->FieldCount() < 2)
        throw EKivException(u"计算自动编号时出错,只有一个字段"_s);
    QHash<QString, QString> moved;
    TCashProFormHelper::FillServerIDs(*consume, *workers, gShopID, &moved);
    TClientDataSet* tickets = sTicketEdit();
    if (!sActive(tickets) || tickets->IsEmpty())
        return;
    // If line -5 became S20, tickets that pointed to -5 now point to S20. This must come before
    // the bill lookup below, which goes by the new ids.
    for (auto it = moved.constBegin(); it != moved.constEnd(); ++it)
        sReplace(tickets, u"F_ConsumeID"_s, it.key(), it.value());
    // Each ticket belongs to the receive of its line, else to the current receive.
    QHash<QString, QString> lineReceive;
    {
        TClientDataSet walk;
        walk.CloneCursor(consume, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            lineReceive.insert(sText(walk, u"F_ID"_s), sText(walk, u"F_RECEIVEID"_s));
    }
    TClientDataSet* receive = ReceiveCds();
    // Empty when there is no receive row; a ticket without a known line then gets an empty bill
    // id.
    const QString current =
        sActive(receive) && !receive->IsEmpty() ? sText(*receive, u"F_ID"_s) : QString();
    const int recNo = tickets->RecNo();
    for (tickets->First(); !tickets->Eof(); tickets->Next()) {
        const QString line = sText(*tickets, u"F_ConsumeID"_s);
        const QString bill = lineReceive.contains(line) ? lineReceive.value(line) : current;
        // Tickets that are already right are not edited, which keeps them out of the change log.
        if (sText(*tickets, u"F_RECEIVEID"_s) == bill)
            continue;
        tickets->Edit();
        tickets->FieldByName(u"F_RECEIVEID"_s)->SetAsString(bill);
        tickets->Post();
    }
    if (recNo > 0 && recNo <= tickets->RecordCount())
        tickets->SetRecNo(recNo);
}

namespace {

// The ticket type's gift count, 0 when the type is not known.
int sGivingCount(const QString& aType)
{
    TClientDataSet* types = BaseDSSM ? BaseDSSM->cdsT_TICKETTYPE : nullptr;
    if (!sActive(types))
        return 0;
    const OleVariant v = types->Lookup(u"F_ID"_s, {OleVariant(aType)}, u"F_GivingCount"_s);
    return v.isNull() ? 0 : v.toInt();
}

// A target field that does not exist is ignored, while a missing or null source clears the target.
// With aEmptyIsNull an empty string is stored as null too, which matters for links to other rows.
void sCopyField(TClientDataSet& aTo, const TClientDataSet& aFrom, const QString& aField,
                bool aEmptyIsNull = false)
{
    TField* to = aTo.FindField(aField);
    const TField* from = aFrom.FindField(aField);
    if (!to)
        return;
    if (!from || from->IsNull() || (aEmptyIsNull && from->AsString().isEmpty()))
        to->Clear();
    else
        to->SetValue(from->Value());
}

// Writes the full field set of a ticket row (aWithIssue: with F_PackageTicketIssuingID).
void sFillTicket(TClientDataSet& aClone, const TClientDataSet& aEdit, bool aWithIssue)
{
    for (const QString& f :
         {u"F_ID"_s, u"F_MONEY"_s, u"F_OLDMONEY"_s, u"F_STARTDATE"_s, u"F_ENDDATE"_s, u"F_STATE"_s,
          u"F_SENDUSER"_s, u"F_SENDDATE"_s, u"F_SENDSHOPID"_s, u"F_TYPE"_s, u"F_REMARK"_s,
          u"F_RECEIVEID"_s, u"F_IsECoupon"_s, u"F_SNID"_s, u"F_BUYERPAYMONEY"_s})
        sCopyField(aClone, aEdit, f);
    // A ticket without a line gets null here and not an empty id.
    sCopyField(aClone, aEdit, u"F_ConsumeID"_s, true);
    if (aWithIssue)
        sCopyField(aClone, aEdit, u"F_PackageTicketIssuingID"_s);
    // Worked out from the ticket type instead of being copied from the edited row.
    if (TField* g = aClone.FindField(u"F_GivingCount"_s))
        g->SetAsInteger(sGivingCount(sText(aEdit, u"F_TYPE"_s)));
}

} // namespace

// Brings the clone set in line with the edited tickets; the clone's change log is what goes to the
// server. Edited rows are matched or added first, then online coupons are marked at a checkout,
// and finally rows missing from the edit set are removed or released. Returns the coupon changes,
// or null if there are none.
OleVariant TCashBehavior::ApplyTicketEdits(bool aIsCheckout)
{
    TClientDataSet* edit = sTicketEdit();
    TClientDataSet* clone = sTicketClone();
    const bool noEdit = !sActive(edit) || edit->IsEmpty();
    // An empty edit set does not end the work while the clone has rows: when the last ticket was
    // taken off the bill, the release step below still has to run.
    if (!sActive(clone) || (noEdit && clone->IsEmpty()))
        return {};
    sPost(edit);
    sPost(clone);
    QStringList codes;
    // Collects each code once and already quoted, ready for the request to the server.
    const auto addCode = [&codes](const QString& code) {
        const QString q = sQuoted(code);
        if (!codes.contains(q))
            codes << q;
    };
    if (!noEdit) {
        TClientDataSet e;
        e.CloneCursor(edit, true);
        for (e.First(); !e.Eof(); e.Next()) {
            const QString id = sText(e, u"F_ID"_s);
            const QString code = sText(e, u"F_SNID"_s);
            const bool eCoupon = e.FieldByName(u"F_IsECoupon"_s)->AsInteger() == 1;
            if (!clone->IsEmpty() && clone->Locate(u"F_ID"_s, OleVariant(id))) {
                clone->Edit();
                // The links to line and bill are taken over only for tickets with a code or a
                // package issue; other matched tickets keep the links the clone has.
                if (!code.isEmpty() || !sText(e, u"F_PackageTicketIssuingID"_s).isEmpty()) {
                    sCopyField(*clone, e, u"F_ConsumeID"_s, true);
                    sCopyField(*clone, e, u"F_RECEIVEID"_s, true);
                }
                for (const QString& f : {u"F_STATE"_s, u"F_TYPE"_s, u"F_MONEY"_s, u"F_OLDMONEY"_s,
                                         u"F_BUYERPAYMONEY"_s})
                    sCopyField(*clone, e, f);
                if (TField* g = clone->FindField(u"F_GivingCount"_s))
                    g->SetAsInteger(sGivingCount(sText(e, u"F_TYPE"_s)));
                clone->Post();
                if (eCoupon && !code.isEmpty())
                    addCode(code);
            } else if (eCoupon && !code.isEmpty()) {
                TClientDataSet stored;
                stored.SetData(TTicketRuleClient().GetByID(code));
                // Anything other than exactly one stored row is treated as a ticket the server
                // does not know, and it is added as new.
                if (stored.Active() && stored.RecordCount() == 1) {
                    // Appended as a stored row, so that the save changes it instead of
                    // inserting a second one.
                    clone->SetLogChanges(false);
                    clone->Append();
                    for (int i = 0; i < stored.FieldCount(); ++i) {
                        const TField* from = stored.Field(i);
                        if (TField* to = clone->FindField(from->FieldName()))
                            to->SetValue(from->Value());
                    }
                    clone->Post();
                    clone->SetLogChanges(true);
                    clone->Locate(u"F_SNID"_s, OleVariant(code));
                    // Change logging is on again by now, so this edit is recorded as an update of
                    // the stored row. Done before switching it on, the new values would not reach
                    // the delta.
                    clone->Edit();
                    sFillTicket(*clone, e, true);
                    clone->Post();
                } else {
                    clone->Append();
                    sFillTicket(*clone, e, false);
                    clone->Post();
                }
                addCode(code);
            } else if (!clone->IsEmpty()) {
                if (!code.isEmpty())
                    continue;
                clone->Append();
                sFillTicket(*clone, e, true);
                clone->Post();
            } else {
                clone->Append();
                sFillTicket(*clone, e, false);
                clone->Post();
            }
        }
    }
    OleVariant coupons;
    // Only a checkout uses an online coupon; a bill's save leaves its tracking row open.
    if (aIsCheckout && !codes.isEmpty()) {
        // Sorted so that the request does not depend on the order in which the tickets were
        // entered.
        std::sort(codes.begin(), codes.end());
        TClientDataSet online;
        online.SetData(TTicketRuleClient().GetOnlineECouponByCodes(codes.join(u',')));
        if (online.Active()) {
            const TDateTime now = Clock::now();
            for (online.First(); !online.Eof(); online.Next()) {
                online.Edit();
                // A field the server's answer does not contain is skipped without an error.
                const auto set = [&online](const QString& f, const OleVariant& v) {
                    if (TField* field = online.FindField(f))
                        field->SetValue(v);
                };
                set(u"useDate"_s,
                    OleVariant(Clock::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s)));
                set(u"useShopId"_s, OleVariant(gShopID));
                set(u"useShopName"_s, OleVariant(gShopName));
                set(u"datetime"_s, OleVariant(now));
                set(u"userId"_s, OleVariant(gUserName));
                set(u"isDone"_s, OleVariant(1));
                online.Post();
            }
            coupons = sDelta(&online);
        }
    }
    // Tickets taken off the bill: a plain one goes, one with a code or a package issue is
    // released.
    const QSet<QString> kept = sIds(edit);
    // Record numbers are prepended, so the highest comes first. If rows 2 and 5 go, 5 is deleted
    // before 2 and the position of 2 does not shift.
    QList<int> gone;
    for (clone->First(); !clone->Eof(); clone->Next()) {
        if (!kept.contains(sText(*clone, u"F_ID"_s)))
            gone.prepend(clone->RecNo());
    }
    for (int r : std::as_const(gone)) {
        clone->SetRecNo(r);
        if (sText(*clone, u"F_SNID"_s).isEmpty() &&
            sText(*clone, u"F_PackageTicketIssuingID"_s).isEmpty()) {
            clone->Delete();
            continue;
        }
        // Releasing makes the ticket free again: state 0, its old value back in F_MONEY, and no
        // link to a line or a bill. The row itself stays.
        clone->Edit();
        clone->FieldByName(u"F_STATE"_s)->SetAsInteger(0);
        clone->FieldByName(u"F_MONEY"_s)->SetValue(clone->FieldByName(u"F_OLDMONEY"_s)->Value());
        clone->FieldByName(u"F_ConsumeID"_s)->Clear();
        clone->FieldByName(u"F_RECEIVEID"_s)->Clear();
        clone->Post();
    }
    return coupons;
}

// Lets the server pay lines with the package tickets of the bill's card. It applies only in the
// VOD mode, with no checkout row, at most one receive and a card on that receive; otherwise null
// is returned and the lines stay as they are.
OleVariant TCashBehavior::ApplyPackageTicketsByCash()
{
    const TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
    TClientDataSet* receive = ReceiveCds();
    TClientDataSet* consume = ConsumeCds();
    TClientDataSet* checkout = CdsDataSet(&TCdsDSSM::cdsCheckOut);
    if (!p.IsUseVODMode || (sActive(checkout) && !checkout->IsEmpty()) || !sActive(receive) ||
        receive->RecordCount() > 1 || !sActive(consume))
        return {};
    OleVariant tickets;
    consume->DisableControls();
    const int recNo = consume->RecNo();
    // Runs on every way out, including an exception. The row number is checked because the lines
    // may have been replaced by a set of another size.
    const auto restore = qScopeGuard([consume, recNo] {
        consume->SetFilter(QString());
        consume->SetFiltered(false);
        if (recNo > 0 && recNo <= consume->RecordCount())
            consume->SetRecNo(recNo);
        consume->EnableControls();
    });
    const QString card = receive->IsEmpty() ? QString() : sText(*receive, u"F_ExpenseCardID"_s);
    if (card.isEmpty())
        return {};
    const OleVariant computed = TExpenseCardRuleClient().CalculationPackageTicketByCash(
        sText(*receive, u"F_HANDBRANDID"_s), card, consume->Data(), gShopID, tickets);
    // A null answer leaves the lines untouched; otherwise the computed lines take their place. The
    // tickets used come back through the last argument of the call.
    if (!computed.isNull())
        consume->SetData(computed);
    return tickets;
}

// Adds up what each card has to pay and asks the server whether that is allowed. True is also
// returned where there is nothing to check, for example outside the VOD mode. On false, oMessage
// holds the server's text, and on true oCardDelta can still be null.
bool TCashBehavior::CheckExpenseCardConsumption(OleVariant& oCardDelta, QString& oMessage)
{
    oCardDelta = OleVariant();
    oMessage.clear();
    if (!gShopWorkerQueueParameter.IsUseVODMode)
        return true;
    TClientDataSet* receive = ReceiveCds();
    TClientDataSet* consume = ConsumeCds();
    if (!sActive(receive) || receive->IsEmpty() || !sActive(consume))
        return true;
    QStringList receives;
    {
        TClientDataSet walk;
        walk.CloneCursor(receive, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            receives << sQuoted(sText(walk, u"F_ID"_s));
    }
    TClientDataSet cards;
    cards.AddFieldDef(u"F_ExpenseCardID"_s, ftString, 50);
    cards.AddFieldDef(u"F_GATHERINGSUM"_s, ftCurrency);
    cards.CreateDataSet();
    {
        // Ticket money is paid by the tickets, not by the card.
        TClientDataSet walk;
        walk.CloneCursor(consume, true);
        walk.SetFiltered(false);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const QString card = sText(walk, u"F_ExpenseCardID"_s);
            if (card.isEmpty())
                continue;
            // A line of 100 with 30 in tickets charges 70 to the card. With a second line of 50 on
            // the same card, that card ends as one row of 120.
            const Currency part = walk.FieldByName(u"F_GATHERINGSUM"_s)->AsCurrency() -
                                  walk.FieldByName(u"F_TICKETMONEY"_s)->AsCurrency();
            if (cards.Locate(u"F_ExpenseCardID"_s, OleVariant(card))) {
                cards.Edit();
                cards.FieldByName(u"F_GATHERINGSUM"_s)
                    ->SetAsCurrency(cards.FieldByName(u"F_GATHERINGSUM"_s)->AsCurrency() + part);
            } else {
                cards.Append();
                cards.FieldByName(u"F_ExpenseCardID"_s)->SetAsString(card);
                cards.FieldByName(u"F_GATHERINGSUM"_s)->SetAsCurrency(part);
            }
            cards.Post();
        }
    }
    // Merged so that the server receives plain rows and not a list of inserts.
    cards.MergeChangeLog();
    int errors = 0;
    const OleVariant stored = TExpenseCardRuleClient().CheckAllowConsumptionByCash(
        receives.join(u','), cards.Data(), errors, oMessage);
    if (errors != 0)
        return false;
    TClientDataSet* expense = CdsDataSet(&TCdsDSSM::cdsExpenseCard);
    // Right after loading, a delta exists only if the returned data brought its own changes; these
    // later travel in the bill's packet.
    if (!stored.isNull() && expense) {
        expense->SetData(stored);
        oCardDelta = sDelta(expense);
    }
    return true;
}

// Asks the server to back up lines and technician rows deleted on the station. The ids were
// collected as comma-separated lists and are sent one at a time.
void TCashBehavior::BackupDeletedBusinessData()
{
    if (!CdsDSSM)
        return;
    if (gShopWorkerQueueParameter.IsUseDelBusinessDataBackup) {
        TReceiveRuleClient proxy;
        const auto backup = [&proxy](const QString& aList, int aType) {
            // Empty parts are skipped, so a list such as 12,,15, yields just 12 and 15.
            for (const QString& id : aList.split(u',', Qt::SkipEmptyParts))
                proxy.DeleteNotCheckoutBusinessDataToBackup(gShopID, id, gUserName, u"删除"_s,
                                                            aType);
        };
        backup(CdsDSSM->DelBusinessDataConsumeIDs, 3);
        backup(CdsDSSM->DelBusinessDataConsumeWorkerIDs, 4);
    }
    // Cleared even when the backup is off, or the ids would pile up and be sent with a later bill.
    CdsDSSM->DelBusinessDataConsumeIDs.clear();
    CdsDSSM->DelBusinessDataConsumeWorkerIDs.clear();
}

// Checks the receives, binds cards, assigns final ids and stamps the rows. The rows are not sent
// from here: they wait in the dataset for the next SaveConsume. False means a message was shown
// and the save must stop; a closed or empty receive set that passes the checks gives true.
bool TCashBehavior::SaveReceive(bool aIsCheckOut)
{
    Q_UNUSED(aIsCheckOut);
    TClientDataSet* receive = ReceiveCds();
    TClientDataSet* consume = ConsumeCds();
    if (!sActive(receive))
        return true;
    sPost(receive);
    const TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
    if (!receive->IsEmpty()) {
        const bool noTag = sText(*receive, u"F_HANDBRANDID"_s).isEmpty();
        // A missing tag is accepted if the shop allows it, or if EnableInvoiceRoom is on and the
        // bill has an F_JOINID.
        if (!p.IsAllowSetHandBrandNull && noTag &&
            !(p.EnableInvoiceRoom && !sText(*receive, u"F_JOINID"_s).isEmpty())) {
            sInfo(u"手牌不允许设置为空,请检查!"_s);
            return false;
        }
        // A second, stricter test: even where empty tags are allowed, a new bill in this mode
        // needs one unless the user holds the right. Bills that already have their id pass.
        if (p.IsUseVODMode && noTag && sText(*receive, u"F_ID"_s).contains(u"新增"_s) &&
            !HasRightChar(gPopedomValue, kRightReceiveWithoutHandBrand)) {
            sInfo(u"手牌不允许设置为空,请检查!"_s);
            return false;
        }
        if (!p.IsAllowSetRoomNull && sText(*receive, u"F_ROOMID"_s).isEmpty()) {
            sInfo(u"房号不允许设置为空,请检查!"_s);
            return false;
        }
    }
    TClientDataSet* workers = sWorkers();
    // Stands before the test for an empty receive set, so the technicians are checked even when
    // there is no receive row.
    if (!p.IsNullConsumeWorker && sActive(consume) && sActive(workers) &&
        !TCashAssistBehavior::CheckSaveByWorker(*consume, *workers)) {
        sInfo(u"项目提成技师不能为空,请检查!"_s);
        return false;
    }
    if (receive->IsEmpty())
        return true;
    TClientDataSet* rooms = CdsDataSet(&TCdsDSSM::cdsRoom);
    if (p.IsUseVODMode) {
        // A new bill takes the stored-value card its hand tag is bound to.
        QList<int> fresh;
        for (receive->First(); !receive->Eof(); receive->Next()) {
            if (sText(*receive, u"F_ID"_s).contains(u"新增"_s) &&
                !sText(*receive, u"F_HANDBRANDID"_s).isEmpty())
                fresh << receive->RecNo();
        }
        // Works from record numbers gathered beforehand, because the body edits and posts the rows
        // it goes through.
        for (int r : std::as_const(fresh)) {
            receive->SetRecNo(r);
            const QString tagID = sText(*receive, u"F_HANDBRANDID"_s);
            TClientDataSet tag;
            tag.SetData(THandBrandRuleClient().GetByID(tagID));
            QString message;
            const bool free =
                THandBrandRuleClient().CheckHandBrand(gShopID, QString(), tagID, message);
            QString cardNo;
            // With F_ISHIDE at 1 the tag's shown number is itself the card number; otherwise the
            // card bound to the tag is used. An unknown tag leaves the number empty and stops the
            // save below.
            if (tag.Active() && !tag.IsEmpty())
                cardNo = tag.FieldByName(u"F_ISHIDE"_s)->AsInteger() == 1
                             ? sText(tag, u"F_SHOWID"_s)
                             : sText(tag, u"F_BindExpenseCardID"_s);
            if (cardNo.isEmpty()) {
                sInfo(u"不能绑定无效的卡!"_s);
                return false;
            }
            TClientDataSet* card = CdsDataSet(&TCdsDSSM::cdsExpenseCard);
            TClientDataSet own;
            // The shared card set is loaded when it exists, so the card read here stays there
            // afterwards; otherwise a local one serves for this row.
            TClientDataSet& cardRows = card ? *card : own;
            cardRows.SetData(TExpenseCardRuleClient().GetByCardID(cardNo));
            const QString cardID = sActive(&cardRows) && !cardRows.IsEmpty()
                                       ? sText(cardRows, u"F_CARDID"_s)
                                       : QString();
            const QString unique = sActive(&cardRows) && !cardRows.IsEmpty()
                                       ? sText(cardRows, u"F_UniqueCode"_s)
                                       : QString();
            receive->Edit();
            receive->FieldByName(u"F_ExpenseCardID"_s)->SetAsString(cardID);
            receive->FieldByName(u"F_ExpenseCardCode"_s)->SetAsString(unique);
            // The last six characters become the join id: AB12345678 gives 345678. A shorter code
            // is taken whole.
            receive->FieldByName(u"F_JOINID"_s)->SetAsString(unique.right(6));
            // If CheckHandBrand refuses the tag, the bill loses the tag but keeps the card data
            // just written.
            if (!free)
                receive->FieldByName(u"F_HANDBRANDID"_s)->Clear();
            receive->Post();
            const QString bill = sText(*receive, u"F_ID"_s);
            const OleVariant area =
                sActive(rooms)
                    ? rooms->Lookup(u"F_ID"_s, {OleVariant(sText(*receive, u"F_ROOMID"_s))},
                                    u"F_ROOMAREANAME"_s)
                    : OleVariant();
            if (sActive(consume)) {
                for (consume->First(); !consume->Eof(); consume->Next()) {
                    // Only this bill's lines take over the card. F_RECEIVEID still holds the
                    // temporary id here, since the numbering comes later.
                    if (sText(*consume, u"F_RECEIVEID"_s) != bill)
                        continue;
                    consume->Edit();
                    consume->FieldByName(u"F_ExpenseCardID"_s)->SetAsString(cardID);
                    consume->FieldByName(u"F_ExpenseCardCode"_s)->SetAsString(unique);
                    // With no known room area, the line keeps the value it has.
                    if (!area.isNull())
                        consume->FieldByName(u"F_ROOMAREA"_s)->SetAsString(area.toString());
                    consume->Post();
                }
            }
        }
    }
    // New ids: the bill's lines and technician rows follow theirs.
    QStringList fresh;
    {
        TClientDataSet walk;
        walk.CloneCursor(receive, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            if (sText(walk, u"F_ID"_s).contains(u"新增"_s))
                fresh << sText(walk, u"F_ID"_s);
        }
    }
    TCashProBillSets sets;
    sets.Receive = receive;
    sets.Consume = consume;
    sets.ConsumeWorker = workers;
    sets.Destine = CdsDataSet(&TCdsDSSM::cdsDestine);
    bool newID = false;
    if (!fresh.isEmpty() && sActive(consume) && sActive(workers)) {
        // The ids before and after the numbering are compared to find the new bills. If the set
        // held a new bill and B7, and now holds B8 and B7, the difference is B8.
        const QSet<QString> before = sIds(receive);
        TCashProFormHelper::NumberNewReceives(sets, gShopID);
        newID = sIds(receive) != before;
        // The start time is set here unless the worker queue is in use without
        // IsForegroundUsingStartTime; in that case it stays empty.
        const bool stamp = !p.IsUseWorkerQueue || p.IsForegroundUsingStartTime;
        const QSet<QString> bills = sIds(receive) - before;
        if (stamp) {
            const TDateTime now = Clock::now();
            for (consume->First(); !consume->Eof(); consume->Next()) {
                // Lines of older bills, and lines that already have a start time, are left alone.
                if (!bills.contains(sText(*consume, u"F_RECEIVEID"_s)) ||
                    !consume->FieldByName(u"F_STARTDATETIME"_s)->IsNull())
                    continue;
                consume->Edit();
                consume->FieldByName(u"F_STARTDATETIME"_s)->SetAsDateTime(now);
                consume->Post();
            }
        }
    }
    TClientDataSet* checkout = CdsDataSet(&TCdsDSSM::cdsCheckOut);
    const bool hasCheckOut = sActive(checkout) && !checkout->IsEmpty();
    if (p.AutoUpdateTotalAmount) {
        if (sActive(consume) && sActive(workers))
            TCashProFormHelper::UpdatePersons(sets, hasCheckOut);
    } else if (p.IsUseInputPersonAmountFlow) {
        // Both numbers are read before the edit and then kept within bounds. With 3 persons and 5
        // men, the men become 3; a count of -1 becomes 0. F_AMOUNT follows the persons if there
        // are any, or if a checkout exists, where zero is written as well.
        for (receive->First(); !receive->Eof(); receive->Next()) {
            const int persons = receive->FieldByName(u"F_PersonAmount"_s)->AsInteger();
            const int male = receive->FieldByName(u"F_MALEAMOUNT"_s)->AsInteger();
            receive->Edit();
            if (persons < male)
                receive->FieldByName(u"F_MALEAMOUNT"_s)->SetAsInteger(persons);
            if (male < 0)
                receive->FieldByName(u"F_MALEAMOUNT"_s)->SetAsInteger(0);
            if (persons > 0 || hasCheckOut)
                receive->FieldByName(u"F_AMOUNT"_s)->SetAsInteger(persons);
            receive->Post();
        }
    }
    // The stamp makes a copy another station changed meanwhile fail the save.
    const TDateTime now = Clock::now();
    // Ends as the id of the last receive in the walk, which is the bill the bookings below are
    // attached to.
    QString last;
    for (receive->First(); !receive->Eof(); receive->Next()) {
        receive->Edit();
        receive->FieldByName(u"F_UPDATETIME"_s)->SetAsDateTime(now);
        receive->Post();
        last = sText(*receive, u"F_ID"_s);
    }
    if (TClientDataSet* destine = sets.Destine; sActive(destine) && !destine->IsEmpty()) {
        for (destine->First(); !destine->Eof(); destine->Next()) {
            // Bookings that already point to the bill are skipped, so they do not enter the delta
            // and cause a receive save by themselves.
            if (sText(*destine, u"F_RECEIVEID"_s) == last)
                continue;
            destine->Edit();
            destine->FieldByName(u"F_RECEIVEID"_s)->SetAsString(last);
            destine->Post();
        }
    }
    // Taken from the change count at the very end, after the stamps have been posted.
    gPendingReceive.Pending = receive->ChangeCount() > 0;
    gPendingReceive.NewID = gPendingReceive.NewID || newID;
    return true;
}

// Runs the stages of one save in their fixed order. False is returned after the operator has been
// told why. True with Skip set means that the line or technician set was closed and nothing was
// sent.
bool TCashBehavior::SaveConsume(bool aIsModifyReceive, bool aIsCheckout, bool aIsBroadcastBySave)
{
    TConsumeSaveWork work;
    if (!PrepareConsumeSave(aIsModifyReceive, aIsCheckout, work))
        return false;
    if (work.Skip)
        return true;
    const OleVariant packet = BuildConsumePacket(work);
    // A null packet means no request is made, yet the follow-up work below still runs.
    if (!packet.isNull()) {
        int errors = 0;
        QString message;
        TConsumeRuleClient proxy;
        // WithReceive is filled in by BuildConsumePacket, so the packet has to be built before
        // either call.
        if (aIsCheckout)
            proxy.SaveByCheckout(packet, errors, message, work.WithReceive);
        else
            proxy.Save(packet, errors, message, work.WithReceive);
        // Leaving here skips AfterConsumeSaved: the change logs and gPendingReceive stay as they
        // are, and the next attempt sends the same changes again.
        if (errors != 0) {
            sError(u"保存消费信息时有错误产生，请检查！"_s + message);
            return false;
        }
    }
    AfterConsumeSaved(work, aIsBroadcastBySave);
    return true;
}

namespace {

// Coupons made out on the bill carry the station's temporary keys until the server gives
// each its own, once: a save that fails afterwards leaves them their server keys, and the
// next attempt stores them under the same ones.
void sKeyNewTickets(TClientDataSet& aTickets)
{
    sPost(&aTickets);
    const int recNo = aTickets.RecNo();
    // Record numbers start at 1. The walk goes by number because it edits and posts the rows as it
    // passes.
    for (int r = 1; r <= aTickets.RecordCount(); ++r) {
        aTickets.SetRecNo(r);
        const QString id = sText(aTickets, u"F_ID"_s);
        // An empty id or one with a leading minus counts as temporary: -12 gets a new key, S12
        // keeps its own.
        if (!id.isEmpty() && !id.startsWith(u'-'))
            continue;
        aTickets.Edit();
        aTickets.FieldByName(u"F_ID"_s)->SetAsString(
            TAutoIDRuleClient().GetNewStringIDByShop(T_TICKET, gShopID));
        aTickets.Post();
    }
    if (recNo > 0 && recNo <= aTickets.RecordCount())
        aTickets.SetRecNo(recNo);
}

} // namespace

// Brings the datasets into the state to be stored and records in oWork what the later stages need.
// False stops the save after a message. Closed line or technician sets return true early, with
// Skip still at its initial value; it is cleared at the end, once all checks have passed.
bool TCashBehavior::PrepareConsumeSave(bool aIsModifyReceive, bool aIsCheckout,
                                       TConsumeSaveWork& oWork)
{
    oWork = TConsumeSaveWork();
    oWork.IsCheckout = aIsCheckout;
    TClientDataSet* receive = ReceiveCds();
    TClientDataSet* consume = ConsumeCds();
    TClientDataSet* workers = sWorkers();
    if (!sActive(consume) || !sActive(workers))
        return true;
    TCashAssistBehavior::UpdateConsumePrior();
    TClientDataSet* snapshot = ConsumeWorkerCds();
    // A snapshot counts only if it is a different, open dataset. Were it the same object as the
    // edited rows, comparing the two would find no difference.
    const bool ownSnapshot = snapshot && snapshot != workers && sActive(snapshot);
    const TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;

    sPost(consume);
    sPost(workers);
    TCashCalcBehavior::CalcWorkerDeduct(*workers);
    DropOrphanConsumeWorkers();
    // The tickets need their final keys before ApplyTicketEdits, which matches them to the clone
    // by F_ID.
    if (TClientDataSet* tickets = sTicketEdit(); sActive(tickets))
        sKeyNewTickets(*tickets);
    // Numbered before the tickets are applied, because the line ids are copied into the clone
    // there.
    RenumberNewConsumeRows();
    const OleVariant coupons = ApplyTicketEdits(aIsCheckout);
    const OleVariant packageTickets = ApplyPackageTicketsByCash();
    OleVariant cardDelta;
    QString cardMessage;
    // Comes after the package tickets, which may have replaced the lines whose ticket money is
    // deducted in this check.
    if (!CheckExpenseCardConsumption(cardDelta, cardMessage)) {
        sInfo(cardMessage);
        return false;
    }

    // One receive at most and no modification: the edited technician rows can be sent as they are.
    // With two receives, or when a stored bill is modified, they are first merged into the
    // snapshot, if there is one.
    const bool newRoad = !aIsModifyReceive && (!sActive(receive) || receive->RecordCount() < 2);
    TClientDataSet* workerRows = workers;
    QList<TWorkerClockNotice> returned;
    if (newRoad || !ownSnapshot) {
        TCashAssistBehavior::UpdateWorkerQueueStatistics(*workers, aIsCheckout);
        if (!TCashAssistBehavior::CheckConsumeWorkerCount(*consume, *workers)) {
            sInfo(u"提成明细数据不正确,请退出本界面,重新打开处理!"_s);
            return false;
        }
        if (ownSnapshot) {
            snapshot->SetData(workers->Data());
        }
    } else {
        // Both sets are compared row by row, and a filter would make hidden rows look as if they
        // had been removed.
        workers->SetFiltered(false);
        snapshot->SetFiltered(false);
        const QSet<QString> lines = sIds(consume);
        {
            TClientDataSet w;
            w.CloneCursor(workers, true);
            for (w.First(); !w.Eof(); w.Next()) {
                if (!lines.contains(sText(w, u"F_CONSUMEID"_s)))
                    continue;
                // The row id decides between changing and adding. Values are copied by field name,
                // so the two sets need not have the same layout.
                if (snapshot->Locate(u"F_ID"_s, OleVariant(sText(w, u"F_ID"_s))))
                    snapshot->Edit();
                else
                    snapshot->Append();
                for (int i = 0; i < w.FieldCount(); ++i) {
                    const TField* from = w.Field(i);
                    if (TField* to = snapshot->FindField(from->FieldName()))
                        to->SetValue(from->Value());
                }
                snapshot->Post();
            }
        }
        const QSet<QString> current = sIds(workers);
        TClientDataSet* goods = CdsDataSet(&TCdsDSSM::cdsVGoods);
        QList<int> taken;
        for (snapshot->First(); !snapshot->Eof(); snapshot->Next()) {
            // A technician counts as taken off only if his line is still on the bill. Snapshot
            // rows of other lines are left alone. Prepending puts the highest record number first,
            // so the deletions do not shift the rest.
            if (!current.contains(sText(*snapshot, u"F_ID"_s)) &&
                lines.contains(sText(*snapshot, u"F_CONSUMEID"_s)))
                taken.prepend(snapshot->RecNo());
        }
        for (int r : std::as_const(taken)) {
            snapshot->SetRecNo(r);
            // At a checkout the row is deleted just the same, but no returned clock is reported.
            if (!aIsCheckout) {
                // A technician taken off a line that stays: his clock is returned.
                const QString line = sText(*snapshot, u"F_CONSUMEID"_s);
                TClientDataSet c;
                c.CloneCursor(consume, true);
                QString goodsText;
                if (c.Locate(u"F_ID"_s, OleVariant(line))) {
                    const OleVariant name =
                        sActive(goods)
                            ? goods->Lookup(u"F_ID"_s, {OleVariant(sText(c, u"F_GOODSID"_s))},
                                            u"F_NAME"_s)
                            : OleVariant();
                    // The text is the goods name, a star and the whole part of the amount: 2.5 is
                    // shown as 2.
                    goodsText =
                        name.toString() + u'*' +
                        QString::number(c.FieldByName(u"F_AMOUNT"_s)->AsCurrency().truncated());
                }
                // Only collected here; AfterConsumeSaved pushes the notices once the save is
                // stored, so a failed save announces nothing.
                returned << TWorkerClockNotice{
                    sText(*snapshot, u"F_WorkerID"_s),
                    sActive(receive) ? sText(*receive, u"F_ROOMID"_s) : QString(), goodsText,
                    u"退钟"_s, Clock::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s)};
            }
            snapshot->Delete();
        }
        // The statistics are computed after the merge and the deletions, from the same rows that
        // will be sent.
        TCashAssistBehavior::UpdateWorkerQueueStatistics(*snapshot, aIsCheckout);
        if (!TCashAssistBehavior::CheckConsumeWorkerCount(*consume, *snapshot)) {
            sInfo(u"提成明细数据不正确,请退出本界面,重新打开处理!"_s);
            return false;
        }
        workerRows = snapshot;
    }
    // Both kinds share one ticket slot in the packet, where BuildConsumePacket would take the
    // manual ones and drop the others.
    if (!sDelta(sTicketClone()).isNull() && !packageTickets.isNull()) {
        sInfo(u"套票与手工消费券不能同时抵用!"_s);
        return false;
    }
    oWork.SynBusiness = TCashAssistBehavior::CreateToMasterDBAssistantInfo(aIsCheckout);

    // The tea bill of a new receive joins the bill it came with.
    TClientDataSet* tea = CdsDataSet(&TCdsDSSM::cdsTeaBill);
    const bool withTea = p.IsUseTeaBill && sActive(tea) && tea->ChangeCount() > 0;
    if (withTea) {
        sPost(tea);
        // The lines already carry their final bill id, since SaveReceive has numbered them; the
        // tea rows pick it up from the current line.
        if (sText(*tea, u"F_RECEIVEID"_s) == u"新增"_s && !consume->IsEmpty()) {
            const QString bill = sText(*consume, u"F_RECEIVEID"_s);
            for (tea->First(); !tea->Eof(); tea->Next()) {
                tea->Edit();
                tea->FieldByName(u"F_RECEIVEID"_s)->SetAsString(bill);
                tea->Post();
            }
        }
    }
    // Stock taken out at saving (AutoUpdateStorageType 1) travels with the bill.
    if (gSystemParameter.AutoUpdateStorageType == 1) {
        const TCashStorageBehavior::TStockChanges stock =
            TCashStorageBehavior::PrepareStorage(gPendingReceive.NewID);
        oWork.StockTakeOut = stock.TakeOut;
        oWork.StockStorage = stock.Storage;
        oWork.StockJournal = stock.Journal;
    }
    oWork.Skip = false;
    // Left out in one case: the save is on the modifying path and the current receive already has
    // a checkout id.
    oWork.WithVirtualStatistics =
        newRoad ||
        !(sActive(receive) && !receive->IsEmpty() && !sText(*receive, u"F_CHECKOUTID"_s).isEmpty());
    oWork.WithTea = withTea;
    // A plain pointer to a dataset owned elsewhere; it has to stay open until AfterConsumeSaved
    // has merged it.
    oWork.WorkerRows = workerRows;
    oWork.Coupons = coupons;
    oWork.CardDelta = cardDelta;
    oWork.PackageTickets = packageTickets;
    oWork.Returned = returned;
    return true;
}

// Gathers the deltas of the sets into one packet. It also runs the backup of deleted rows and
// clears their id lists, so it is more than a read. ReceiveDelta, WithReceive and Packet are
// stored in aWork for the steps after it.
OleVariant TCashBehavior::BuildConsumePacket(TConsumeSaveWork& aWork)
{
    if (aWork.Skip)
        return {};
    TClientDataSet* receive = ReceiveCds();
    TClientDataSet* consume = ConsumeCds();
    TClientDataSet* tea = CdsDataSet(&TCdsDSSM::cdsTeaBill);
    // Posted again, because the caller may have edited rows since the preparation.
    sPost(receive);
    sPost(consume);
    aWork.ReceiveDelta = sDelta(receive);
    // The tickets as they are now (a checkout marks them used after the preparation).
    OleVariant tickets = sDelta(sTicketClone());
    // The package tickets are used only when the clone has no changes of its own.
    if (tickets.isNull())
        tickets = aWork.PackageTickets;
    const OleVariant destineDelta = sDelta(CdsDataSet(&TCdsDSSM::cdsDestine));
    // The tables are told apart by position, so a set without changes must still hold its place
    // with a null.
    OleVariant packet = TGetSaveAllRule::GetConsume(
        sDelta(consume), sDelta(aWork.WorkerRows),
        sDelta(CdsDataSet(&TCdsDSSM::cdsWorkerQueueStatistics)),
        sDelta(CdsDataSet(&TCdsDSSM::cdsWorkerQueueStatisticsHistory)), aWork.ReceiveDelta,
        aWork.WithVirtualStatistics ? sDelta(CdsDataSet(&TCdsDSSM::cdsVirtualStatistics))
                                    : OleVariant(),
        aWork.SynBusiness, destineDelta, tickets,
        sDelta(CdsDataSet(&TCdsDSSM::cdsBathAmount)),
        sDelta(CdsDataSet(&TCdsDSSM::cdsOverNightAmount)), aWork.CardDelta, aWork.Coupons);
    packet = TGetSaveAllRule::AppendTables(
        packet, {{u"T_TEABILL"_s, aWork.WithTea ? sDelta(tea) : OleVariant()},
                 {u"T_TAKEOUTDETAIL"_s, aWork.StockTakeOut},
                 {u"T_STORAGE"_s, aWork.StockStorage},
                 {u"T_DATAUPLOADLOG"_s, aWork.StockJournal}});
    BackupDeletedBusinessData();
    // Changed bookings are enough to set this, even if the receives themselves have no changes.
    aWork.WithReceive = !aWork.ReceiveDelta.isNull() || !destineDelta.isNull();
    aWork.Packet = packet;
    return packet;
}

// To be called once the server has accepted the packet. The order is binding: the slips, notices
// and messages read which rows are new, then the change logs are merged, then the receives are
// reloaded. Most outside steps run through sAfter, so their failure is logged and the rest goes
// on.
void TCashBehavior::AfterConsumeSaved(TConsumeSaveWork& aWork, bool aIsBroadcastBySave)
{
    if (aWork.Skip)
        return;
    TClientDataSet* receive = ReceiveCds();
    TClientDataSet* consume = ConsumeCds();
    TClientDataSet* workers = sWorkers();
    TClientDataSet* tea = CdsDataSet(&TCdsDSSM::cdsTeaBill);
    TClientDataSet* statistics = CdsDataSet(&TCdsDSSM::cdsWorkerQueueStatistics);
    TClientDataSet* history = CdsDataSet(&TCdsDSSM::cdsWorkerQueueStatisticsHistory);
    TClientDataSet* virtualStatistics = CdsDataSet(&TCdsDSSM::cdsVirtualStatistics);
    TClientDataSet* workerRows = aWork.WorkerRows ? aWork.WorkerRows : workers;
    const OleVariant& packet = aWork.Packet;
    const OleVariant& receiveDelta = aWork.ReceiveDelta;
    const bool withTea = aWork.WithTea;

    // Stored: the rest tells the shop and never undoes the save.
    sAfter(u"notify"_s, [] { TConsumeRuleClient().AsyncNotifyGenerateRoom(gShopID); });
    sMerge(CdsDataSet(&TCdsDSSM::cdsOverNightAmount));
    sMerge(CdsDataSet(&TCdsDSSM::cdsBathAmount));
    if (withTea) {
        tea->MergeChangeLog();
        tea->Close();
    }
    TCashStorageBehavior::StorageSaved();
    // Uses the packet that was sent together with the current rows, while the change logs are
    // still intact.
    if (gSystemParameter.IsDataUpLoad && !packet.isNull()) {
        sAfter(u"journal"_s, [&] {
            TKivLogAnalysis log;
            if (sActive(receive))
                log.SetcdsReceive(receive->Data());
            log.SetcdsConsume(consume->Data());
            log.SetcdsConsumeWorker(workers->Data());
            log.AnalyseLog(packet, {u"T_CONSUME"_s, u"T_CONSUMEWORKER"_s});
        });
    }
    // The slips read what this save added (the change logs are merged further down).
    sAfter(u"tea slips"_s, [] { TCashPrintBehavior::PrintChargeTea(); });
    sAfter(u"potion slips"_s, [] { TCashPrintBehavior::PrintChargeConsumeSpice(); });
    sAfter(u"don't-work list"_s,
           [&] { TWorkerQueueStatisticsRule::CheckIsHaveDontWorkerByConsumeWorker(*workers); });
    sAfter(u"satisfaction cards"_s, [] { TCashPrintBehavior::PrintSatisfyCard(); });
    // The temporary keys given out so far have been replaced by server ids, so the counter can
    // begin again.
    if (CdsDSSM)
        CdsDSSM->ConsumeWorkerAutoID = kSaveCounterStart;
    TCashBaseBehavior::ResetConsumeAutoID();
    // Read now, because sAfterReceive reloads the receives further down.
    const QString room =
        sActive(receive) && !receive->IsEmpty() ? sText(*receive, u"F_ROOMID"_s) : QString();
    const QString show = GetRoomShowIDByID(room);
    TWorkerQueueStatisticsRule::PushNotices(aWork.Returned);
    // Lines deleted on the bill get a notice of their own, one per row, with the amount as stored
    // and not cut to a whole number.
    if (TClientDataSet* deleted = CdsDataSet(&TCdsDSSM::cdsDeleteConsume); sActive(deleted)) {
        TClientDataSet d;
        d.CloneCursor(deleted, true);
        QList<TWorkerClockNotice> notices;
        for (d.First(); !d.Eof(); d.Next())
            notices << TWorkerClockNotice{
                sText(d, u"F_WorkerID"_s), sText(d, u"F_ROOMID"_s),
                sText(d, u"F_GoodsName"_s) + u'*' + sText(d, u"F_AMOUNT"_s), u"删除项目"_s,
                Clock::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s)};
        TWorkerQueueStatisticsRule::PushNotices(notices);
    }
    TClientDataSet* smart = CdsDataSet(&TCdsDSSM::cdsSmartMessage);
    QStringList named;
    if (sActive(statistics)) {
        // Either the caller's flag or one of the two speak options is enough.
        const bool broadcast =
            aIsBroadcastBySave || gSpeakOption.rbXunLing || gSpeakOption.IsSendToSmart;
        if (broadcast && smart) {
            // Only technician rows added by this save get a message. They are recognised by their
            // insert status, which the merge below wipes out.
            named = TCashProFormHelper::BuildSmartMessages(
                *smart, *workerRows, show,
                [](const TClientDataSet& aRow) { return aRow.UpdateStatus() == usInserted; });
        }
        TCashProFormHelper::Announce(TWorkerQueueStatisticsRule::QueueStatisticsOf(*statistics),
                                     room, show, broadcast, named);
    }
    if (smart && smart->Active()) {
        // Declared outside the lambda to carry the text out. If the step throws, it stays empty
        // and the failure appears in the log alone.
        QString failed;
        sAfter(u"smart messages"_s,
               [&] { failed = TCashProFormHelper::SaveSmartMessages(*smart, gShopID); });
        if (!failed.isEmpty())
            sInfo(failed);
    }
    // If the snapshot was sent, both it and the edited rows must be merged; otherwise they are the
    // same set and one merge will do.
    if (workerRows != workers)
        sMerge(workerRows);
    sMerge(consume);
    sMerge(workers);
    for (TClientDataSet* ds : {statistics, history, virtualStatistics, sTicketClone()})
        sMerge(ds);
    // Also runs when the receives were changed without SaveReceive, in which case only the delta
    // shows it.
    if (gPendingReceive.Pending || !receiveDelta.isNull())
        sAfterReceive(receiveDelta);
    // Reset after sAfterReceive, which still needs NewID for the room switch.
    gPendingReceive = TPendingReceive();
    if (const QString split = SplitReceiveID(); !split.isEmpty()) {
        // Hides the lines that HandlePriorToCheckout moved to a receive of their own, leaving
        // those of the bills being turned. The filter stays on after this method returns.
        consume->SetFilter(u"F_ReceiveID <> "_s + sQuoted(split));
        consume->SetFiltered(true);
    }
}
