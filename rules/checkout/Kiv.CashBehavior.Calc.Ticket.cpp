// Ticket valuation: money and discount tickets in use on the bill, valued per row, per
// receive and for the whole bill.

#include "Kiv.CashBehavior.Calc.h"

#include "Kiv.CashBehavior.Calc.Rows.h"

#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"

#include <QHash>

#include <algorithm>
#include <iterator>
#include <vector>

using namespace Qt::StringLiterals;
using namespace calcrows;

namespace {

// The tickets dataset when it can be walked: its filter is switched off for the walk (the
// operations leave it off), and record and controls come back afterwards.
TClientDataSet* openTickets()
{
    TClientDataSet* tickets = TCashBaseBehavior::TicketEditCds();
    if (!crOpen(tickets))
        return nullptr;
    crClearFilter(*tickets);
    return tickets;
}

// A money ticket's face value scaled by a rebate, rounded on its absolute value.
Currency scaledValue(const TClientDataSet& aTicket, Currency aRebate)
{
    const Currency v = crCur(aTicket, u"F_OLDMONEY") * aRebate / Currency(100);
    return roundAbsByMode(gSystemParameter.PriceOddmentType, v);
}

// The tickets of each line and of each receive, in walk order, worked out once per state of
// the tickets: every line of a bill asks for its own, and a walk over all of them per line
// made pricing grow with lines times tickets. Kept until the tickets' records, their number
// or their order change.
struct TTicketRows
{
    const TClientDataSet* tickets = nullptr;
    quint64 version = 0;
    int count = -1;
    QString indexFieldNames;
    QString indexName;
    std::vector<TBookmark> marks;                 // walk position -> row
    QHash<QString, std::vector<int>> byConsume;    // F_CONSUMEID -> walk positions
    QHash<QString, std::vector<int>> byReceive;    // F_RECEIVEID -> walk positions

    bool fits(const TClientDataSet& t) const
    {
        return tickets == &t && version == t.DataVersion() && count == t.RecordCount() &&
               indexFieldNames == t.IndexFieldNames() && indexName == t.IndexName();
    }
};

const TTicketRows& ticketRows(TClientDataSet& aTickets)
{
    thread_local TTicketRows rows;
    if (rows.fits(aTickets))
        return rows;
    rows = TTicketRows();
    WalkGuard guard(aTickets);
    const TField* consume = aTickets.FindField(u"F_CONSUMEID");
    const TField* receive = aTickets.FindField(u"F_RECEIVEID");
    int at = 0;
    for (aTickets.First(); !aTickets.Eof(); aTickets.Next(), ++at) {
        rows.marks.push_back(aTickets.GetBookmark());
        rows.byConsume[consume ? consume->AsString() : QString()].push_back(at);
        rows.byReceive[receive ? receive->AsString() : QString()].push_back(at);
    }
    rows.tickets = &aTickets;
    rows.version = aTickets.DataVersion();
    rows.count = aTickets.RecordCount();
    rows.indexFieldNames = aTickets.IndexFieldNames();
    rows.indexName = aTickets.IndexName();
    return rows;
}

// The bookmarks of the walk positions, so that a visit may edit a row without losing its place.
std::vector<TBookmark> marksAt(const TTicketRows& aRows, const std::vector<int>& aPositions)
{
    std::vector<TBookmark> out;
    out.reserve(aPositions.size());
    for (int p : aPositions)
        out.push_back(aRows.marks[size_t(p)]);
    return out;
}

enum class TTicketKey { Consume, Receive };

// The tickets whose line (or receive) is aID, in walk order.
std::vector<TBookmark> ticketsOf(TClientDataSet& aTickets, TTicketKey aKey, const QString& aID)
{
    const TTicketRows& rows = ticketRows(aTickets);
    const auto& by = aKey == TTicketKey::Consume ? rows.byConsume : rows.byReceive;
    const auto it = by.constFind(aID);
    return it == by.constEnd() ? std::vector<TBookmark>() : marksAt(rows, *it);
}

// Steps 3 and 4 of the money of the tickets whose line (or receive) is aID.
void ticketMoney(TTicketKey aKey, const QString& aID, Currency& oMoney, int& oConsumeType,
                 Currency aRebate)
{
    oMoney = Currency();
    oConsumeType = 0;
    TClientDataSet* tickets = openTickets();
    if (!tickets)
        return;
    const std::vector<TBookmark> marks = ticketsOf(*tickets, aKey, aID);
    if (marks.empty())
        return;
    WalkGuard guard(*tickets);
    bool first = true;
    for (const TBookmark& mark : marks) {
        tickets->GotoBookmark(mark);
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
            crPut(*tickets, u"F_MONEY", v);
            crPost(*tickets);
            oMoney += v;
        } else {
            oMoney += crCur(*tickets, u"F_OLDMONEY");
        }
    }
}

} // namespace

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
    ticketMoney(TTicketKey::Consume, aConsumeID, oMoney, oConsumeType, aRebate);
}

void TCashCalcBehavior::GetReceiveTicketMoney(const QString& aReceiveID, Currency& oMoney,
                                              int& oConsumeType, Currency aRebate)
{
    oMoney = Currency();
    oConsumeType = 0;
    if (!gSystemParameter.IsWithTicketBrowse)
        return;
    ticketMoney(TTicketKey::Receive, aReceiveID, oMoney, oConsumeType, aRebate);
}

void TCashCalcBehavior::GetConsumeTicketRebate(const QString& aConsumeID, Currency& oRebate,
                                               bool& oIsBillRebate)
{
    oRebate = Currency(100);
    oIsBillRebate = false;
    TClientDataSet* tickets = openTickets();
    if (!tickets)
        return;
    // The tickets of the line and those of no line, in walk order.
    const TTicketRows& rows = ticketRows(*tickets);
    std::vector<int> positions;
    if (const auto it = rows.byConsume.constFind(QString()); it != rows.byConsume.constEnd())
        positions = *it;
    if (!aConsumeID.isEmpty())
        if (const auto it = rows.byConsume.constFind(aConsumeID); it != rows.byConsume.constEnd()) {
            std::vector<int> merged;
            merged.reserve(positions.size() + it->size());
            std::merge(positions.begin(), positions.end(), it->begin(), it->end(),
                       std::back_inserter(merged));
            positions = std::move(merged);
        }
    if (positions.empty())
        return;
    const std::vector<TBookmark> marks = marksAt(rows, positions);
    WalkGuard guard(*tickets);
    bool billRebate = false;
    for (const TBookmark& mark : marks) {
        tickets->GotoBookmark(mark);
        const QString line = crStr(*tickets, u"F_CONSUMEID");
        if (!line.isEmpty() && line != aConsumeID)
            continue;
        const int factor = crNum(*tickets, u"F_FACTORTYPE");
        if (factor == 2) {
            // A ticket for one item wins over the bill's discount.
            oRebate = crCur(*tickets, u"F_MONEY");
            return;
        }
        if (factor == 1 && line.isEmpty()) {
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
    const std::vector<TBookmark> marks = ticketsOf(*tickets, TTicketKey::Consume, aConsumeID);
    if (marks.empty())
        return;
    WalkGuard guard(*tickets);
    Currency excess = aTicketMoney - aSum;
    for (const TBookmark& mark : marks) {
        tickets->GotoBookmark(mark);
        const Currency value = crNum(*tickets, u"F_ISMONEYCANREBATE") != 0
                                   ? scaledValue(*tickets, aRebate)
                                   : crCur(*tickets, u"F_OLDMONEY");
        if (value >= excess) {
            crPut(*tickets, u"F_MONEY", value - excess);
            excess = Currency();
        } else {
            crPut(*tickets, u"F_MONEY", Currency());
            excess -= value;
        }
        crPost(*tickets);
    }
}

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
    if (!crRows(client) || aType < 1 || aType > 6)
        return aMoney;
    return aMoney * crCur(*client, kFields[aType - 1], Currency(100)) / Currency(100);
}

namespace calcrows {

TRowTickets evaluateRowTickets(const TClientDataSet& aRow, Currency aRebate)
{
    if (!crOpen(TCashBaseBehavior::TicketEditCds()))
        return {};
    return evaluateRowTickets(crStr(aRow, u"F_ID"), crStr(aRow, u"F_RECEIVEID"), aRebate);
}

TRowTickets evaluateRowTickets(const QString& aID, const QString& aReceiveID, Currency aRebate)
{
    TRowTickets out;
    if (!crOpen(TCashBaseBehavior::TicketEditCds()))
        return out;
    const QString& id = aID;
    TCashCalcBehavior::GetConsumeTicketMoney(id, out.money, out.consumeType, aRebate);
    TCashCalcBehavior::GetConsumeTicketRebate(id, out.rate, out.isBillRebate);
    if (out.isBillRebate)
        TCashCalcBehavior::GetReceiveTicketMoney(aReceiveID, out.money, out.consumeType, aRebate);
    // A discount ticket cancels the money tickets of its row.
    if (out.rate != Currency(100) || out.isBillRebate)
        out.money = Currency();
    return out;
}

} // namespace calcrows
