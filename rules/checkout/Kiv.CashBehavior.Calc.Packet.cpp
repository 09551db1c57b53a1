// Goods packets (goods sold together with an amount off each), the package tickets bound to
// the bill's rows, and the tea bill a tea item opens for its receive.

#include "Kiv.CashBehavior.Calc.h"

#include "Kiv.CashBehavior.Calc.Rows.h"

#include "AppInfo.h"
#include "DefineUnt.h"
#include "NewRowIds.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/TicketRuleClient.h"

#include <QSet>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;
using namespace calcrows;

namespace {

// Puts null in the field, not an empty text. A row whose field is missing or already null is not
// touched, so it does not enter edit mode for nothing.
void crClear(TClientDataSet& ds, QStringView f)
{
    TField* field = ds.FindField(f);
    if (!field || field->IsNull())
        return;
    crEdit(ds);
    field->Clear();
}

// A bill row as the packet matching sees it, with the packet it ends up in.
struct TPacketRow
{
    TBookmark at;
    QString receive;
    QString goods;
    bool single = false; // quantity 1, not prior
    bool returned = false;
    QString packet;
    Currency preference;
};

// One goods of one packet with the amount off for it. matchReceive expects the entries of a packet
// to stand next to each other.
struct TPacketGoods
{
    QString packet;
    QString goods;
    Currency preference;
};

// Frees the rows for packets that come later in the order. aOf holds positions in aRows, so the
// rows of other receives stay as they are.
void unmark(std::vector<TPacketRow>& aRows, const std::vector<int>& aOf, const QString& aPacket)
{
    for (int i : aOf)
        if (aRows[size_t(i)].packet == aPacket) {
            aRows[size_t(i)].packet.clear();
            aRows[size_t(i)].preference = Currency();
        }
}

// Marks the rows of one receive: each packet as many times as its scarcest goods has free
// single rows (at most 99), not at all when one of its goods is missing; packets of a
// smaller total preference take rows first.
void matchReceive(std::vector<TPacketRow>& aRows, const std::vector<int>& aOf,
                  const std::vector<TPacketGoods>& aPackets)
{
    QString current;
    bool open = false;
    int limit = 0;
    QString previous;
    for (const TPacketGoods& p : aPackets) {
        if (p.packet != current) {
            current = p.packet;
            open = true;
            limit = 99;
            previous = p.goods;
        }
        if (!open)
            continue;
        std::vector<int> candidates;
        for (int i : aOf) {
            const TPacketRow& r = aRows[size_t(i)];
            // Rows marked for an earlier packet are not free any more, which is how a row stays in
            // one packet at most.
            if (r.single && r.packet.isEmpty() && r.goods == p.goods)
                candidates.push_back(i);
        }
        // One goods without a candidate closes the packet: the marks made so far are taken back
        // and its remaining entries are passed over.
        if (candidates.empty()) {
            open = false;
            unmark(aRows, aOf, p.packet);
            continue;
        }
        int marked = 0;
        for (int i : candidates) {
            if (marked >= limit)
                break;
            TPacketRow& r = aRows[size_t(i)];
            // A returned row is a candidate but is never marked. If a goods has only returned
            // rows, marked stays 0, the limit falls to 0 and the packet ends up with no rows.
            if (r.returned)
                continue;
            r.packet = p.packet;
            r.preference = p.preference;
            ++marked;
        }
        // With three rows of A and two of B, A marks three and lowers the limit to 3; B then marks
        // two, the limit becomes 2 and A's third row is freed. With the numbers the other way
        // round, B stops at the limit by itself.
        if (marked < limit) {
            limit = marked;
            if (p.goods != previous) {
                // The goods matched before keep only as many rows as this one has.
                std::vector<int> others;
                for (int i : aOf) {
                    const TPacketRow& r = aRows[size_t(i)];
                    if (r.single && r.packet == p.packet && r.goods != p.goods)
                        others.push_back(i);
                }
                // The stable sort keeps bill order within a goods, so the earliest rows of the
                // bill keep their mark.
                std::stable_sort(others.begin(), others.end(), [&aRows](int a, int b) {
                    return aRows[size_t(a)].goods < aRows[size_t(b)].goods;
                });
                QHash<QString, int> kept;
                for (int i : others) {
                    TPacketRow& r = aRows[size_t(i)];
                    if (kept[r.goods]++ >= limit) {
                        r.packet.clear();
                        r.preference = Currency();
                    }
                }
            }
        }
        previous = p.goods;
    }
}

// Adds the rows of aSource to aTarget, field by field by name (the ticket lists keep their
// own layout, the server's packet may type a field differently); a target without a layout
// of its own takes the packet's.
void addRowsTo(TClientDataSet& aTarget, TClientDataSet& aSource)
{
    if (!aTarget.Active()) {
        if (!aTarget.HasPersistentFields()) {
            aTarget.SetData(aSource.Data());
            return;
        }
        aTarget.CreateDataSet();
    }
    crClearFilter(aTarget);
    const TKeptCursor walkKept(&aSource);
    TClientDataSet& walk = *walkKept;
    for (walk.First(); !walk.Eof(); walk.Next()) {
        aTarget.Append();
        for (int i = 0; i < walk.FieldCount(); ++i) {
            const TField* from = walk.Field(i);
            TField* to = aTarget.FindField(from->FieldName());
            // Calculated and lookup fields are not stored data and are left out, and a null source
            // leaves the new row's field as Append made it.
            if (from->FieldKind() == fkData && to && to->FieldKind() == fkData && !from->IsNull())
                to->SetValue(from->Value());
        }
        aTarget.Post();
    }
}

TClientDataSet* ticketEdit()
{
    TClientDataSet* t = TCashBaseBehavior::TicketEditCds();
    return t ? t : CdsDataSet(&TCdsDSSM::cdsTicketEdit);
}

TClientDataSet* ticketClone()
{
    TClientDataSet* t = TCashBaseBehavior::TicketCloneCds();
    return t ? t : CdsDataSet(&TCdsDSSM::cdsTicketClone);
}

} // namespace

// Reset, match and write back are separate steps: rows in a packet first get the goods' price
// again, matching then works on a copy in memory, and the last pass writes the packets found and
// clears those no longer formed. A packet broken by a removed row is thus dissolved on the next
// run.
void TCashCalcBehavior::CalcGoodsPakcet()
{
    TClientDataSet* packets = CdsDataSet(&TCdsDSSM::cdsVGoodsPacket);
    TClientDataSet* consume = ConsumeCds();
    if (!crRows(packets) || !crOpen(consume))
        return;
    const TKeptCursor defsKept(packets);
    TClientDataSet& defs = *defsKept;
    if (defs.IsEmpty())
        return;
    // The second key keeps the entries of a packet together when two packets have the same total;
    // matchReceive would otherwise start a packet afresh halfway through.
    defs.SetIndexFieldNames(u"F_TOTALPREFERENTIAL;F_PACKETID"_s);
    std::vector<TPacketGoods> packetGoods;
    for (defs.First(); !defs.Eof(); defs.Next())
        packetGoods.push_back({crStr(defs, u"F_PACKETID"), crStr(defs, u"F_GOODSID"),
                               crCur(defs, u"F_PREFERENTIAL")});

    consume->CheckBrowseMode();
    crClearFilter(*consume);
    const WalkGuard guard(*consume);
    const TKeptCursor rowsKept(consume);
    TClientDataSet& rows = *rowsKept;
    TCalcLookups lookups;
    // Returned rows and the rows they reverse never join a packet.
    QSet<QString> returned;
    // A separate pass comes first because a reversal may stand after the row it reverses. Both IDs
    // go into the set.
    for (rows.First(); !rows.Eof(); rows.Next())
        if (const QString back = crStr(rows, u"F_BACKCONSUMEID"); !back.isEmpty())
            returned << crStr(rows, u"F_ID") << back;
    std::vector<TPacketRow> bill;
    QHash<QString, std::vector<int>> byReceive;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // Prior rows are left out altogether: they keep their packet fields and price, and cannot
        // complete a packet.
        if (crNum(rows, u"F_ISPRIOR") != 0)
            continue;
        // The preference is taken off the goods' price afresh by every pricing run.
        if (!crStr(rows, u"F_PACKETID").isEmpty()) {
            if (const TClientDataSet* goods = lookups.goods(crStr(rows, u"F_GOODSID"))) {
                crPut(rows, u"F_PRICE", crCur(*goods, u"F_PRICE"));
                crPut(rows, u"F_GATHERINGSUM", crCur(*goods, u"F_PRICE"));
            }
            crPut(rows, u"F_REMARK", QString());
            crPost(rows);
        }
        TPacketRow r;
        r.at = rows.GetBookmark();
        r.receive = crStr(rows, u"F_RECEIVEID");
        r.goods = crStr(rows, u"F_GOODSID");
        r.single = crCur(rows, u"F_AMOUNT") == Currency(1);
        r.returned = returned.contains(crStr(rows, u"F_ID"));
        // The position is taken before the push, so it is the index the row is about to get.
        // Indexes hold while the vector grows, pointers would not.
        byReceive[r.receive].push_back(int(bill.size()));
        bill.push_back(r);
    }
    TClientDataSet* receive = ReceiveCds();
    if (crOpen(receive)) {
        const TKeptCursor receivesKept(receive);
        TClientDataSet& receives = *receivesKept;
        for (receives.First(); !receives.Eof(); receives.Next()) {
            // Matching per receive keeps goods of two receives from forming one packet. Rows of a
            // receive that is not in the list get no match and lose their packet below.
            const auto it = byReceive.constFind(crStr(receives, u"F_ID"));
            if (it != byReceive.cend())
                matchReceive(bill, *it, packetGoods);
        }
    }
    for (const TPacketRow& r : bill) {
        rows.GotoBookmark(r.at);
        if (r.packet.isEmpty()) {
            crClear(rows, u"F_PACKETID");
            crClear(rows, u"F_PACKETPREFERENTIAL");
        } else {
            crPut(rows, u"F_PACKETID", r.packet);
            crPut(rows, u"F_PACKETPREFERENTIAL", r.preference);
        }
        crPost(rows);
    }
}

void TCashCalcBehavior::AutoRemovePackageTicket()
{
    TClientDataSet* tickets = ticketEdit();
    TClientDataSet* typeGoods = CdsDataSet(&TCdsDSSM::cdsTicketGoods);
    TClientDataSet* consume = ConsumeCds();
    // Without the ticket types' goods nothing is known of a match: no ticket is released.
    if (!crRows(tickets) || !crOpen(typeGoods) || !crOpen(consume))
        return;
    crClearFilter(*tickets);
    crClearFilter(*typeGoods);
    // Holds type and goods joined with a separator, so that type 1 with goods 23 and type 12 with
    // goods 3 stay different keys.
    QSet<QString> covered;
    {
        const TKeptCursor walkKept(typeGoods);
        TClientDataSet& walk = *walkKept;
        for (walk.First(); !walk.Eof(); walk.Next())
            covered << crStr(walk, u"F_TICKETTYPEID") + u'\x1f' + crStr(walk, u"F_GOODSID");
    }
    const TKeptCursor rowsKept(consume);
    TClientDataSet& rows = *rowsKept;
    const TKeptCursor walkKept(tickets);
    TClientDataSet& walk = *walkKept;
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (crStr(walk, u"F_PackageTicketIssuingID").isEmpty())
            continue;
        const QString row = crStr(walk, u"F_ConsumeID");
        // A ticket bound to no row, or to a row that is gone, gets an empty goods here and is
        // released below unless its type is listed with an empty goods.
        const QString goods = !row.isEmpty() && rows.Locate(u"F_ID"_s, OleVariant(row))
                                  ? crStr(rows, u"F_GOODSID")
                                  : QString();
        if (covered.contains(crStr(walk, u"F_TYPE") + u'\x1f' + goods))
            continue;
        // The row the ticket paid is priced again.
        noteTouched(row);
        crPutInt(walk, u"F_STATE", 0);
        crPut(walk, u"F_ConsumeID", QString());
        crPut(walk, u"F_RECEIVEID", QString());
        // Undoes the cap set on binding: a ticket of face 100 on a row of 80 was worth 80 there
        // and is worth 100 again.
        crPut(walk, u"F_MONEY", crCur(walk, u"F_OLDMONEY"));
        crPost(walk);
    }
}

bool TCashCalcBehavior::AppendPackageTicketToConsume(const QString& /*pvPackageID*/,
                                                     const QString& pvTicketId)
{
    bool bound = false;
    TClientDataSet* consume = ConsumeCds();
    if (crOpen(consume)) {
        TClientDataSet ticket;
        TClientDataSet goods;
        {
            TTicketRuleClient rule;
            ticket.SetData(rule.GetByAutoId(pvTicketId));
            if (crRows(&ticket))
                goods.SetData(rule.GetTicketTypeGoodsByTicketID(crStr(ticket, u"F_TYPE")));
        }
        consume->CheckBrowseMode();
        const TKeptCursor rowsKept(consume);
        TClientDataSet& rows = *rowsKept;
        if (crRows(&ticket) && crOpen(&goods)) {
            // The ticket type's goods are the outer loop, so their order decides which row is
            // taken, before the order of the bill.
            for (goods.First(); !goods.Eof() && !bound; goods.Next()) {
                const QString item = crStr(goods, u"F_GOODSID");
                for (rows.First(); !rows.Eof(); rows.Next()) {
                    // Only a row no ticket pays yet.
                    if (crCur(rows, u"F_TICKETMONEY").isZero() &&
                        crStr(rows, u"F_GOODSID") == item) {
                        // Leaving the loop here keeps rows on the matched row; the sum, the row ID
                        // and the receive are read from that position below.
                        bound = true;
                        break;
                    }
                }
            }
        }
        if (bound) {
            // Copied before the ticket is edited, so the clone list receives it as the server
            // answered it, without this binding.
            if (TClientDataSet* clone = ticketClone())
                addRowsTo(*clone, ticket);
            const Currency face = crCur(ticket, u"F_OLDMONEY");
            const Currency sum = crCur(rows, u"F_GATHERINGSUM");
            ticket.Edit();
            crSet(ticket, u"F_ConsumeID", crStr(rows, u"F_ID"));
            crSet(ticket, u"F_RECEIVEID", crStr(rows, u"F_RECEIVEID"));
            crSet(ticket, u"F_STATE", 1);
            // A ticket never pays more than its row's amount.
            crSet(ticket, u"F_MONEY", OleVariant(sum < face ? sum : face));
            ticket.Post();
            // Folds the edit into the ticket's own data, so that no change log of this temporary
            // set is left when its rows are handed on.
            ticket.MergeChangeLog();
            if (TClientDataSet* tickets = ticketEdit())
                addRowsTo(*tickets, ticket);
        }
    }
    CalcConsumeRebate(u"-1"_s);
    CalcConsumeSumPrice(u"-1"_s, false);
    if (crOpen(consume))
        consume->SetIndexName(u"cdsConsumeIndexF_ID"_s);
    return bound;
}

// Answers true also for a ticket that is not in the list; the prices are worked out again in that
// case too.
bool TCashCalcBehavior::RemovePackageTicketFromConsume(const QString& pvTicketId)
{
    if (TClientDataSet* tickets = ticketEdit(); crOpen(tickets)) {
        crClearFilter(*tickets);
        if (tickets->Locate(u"F_ID"_s, OleVariant(pvTicketId)))
            tickets->Delete();
    }
    CalcConsumeRebate(u"-1"_s);
    CalcConsumeSumPrice(u"-1"_s, false);
    return true;
}

// Serves one receive per call: that of the first new tea row. Nothing is opened when the receive
// already has an open tea bill, here or on the server.
void TCashCalcBehavior::AddChargeTeabill(TClientDataSet& cdsVGoods, TClientDataSet& cdsTeaBill,
                                         TClientDataSet& cdsConsume)
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    if (!shop.IsUseTeaBill || !crRows(&cdsConsume))
        return;
    const QStringList teaTypes = shop.DefaultTeaType.split(u',');
    TClientDataSet goods;
    const bool goodsOpen = crOpen(&cdsVGoods);
    if (goodsOpen)
        goods.CloneCursor(&cdsVGoods, true);
    const TKeptCursor rowsKept(&cdsConsume);
    TClientDataSet& rows = *rowsKept;
    QString receiveID;
    for (rows.First(); !rows.Eof() && receiveID.isEmpty(); rows.Next()) {
        if (rows.UpdateStatus() != usInserted)
            continue;
        if (goodsOpen && goods.Locate(u"F_ID"_s, OleVariant(crStr(rows, u"F_GOODSID"))) &&
            teaTypes.contains(crStr(goods, u"F_GOODSTYPE1ID")))
            receiveID = crStr(rows, u"F_RECEIVEID");
    }
    if (receiveID.isEmpty())
        return;
    // A bill is open while F_ENDDATETIME is null. The check has to come before the reload below,
    // which replaces the contents and would drop a bill not saved yet.
    const auto hasOpenBill = [&cdsTeaBill, &receiveID] {
        if (!crOpen(&cdsTeaBill))
            return false;
        const TKeptCursor walkKept(&cdsTeaBill);
        TClientDataSet& walk = *walkKept;
        for (walk.First(); !walk.Eof(); walk.Next())
            if (crStr(walk, u"F_RECEIVEID") == receiveID && crNull(walk, u"F_ENDDATETIME"))
                return true;
        return false;
    };
    // A tea bill opened for the receive and not saved yet is the receive's one tea bill.
    if (hasOpenBill())
        return;
    cdsTeaBill.Close();
    cdsTeaBill.SetData(TConsumeRuleClient().GetTeaBillByReceiveID(receiveID));
    // With the filter on, IsEmpty tells whether an open bill exists, ended ones being hidden. The
    // filter stays on, and the appended bill passes it since its end time is not set.
    cdsTeaBill.SetFilter(u"F_ENDDATETIME is null"_s);
    cdsTeaBill.SetFiltered(true);
    if (!cdsTeaBill.IsEmpty())
        return;
    const QString id = GetNewShopStringID(T_TEABILL);
    cdsTeaBill.Append();
    crSet(cdsTeaBill, u"F_ID", id);
    crSet(cdsTeaBill, u"F_RECEIVEID", receiveID);
    crSet(cdsTeaBill, u"F_STARTDATETIME", OleVariant(Clock::now()));
    cdsTeaBill.Post();
}

// Finds the one best offer for each receive and books it as a row with negative money. Running it
// again reuses that row, so the money off does not pile up.
void TCashCalcBehavior::CalcGoodsManJian()
{
    TClientDataSet* offersCds = ManJianCds();
    TClientDataSet* consume = ConsumeCds();
    TClientDataSet* receive = ReceiveCds();
    if (!crRows(offersCds) || !crOpen(consume) || !crOpen(receive))
        return;
    struct TOffer
    {
        QStringList types;
        Currency threshold;
        Currency off;
        QString item;
    };
    std::vector<TOffer> offers;
    // Goods that stand for the money off. Their rows are kept out of the spending, or the discount
    // of the last run would lower the sum that earns it.
    QSet<QString> offItems;
    {
        const TKeptCursor walkKept(offersCds);
        TClientDataSet& walk = *walkKept;
        for (walk.First(); !walk.Eof(); walk.Next()) {
            offers.push_back({crStr(walk, u"F_GoodsTypeIds").split(u','),
                              crCur(walk, u"F_FullMoney"), crCur(walk, u"F_ManJianMoney"),
                              crStr(walk, u"F_GOODSID")});
            offItems << offers.back().item;
        }
    }
    consume->CheckBrowseMode();
    crClearFilter(*consume);
    const WalkGuard guard(*consume);
    TCalcLookups lookups;
    const TKeptCursor rowsKept(consume);
    TClientDataSet& rows = *rowsKept;
    const TKeptCursor receivesKept(receive);
    TClientDataSet& receives = *receivesKept;
    for (receives.First(); !receives.Eof(); receives.Next()) {
        const QString id = crStr(receives, u"F_ID");
        QHash<QString, Currency> byType;
        std::vector<TBookmark> offRows;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            if (crStr(rows, u"F_RECEIVEID") != id)
                continue;
            const QString item = crStr(rows, u"F_GOODSID");
            if (offItems.contains(item)) {
                offRows.push_back(rows.GetBookmark());
                continue;
            }
            const TClientDataSet* goods = lookups.goods(item);
            if (!goods)
                continue;
            // What a ticket pays does not count towards the threshold: a row of 100 with 30 paid
            // by ticket adds 70.
            byType[crStr(*goods, u"F_GOODSTYPE1ID")] +=
                crCur(rows, u"F_GATHERINGSUM") - crCur(rows, u"F_TICKETMONEY");
        }
        const TOffer* best = nullptr;
        Currency bestOff;
        for (const TOffer& o : offers) {
            Currency spent;
            for (const QString& t : o.types)
                spent += byType.value(t);
            // Reaching the threshold exactly is enough; an offer with a threshold of zero or less
            // is passed over.
            if (o.threshold <= Currency() || spent < o.threshold)
                continue;
            // The money off cannot exceed what was spent on the offer's types. With 250 spent,
            // offers of 10 from 100 and 30 from 200 both qualify and 30 wins; on a tie the earlier
            // offer stays.
            const Currency off = o.off < spent ? o.off : spent;
            if (!best || off > bestOff) {
                best = &o;
                bestOff = off;
            }
        }
        // One money-off row per receive: the first one is kept (repriced), the others go.
        for (size_t i = best ? 1 : 0; i < offRows.size(); ++i) {
            rows.GotoBookmark(offRows[i]);
            rows.Delete();
        }
        if (!best)
            continue;
        if (offRows.empty()) {
            const QString rowID = NextTemporaryID();
            rows.Append();
            crSet(rows, u"F_ID", rowID);
            crSet(rows, u"F_RECEIVEID", id);
            crSet(rows, u"F_ISPRIOR", 0);
            crSet(rows, u"F_USERID", gUserName);
            crSet(rows, u"F_STATE", u"正常"_s);
            crSet(rows, u"F_ENTERDATETIME", OleVariant(Clock::now()));
            crSet(rows, u"F_AMOUNT", OleVariant(Currency(1)));
        } else {
            rows.GotoBookmark(offRows.front());
        }
        crPut(rows, u"F_GOODSID", best->item);
        // The sign is turned here: an offer of 30 is stored as -30, as price and sum alike, on a
        // new row and on a reused one.
        for (const char16_t* f : {u"F_PRICE", u"F_OLDPRICE", u"F_GATHERINGSUM", u"F_RECEIVABLESUM"})
            crPut(rows, f, -bestOff);
        crPut(rows, u"F_REMARK", u"满减"_s);
        crPost(rows);
    }
}
