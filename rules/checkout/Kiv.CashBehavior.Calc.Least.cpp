// Hand-tag minimum consumption: every open receive with a hand tag is measured against the
// minimum of its tag's type, and its make-up row (the minimum item) is added, repriced or
// removed: a money make-up (mode 1), an admission counted in units by time less a member's
// gift counts (mode 3), or a fixed admission (any other mode).

#include "Kiv.CashBehavior.Calc.h"

#include "Kiv.CashBehavior.Calc.Rows.h"

#include "AppInfo.h"
#include "ParameterRecord.h"
#include "RuleTalk.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/FieldValue.h"

#include <QSet>

#include <functional>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;
using namespace calcrows;

namespace {

using TRowTest = std::function<bool(const TClientDataSet&)>;

// One run over the datasets the caller gave, for the receive in hand.
class TLeastRun
{
public:
    TLeastRun(TClientDataSet& aConsume, TClientDataSet* aGoods, TClientDataSet* aBathAmount,
              const QString& aStart)
        : m_shop(gShopWorkerQueueParameter), m_rowsKept(&aConsume), m_rows(*m_rowsKept),
          m_bathAmount(aBathAmount), m_start(aStart)
    {
        if (crOpen(aGoods)) {
            m_goodsKept.emplace(aGoods);
            m_goodsOpen = true;
        }
    }

    void runReceive(const QString& aReceiveID, const TDateTime& aReceiveTime, Currency aLeast,
                    const QString& aItem);

    // The goods row of aGoodsID on the run's own cursor; null when it is not there.
    const TClientDataSet* goods(const QString& aGoodsID)
    {
        if (!m_goodsOpen || aGoodsID.isEmpty())
            return nullptr;
        // Every result points to this same cursor, so the next call moves the row an earlier
        // result shows. Read what is needed from one item before asking for another.
        TClientDataSet& goods = **m_goodsKept;
        return goods.Locate(u"F_ID"_s, OleVariant(aGoodsID)) ? &goods : nullptr;
    }

private:
    // With HandBrandExpensesCalType 0 moved-in rows count like the receive's other rows. With
    // another value ofReceive leaves them out and RepriceMovedLeastRows handles them.
    bool skipsMovedIn() const { return m_shop.HandBrandExpensesCalType != 0; }
    // The receive's own rows: moved-in rows left out when the shop prices them apart.
    bool ofReceive(const TClientDataSet& aRow) const
    {
        return crStr(aRow, u"F_RECEIVEID") == m_receiveID && !(skipsMovedIn() && crMovedIn(aRow));
    }
    // A row that may serve as the receive's make-up row: never a return nor a moved-in row.
    bool isOpenLeastRow(const TClientDataSet& aRow) const
    {
        return ofReceive(aRow) && crStr(aRow, u"F_GOODSID") == m_item &&
               crStr(aRow, u"F_BACKCONSUMEID").isEmpty() && !crMovedIn(aRow);
    }
    bool IsLeastExcludedGoodsType(const QString& aGoodsID);
    // The items of the receive's rows that never count toward its minimum: the overtime
    // item and the items of the excluded sub-categories.
    QSet<QString> BuildLeastExcludeFilter();
    // What the receive spent: F_GATHERINGSUM less (unless aWithTickets) the ticket money.
    Currency spent(bool aWithTickets);
    std::vector<TBookmark> rowsWhere(const TRowTest& aTest);
    bool first(const TRowTest& aTest);

    void EnsureLeastRow();
    void RemoveLeastRows();
    bool PriceLeastRowByTime();
    void UpdateLeastBathAmount(bool aPassed);
    void RepriceMovedLeastRows();
    void memberPrice(const TClientDataSet* aGoods);
    void calcMode1(Currency aLeast);

    const TShopWorkerQueueParameter& m_shop;
    // m_rows refers to the cursor held by m_rowsKept, so m_rowsKept must be declared, and thus
    // built, first. The helpers walk this one cursor: a method that needs its current row after
    // calling one must keep a bookmark and go back.
    TKeptCursor m_rowsKept;
    TClientDataSet& m_rows;
    std::optional<TKeptCursor> m_goodsKept;
    bool m_goodsOpen = false;
    TClientDataSet* m_bathAmount;
    QString m_start;
    QString m_receiveID;
    TDateTime m_receiveTime;
    QString m_item;
    QStringList m_excludedTypes;
};

// Gathers bookmarks so that the caller can edit or delete the hits once the walk is over. aTest
// must not move m_rows, and the cursor ends past the last row.
std::vector<TBookmark> TLeastRun::rowsWhere(const TRowTest& aTest)
{
    std::vector<TBookmark> out;
    for (m_rows.First(); !m_rows.Eof(); m_rows.Next())
        if (aTest(m_rows))
            out.push_back(m_rows.GetBookmark());
    return out;
}

// On true the cursor stays on the row found, and calcMode1 edits or deletes that row directly.
bool TLeastRun::first(const TRowTest& aTest)
{
    for (m_rows.First(); !m_rows.Eof(); m_rows.Next())
        if (aTest(m_rows))
            return true;
    return false;
}

bool TLeastRun::IsLeastExcludedGoodsType(const QString& aGoodsID)
{
    if (m_excludedTypes.isEmpty())
        return false;
    const TClientDataSet* g = goods(aGoodsID);
    return g && m_excludedTypes.contains(crStr(*g, u"F_GOODSTYPE1ID"));
}

QSet<QString> TLeastRun::BuildLeastExcludeFilter()
{
    QSet<QString> out;
    if (!m_shop.HandBrandOverTimeGoodsID.isEmpty())
        out << m_shop.HandBrandOverTimeGoodsID;
    if (m_excludedTypes.isEmpty())
        return out;
    for (m_rows.First(); !m_rows.Eof(); m_rows.Next()) {
        const QString item = crStr(m_rows, u"F_GOODSID");
        if (ofReceive(m_rows) && IsLeastExcludedGoodsType(item))
            out << item;
    }
    return out;
}

Currency TLeastRun::spent(bool aWithTickets)
{
    // This call walks m_rows itself, so it has to be finished before the walk below begins.
    const QSet<QString> excluded = BuildLeastExcludeFilter();
    Currency total;
    for (m_rows.First(); !m_rows.Eof(); m_rows.Next()) {
        if (!ofReceive(m_rows))
            continue;
        const QString item = crStr(m_rows, u"F_GOODSID");
        // The make-up row itself and the other fee rows never count: counting them would
        // flip the charge from one pricing run to the next.
        if (isMakeUpFeeItem(item) || item == m_item || excluded.contains(item))
            continue;
        // A row of 100 with ticket money of 30 adds 100 when aWithTickets is true (mode 1) and 70
        // when it is false (mode 3).
        total = total + crCur(m_rows, u"F_GATHERINGSUM");
        if (!aWithTickets)
            total = total - crCur(m_rows, u"F_TICKETMONEY");
    }
    return total;
}

// Sets the price of the current row, so the caller must have placed the cursor. F_ISTOGO serves as
// the mark of a member price: it becomes 1 with one, and only a marked row goes back to the goods
// price when there is no client. An unmarked row then keeps its price, and without a goods row
// nothing changes.
void TLeastRun::memberPrice(const TClientDataSet* aGoods)
{
    if (!aGoods)
        return;
    TClientDataSet* client = CdsDataSet(&TCdsDSSM::cdsClient);
    if (crRows(client)) {
        crPut(m_rows, u"F_PRICE",
              cardTypePrice(m_item, crStr(*client, u"F_CARDTYPEID"), crCur(*aGoods, u"F_VIPPRICE"),
                            crSeconds(m_receiveTime)));
        crPutInt(m_rows, u"F_ISTOGO", 1);
    } else if (crNum(m_rows, u"F_ISTOGO") == 1) {
        crPut(m_rows, u"F_PRICE", crCur(*aGoods, u"F_PRICE"));
        crPutInt(m_rows, u"F_ISTOGO", 0);
    }
}

// A price of 50 at rebate 80 for 2 units gives 80 * 50 / 100 * 2 = 80. Rebate 100 is the full
// price.
Currency rebated(const TClientDataSet& aRow, Currency aAmount)
{
    return crCur(aRow, u"F_REBATE", Currency(100)) * crCur(aRow, u"F_PRICE") / Currency(100) *
           aAmount;
}

// Ends with the cursor on the receive's single open make-up row, which the mode 3 steps then work
// on. A row that already exists is not repriced here.
void TLeastRun::EnsureLeastRow()
{
    std::vector<TBookmark> open =
        rowsWhere([this](const TClientDataSet& r) { return isOpenLeastRow(r); });
    // Several open make-up rows of one receive come down to one: the first ones go.
    while (open.size() > 1) {
        m_rows.GotoBookmark(open.front());
        m_rows.Delete();
        ++gEditCount;
        open.erase(open.begin());
    }
    if (open.size() == 1) {
        m_rows.GotoBookmark(open.front());
        return;
    }
    const QString id = TCashCalcBehavior::GetConsumeID();
    const TClientDataSet* g = goods(m_item);
    const Currency price = g ? crCur(*g, u"F_PRICE") : Currency();
    // The start is the caller's text if it parses, otherwise the time of the receive. Mode 3
    // measures the stay from this field.
    TDateTime start = m_receiveTime;
    if (!m_start.isEmpty()) {
        TDateTime parsed;
        if (dataset::parseDateTimeText(m_start, parsed))
            start = parsed;
    }
    m_rows.Append();
    ++gEditCount;
    noteAppended(id);
    crSet(m_rows, u"F_ID", id);
    crSet(m_rows, u"F_RECEIVEID", m_receiveID);
    crSet(m_rows, u"F_ENTERDATETIME", OleVariant(Clock::now()));
    crSet(m_rows, u"F_GOODSID", m_item);
    if (g)
        crSet(m_rows, u"F_PRICE", OleVariant(price));
    crSet(m_rows, u"F_OLDPRICE", OleVariant(crCur(m_rows, u"F_PRICE")));
    crSet(m_rows, u"F_ISPRIOR", 0);
    crSet(m_rows, u"F_USERID", gUserName);
    crSet(m_rows, u"F_STATE", u"正常"_s);
    crSet(m_rows, u"F_AMOUNT", OleVariant(Currency(1)));
    crSet(m_rows, u"F_GATHERINGSUM", OleVariant(price));
    crSet(m_rows, u"F_STARTDATETIME", OleVariant(start));
    if (m_rows.FindField(u"F_TIMEMEMBERID")) {
        for (const char16_t* f : {u"F_ISADDCLOCK", u"F_ISROOMCOST", u"F_ISTIME"})
            crSet(m_rows, f, 0);
        crSet(m_rows, u"F_TIMEMEMBERID", OleVariant());
        crSet(m_rows, u"F_OLDPRICE", OleVariant(price));
        if (g) {
            crSet(m_rows, u"F_CANREBATE", crNum(*g, u"F_CANREBATE"));
            crSet(m_rows, u"F_STATE", crStr(*g, u"F_STATE"));
            crSet(m_rows, u"F_ISSTORAGE", crNum(*g, u"F_ISSTORAGE"));
        }
        crSet(m_rows, u"F_COST", OleVariant(Currency()));
        crSet(m_rows, u"F_OLDSUM", OleVariant(price));
        crSet(m_rows, u"F_RECEIVABLESUM", OleVariant(price));
    }
    // The member price must be in place before the sum is taken from F_PRICE. F_OLDPRICE is not
    // touched again and keeps the plain goods price.
    memberPrice(g);
    const Currency sum = rebated(m_rows, Currency(crCur(m_rows, u"F_AMOUNT").truncated()));
    crSet(m_rows, u"F_GATHERINGSUM", OleVariant(sum));
    crSet(m_rows, u"F_RECEIVABLESUM", OleVariant(sum));
    m_rows.Post();
}

void TLeastRun::RemoveLeastRows()
{
    // F_BACKCONSUMEID is not tested, so returns of the make-up item are removed as well. Rows
    // whose F_TURNREMARK holds 原接待 stay.
    const std::vector<TBookmark> rows = rowsWhere([this](const TClientDataSet& r) {
        return ofReceive(r) && crStr(r, u"F_GOODSID") == m_item &&
               !crStr(r, u"F_TURNREMARK").contains(u"原接待"_s);
    });
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        m_rows.GotoBookmark(*it);
        m_rows.Delete();
        ++gEditCount;
    }
}

void TLeastRun::RepriceMovedLeastRows()
{
    if (!skipsMovedIn())
        return;
    // The receive is tested directly, because ofReceive would leave out the very rows wanted here.
    // With an empty m_item every moved-in row is taken; goods() then gives null, so each keeps its
    // price and only its sums are worked out anew.
    const std::vector<TBookmark> rows = rowsWhere([this](const TClientDataSet& r) {
        return crStr(r, u"F_RECEIVEID") == m_receiveID && crMovedIn(r) &&
               (m_item.isEmpty() || crStr(r, u"F_GOODSID") == m_item);
    });
    for (const TBookmark& b : rows) {
        m_rows.GotoBookmark(b);
        memberPrice(goods(m_item));
        const Currency sum = rebated(m_rows, crCur(m_rows, u"F_AMOUNT"));
        crPut(m_rows, u"F_GATHERINGSUM", sum);
        crPut(m_rows, u"F_RECEIVABLESUM", sum);
        crPost(m_rows);
    }
}

// Mode 3: the count of the current make-up row by the time the guest has stayed. False
// when the item is missing: the row keeps its values.
bool TLeastRun::PriceLeastRowByTime()
{
    const TBookmark row = m_rows.GetBookmark();
    const TClientDataSet* g = goods(m_item);
    if (!g) {
        ruleTell(u"项目未找到["_s + m_item + u']');
        return false;
    }
    const TDateTime now = Clock::now();
    const TDateTime start = crWhen(m_rows, u"F_STARTDATETIME");
    // A stay that has not begun is a result, not a failure: the count is 0 and the method returns
    // true. UpdateLeastBathAmount makes the same test and leaves such a row alone.
    if (!(now > start)) {
        for (const char16_t* f : {u"F_AMOUNT", u"F_GATHERINGSUM", u"F_RECEIVABLESUM"})
            crPut(m_rows, f, Currency());
        crPost(m_rows);
        return true;
    }
    const TDateTime end = crIsSet(m_rows, u"F_ENDDATETIME") ? crWhen(m_rows, u"F_ENDDATETIME")
                                                              : now;
    const qint64 s = start.toDateTime().secsTo(end.toDateTime());
    // Cuts a goods field to a whole number. F_STARTTIMESPRICE and F_TIMESPRICE are used below as
    // numbers of units, not as money.
    const auto whole = [g](const char16_t* f) { return crCur(*g, f).truncated(); };
    qint64 units = 0;
    // Take F_TIMEKEEPING 10, F_STARTTIMES 60, F_STARTTIMESPRICE 1, F_TIMES 30, F_TIMESPRICE 1 and
    // timing type 2. A stay of 5 minutes gives 0, one of 40 or exactly 60 minutes gives 1. 100
    // minutes are 6000 seconds, 2400 over the start time: one full step of 1800 adds 1 and the
    // begun step adds 1 more, so the count is 3.
    if (s < whole(u"F_TIMEKEEPING") * 60) {
        units = 0;
    } else if (s < whole(u"F_STARTTIMES") * 60) {
        units = whole(u"F_STARTTIMESPRICE");
    } else {
        units = whole(u"F_STARTTIMESPRICE");
        const qint64 step = whole(u"F_TIMES") * 60;
        // Without a unit length the count stays at the start count.
        if (crStr(*g, u"F_TIMINGTYPE") == u"2"_s && step > 0) {
            const qint64 over = s - whole(u"F_STARTTIMES") * 60;
            units += over / step * whole(u"F_TIMESPRICE");
            if (over % step != 0)
                units += 1;
        }
    }
    const TRowTickets tickets = evaluateRowTickets(m_rows, crCur(m_rows, u"F_REBATE", Currency(100)));
    // All that follows writes to the current row, so the cursor is put back on the make-up row in
    // case the ticket step moved it.
    m_rows.GotoBookmark(row);
    memberPrice(g);
    const Currency amount(units);
    crPut(m_rows, u"F_AMOUNT", amount);
    const Currency sum = rebated(m_rows, amount);
    crPut(m_rows, u"F_GATHERINGSUM", sum);
    crPut(m_rows, u"F_RECEIVABLESUM", sum);
    const QString id = crStr(m_rows, u"F_ID");
    const Currency rebate = crCur(m_rows, u"F_REBATE", Currency(100));
    // Keeps the row's ticket money within its sum: on a sum of 30, tickets of 50 are booked as 30
    // and tickets of 20 as 20. A negative sum books 0.
    if (tickets.money > sum) {
        TCashCalcBehavior::SpreadTicketMoney(id, rebate, tickets.money, sum);
        crPut(m_rows, u"F_TICKETMONEY", sum < Currency() ? Currency() : sum);
    } else {
        if (!tickets.money.isZero())
            TCashCalcBehavior::SpreadTicketMoney(id, rebate, Currency(), Currency());
        crPut(m_rows, u"F_TICKETMONEY", tickets.money);
    }
    crPost(m_rows);
    return true;
}

// Mode 3: the member card's gift counts (and one more when the spending passed the
// minimum) come off the count the time step has just worked out, never below 0.
void TLeastRun::UpdateLeastBathAmount(bool aPassed)
{
    // Expects the cursor on the make-up row. The gift count below walks the same cursor, so the
    // place is kept and restored before the row is read.
    const TBookmark row = m_rows.GetBookmark();
    if (!(Clock::now() > crWhen(m_rows, u"F_STARTDATETIME")))
        return;
    const QString consumeID = crStr(m_rows, u"F_ID");
    const QString giftItem = m_shop.HandBrandIsLeastNoAutoCalTicketGoodsID;
    // Gifts are the whole quantities on the receive's rows of giftItem, returns left out. Without
    // such an item g stays 0 and only the passed minimum can take off a unit.
    qint64 g = 0;
    if (!giftItem.isEmpty())
        for (m_rows.First(); !m_rows.Eof(); m_rows.Next())
            if (ofReceive(m_rows) && crStr(m_rows, u"F_BACKCONSUMEID").isEmpty() &&
                crStr(m_rows, u"F_GOODSID") == giftItem)
                g += crCur(m_rows, u"F_AMOUNT").truncated();
    m_rows.GotoBookmark(row);
    // n must come fresh from the time step. A count of 3 with one gift is stored as 2; starting
    // from that 2 on the next run would take the gift off again.
    const qint64 n = crCur(m_rows, u"F_AMOUNT").truncated();
    const qint64 h = aPassed ? g + 1 : g;
    if (h > 0 && n > 0) {
        // With n 3, one gift and the minimum passed, h is 2 and left is 1. The remark reads 3-2=1
        // and tells the unit for the minimum from the gift. With n 1 and h 2 left is 0, not -1.
        const qint64 left = std::max<qint64>(0, n - h);
        QString remark = u"手牌最低消费参数3,卡赠送次数:"_s + QString::number(n) + u'-' +
                         QString::number(h) + u'=' + QString::number(left);
        if (aPassed)
            remark += u",其中有1个为满减 赠送次为"_s + QString::number(h - 1);
        crPut(m_rows, u"F_REMARK", remark);
        crPut(m_rows, u"F_AMOUNT", Currency(left));
        const Currency sum = crCur(m_rows, u"F_PRICE") * left;
        crPut(m_rows, u"F_GATHERINGSUM", sum);
        crPut(m_rows, u"F_RECEIVABLESUM", sum);
        crPost(m_rows);
    }
    // Only the general make-up item is deleted at 0; a children's item of its own stays with count
    // 0. While this setting is on, runReceive gets here only with spending below the minimum, so
    // aPassed is false and the 0 comes from the time or the gifts.
    if (crCur(m_rows, u"F_AMOUNT").isZero() && gShopWorkerQueueParameter.EnableDeleteFreeLeastGoods &&
        crStr(m_rows, u"F_GOODSID") == m_shop.HandBrandLeastGoodsID) {
        m_rows.Delete();
        ++gEditCount;
        return;
    }
    // The count record keeps the parts of the calculation, not its result: n before the deduction,
    // the unit for the passed minimum, and the gifts. An existing record of the make-up row is
    // updated, otherwise one is added.
    if (!crOpen(m_bathAmount))
        return;
    const TKeptCursor bathKept(m_bathAmount);
    TClientDataSet& bath = *bathKept;
    if (bath.Locate(u"F_CONSUMEID"_s, OleVariant(consumeID))) {
        crPut(bath, u"F_Amount", Currency(n));
        crPut(bath, u"F_ManJianAmount", Currency(aPassed ? 1 : 0));
        crPut(bath, u"F_GiveAmount", Currency(g));
        crPost(bath);
        return;
    }
    const QString id = TCashCalcBehavior::GetBathAmountID();
    bath.Append();
    crSet(bath, u"F_ID", id);
    crSet(bath, u"F_CONSUMEID", consumeID);
    crSet(bath, u"F_Amount", OleVariant(Currency(n)));
    crSet(bath, u"F_ManJianAmount", OleVariant(Currency(aPassed ? 1 : 0)));
    crSet(bath, u"F_GiveAmount", OleVariant(Currency(g)));
    bath.Post();
}

// Mode 1: the make-up row tops the receive's spending up to the minimum.
void TLeastRun::calcMode1(Currency aLeast)
{
    const Currency t = spent(true);
    // Returned make-up rows count as the F_OLDSUM of the first one times their number: two of
    // them, the first with 50, give r = 100.
    Currency r;
    int returned = 0;
    for (m_rows.First(); !m_rows.Eof(); m_rows.Next())
        if (crStr(m_rows, u"F_RECEIVEID") == m_receiveID &&
            !crStr(m_rows, u"F_BACKCONSUMEID").isEmpty() && crStr(m_rows, u"F_GOODSID") == m_item) {
            if (returned++ == 0)
                r = crCur(m_rows, u"F_OLDSUM");
        }
    r = r * returned;
    const auto makeUp = [this](const TClientDataSet& row) {
        return ofReceive(row) && crStr(row, u"F_GOODSID") == m_item && !crMovedIn(row);
    };
    const bool found = first(makeUp);
    if (aLeast < t - r) {
        if (!found)
            return;
        // Once the minimum is passed, the shop setting decides whether the make-up row goes or
        // stays with its price and sums at 0.
        if (m_shop.EnableDeleteFreeLeastGoods) {
            m_rows.Delete();
            ++gEditCount;
            return;
        }
        if (!crStr(m_rows, u"F_BACKCONSUMEID").isEmpty())
            return;
        for (const char16_t* f : {u"F_PRICE", u"F_OLDPRICE", u"F_GATHERINGSUM", u"F_RECEIVABLESUM"})
            crPut(m_rows, f, Currency());
        crPost(m_rows);
        return;
    }
    // With a minimum of 200 and spending of 150, due is 50. With no returns and spending of
    // exactly 200, due is 0 and the row is still written, with that 0.
    const Currency due = aLeast - t;
    if (found) {
        if (!crStr(m_rows, u"F_BACKCONSUMEID").isEmpty())
            return;
        // The row's own sums follow its price, as the pricing would write them.
        for (const char16_t* f : {u"F_PRICE", u"F_OLDPRICE", u"F_GATHERINGSUM", u"F_RECEIVABLESUM",
                                  u"F_OLDSUM"})
            crPut(m_rows, f, due);
        crPost(m_rows);
        return;
    }
    const QString id = TCashCalcBehavior::GetConsumeID();
    m_rows.Append();
    ++gEditCount;
    noteAppended(id);
    crSet(m_rows, u"F_ID", id);
    crSet(m_rows, u"F_RECEIVEID", m_receiveID);
    crSet(m_rows, u"F_ENTERDATETIME", OleVariant(Clock::now()));
    crSet(m_rows, u"F_GOODSID", m_item);
    // One make-up of the amount due: the checkout prices a row by its quantity.
    crSet(m_rows, u"F_AMOUNT", OleVariant(Currency(1)));
    crSet(m_rows, u"F_ISPRIOR", 0);
    crSet(m_rows, u"F_USERID", gUserName);
    crSet(m_rows, u"F_STATE", u"正常"_s);
    for (const char16_t* f : {u"F_PRICE", u"F_OLDPRICE", u"F_GATHERINGSUM", u"F_RECEIVABLESUM",
                              u"F_OLDSUM"})
        crSet(m_rows, f, OleVariant(due));
    if (const TClientDataSet* g = goods(m_item))
        crSet(m_rows, u"F_CANREBATE", crNum(*g, u"F_CANREBATE"));
    m_rows.Post();
}

void TLeastRun::runReceive(const QString& aReceiveID, const TDateTime& aReceiveTime,
                           Currency aLeast, const QString& aItem)
{
    // One run object serves all receives in turn. These fields must be set before a helper is
    // called, because the row tests read them.
    m_receiveID = aReceiveID;
    m_receiveTime = aReceiveTime;
    m_item = aItem;
    // Splitting an empty text gives a list with one empty entry, which would match goods without a
    // sub-category. An empty setting therefore gets an empty list.
    m_excludedTypes = m_shop.HandBrandLeastGoodsIDs.isEmpty()
                          ? QStringList()
                          : m_shop.HandBrandLeastGoodsIDs.split(u',');
    const int mode = m_shop.HandBrandIsLeast;
    if (mode == 3) {
        // If the minimum is reached and deletion is on, the make-up rows go. With deletion off and
        // a minimum of 0 nothing changes. The extra free unit needs spending above the minimum: at
        // a minimum of 100, spending 100 does not earn it and 101 does.
        const Currency t = spent(false);
        if (t >= aLeast && m_shop.EnableDeleteFreeLeastGoods) {
            RemoveLeastRows();
        } else if (aLeast > Currency()) {
            EnsureLeastRow();
            // The gifts come off the count worked out by time in this very run only.
            if (PriceLeastRowByTime())
                UpdateLeastBathAmount(aLeast < t);
            // Comes last, because it walks the cursor away from the make-up row the steps above
            // work on.
            RepriceMovedLeastRows();
        }
        return;
    }
    if (mode == 1) {
        calcMode1(aLeast);
        return;
    }
    // For a fixed admission the spending plays no part: a minimum above 0 keeps one make-up row,
    // otherwise the rows are removed.
    if (aLeast > Currency()) {
        EnsureLeastRow();
        RepriceMovedLeastRows();
    } else {
        RemoveLeastRows();
    }
}

// The tag's hand-tag type; empty when the tag or its type is not given.
QString handBrandTypeOf(TClientDataSet* aHandBrand, const QString& aHandBrandID)
{
    if (aHandBrandID.isEmpty() || !crOpen(aHandBrand))
        return {};
    const TKeptCursor tagKept(aHandBrand);
    TClientDataSet& tag = *tagKept;
    return tag.Locate(u"F_ID"_s, OleVariant(aHandBrandID)) ? crStr(tag, u"F_HANDBRANDTYPEID")
                                                           : QString();
}

// The minimum consumption of the tag's type; 0 when the tag, its type or the type's row is
// missing.
Currency GetHandBrandLeastMoney(TClientDataSet* aHandBrand, TClientDataSet* aHandBrandType,
                                const QString& aHandBrandID)
{
    const QString typeID = handBrandTypeOf(aHandBrand, aHandBrandID);
    if (typeID.isEmpty() || !crOpen(aHandBrandType))
        return {};
    const TKeptCursor typeKept(aHandBrandType);
    TClientDataSet& type = *typeKept;
    return type.Locate(u"F_ID"_s, OleVariant(typeID)) ? crCur(type, u"F_MONEY") : Currency();
}

bool IsChildrenHandBrand(TClientDataSet* aHandBrand, const QString& aHandBrandID)
{
    const QString children = gShopWorkerQueueParameter.ChildrenHandBrandType;
    // The test for an empty setting is needed: a tag without a type gives an empty text, which
    // would equal an unset children type and pass for a children's tag.
    return !children.isEmpty() && handBrandTypeOf(aHandBrand, aHandBrandID) == children;
}

} // namespace

// Runs the rule on the shared datasets. Only receives and consumption must be open. Without the
// tag datasets the minimum is 0, and without cdsBathAmount the counts are not recorded.
void TCashCalcBehavior::CalHandBrandLeast(const QString& aStartGoodsStartDataTime)
{
    TClientDataSet* receive = ReceiveCds();
    TClientDataSet* consume = ConsumeCds();
    if (!crOpen(receive) || !crOpen(consume))
        return;
    CalHandBrandLeast_Plus(*receive, CdsDataSet(&TCdsDSSM::cdsVGoods), *consume,
                           CdsDataSet(&TCdsDSSM::cdsHandBrand),
                           CdsDataSet(&TCdsDSSM::cdsHandBrandType),
                           CdsDataSet(&TCdsDSSM::cdsBathAmount), aStartGoodsStartDataTime);
}

void TCashCalcBehavior::CalHandBrandLeast_Plus(TClientDataSet& cdsReceive,
                                               TClientDataSet* cdsVGoods,
                                               TClientDataSet& cdsConsume,
                                               TClientDataSet* cdsHandBrand,
                                               TClientDataSet* cdsHandBrandType,
                                               TClientDataSet* cdsBathAmount,
                                               const QString& aStartGoodsStartDataTime)
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    if (shop.HandBrandIsLeast == 0)
        return;
    if (shop.HandBrandLeastGoodsID.isEmpty()) {
        ruleTell(u"最低手牌消费对应的项目编号不存在,请通知管理员!"_s);
        return;
    }
    if (!crOpen(&cdsReceive) || !crOpen(&cdsConsume))
        return;
    // Settles an edit still pending on the caller's cursor before the run reads and changes the
    // rows through its own.
    cdsConsume.CheckBrowseMode();
    crClearFilter(cdsConsume);
    const WalkGuard guard(cdsConsume);
    TLeastRun run(cdsConsume, cdsVGoods, cdsBathAmount, aStartGoodsStartDataTime);
    const TKeptCursor receivesKept(&cdsReceive);
    TClientDataSet& receives = *receivesKept;
    // The ids are listed first and each receive is located again, so the loop does not depend on
    // where the cursor stands.
    QStringList ids;
    for (receives.First(); !receives.Eof(); receives.Next())
        ids << crStr(receives, u"F_ID");
    const bool hasPrior = receives.FindField(u"F_PRIORCHECKOUTID") != nullptr;
    for (const QString& id : std::as_const(ids)) {
        if (!receives.Locate(u"F_ID"_s, OleVariant(id)))
            continue;
        if (shop.IsContinuousAndCancelPaidGoods && !crStr(receives, u"F_ContinuousId").isEmpty())
            continue;
        const QString tagID = crStr(receives, u"F_HANDBRANDID");
        if (tagID.isEmpty() || (hasPrior && !crStr(receives, u"F_PRIORCHECKOUTID").isEmpty()))
            continue;
        // A children's tag changes only the make-up item; its minimum comes from the tag's type
        // like that of other tags.
        run.runReceive(id, crWhen(receives, u"F_DATETIME"),
                       GetHandBrandLeastMoney(cdsHandBrand, cdsHandBrandType, tagID),
                       IsChildrenHandBrand(cdsHandBrand, tagID) ? shop.ChildrenHandBrandLestGoodsID
                                                                : shop.HandBrandLeastGoodsID);
    }
}
