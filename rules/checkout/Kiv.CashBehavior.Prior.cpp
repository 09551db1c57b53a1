/*
 * Turns bills settled in advance, and bills charged to a consumption card, into checkouts. Both
 * public handlers ask the operator first, gather the ids, rooms and hand tags of the bills, run
 * SaveReceive and then SaveConsume, and after that hand the quoted id list to the server. Once the
 * server agrees, acceptTurned merges the local change logs and updates the rooms, hand tags and
 * technicians. The order matters: SaveReceive leaves its changes pending and SaveConsume carries
 * them. A false result can still leave earlier saves stored, since nothing here rolls them back.
 */
#include "Kiv.CashBehavior.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.Calc.Rows.h"
#include "ParameterRecord.h"
#include "RuleTalk.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "journal/KivLog.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/ExpenseCardRuleClient.h"
#include "proxies/ReceiveRuleClient.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;
using namespace calcrows;

// Bills settled in advance (prior checkouts) and consumption-card bills turned into
// checkouts.
namespace {

// The function-local static is built on the first call, so a callback can be registered at any
// point of start-up. It is returned by reference: the setter below writes the very object the
// print step reads. Until something is set it is empty and tests false.
TCashBehavior::TExpenseCardReceiptPrint& cardReceiptPrint()
{
    static TCashBehavior::TExpenseCardReceiptPrint print;
    return print;
}

// Wraps an id as a string literal and doubles inner apostrophes, so A'1 becomes 'A''1'. The
// results can then be joined by commas into a filter or an id list.
QString priorQuoted(const QString& aID)
{
    QString q = aID;
    q.replace(u'\'', u"''"_s);
    return u'\'' + q + u'\'';
}

// A shown number stored with the bill (where it is only looked up, the lookup shows it).
void priorShown(TClientDataSet& aReceive, const QString& aField, const QString& aValue)
{
    // Lookup and calculated fields are passed over, as are read-only and missing ones, so callers
    // need not know how the field is defined.
    TField* f = aReceive.FindField(aField);
    if (f && f->FieldKind() == fkData && !f->ReadOnly())
        f->SetAsString(aValue);
}

// No is passed as the default answer because agreeing also clocks off technicians who are still at
// work.
bool priorConfirmed()
{
    return ruleAsk(u"您确定转为结账吗？\r确定之后未下钟的技师也将自动下钟"_s, RuleDefault::No);
}

// The bills' ids (quoted, joined by ","), rooms and hand tags.
struct TPriorBills
{
    // Only this list is quoted; Rooms and HandBrands hold the plain ids. Two bills in one room put
    // that room in the list twice.
    QStringList Quoted;
    QStringList Rooms;
    QStringList HandBrands;
};

// A bill without a room or a tag adds nothing to that list, so the three lists can differ in
// length and must not be paired by index.
void addPlace(TPriorBills& aBills, const TClientDataSet& aReceive)
{
    aBills.Quoted << priorQuoted(crStr(aReceive, u"F_ID"));
    if (const QString room = crStr(aReceive, u"F_ROOMID"); !room.isEmpty())
        aBills.Rooms << room;
    if (const QString tag = crStr(aReceive, u"F_HANDBRANDID"); !tag.isEmpty())
        aBills.HandBrands << tag;
}

// After the server turned the bills: the station's copies are the stored ones, the rooms,
// hand tags and technicians follow.
void acceptTurned(TPriorBills& aBills, bool aIsRoomCheckOutState, bool aCardOrder)
{
    // Merging makes the pending edits part of the base rows. Without it the next delta would send
    // the same changes a second time.
    for (TClientDataSet* TCdsDSSM::*m :
         {&TCdsDSSM::cdsCheckOut, &TCdsDSSM::cdsClient, &TCdsDSSM::cdsMemberByTime,
          &TCdsDSSM::cdsCheckoutPayment})
        if (TClientDataSet* d = CdsDataSet(m); crOpen(d) && d->ChangeCount() > 0)
            d->MergeChangeLog();
    for (TClientDataSet* d : {TCashBaseBehavior::ReceiveCds(), TCashBaseBehavior::ConsumeCds()})
        if (crOpen(d) && d->ChangeCount() > 0)
            d->MergeChangeLog();
    // These ticket edits went out with the finished save; left here they would be applied again by
    // the next one.
    if (TClientDataSet* tickets = TCashBaseBehavior::TicketEditCds(); crOpen(tickets))
        tickets->EmptyDataSet();
    // Bills settled in advance drop the client and member rows as well; the card path keeps them
    // open.
    if (!aCardOrder) {
        for (TClientDataSet* TCdsDSSM::*m :
             {&TCdsDSSM::cdsClient, &TCdsDSSM::cdsMemberByTime, &TCdsDSSM::cdsVMemberByTime})
            if (TClientDataSet* d = CdsDataSet(m))
                d->Close();
    }
    // The calls below take the technician rows by reference, so an empty set is passed when there
    // is no ConsumeWorkerCds.
    TClientDataSet none;
    TClientDataSet* workers = TCashBaseBehavior::ConsumeWorkerCds();
    const QString quoted = aBills.Quoted.join(u',');
    TCashAssistBehavior::UpdateRoomState(aBills.Rooms, aIsRoomCheckOutState);
    // Card bills do this step before the hand tags and technicians are updated, prior bills after
    // it. The arguments are the same, only the position differs.
    if (aCardOrder && gShopWorkerQueueParameter.IsDepurate)
        TCashAssistBehavior::SetRoomDepurateWithReceiveId(aBills.Rooms, quoted,
                                                          workers ? *workers : none);
    TCashAssistBehavior::UpdateHandBrandState(aBills.HandBrands);
    TCashAssistBehavior::UpdateWorkerState(false);
    if (!aCardOrder && gShopWorkerQueueParameter.IsDepurate)
        TCashAssistBehavior::SetRoomDepurateWithReceiveId(aBills.Rooms, quoted,
                                                          workers ? *workers : none);
}

} // namespace

void TCashBehavior::SetExpenseCardReceiptPrint(TExpenseCardReceiptPrint aPrint)
{
    // An empty callback switches the receipt off without a message; a missing report template is
    // still reported.
    cardReceiptPrint() = std::move(aPrint);
}

// Turns the receives that carry an F_PRIORCHECKOUTID. Other receives stay out of the id list but
// still pass through the two saves. False comes back when there are no rows, the operator
// declines, no prior bill is found, a save fails or the server refuses.
bool TCashBehavior::HandlePriorToCheckout(bool aIsModifyReceive, bool aIsCheckout,
                                          bool aIsBroadcastBySave, bool aIsRoomCheckOutState)
{
    TClientDataSet* receive = ReceiveCds();
    TClientDataSet* consume = ConsumeCds();
    if (!crRows(receive) || !priorConfirmed())
        return false;
    const bool journal = gSystemParameter.IsDataUpLoad && gLogDataSet;
    if (journal)
        TKivLog::Start();
    TPriorBills bills;
    QStringList priors;
    receive->SetFilter(u"F_PRIORCHECKOUTID IS NOT NULL"_s);
    receive->SetFiltered(true);
    for (receive->First(); !receive->Eof(); receive->Next()) {
        const QString prior = crStr(*receive, u"F_PRIORCHECKOUTID");
        // The filter excludes null but lets an empty string through, so that case is dropped here.
        if (prior.isEmpty())
            continue;
        addPlace(bills, *receive);
        // Several bills can share one prior checkout; its id is kept once, because the list is
        // later joined into F_ContinuousId.
        if (!priors.contains(prior))
            priors << prior;
        if (journal) {
            const QString id = crStr(*receive, u"F_ID");
            TKivLog::CreateDataUploadLog(
                u"T_RECEIVE"_s, id, u"预结转结账"_s, u"预结账单("_s + prior + u")转成结账单"_s,
                {prior, id, QString(), crStr(*receive, u"F_ROOMSHOWID"),
                 crStr(*receive, u"F_HANDBRANDSHOWID")});
        }
    }
    // The filter comes off before the early return below, and before the split, which appends a
    // row and walks all receives.
    receive->SetFiltered(false);
    receive->SetFilter(QString());
    if (bills.Quoted.isEmpty())
        return false;
    // The journal travels with the turning; the saves below keep their own.
    OleVariant journalRows;
    // An inactive log, or one without changes, leaves journalRows null, and the server call then
    // gets null. The delta is read before Start is called again for the saves.
    if (journal) {
        if (gLogDataSet->Active() && gLogDataSet->ChangeCount() > 0)
            journalRows = gLogDataSet->Delta();
        TKivLog::Start();
    }

    // Lines added after the prior payment were not paid: they go to a receive of their own.
    SetSplitReceiveID(QString());
    // The same list serves the line filter and the server call. For bills A1 and A2 it is
    // 'A1','A2', and the filter ends in F_RECEIVEID in ('A1','A2').
    const QString ids = bills.Quoted.join(u',');
    if (crOpen(consume)) {
        consume->SetFilter(u"F_ISPRIOR = 0 and F_RECEIVEID in ("_s + ids + u')');
        consume->SetFiltered(true);
        if (!consume->IsEmpty()) {
            const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
            // Room and tag are copied from the current receive now, because Append moves the
            // cursor to a blank row.
            const QString room = crStr(*receive, u"F_ROOMID");
            const QString roomShow = crStr(*receive, u"F_ROOMSHOWID");
            const QString tag = crStr(*receive, u"F_HANDBRANDID");
            const QString tagShow = crStr(*receive, u"F_HANDBRANDSHOWID");
            // The id is fetched up front, so the moved lines can point to the new receive before
            // either of them is saved.
            const QString split = TAutoIDRuleClient().GetNewStringIDByShop(T_RECEIVE, gShopID);
            receive->Append();
            receive->FieldByName(u"F_DATETIME"_s)->SetAsDateTime(Clock::now());
            receive->FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
            // The new receive names the prior checkouts it continues, for example P1,P2 when two
            // were found.
            if (shop.IsContinuousAndCancelPaidGoods && !priors.isEmpty())
                receive->FieldByName(u"F_ContinuousId"_s)->SetAsString(priors.join(u','));
            bool withRoom = !room.isEmpty();
            if (withRoom && gSystemParameter.IsRoomCost) {
                TClientDataSet* rooms = CdsDataSet(&TCdsDSSM::cdsRoom);
                const OleVariant charged =
                    crOpen(rooms) ? rooms->Lookup(u"F_ID"_s, {OleVariant(room)}, u"F_ISCHARGE"_s)
                                  : OleVariant();
                // With room costs on, the new receive gets the room only if its F_ISCHARGE was
                // found and is 0. A charging room, an unknown room or a closed room list leaves
                // the field unset, so the room is not put on a second bill.
                withRoom = !charged.isNull() && charged.toInt() == 0;
            }
            if (withRoom) {
                receive->FieldByName(u"F_ROOMID"_s)->SetAsString(room);
                priorShown(*receive, u"F_ROOMSHOWID"_s, roomShow);
            }
            if (!tag.isEmpty()) {
                receive->FieldByName(u"F_HANDBRANDID"_s)->SetAsString(tag);
                priorShown(*receive, u"F_HANDBRANDSHOWID"_s, tagShow);
            }
            if (!gShopID.isEmpty())
                receive->FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
            receive->FieldByName(u"F_REMARK"_s)->SetAsString(u"预结拆单:"_s + ids);
            receive->FieldByName(u"F_ID"_s)->SetAsString(split);
            receive->Post();
            SetSplitReceiveID(split);
            // Moved lines leave the filter: the walk runs over their ids.
            QStringList moved;
            {
                TClientDataSet walk;
                walk.CloneCursor(consume, false, false);
                walk.SetFilter(consume->Filter());
                walk.SetFiltered(true);
                for (walk.First(); !walk.Eof(); walk.Next())
                    moved << crStr(walk, u"F_ID");
            }
            consume->SetFiltered(false);
            for (const QString& line : std::as_const(moved)) {
                if (!consume->Locate(u"F_ID"_s, OleVariant(line)))
                    continue;
                // Read before F_RECEIVEID is overwritten, as the remark has to name the bill the
                // line came from.
                const QString from = crStr(*consume, u"F_RECEIVEID");
                consume->Edit();
                consume->FieldByName(u"F_REMARK"_s)
                    ->SetAsString(crStr(*consume, u"F_REMARK") + u"接待单:"_s + from +
                                  u" 预结后，新加的项目"_s);
                consume->FieldByName(u"F_RECEIVEID"_s)->SetAsString(split);
                consume->Post();
            }
            // In this mode the other receives are flagged too. The new one is skipped because its
            // F_ContinuousId already holds the prior checkout ids.
            if (shop.IsContinuousAndCancelPaidGoods) {
                for (receive->First(); !receive->Eof(); receive->Next()) {
                    if (crStr(*receive, u"F_ID") == split)
                        continue;
                    receive->Edit();
                    receive->FieldByName(u"F_IsContinuous"_s)->SetAsInteger(1);
                    receive->FieldByName(u"F_ContinuousId"_s)->SetAsString(u"IsContinuous"_s);
                    receive->Post();
                }
            }
        }
        // This also covers the case where no added lines were found and the filter is still on;
        // the saves below must see all lines.
        consume->SetFiltered(false);
        consume->SetFilter(QString());
    }
    // Has to precede SaveConsume, which sends the receive changes together with the lines.
    if (!SaveReceive(aIsCheckout))
        return false;
    // Runs before SaveConsume so that changes to the lines are still in the delta it sends.
    TCashAssistBehavior::UpdateConsumeEndTime(true);
    if (!SaveConsume(aIsModifyReceive, aIsCheckout, aIsBroadcastBySave))
        return false;
    int errors = 0;
    // The returned flag decides, not the error count. What SaveConsume has stored remains stored
    // if the server says no here.
    const bool turned = TReceiveRuleClient().UpdatePriorReceive(
        gShopID, ids, journal ? journalRows : OleVariant(), errors);
    if (!turned) {
        ruleTell(u"转成结账信息失败！"_s);
        return false;
    }
    acceptTurned(bills, aIsRoomCheckOutState, false);
    return true;
}

// Turns all receives of the dataset, ends their open lines, saves, and lets the server apply the
// checkout for the station's shop and user. The receipt is optional, and a print error does not
// change the result.
bool TCashBehavior::HandleExpenseCardToCheckout(bool aIsModifyReceive, bool aIsCheckout,
                                                bool aIsBroadcastBySave,
                                                bool aIsRoomCheckOutState, bool aIsPrint,
                                                int aPrintCount)
{
    TClientDataSet* receive = ReceiveCds();
    TClientDataSet* consume = ConsumeCds();
    if (!crRows(receive) || !priorConfirmed())
        return false;
    // A filter left from earlier work would keep bills out of the list.
    receive->SetFiltered(false);
    receive->SetFilter(QString());
    TPriorBills bills;
    for (receive->First(); !receive->Eof(); receive->Next())
        addPlace(bills, *receive);
    if (!SaveReceive(aIsCheckout))
        return false;
    if (crOpen(consume)) {
        // One moment is taken for the whole walk, so the lines ended here share the same end time.
        // Lines that already have one keep it.
        const TDateTime now = Clock::now();
        for (consume->First(); !consume->Eof(); consume->Next()) {
            if (!crNull(*consume, u"F_ENDDATETIME"))
                continue;
            consume->Edit();
            consume->FieldByName(u"F_ENDDATETIME"_s)->SetAsDateTime(now);
            consume->Post();
        }
    }
    if (!SaveConsume(aIsModifyReceive, aIsCheckout, aIsBroadcastBySave))
        return false;
    // The bills' ids again: a new bill has its server id now.
    bills.Quoted.clear();
    // Rooms and tags stay as gathered before the save: SaveReceive can clear F_HANDBRANDID on a
    // new bill, and that tag would then be missed by the state update.
    for (receive->First(); !receive->Eof(); receive->Next())
        bills.Quoted << priorQuoted(crStr(*receive, u"F_ID"));
    const QString ids = bills.Quoted.join(u',');
    TClientDataSet own;
    // The shared user set is used when there is one; otherwise a local set with the same kind of
    // fields lives until this method returns.
    TClientDataSet* user = CdsDataSet(&TCdsDSSM::cdsUserInfo);
    if (!user) {
        for (const char16_t* f : {u"F_SHOPID", u"F_USERID", u"F_HANDBRANDID", u"F_ROOMID",
                                  u"F_DEPARTMENT", u"F_TicketTypeID"})
            own.AddFieldDef(QString::fromUtf16(f), ftString, 50);
        user = &own;
    }
    // Emptying works on an open set and creating on a closed one; either way the set ends up with
    // just the row appended below.
    if (user->Active())
        user->EmptyDataSet();
    else
        user->CreateDataSet();
    user->Append();
    user->FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
    user->FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
    for (const char16_t* f : {u"F_HANDBRANDID", u"F_ROOMID", u"F_DEPARTMENT"})
        if (TField* field = user->FindField(QStringView(f)))
            field->Clear();
    user->Post();
    // Merged so that Data() hands over a plain row and not a pending insert.
    user->MergeChangeLog();
    int errors = 0;
    QString message;
    TExpenseCardRuleClient().ApplyCheckout(ids, user->Data(), errors, message);
    // Here the error count decides, and the server's message is what the operator sees.
    if (errors != 0) {
        ruleTell(message);
        return false;
    }
    if (aIsPrint) {
        TExpenseCardRuleClient cards;
        TClientDataSet* bill = CdsDataSet(&TCdsDSSM::cdsReceiveExpenseCard);
        TClientDataSet* checkout = CdsDataSet(&TCdsDSSM::cdsCheckoutExpenseCard);
        TClientDataSet* lines = CdsDataSet(&TCdsDSSM::cdsConsumeExpenseCard);
        TClientDataSet* holder = CdsDataSet(&TCdsDSSM::cdsClientExpenseCard);
        // The receipt needs all four sets; without one of them it is left out and the checkout
        // still completes.
        if (bill && checkout && lines && holder) {
            bill->SetData(TReceiveRuleClient().GetByIDs(ids));
            // The keys form a chain: the first bill gives the checkout id, the checkout gives the
            // card id, and the card gives the holder. An empty step passes an empty id on.
            const QString checkoutID = crRows(bill) ? crStr(*bill, u"F_CHECKOUTID") : QString();
            checkout->SetData(cards.GetCheckoutByID(checkoutID));
            const QString cardID =
                crRows(checkout) ? crStr(*checkout, u"F_ExpenseCardID") : QString();
            lines->SetData(cards.GetConsumeByCheckOutID(checkoutID));
            holder->SetData(cards.GetExpenseCardInfoByCardID(cardID));
            const QString templateFile = u"Report\\ExpenseCardCheckOut.frf"_s;
            const QString path = QDir(TAppInfo::ExecutableFolder())
                                     .filePath(u"Report/ExpenseCardCheckOut.frf"_s);
            if (!QFileInfo::exists(path)) {
                ruleTell(u"报表文件不存在:"_s + templateFile);
            } else if (const auto& print = cardReceiptPrint()) {
                // The checkout is stored: a failed print is said, nothing more.
                try {
                    // A count of zero or less means two copies; 1 prints one.
                    print(path, aPrintCount > 0 ? aPrintCount : 2);
                } catch (const std::exception& e) {
                    ruleTell(exceptionMessage(e));
                }
            }
            // Closed after the callback has run, since it is handed a path and a count but no
            // data.
            for (TClientDataSet* d : {bill, checkout, lines, holder})
                d->Close();
        }
    }
    acceptTurned(bills, aIsRoomCheckOutState, true);
    return true;
}
