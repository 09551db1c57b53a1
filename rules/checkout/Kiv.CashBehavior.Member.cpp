/*
 * Prepares the rows of a bill for a checkout inside datasets shared through CdsDataSet and
 * TCashBaseBehavior, so steps pass results on in those rows more than in return values. One pair
 * of methods loads the card holder's time cards; another fetches the cards of the owners named on
 * the lines afresh and takes the used counts off. Online variants get JSON from a replaceable set
 * of functions, which LoadOnlineRows turns into rows. Steps that stamp the checkout's id need the
 * checkout row to exist and return quietly without it. CreateToMasterDBAssistantInfo reads
 * F_CHECKOUTID from the receipt, so UpdateReceiveCheckOutID has to come first.
 */
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.Calc.Rows.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "NewRowIds.h"
#include "ParameterRecord.h"
#include "RuleTalk.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/DestineRuleClient.h"
#include "proxies/ExpenseCardRuleClient.h"
#include "proxies/GoodsRuleClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSet>

using namespace Qt::StringLiterals;
using namespace calcrows;

// The bill rows a checkout changes before its commit (time cards, visit dates, checkout
// ids, tickets, WeChat payments, the head office's row) and the member's time cards.
namespace {

// Its functions may be empty here. OnlineMembers() hands out a copy with the gaps filled, so
// callers go through that and do not read this variable.
TCashAssistBehavior::TOnlineMemberService gOnlineMembers;

// Makes a quoted literal for an id list or a dataset filter. Inner quotes are doubled, so A'1
// becomes 'A''1' and cannot end the literal early.
QString quoted(const QString& aID)
{
    QString t = aID;
    t.replace(u'\'', u"''"_s);
    return u'\'' + t + u'\'';
}

// Callers test one pointer for both cases, a missing dataset and one that crRows turns down.
TClientDataSet* checkoutRow()
{
    TClientDataSet* checkout = CdsDataSet(&TCdsDSSM::cdsCheckOut);
    return crRows(checkout) ? checkout : nullptr;
}

// A checkout row that is still a pending insert stays one, and changes already made to it but not
// posted are kept.
void editRow(TClientDataSet& ds)
{
    if (ds.State() != dsEdit && ds.State() != dsInsert)
        ds.Edit();
}

// A text cut to what its field holds, so that a long remark never fails the save.
void putText(TClientDataSet& ds, QStringView aField, const QString& aValue)
{
    TField* f = ds.FindField(aField);
    if (!f)
        return;
    const int size = f->Size();
    // A Size of 0 or less is taken as no limit, and the text goes in whole.
    f->SetAsString(size > 0 ? LeftStrDBCS(aValue, size) : aValue);
}

// The commission rules of the time cards' items that the list of items on sale lacks.
void addCardItemRules(TClientDataSet& aCards)
{
    TClientDataSet* rules = CdsDataSet(&TCdsDSSM::cdsVGoodsDeductDetailIsSale);
    if (!rules || aCards.IsEmpty())
        return;
    // The filter is taken off the shared list itself and is not put back, so whoever reads the
    // list afterwards sees the rules of all its items.
    rules->SetFilter(QString());
    rules->SetFiltered(false);
    // Holds the items that need no fetch: those with rules in the list, and later those already
    // asked for in this call.
    QSet<QString> known;
    if (rules->Active()) {
        TClientDataSet walk;
        walk.CloneCursor(rules, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            known.insert(crStr(walk, u"F_GOODSID"));
    }
    TClientDataSet walk;
    walk.CloneCursor(&aCards, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString goods = crStr(walk, u"F_GOODSID");
        if (goods.isEmpty() || known.contains(goods))
            continue;
        // Marked before the fetch, so an item is asked for once even if no rules come back. With
        // cards for items A, A and B and rules present for B, one call is made, for A.
        known.insert(goods);
        const OleVariant found = TGoodsRuleClient().GetVGoodsDeductDetailByGoodsID(goods);
        // SetData replaces the whole content, so it serves only to open a closed list. Once the
        // list is open, further packets are appended.
        if (rules->Active())
            rules->AppendData(found);
        else
            rules->SetData(found);
    }
}

QString cardMember()
{
    TClientDataSet* client = CdsDataSet(&TCdsDSSM::cdsClient);
    return crRows(client) ? crStr(*client, u"F_ID") : QString();
}

bool cardsLoadedFor(TClientDataSet* aCards, const QString& aMember)
{
    if (!crRows(aCards))
        return false;
    // Locate moves the cursor, so it runs on a clone and the grid on the real dataset keeps its
    // row. One row of the member counts as proof that the set is loaded; a member without cards
    // has no such row and is loaded again on the next call.
    TClientDataSet walk;
    walk.CloneCursor(aCards, true);
    return walk.Locate(u"F_MEMBERID"_s, OleVariant(aMember));
}

// Takes each time-card line's count off its owner's card in aCards.
bool deductCards(TClientDataSet& aLines, TClientDataSet& aCards, bool aKeepEmpty)
{
    // Each deduction is posted before the next line is read, so lines on one card add up: with 5
    // left and two lines of 3, the first leaves 2 and the second fails. On false, the deductions
    // made before the failing line are still in aCards.
    for (aLines.First(); !aLines.Eof(); aLines.Next()) {
        if (crNum(aLines, u"F_ISTIME") != 1)
            continue;
        const QString owner = crStr(aLines, u"F_TIMEMEMBERID");
        const Currency used = crCur(aLines, u"F_AMOUNT");
        const bool found =
            aCards.Active() &&
            aCards.Locate(u"F_MEMBERID;F_GOODSID"_s,
                          {OleVariant(owner), OleVariant(crStr(aLines, u"F_GOODSID"))});
        // A count equal to what is left passes and brings the card to zero.
        if (!found || crCur(aCards, u"F_AMOUNT") < used) {
            ruleTell(u"会员"_s + owner + u"的按次项目剩余次数已不足!"_s);
            return false;
        }
        const Currency left = crCur(aCards, u"F_AMOUNT") - used;
        // A card used up is either deleted or, with aKeepEmpty, kept as a row with 0. After Delete
        // the cursor stands on another row, so the loop must go on without reaching the Edit
        // below.
        if (left == Currency() && !aKeepEmpty) {
            aCards.Delete();
            continue;
        }
        aCards.Edit();
        aCards.FieldByName(u"F_AMOUNT"_s)->SetAsCurrency(left);
        aCards.Post();
    }
    return true;
}

QString jsonText(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    // Seventeen significant digits carry a double without loss, and whole numbers up to 2^53 come
    // out as plain digits without an exponent.
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 17);
    if (v.isBool())
        return v.toBool() ? u"1"_s : u"0"_s;
    // Null, arrays and objects give an empty text, which LoadOnlineRows takes as "leave the field
    // unset".
    return {};
}

} // namespace

void TCashAssistBehavior::SetOnlineMemberService(TOnlineMemberService aService)
{
    gOnlineMembers = std::move(aService);
}

TCashAssistBehavior::TOnlineMemberService TCashAssistBehavior::OnlineMembers()
{
    TOnlineMemberService s = gOnlineMembers;
    // "[]" is a valid empty array, so LoadOnlineRows adds no rows. An empty byte array would be a
    // parse error there and would throw.
    const auto none = [](const QString&) { return QByteArrayLiteral("[]"); };
    if (!s.GetClientByID)
        s.GetClientByID = none;
    if (!s.GetClientByTimeByID)
        s.GetClientByTimeByID = none;
    if (!s.GetClientByTimeByIDs)
        s.GetClientByTimeByIDs = none;
    // With no service set, a save does nothing and answers with the text "true".
    if (!s.SaveCheckout)
        s.SaveCheckout = [](const OleVariant&) { return u"true"_s; };
    return s;
}

// Adds the objects of a JSON array as rows to whatever the dataset already holds, so callers that
// want only the new rows clear it first. An item that is not an object throws, and the rows posted
// before it stay.
void TCashAssistBehavior::LoadOnlineRows(TClientDataSet& aDataSet, const QByteArray& aJsonArray)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(aJsonArray, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        throw EKivException(u"在线会员数据格式错误"_s);
    if (!aDataSet.Active())
        aDataSet.CreateDataSet();
    for (const QJsonValue& item : doc.array()) {
        if (!item.isObject())
            throw EKivException(u"在线会员数据格式错误"_s);
        const QJsonObject o = item.toObject();
        aDataSet.Append();
        for (auto it = o.begin(); it != o.end(); ++it) {
            TField* f = aDataSet.FindField(it.key());
            // The key is tried as sent, then upper-cased with a prefix: "amount" finds F_AMOUNT.
            // Keys that match no field are skipped.
            if (!f)
                f = aDataSet.FindField(QString(u"F_"_s + it.key().toUpper()));
            // Calculated and lookup fields get their values from the dataset, so only stored
            // fields are written.
            if (!f || f->FieldKind() != fkData || it.value().isNull())
                continue;
            const QString text = jsonText(it.value());
            if (!text.isEmpty())
                f->SetAsString(text);
        }
        aDataSet.Post();
    }
    // Makes the rows count as loaded data and not as inserts. Later deductions then show up as
    // changes, and OldValue gives the count before them, which the time-card message relies on.
    aDataSet.MergeChangeLog();
}

namespace {

// Fills cdsVMemberByTime with the member's time cards once per member (closed without one),
// the grid held still while fill reads them, and adds the cards' item rules.
template <class Fill> void loadMemberCards(const QString& member, Fill&& fill)
{
    TClientDataSet* cards = CdsDataSet(&TCdsDSSM::cdsVMemberByTime);
    if (!cards)
        return;
    // Closing keeps the cards of the member before from staying on view once no member is chosen.
    if (member.isEmpty()) {
        cards->Close();
        return;
    }
    if (cardsLoadedFor(cards, member))
        return;
    cards->DisableControls();
    {
        // The guard turns the controls on again even when fill throws, and the inner block ends
        // before the item rules are fetched.
        const auto enable = qScopeGuard([cards] { cards->EnableControls(); });
        fill(*cards);
    }
    addCardItemRules(*cards);
}

} // namespace

void TCashAssistBehavior::GetMemberbyTime()
{
    QString member = cardMember();
    // In this mode a card may belong to a master card, whose time cards are then the ones loaded.
    // An empty answer keeps the card's own id.
    if (gShopWorkerQueueParameter.IsUseVODMode && !member.isEmpty()) {
        const QString master = TExpenseCardRuleClient().GetMasterCardIdByCardId(member);
        if (!master.isEmpty())
            member = master;
    }
    loadMemberCards(member, [&member](TClientDataSet& cards) {
        cards.SetData(TClientRuleClient().GetVMemberByTimeByID(member));
    });
}

void TCashAssistBehavior::GetMemberByTimeOnline()
{
    const QString member = cardMember();
    loadMemberCards(member, [&member](TClientDataSet& cards) {
        // Cleared first because LoadOnlineRows appends. The master card is not looked up on this
        // path.
        ClearCds(&cards, nullptr);
        LoadOnlineRows(cards, OnlineMembers().GetClientByTimeByID(member));
    });
}

// Returns false only when a card is missing or has too few left; a bill without time-card lines,
// or with nothing to work on, gives true. The counts come from a new query and not from the cards
// loaded for display.
bool TCashAssistBehavior::UpdateMemberByTime()
{
    TClientDataSet* consume = TCashBaseBehavior::ConsumeCds();
    TClientDataSet* cards = CdsDataSet(&TCdsDSSM::cdsMemberByTime);
    if (!crOpen(consume) || !cards)
        return true;
    TClientDataSet& clone = *TCashBaseBehavior::ConsumeCloneCds();
    // The lines are walked on the working copy, so the cursor of the bill's own lines does not
    // move.
    loadClone(clone, *consume);
    QStringList owners;
    for (clone.First(); !clone.Eof(); clone.Next())
        if (crNum(clone, u"F_ISTIME") == 1)
            owners << quoted(crStr(clone, u"F_TIMEMEMBERID"));
    if (owners.isEmpty())
        return true;
    cards->DisableControls();
    const auto enable = qScopeGuard([cards] { cards->EnableControls(); });
    cards->Close();
    cards->SetData(TClientRuleClient().GetMemberByTimeByIDs(owners.join(u',')));
    // With the online member service enabled, used-up cards stay as rows with 0; otherwise they
    // are deleted.
    return deductCards(clone, *cards, gShopWorkerQueueParameter.EnableOnlineMemberService);
}

bool TCashAssistBehavior::UpdateMemberByTimeOnline()
{
    TClientDataSet* consume = TCashBaseBehavior::ConsumeCds();
    TClientDataSet* cards = CdsDataSet(&TCdsDSSM::cdsMemberByTime);
    if (!crOpen(consume) || !cards)
        return true;
    consume->DisableControls();
    const auto enable = qScopeGuard([consume] { consume->EnableControls(); });
    const int recNo = consume->RecNo();
    // Guards run in reverse order: the row is restored first and the controls come on after it, so
    // the grid does not show the walk. The range check covers a dataset that had no current row.
    const auto back = qScopeGuard([consume, recNo] {
        if (recNo > 0 && recNo <= consume->RecordCount())
            consume->SetRecNo(recNo);
    });
    QStringList owners;
    for (consume->First(); !consume->Eof(); consume->Next())
        if (crNum(*consume, u"F_ISTIME") == 1)
            owners << crStr(*consume, u"F_TIMEMEMBERID");
    if (owners.isEmpty())
        return true;
    ClearCds(cards, nullptr);
    // The ids go out bare here, as A,B, while UpdateMemberByTime sends them quoted, as 'A','B'.
    LoadOnlineRows(*cards, OnlineMembers().GetClientByTimeByIDs(owners.join(u',')));
    return deductCards(*consume, *cards, true);
}

void TCashAssistBehavior::UpdateClientLastDate()
{
    TClientDataSet* client = CdsDataSet(&TCdsDSSM::cdsClient);
    if (!crRows(client))
        return;
    // One reading of the clock serves both fields, so on a first visit F_FIRSTDATE and F_LASTDATE
    // are equal. A first date already set is kept.
    const TDateTime now = Clock::now();
    client->Edit();
    if (client->FieldByName(u"F_FIRSTDATE"_s)->IsNull())
        client->FieldByName(u"F_FIRSTDATE"_s)->SetAsDateTime(now);
    client->FieldByName(u"F_LASTDATE"_s)->SetAsDateTime(now);
    client->Post();
}

// Gives an end time to the lines that have none, and leaves lines already ended as they are.
// During a prior checkout it does nothing.
void TCashAssistBehavior::UpdateConsumeEndTime(bool aPriorToCheckout)
{
    if (TCashBaseBehavior::IsPriorCheckOut())
        return;
    TClientDataSet* consume = TCashBaseBehavior::ConsumeCds();
    if (!crOpen(consume))
        return;
    consume->DisableControls();
    const auto enable = qScopeGuard([consume] { consume->EnableControls(); });
    TClientDataSet& clone = *TCashBaseBehavior::ConsumeCloneCds();
    loadClone(clone, *consume);
    TClientDataSet* goods = CdsDataSet(&TCdsDSSM::cdsVGoods);
    const QString freeTypes = gShopWorkerQueueParameter.NotStartIsFreedGoodType;
    TClientDataSet* checkout = checkoutRow();
    const TDateTime now = Clock::now();
    bool changed = false;
    for (clone.First(); !clone.Eof(); clone.Next()) {
        if (!crNull(clone, u"F_ENDDATETIME"))
            continue;
        // An item that was never started stays open when its type is listed in
        // NotStartIsFreedGoodType. Without an open goods list the type cannot be found, and the
        // line is ended like the others.
        if (!freeTypes.isEmpty() && crNull(clone, u"F_STARTDATETIME") && crOpen(goods)) {
            const QString type =
                goods->Lookup(u"F_ID"_s, {OleVariant(crStr(clone, u"F_GOODSID"))},
                              u"F_GOODSTYPEID"_s)
                    .toString();
            if (!type.isEmpty() && IsInCommaList(freeTypes, type))
                continue;
        }
        // The checkout's own time wins when there is a checkout row. Without one, aPriorToCheckout
        // limits the change to lines with F_ISPRIOR 1: of two open lines with 1 and 0, the first
        // gets the present time and the second stays open.
        TDateTime end;
        if (checkout)
            end = checkout->FieldByName(u"F_DATETIME"_s)->AsDateTime();
        else if (!aPriorToCheckout || crNum(clone, u"F_ISPRIOR") == 1)
            end = now;
        else
            continue;
        clone.Edit();
        clone.FieldByName(u"F_ENDDATETIME"_s)->SetAsDateTime(end);
        clone.Post();
        changed = true;
    }
    // Written back only after a change, so a bill with nothing to end is left untouched.
    if (changed)
        loadBack(*consume, clone);
}

void TCashAssistBehavior::UpdateConsumePrior()
{
    if (!TCashBaseBehavior::IsPriorCheckOut())
        return;
    TClientDataSet* consume = TCashBaseBehavior::ConsumeCds();
    if (!crOpen(consume))
        return;
    // Leaves out the lines of the bill split off. The filter is still on when the method returns,
    // so later walks over this dataset see the same reduced set.
    consume->SetFilter(u"F_ReceiveID <> "_s + quoted(TCashBaseBehavior::SplitReceiveID()));
    consume->SetFiltered(true);
    const int recNo = consume->RecNo();
    for (consume->First(); !consume->Eof(); consume->Next()) {
        // Lines already flagged are not posted again.
        if (crNum(*consume, u"F_ISPRIOR") == 1)
            continue;
        consume->Edit();
        consume->FieldByName(u"F_ISPRIOR"_s)->SetAsInteger(1);
        consume->Post();
    }
    if (!consume->IsEmpty() && recNo > 0 && recNo <= consume->RecordCount())
        consume->SetRecNo(recNo);
}

void TCashAssistBehavior::UpdateReceiveCheckOutID()
{
    TClientDataSet* checkout = checkoutRow();
    TClientDataSet* receive = TCashBaseBehavior::ReceiveCds();
    if (!checkout || !crOpen(receive))
        return;
    const QString id = crStr(*checkout, u"F_ID");
    const bool prior = TCashBaseBehavior::IsPriorCheckOut();
    QStringList ids;
    QStringList singleHands;
    QStringList remarks;
    for (receive->First(); !receive->Eof(); receive->Next()) {
        receive->Edit();
        // A prior checkout has a field of its own, so F_CHECKOUTID stays as it was until the final
        // checkout.
        receive->FieldByName(prior ? u"F_PRIORCHECKOUTID"_s : u"F_CHECKOUTID"_s)->SetAsString(id);
        // A bill that has lost its room gets the original one back, so the stored bill still tells
        // where it was served.
        if (crStr(*receive, u"F_ROOMID").isEmpty() && !crStr(*receive, u"F_ORIGINALROOMID").isEmpty())
            receive->FieldByName(u"F_ROOMID"_s)
                ->SetAsString(crStr(*receive, u"F_ORIGINALROOMID"));
        receive->Post();
        const QString bill = crStr(*receive, u"F_ID");
        ids << bill;
        if (const QString hand = crStr(*receive, u"F_SINGELHANDID"); !hand.isEmpty())
            singleHands << hand;
        if (const QString remark = crStr(*receive, u"F_REMARK"); !remark.isEmpty())
            remarks << u"["_s + bill + u"]:"_s + remark;
    }
    editRow(*checkout);
    putText(*checkout, u"F_RECEIVEID", ids.join(u' '));
    // Bill remarks go in front of the checkout's own: bill B1 with "late" and a checkout with
    // "vip" give "[B1]:late vip". A second call on the same row would add them again.
    if (!remarks.isEmpty())
        putText(*checkout, u"F_REMARK", remarks.join(u' ') + u' ' + crStr(*checkout, u"F_REMARK"));
    // Here the old text comes first: "7" with new numbers 8 and 9 becomes "7 8 9".
    if (!singleHands.isEmpty()) {
        const QString old = crStr(*checkout, u"F_HANDWORKID");
        putText(*checkout, u"F_HANDWORKID",
                (old.isEmpty() ? QString() : old + u' ') + singleHands.join(u' '));
    }
    checkout->Post();
}

void TCashAssistBehavior::UpdateTicketForCheckout()
{
    TClientDataSet* checkout = checkoutRow();
    TClientDataSet* edit = TCashBaseBehavior::TicketEditCds();
    if (!edit)
        edit = CdsDataSet(&TCdsDSSM::cdsTicketEdit);
    TClientDataSet* snapshot = TCashBaseBehavior::TicketCloneCds();
    if (!snapshot)
        snapshot = CdsDataSet(&TCdsDSSM::cdsTicketClone);
    if (!checkout || !crOpen(edit) || !crRows(snapshot))
        return;
    // The edit dataset tells which tickets are on the bill; the rows stamped are those of the
    // snapshot with the same F_ID.
    QSet<QString> onBill;
    {
        TClientDataSet walk;
        walk.CloneCursor(edit, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            onBill.insert(crStr(walk, u"F_ID"));
    }
    const QString id = crStr(*checkout, u"F_ID");
    const TDateTime at = checkout->FieldByName(u"F_DATETIME"_s)->AsDateTime();
    for (snapshot->First(); !snapshot->Eof(); snapshot->Next()) {
        if (!onBill.contains(crStr(*snapshot, u"F_ID")))
            continue;
        // A coupon added on this bill keeps its type: the coupon list, the reports and the
        // server's coupon refusals all read the type from the stored row.
        const bool inserted = snapshot->UpdateStatus() == usInserted;
        const OleVariant loaded = snapshot->FieldByName(u"F_MONEY"_s)->OldValue();
        snapshot->Edit();
        snapshot->FieldByName(u"F_STATE"_s)->SetAsInteger(1);
        snapshot->FieldByName(u"F_CHECKOUTID"_s)->SetAsString(id);
        if (!gShopID.isEmpty())
            snapshot->FieldByName(u"F_CHECKOUTSHOPID"_s)->SetAsString(gShopID);
        snapshot->FieldByName(u"F_CHECKOUTTIME"_s)->SetAsDateTime(at);
        snapshot->FieldByName(u"F_CHECKOUTUSER"_s)->SetAsString(gUserName);
        // The note is for loaded tickets whose amount has changed: one loaded with 100 and now at
        // 60 gets 原金额: and the 100. A ticket added on this bill has no earlier amount to record.
        if (!inserted && !loaded.isNull() && loaded.toCurrency() != crCur(*snapshot, u"F_MONEY")) {
            putText(*snapshot, u"F_REMARK",
                    crStr(*snapshot, u"F_REMARK") + u"原金额:"_s + loaded.toCurrency().toString());
        }
        snapshot->Post();
    }
    FillNewAutoIDsByShop(*snapshot, T_TICKET, 2, gShopID);
}

void TCashAssistBehavior::UpdateWeiXinPay()
{
    TClientDataSet* checkout = checkoutRow();
    TClientDataSet* pay = TCashBaseBehavior::WeiXinPayLocalCds();
    if (!checkout || !crRows(pay))
        return;
    // Stamps the current row only and resets F_IsOK to 0 with it.
    pay->Edit();
    pay->FieldByName(u"F_IsOK"_s)->SetAsInteger(0);
    pay->FieldByName(u"F_CHECKOUTID"_s)->SetAsString(crStr(*checkout, u"F_ID"));
    pay->Post();
}

void TCashAssistBehavior::UpdateDestine()
{
    TClientDataSet* receive = TCashBaseBehavior::ReceiveCds();
    if (!crRows(receive))
        return;
    // OldValue is the booking the bill was loaded with. If the bill came with D1 and now has D2 or
    // none, D1 is set back to 正常; a bill loaded without a booking changes nothing.
    const OleVariant loaded = receive->FieldByName(u"F_DESTINEID"_s)->OldValue();
    if (loaded.isNull() || loaded.toString() == crStr(*receive, u"F_DESTINEID"))
        return;
    QString message;
    TDestineRuleClient().UpdateState(loaded.toString(), u"正常"_s, message);
}

OleVariant TCashAssistBehavior::CreateToMasterDBAssistantInfo(bool aIsCheckOut)
{
    return CreateToMasterDBAssistantInfo(aIsCheckOut, TCashBaseBehavior::ReceiveCds(),
                                         TCashBaseBehavior::ConsumeWorkerCds());
}

// Builds a packet with a single new row, or returns an empty variant when there is nothing to
// send.
OleVariant TCashAssistBehavior::CreateToMasterDBAssistantInfo(bool aIsCheckOut,
                                                              TClientDataSet* aReceive,
                                                              TClientDataSet* aConsumeWorker)
{
    if (!gShopWorkerQueueParameter.IsSaveSynBusiness)
        return {};
    TClientDataSet* rows = CdsDataSet(&TCdsDSSM::cdsSynBusiness);
    TClientDataSet* receive = aReceive;
    if (!rows)
        return {};
    // Created anew on each call, so the Delta returned at the end holds this one row and nothing
    // from an earlier checkout.
    rows->Close();
    rows->CreateDataSet();
    if (!crRows(receive) || crStr(*receive, u"F_CHECKOUTID").isEmpty())
        return {};
    if (aIsCheckOut) {
        // On a checkout the row is made only if worker rows have pending changes, so this has to
        // run before their change log is merged or cleared.
        TClientDataSet* workers = aConsumeWorker;
        if (!crOpen(workers) || workers->ChangeCount() < 1)
            return {};
    }
    rows->Append();
    // The id is drawn after all the checks, so no number is used up when there is nothing to send.
    rows->FieldByName(u"F_ID"_s)->SetAsString(
        TAutoIDRuleClient().GetNewStringIDByShop(T_SYN_BUSINESS_M, gShopID));
    rows->FieldByName(u"F_ISPROCESS"_s)->SetAsInteger(0);
    rows->FieldByName(u"F_TYPE"_s)->SetAsInteger(aIsCheckOut ? 1 : 4);
    rows->FieldByName(u"F_CHECKOUTID"_s)->SetAsString(crStr(*receive, u"F_CHECKOUTID"));
    rows->Post();
    return rows->Delta();
}
