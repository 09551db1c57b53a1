// Ticket valuation: money and discount tickets in use on the bill, valued per row, per
// receive and for the whole bill.

#include "Kiv.CashBehavior.Calc.h"

#include "Kiv.CashBehavior.Calc.Rows.h"

#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"

using namespace Qt::StringLiterals;
using namespace calcrows;

namespace {

// The tickets dataset when it can be walked: its filter is switched off for the walk (the
// operations leave it off), and record and controls come back afterwards.
TClientDataSet* openTickets()
{
    TClientDataSet* tickets = TCashBaseBehavior::TicketEditCds();
    // A missing or closed dataset gives null, so each caller sets its neutral results before it
    // calls this and then simply returns.
    if (!crOpen(tickets))
        return nullptr;
    crClearFilter(*tickets);
    return tickets;
}

// A money ticket's face value scaled by a rebate, rounded on its absolute value.
Currency scaledValue(const TClientDataSet& aTicket, Currency aRebate)
{
    // The rebate is a percentage: a face value of 50 at 80 gives 50 * 80 / 100 = 40 before
    // rounding, and 100 leaves the face value as the amount to round.
    const Currency v = crCur(aTicket, u"F_OLDMONEY") * aRebate / Currency(100);
    return roundAbsByMode(gSystemParameter.PriceOddmentType, v);
}

// Steps 3 and 4 of the money of the tickets that aMatch selects.
void ticketMoney(const std::function<bool(const TClientDataSet&)>& aMatch, Currency& oMoney,
                 int& oConsumeType, Currency aRebate)
{
    // Both results are reset before the dataset is looked at, so a bill without tickets yields
    // zero money and type 0 instead of what the caller had in them.
    oMoney = Currency();
    oConsumeType = 0;
    TClientDataSet* tickets = openTickets();
    if (!tickets)
        return;
    WalkGuard guard(*tickets);
    bool first = true;
    for (tickets->First(); !tickets->Eof(); tickets->Next()) {
        if (!aMatch(*tickets))
            continue;
        // The type is read before discount tickets are skipped, so they count here too. The first
        // match sets it and any later positive type turns it into 1: types 0, 2 give 1, and 0, 0
        // give 0.
        const int consumeType = crNum(*tickets, u"F_CONSUMETYPE");
        if (first)
            oConsumeType = consumeType;
        first = false;
        if (consumeType > 0)
            oConsumeType = 1;
        if (crNum(*tickets, u"F_FACTORTYPE") != 0)
            continue;
        if (crNum(*tickets, u"F_ISMONEYCANREBATE") == 1) {
            const Currency v = scaledValue(*tickets, aRebate);
            // The scaled value is written back to the ticket, so later readers of F_MONEY such as
            // GetCheckOutTicketMoney see it. Scaling starts from F_OLDMONEY, so a second pass does
            // not discount twice.
            crPut(*tickets, u"F_MONEY", v);
            crPost(*tickets);
            oMoney += v;
        } else {
            oMoney += crCur(*tickets, u"F_OLDMONEY");
        }
    }
}

} // namespace

// Returns the percentage of the first discount ticket that belongs to no single row (empty
// F_CONSUMEID, factor type 1), or 100, meaning no discount, when there is none.
void TCashCalcBehavior::GetTicketInfo(Currency& oTicketRebate)
{
    oTicketRebate = Currency(100);
    TClientDataSet* tickets = openTickets();
    if (!tickets)
        return;
    WalkGuard guard(*tickets);
    for (tickets->First(); !tickets->Eof(); tickets->Next()) {
        if (crStr(*tickets, u"F_CONSUMEID").isEmpty() && crNum(*tickets, u"F_FACTORTYPE") == 1) {
            oTicketRebate = crCur(*tickets, u"F_MONEY");
            return;
        }
    }
}

void TCashCalcBehavior::GetConsumeTicketMoney(const QString& aConsumeID, Currency& oMoney,
                                              int& oConsumeType, Currency aRebate)
{
    ticketMoney(
        [&aConsumeID](const TClientDataSet& t) { return crStr(t, u"F_CONSUMEID") == aConsumeID; },
        oMoney, oConsumeType, aRebate);
}

// Works like GetConsumeTicketMoney but matches on the receive. With IsWithTicketBrowse off it
// returns zero money and type 0 without touching a ticket.
void TCashCalcBehavior::GetReceiveTicketMoney(const QString& aReceiveID, Currency& oMoney,
                                              int& oConsumeType, Currency aRebate)
{
    oMoney = Currency();
    oConsumeType = 0;
    if (!gSystemParameter.IsWithTicketBrowse)
        return;
    ticketMoney(
        [&aReceiveID](const TClientDataSet& t) { return crStr(t, u"F_RECEIVEID") == aReceiveID; },
        oMoney, oConsumeType, aRebate);
}

// Looks at the tickets of this row and at those without a row id. The result is 100 with no bill
// flag when nothing applies.
void TCashCalcBehavior::GetConsumeTicketRebate(const QString& aConsumeID, Currency& oRebate,
                                               bool& oIsBillRebate)
{
    oRebate = Currency(100);
    oIsBillRebate = false;
    TClientDataSet* tickets = openTickets();
    if (!tickets)
        return;
    WalkGuard guard(*tickets);
    bool billRebate = false;
    for (tickets->First(); !tickets->Eof(); tickets->Next()) {
        const QString line = crStr(*tickets, u"F_CONSUMEID");
        if (!line.isEmpty() && line != aConsumeID)
            continue;
        const int factor = crNum(*tickets, u"F_FACTORTYPE");
        if (factor == 2) {
            // A ticket for one item wins over the bill's discount.
            oRebate = crCur(*tickets, u"F_MONEY");
            // Leaving here keeps oIsBillRebate false even if a bill discount was met earlier in
            // the walk, because the local flag is copied out only after the full loop.
            return;
        }
        if (factor == 1 && line.isEmpty()) {
            // The walk goes on after a bill discount, since an item ticket may still follow and
            // replace it.
            oRebate = crCur(*tickets, u"F_MONEY");
            billRebate = true;
        }
    }
    oIsBillRebate = billRebate;
}

void TCashCalcBehavior::SpreadTicketMoney(const QString& aConsumeID, Currency aRebate,
                                          Currency aTicketMoney, Currency aSum)
{
    TClientDataSet* tickets = openTickets();
    if (!tickets)
        return;
    WalkGuard guard(*tickets);
    // The excess is what the tickets are worth beyond the sum they may cover. With tickets of 50
    // and 30 and a sum of 60 it is 20: the first ticket drops to 30, the excess becomes 0 and the
    // second keeps 30, together 60.
    Currency excess = aTicketMoney - aSum;
    for (tickets->First(); !tickets->Eof(); tickets->Next()) {
        if (crStr(*tickets, u"F_CONSUMEID") != aConsumeID)
            continue;
        const Currency value = crNum(*tickets, u"F_ISMONEYCANREBATE") != 0
                                   ? scaledValue(*tickets, aRebate)
                                   : crCur(*tickets, u"F_OLDMONEY");
        if (value >= excess) {
            crPut(*tickets, u"F_MONEY", value - excess);
            excess = Currency();
        } else {
            // This ticket is smaller than the excess, so it is used up entirely and the remainder
            // is taken from the next ones.
            crPut(*tickets, u"F_MONEY", Currency());
            excess -= value;
        }
        crPost(*tickets);
    }
}

// Adds up the money tickets of the whole bill. Without ticket rows aCurrent stands, and either
// amount is then capped by what is left to pay and kept from going below zero.
Currency TCashCalcBehavior::GetCheckOutTicketMoney(Currency aCurrent)
{
    TClientDataSet* tickets = TicketEditCds();
    if (!tickets)
        return aCurrent;
    Currency sum = aCurrent;
    if (crRows(tickets)) {
        crClearFilter(*tickets);
        WalkGuard guard(*tickets);
        sum = Currency();
        for (tickets->First(); !tickets->Eof(); tickets->Next()) {
            if (crNum(*tickets, u"F_FACTORTYPE") != 0)
                continue;
            const Currency money = crCur(*tickets, u"F_MONEY");
            // A ticket tied to a row, or with a consume type, counts with its F_MONEY as stored;
            // the member's rate is applied just to bill tickets marked as rebatable.
            if (!crStr(*tickets, u"F_CONSUMEID").isEmpty() ||
                crNum(*tickets, u"F_CONSUMETYPE") != 0)
                sum += money;
            else if (crNum(*tickets, u"F_ISMONEYCANREBATE") == 1)
                sum += GetClientRebateByType(crNum(*tickets, u"F_MONEYREBATETYPE"), money);
            else
                sum += money;
        }
    }
    if (TClientDataSet* consume = ConsumeCds(); crOpen(consume)) {
        const TField* receivable = consume->FindField(u"F_TotalReceivablesum");
        const TField* rebate = consume->FindField(u"F_TotalRebateMoney");
        if (receivable && rebate && !receivable->IsNull() && !rebate->IsNull()) {
            // With receivables of 200 and rebates of 30, tickets worth 180 count as 170. The cap
            // is skipped when a total is missing or null.
            const Currency afterRebates = receivable->AsCurrency() - rebate->AsCurrency();
            if (sum > afterRebates)
                sum = afterRebates;
        }
    }
    return sum < Currency() ? Currency() : sum;
}

Currency TCashCalcBehavior::GetClientRebateByType(int aType, Currency aMoney)
{
    static const char16_t* const kFields[] = {u"F_SERVEREBATE",  u"F_GOODSREBATE",
                                              u"F_SERVEREBATE1", u"F_SERVEREBATE2",
                                              u"F_SERVEREBATE3", u"F_GOODSREBATE1"};
    TClientDataSet* client = CdsDataSet(&TCdsDSSM::cdsClient);
    // The type picks a field by position, 1 to 6, so the order of kFields matters. Without a
    // client or with another type the money comes back unchanged; 50 at a rate of 90 becomes 45.
    if (!crRows(client) || aType < 1 || aType > 6)
        return aMoney;
    return aMoney * crCur(*client, kFields[aType - 1], Currency(100)) / Currency(100);
}

namespace calcrows {

// Money is asked for before the rate, because the rate decides whether that money counts. When a
// bill discount applies, the receive's tickets are valued as well, and of that call just the
// consume type survives, as the money is cleared below.
TRowTickets evaluateRowTickets(const TClientDataSet& aRow, Currency aRebate)
{
    TRowTickets out;
    if (!crOpen(TCashBaseBehavior::TicketEditCds()))
        return out;
    const QString id = crStr(aRow, u"F_ID");
    TCashCalcBehavior::GetConsumeTicketMoney(id, out.money, out.consumeType, aRebate);
    TCashCalcBehavior::GetConsumeTicketRebate(id, out.rate, out.isBillRebate);
    if (out.isBillRebate)
        TCashCalcBehavior::GetReceiveTicketMoney(crStr(aRow, u"F_RECEIVEID"), out.money,
                                                 out.consumeType, aRebate);
    // A discount ticket cancels the money tickets of its row.
    if (out.rate != Currency(100) || out.isBillRebate)
        out.money = Currency();
    return out;
}

} // namespace calcrows
