/*
 * Adds up the bill's lines into the checkout row, derives the amount still to pay, and takes the
 * points and the subtype sums from the same lines. CalcCheckOut reads the member into cdsClient
 * and settles F_TICKET; CalcIntegral later uses both, so its result depends on the state
 * CalcCheckOut leaves. The walks over receives, lines and prepayments run on clones, which keeps
 * the cursors of the shared datasets in place. CalcGoodsType1Sum stands apart and needs only the
 * lines and the list of subtypes.
 */
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.Calc.Rows.h"
#include "Kiv.CashBehavior.Calc.h"

#include "DataSetRoutines.h"
#include "MoneyRounding.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/IntegralProjectRuleClient.h"

#include <QScopeGuard>
#include <QSet>

using namespace Qt::StringLiterals;
using namespace calcrows;

// The checkout row's totals, the odd amount, the member's points and the receipt's sums by
// goods subtype.
namespace {

// Compared with F_TYPE as exact text. A checkout of this type has its own odd-amount cases and may
// earn no points.
const QString kStoredValueCard = u"储值卡"_s;

// The first member of the bill's receives, from the first receive on.
QString billMember(TClientDataSet* aReceive)
{
    // An empty result means no member; readMember then returns at once and CalcCheckOut leaves the
    // client fields as they are.
    if (!crOpen(aReceive))
        return {};
    TClientDataSet walk;
    walk.CloneCursor(aReceive, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString id = crStr(walk, u"F_CLIENTID");
        if (!id.isEmpty())
            return id;
    }
    return {};
}

// Reads the member into cdsClient (and the time cards after it) unless it holds him already.
void readMember(const QString& aID)
{
    TClientDataSet* client = CdsDataSet(&TCdsDSSM::cdsClient);
    if (!client || aID.isEmpty())
        return;
    if (client->Active() && !client->IsEmpty()) {
        TClientDataSet walk;
        walk.CloneCursor(client, true);
        // A member already held is not read again, so changes made to his row, such as points
        // added by AwardIntegral, are not overwritten.
        if (walk.Locate(u"F_ID"_s, OleVariant(aID)))
            return;
    }
    if (gShopWorkerQueueParameter.EnableOnlineMemberService) {
        // Controls stay disabled until the time cards are read too, as the scope ends only at the
        // return.
        client->DisableControls();
        const auto enable = qScopeGuard([client] { client->EnableControls(); });
        ClearCds(client, nullptr);
        TCashAssistBehavior::LoadOnlineRows(*client, TCashAssistBehavior::OnlineMembers()
                                                         .GetClientByID(aID));
        TCashAssistBehavior::GetMemberByTimeOnline();
        return;
    }
    client->Close();
    client->SetData(TClientRuleClient().GetByID(aID));
    TCashAssistBehavior::GetMemberbyTime();
}

// The sums of the visible lines, the receive split off left out.
void billSums(TClientDataSet& aConsume, const QString& aSplit, Currency& oReceivable,
              Currency& oRebateMoney, bool& oAny)
{
    TClientDataSet walk;
    walk.CloneCursor(&aConsume, true);
    oReceivable = Currency();
    oRebateMoney = Currency();
    oAny = false;
    for (walk.First(); !walk.Eof(); walk.Next()) {
        // The split receive is left out by comparison, so the sums do not rely on the filter the
        // caller has set. A line with receivable 100 and gathering 80 adds 100 to the first sum
        // and 20 to the rebate.
        if (!aSplit.isEmpty() && crStr(walk, u"F_RECEIVEID") == aSplit)
            continue;
        oAny = true;
        const Currency receivable = crCur(walk, u"F_RECEIVABLESUM");
        oReceivable += receivable;
        oRebateMoney += receivable - crCur(walk, u"F_GATHERINGSUM");
    }
}

// A column the dataset lacks is passed over silently. The row must already be in edit or insert
// state.
void putCurrency(TClientDataSet& aRow, QStringView aField, Currency aValue)
{
    if (TField* f = aRow.FindField(aField))
        f->SetAsCurrency(aValue);
}

// The points of the checkout and the introducer's share.
void AwardIntegral(TClientDataSet& aCheckout, TClientDataSet* aClient, Currency aBase,
                   Currency aMoneyPerPoint, bool aWholePoints, Currency aFirstRate,
                   Currency aLaterRate)
{
    // CalcCheckOut ends by posting the row, so it usually has to be opened for editing again.
    if (aCheckout.State() != dsEdit && aCheckout.State() != dsInsert)
        aCheckout.Edit();
    // The caller has ruled out a zero divisor. A base of 258 at 10 per point gives 25.8 points, or
    // 25 when only whole points count.
    Currency points = aBase / aMoneyPerPoint;
    if (aWholePoints)
        points = Currency(points.truncated());
    putCurrency(aCheckout, u"F_INTEGRAL", points);
    if (crRows(aClient) && !crStr(*aClient, u"F_INTRODUCERID").isEmpty()) {
        // A member without a first date counts as being on his first visit, which selects the
        // first rate for the introducer.
        const bool firstVisit = crNull(*aClient, u"F_FIRSTDATE");
        const Currency rate = firstVisit ? aFirstRate : aLaterRate;
        // The rate is a percentage of the points after truncation: 25 points at 10 give 2.5, which
        // then goes through RoundMoneyByMode if only whole points count.
        Currency share = Currency::mulDiv(points, rate, Currency(100));
        if (aWholePoints)
            share = RoundMoneyByMode(1, share);
        aCheckout.FieldByName(u"F_INTRODUCERID"_s)
            ->SetAsString(crStr(*aClient, u"F_INTRODUCERID"));
        putCurrency(aCheckout, u"F_INTRODUCERINTEGRAL", share);
    }
    aCheckout.Post();
    // The points are added to the balance the client row holds at this moment. Without a client
    // row the checkout still keeps its points.
    if (crRows(aClient)) {
        aClient->Edit();
        putCurrency(*aClient, u"F_INTEGRAL", crCur(*aClient, u"F_INTEGRAL") + points);
        aClient->Post();
    }
}

// The value of a look-up field for a row of a clone, which carries no look-up fields: looked
// up as the field of the dataset itself would (aLookup), from the same list.
QString lookedUp(const TClientDataSet& aRow, const TField* aLookup)
{
    if (!aLookup)
        return {};
    // A packet that brought the value as a column of its own.
    if (const TField* own = aRow.FindField(aLookup->Def().Name))
        return own->AsString();
    TClientDataSet* list = aLookup->LookupDataSet();
    const TFieldDef& def = aLookup->Def();
    if (!list || !list->Active())
        return {};
    std::vector<OleVariant> keys;
    // A key may span several columns separated by semicolons. One missing or null part gives an
    // empty result, since a partial key cannot identify a row. The values keep the order of
    // KeyFields, which has to match that of LookupKeyFields.
    for (const QString& key : def.KeyFields.split(u';', Qt::SkipEmptyParts)) {
        const TField* field = aRow.FindField(key.trimmed());
        if (!field || field->IsNull())
            return {};
        keys.push_back(field->Value());
    }
    if (keys.empty())
        return {};
    const OleVariant value = list->Lookup(def.LookupKeyFields, keys, def.LookupResultField);
    return value.isNull() ? QString() : value.toString();
}

} // namespace

// Rebuilds the checkout row in one edit that ends with Post. With aIsRecalcOddment false the odd
// amount already in the row is kept and still deducted; with aIsRegetClient false the member is
// the current row of cdsClient.
void TCashCalcBehavior::CalcCheckOut(bool aIsRecalcOddment, bool aIsRegetClient)
{
    TClientDataSet* checkout = CdsDataSet(&TCdsDSSM::cdsCheckOut);
    if (!crRows(checkout))
        return;
    TClientDataSet* client = CdsDataSet(&TCdsDSSM::cdsClient);
    if (checkout->State() != dsEdit && checkout->State() != dsInsert)
        checkout->Edit();
    // The ticket is settled first because the amount to pay further down subtracts it.
    putCurrency(*checkout, u"F_TICKET", GetCheckOutTicketMoney(crCur(*checkout, u"F_TICKET")));

    QString member;
    if (aIsRegetClient) {
        member = billMember(ReceiveCds());
        readMember(member);
    } else if (crRows(client)) {
        member = crStr(*client, u"F_ID");
    }
    if (!member.isEmpty()) {
        checkout->FieldByName(u"F_CLIENTID"_s)->SetAsString(member);
        if (crRows(client)) {
            putCurrency(*checkout, u"F_CLIENTREBATE", crCur(*client, u"F_REBATE", Currency(100)));
            // Without a last date on the client, the checkout row keeps the value it had.
            if (!crNull(*client, u"F_LastDate"))
                checkout->FieldByName(u"F_LastDATE"_s)
                    ->SetAsDateTime(client->FieldByName(u"F_LastDate"_s)->AsDateTime());
        }
    }

    TClientDataSet* consume = ConsumeCds();
    const QString split = SplitReceiveID();
    // The filter is not lifted at the end, so the lines of the split receive stay hidden in the
    // shared dataset after the return.
    if (crOpen(consume) && !split.isEmpty()) {
        QString quoted = split;
        quoted.replace(u'\'', u"''"_s);
        consume->SetFilter(u"F_ReceiveID <> '"_s + quoted + u'\'');
        consume->SetFiltered(true);
    }
    Currency receivable;
    Currency rebateMoney;
    bool any = false;
    if (crOpen(consume))
        billSums(*consume, split, receivable, rebateMoney, any);
    putCurrency(*checkout, u"F_CONSUME", any ? receivable : Currency());
    putCurrency(*checkout, u"F_REBATEMONEY", any ? rebateMoney : Currency());

    // The receive, room and hand-tag lists: one room entry per room, a hand tag per receive.
    QStringList receives;
    QStringList rooms;
    QStringList handBrands;
    QSet<QString> seenRooms;
    if (TClientDataSet* receive = ReceiveCds(); crOpen(receive)) {
        TClientDataSet walk;
        walk.CloneCursor(receive, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            receives << crStr(walk, u"F_ID");
            const QString room = crStr(walk, u"F_ROOMID");
            // Rooms are compared by ID, not by the number shown. Two receives in one room, only
            // one with a tag, give two receive entries, one room and one hand tag.
            if (!seenRooms.contains(room)) {
                seenRooms.insert(room);
                rooms << GetRoomShowIDByID(room);
            }
            const QString tag = crStr(walk, u"F_HANDBRANDID");
            if (!tag.isEmpty())
                handBrands << GetHandBrandShowIDByID(tag);
        }
    }
    checkout->FieldByName(u"F_RECEIVEID"_s)->SetAsString(receives.join(u' ').trimmed());
    checkout->FieldByName(u"F_ROOMID"_s)->SetAsString(rooms.join(u' ').trimmed());
    checkout->FieldByName(u"F_HANDBRANDID"_s)->SetAsString(handBrands.join(u' ').trimmed());

    Currency earnest;
    // If the prepayments are not open the earnest stays zero and nothing is deducted for it.
    if (TClientDataSet* prepay = CdsDataSet(&TCdsDSSM::cdsReceivePrepay); crOpen(prepay)) {
        TClientDataSet walk;
        walk.CloneCursor(prepay, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            earnest += crCur(walk, u"F_GATHERING");
    }
    putCurrency(*checkout, u"F_EARNEST", earnest);
    // Consumption 300, rebate 20, earnest 100 and ticket 30 leave 150 to pay, before any odd
    // amount.
    const Currency gathering = crCur(*checkout, u"F_CONSUME") -
                               crCur(*checkout, u"F_REBATEMONEY") - earnest -
                               crCur(*checkout, u"F_TICKET");
    putCurrency(*checkout, u"F_GATHERING", gathering);

    // There are three outcomes. A stored-value card without IsCardOddment gets zero; a card with
    // it and OddmentType 0 keeps the odd amount already in the row; everything else gets the
    // difference to the rounded amount. If the mode turns 150.60 into 151, the odd amount is
    // -0.40.
    if (aIsRecalcOddment) {
        const TSystemParameter& sys = gSystemParameter;
        const bool card = crStr(*checkout, u"F_TYPE") == kStoredValueCard;
        if (card && !sys.IsCardOddment)
            putCurrency(*checkout, u"F_ODDMENT", Currency());
        else if (!(card && sys.IsCardOddment && sys.OddmentType == 0))
            putCurrency(*checkout, u"F_ODDMENT",
                        gathering - RoundMoneyByMode(sys.OddmentType, gathering));
    }
    // Subtracting the odd amount from the unrounded figure yields the rounded one: 150.60 less
    // -0.40 is 151.
    putCurrency(*checkout, u"F_GATHERING", gathering - crCur(*checkout, u"F_ODDMENT"));
    checkout->Post();
}

void TCashCalcBehavior::CalcIntegral()
{
    TClientDataSet* checkout = CdsDataSet(&TCdsDSSM::cdsCheckOut);
    if (!crRows(checkout))
        return;
    QString type;
    Currency moneyPerPoint;
    bool whole = false;
    Currency laterRate;
    Currency firstRate;
    {
        // The five settings are read in a scope of their own, so the rule client is released
        // before the bill is walked.
        TIntegralProjectRuleClient scheme;
        type = scheme.GetIntegralType();
        moneyPerPoint = scheme.GetIntegralMoney();
        whole = scheme.GetIntegralMod();
        laterRate = scheme.GetIntroducerBonusRate();
        firstRate = scheme.GetIntroducerFirstBonusRate();
    }
    Currency base;
    if (TClientDataSet* consume = ConsumeCds(); crOpen(consume)) {
        TClientDataSet& clone = *ConsumeCloneCds();
        loadClone(clone, *consume);
        // Lines with F_ISTIME 1 count with F_OLDSUM, the others with what was gathered. A time
        // line with old sum 100 and a plain line of 60 give 160, and a ticket of 10 brings the
        // base to 150.
        for (clone.First(); !clone.Eof(); clone.Next())
            base += crCur(clone, crNum(clone, u"F_ISTIME") == 1 ? u"F_OLDSUM" : u"F_GATHERINGSUM");
    }
    base -= crCur(*checkout, u"F_TICKET");
    // This must stay ahead of AwardIntegral, which divides by the value.
    if (moneyPerPoint == Currency())
        return;
    // Only scheme type "0" lets a stored-value card checkout earn points; a blank type does not.
    if (type != u"0"_s && crStr(*checkout, u"F_TYPE") == kStoredValueCard)
        return;
    AwardIntegral(*checkout, CdsDataSet(&TCdsDSSM::cdsClient), base, moneyPerPoint, whole,
                  firstRate, laterRate);
}

void TCashCalcBehavior::CalcGoodsType1Sum()
{
    if (TClientDataSet* sums = CdsDataSet(&TCdsDSSM::cdsGoodsType1Sum))
        CalcGoodsType1Sum(*sums, ConsumeCds());
}

void TCashCalcBehavior::CalcGoodsType1Sum(TClientDataSet& aSums, TClientDataSet* aConsume)
{
    // Closing and recreating drops the rows of the previous run. The dataset is left open, and
    // empty when the subtype sums are switched off.
    aSums.Close();
    aSums.CreateDataSet();
    TClientDataSet* types = CdsDataSet(&TCdsDSSM::cdsGoodsType1);
    // Taken from the dataset itself, since its clones lack look-up fields. If it is null, lines
    // without an own name column read as blank and add to no named subtype.
    const TField* subtype = aConsume ? aConsume->FindField(u"F_GoodsType1Name"_s) : nullptr;
    if (IsGoodsType1Sum() && crOpen(types)) {
        TClientDataSet walk;
        walk.CloneCursor(types, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const QString name = crStr(walk, u"F_Name");
            Currency money;
            // The lines are walked once per subtype and matched by name. A subtype without lines
            // still gets a row with zero money.
            if (crOpen(aConsume)) {
                aConsume->DisableControls();
                const auto enable = qScopeGuard([aConsume] { aConsume->EnableControls(); });
                TClientDataSet lines;
                lines.CloneCursor(aConsume, true);
                for (lines.First(); !lines.Eof(); lines.Next())
                    if (lookedUp(lines, subtype) == name)
                        money += crCur(lines, u"F_GATHERINGSUM");
            }
            aSums.Append();
            aSums.FieldByName(u"F_Name"_s)->SetAsString(name);
            aSums.FieldByName(u"F_Money"_s)->SetAsCurrency(money);
            aSums.Post();
        }
    }
    // A blank row with zero money makes the count even: three subtypes become four rows, while an
    // empty list stays empty.
    if (aSums.RecordCount() % 2 == 1) {
        aSums.Append();
        aSums.FieldByName(u"F_Name"_s)->SetAsString(QString());
        aSums.FieldByName(u"F_Money"_s)->SetAsCurrency(Currency());
        aSums.Post();
    }
}
