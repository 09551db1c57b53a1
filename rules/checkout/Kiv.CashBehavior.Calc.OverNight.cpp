// Hand-tag overtime and overnight fees: one overtime row once a receive has stayed longer
// than the shop's minutes, and one overnight fee for every daily time point its stay has
// crossed, with a row per crossed period that a review may cancel.

#include "Kiv.CashBehavior.Calc.h"

#include "Kiv.CashBehavior.Calc.Rows.h"

#include "AppInfo.h"
#include "ParameterRecord.h"
#include "RuleTalk.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"

#include <QSet>

#include <vector>

using namespace Qt::StringLiterals;
using namespace calcrows;

namespace {

// The text doubles as the key of a period row: SyncOverNightAmounts compares it with the stored
// F_TIMEQUANTUM. A change of format or separator would make stored rows mismatch, so they would be
// deleted and added again without their cancel marks.
QString periodText(const QDateTime& aFrom, const QDateTime& aTo)
{
    const QString format = u"yyyy-MM-dd hh:mm:ss"_s;
    return aFrom.toString(format) + u" -> "_s + aTo.toString(format);
}

// The daily time point of aDay: the shop's hour of the day.
QDateTime timePoint(const QDate& aDay)
{
    // The setting holds the hour as text, so "06" is read as 06:00:00. A text that does not parse
    // as a time puts the point at midnight.
    const QTime at = QTime::fromString(gShopWorkerQueueParameter.OverNighTimeInterval +
                                           u":00:00"_s,
                                       u"hh:mm:ss"_s);
    return QDateTime(aDay, at.isValid() ? at : QTime(0, 0));
}

// Under a non-zero HandBrandExpensesCalType a moved-in row does not count as the receive's own, so
// it neither stops a new fee row nor is taken for the fee row to update.
bool ofReceive(const TClientDataSet& aRow, const QString& aReceiveID)
{
    return crStr(aRow, u"F_RECEIVEID") == aReceiveID &&
           !(gShopWorkerQueueParameter.HandBrandExpensesCalType != 0 && crMovedIn(aRow));
}

// Answers the cursor itself, standing on the goods, so the result holds only until the cursor is
// moved again. A closed list, an empty ID or an unknown goods gives null.
const TClientDataSet* locateGoods(TClientDataSet& aCursor, bool aOpen, const QString& aID)
{
    return aOpen && !aID.isEmpty() && aCursor.Locate(u"F_ID"_s, OleVariant(aID)) ? &aCursor
                                                                                   : nullptr;
}

// The period rows of the overnight row aConsumeID follow the periods of this run; the
// periods cancelled on review stay cancelled. Answers how many of them are cancelled.
int SyncOverNightAmounts(TClientDataSet* aAmounts, const QString& aConsumeID,
                         const QStringList& aPeriods)
{
    if (!crOpen(aAmounts))
        return 0;
    const QString point = gShopWorkerQueueParameter.OverNighTimeInterval;
    const TKeptCursor rowsKept(aAmounts);
    TClientDataSet& rows = *rowsKept;
    QSet<QString> present;
    int cancelled = 0;
    for (rows.First(); !rows.Eof();) {
        const QString period = crStr(rows, u"F_TIMEQUANTUM");
        if (crStr(rows, u"F_CONSUMEID") != aConsumeID) {
            rows.Next();
            continue;
        }
        // A row stays only when its time point is still the configured one, its period belongs to
        // this run and no earlier row holds that period. Duplicates and rows from a changed hour
        // fall to the delete branch.
        if (crStr(rows, u"F_TIMEPOINT") == point && aPeriods.contains(period) &&
            !present.contains(period)) {
            present.insert(period);
            // Added up for kept rows only, so a duplicate cannot cancel a period twice.
            cancelled += crNum(rows, u"F_CANCEL");
            rows.Next();
        } else {
            // Delete leaves the cursor on the following row, so a Next here would skip one.
            rows.Delete();
        }
    }
    for (const QString& period : aPeriods) {
        if (present.contains(period))
            continue;
        const QString id = TCashCalcBehavior::GetBathAmountID();
        rows.Append();
        crSet(rows, u"F_ID", id);
        crSet(rows, u"F_CONSUMEID", aConsumeID);
        crSet(rows, u"F_TIMEPOINT", point);
        crSet(rows, u"F_TIMEQUANTUM", period);
        // A period without a row starts uncancelled, so it is charged until a review sets
        // F_CANCEL.
        crSet(rows, u"F_CANCEL", 0);
        crSet(rows, u"F_AMOUNT", 1);
        rows.Post();
        present.insert(period);
    }
    return cancelled;
}

} // namespace

// Goes back one day at a time from today's point until it reaches aStart. With the point at 06:00,
// a start on Monday 20:00 and now Wednesday 10:00, it lists Tuesday 06:00 to Wednesday 06:00, then
// Monday 20:00 to Tuesday 06:00, and answers 2.
int TCashCalcBehavior::CountOverNightPoints(const QDateTime& aNow, const QDateTime& aStart,
                                            QStringList& oPeriods)
{
    oPeriods.clear();
    if (aStart.addSecs(qint64(gShopWorkerQueueParameter.OverNighTimeOut) * 3600) > aNow)
        return 0;
    int result = 0;
    for (int r = 0;; ++r) {
        const QDateTime p = timePoint(aNow.date().addDays(-r));
        const QDateTime q = timePoint(aNow.date().addDays(-r - 1));
        if (aStart > p) {
            result = r;
            break;
        }
        // A start exactly on a point counts that point as crossed, and its period begins and ends
        // at the same moment.
        if (aStart == p) {
            oPeriods << periodText(aStart, p);
            result = r + 1;
            break;
        }
        // The oldest period is cut to begin at aStart; the others run from point to point.
        oPeriods << periodText(aStart > q ? aStart : q, p);
    }
    // Today's point lies ahead: it was counted but is not crossed yet.
    if (aNow < timePoint(aNow.date()))
        --result;
    return std::max(0, result);
}

void TCashCalcBehavior::CalHandBrandOverTime()
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    if (!shop.IsHandBrandOverTime)
        return;
    if (shop.HandBrandOverTimeGoodsID.isEmpty()) {
        ruleTell(u"最低手牌超时费对应的项目编号不存在,请通知管理员!"_s);
        return;
    }
    TClientDataSet* receive = ReceiveCds();
    TClientDataSet* consume = ConsumeCds();
    if (!crOpen(receive) || !crOpen(consume))
        return;
    consume->CheckBrowseMode();
    // A filter left on could hide an existing overtime row, and the receive would be charged a
    // second time.
    crClearFilter(*consume);
    const WalkGuard guard(*consume);
    TCalcLookups lookups;
    const TKeptCursor receivesKept(receive);
    TClientDataSet& receives = *receivesKept;
    const TKeptCursor rowsKept(consume);
    TClientDataSet& rows = *rowsKept;
    const QString item = shop.HandBrandOverTimeGoodsID;
    const TDateTime now = Clock::now();
    for (receives.First(); !receives.Eof(); receives.Next()) {
        if (receiveHandBrandShowID(receives, *receive).isEmpty())
            continue;
        const QString id = crStr(receives, u"F_ID");
        bool charged = false;
        for (rows.First(); !rows.Eof() && !charged; rows.Next())
            charged = ofReceive(rows, id) && crStr(rows, u"F_GOODSID") == item;
        // With a timeout of 720 minutes and an opening at 08:00:00, nothing is due at 20:00:00 and
        // the row is added from one second later.
        const TDateTime opened = crWhen(receives, u"F_DATETIME");
        // Due strictly after the timeout, and added once.
        if (charged || !(now > opened.addSecs(qint64(shop.HandBrandOverTimeOut) * 60)))
            continue;
        const TClientDataSet* goods = lookups.goods(item);
        const QString rowID = NextTemporaryID();
        rows.Append();
        ++gEditCount;
        noteAppended(rowID);
        crSet(rows, u"F_ID", rowID);
        crSet(rows, u"F_RECEIVEID", id);
        crSet(rows, u"F_GOODSID", item);
        crSet(rows, u"F_AMOUNT", OleVariant(Currency(1)));
        crSet(rows, u"F_ISPRIOR", 0);
        crSet(rows, u"F_USERID", gUserName);
        crSet(rows, u"F_STATE", u"正常"_s);
        crSet(rows, u"F_STARTDATETIME", OleVariant(opened));
        if (goods) {
            crSet(rows, u"F_PRICE", OleVariant(crCur(*goods, u"F_PRICE")));
            crSet(rows, u"F_CANREBATE", crNum(*goods, u"F_CANREBATE"));
        }
        crSet(rows, u"F_OLDPRICE", OleVariant(crCur(rows, u"F_PRICE")));
        rows.Post();
    }
}

void TCashCalcBehavior::CalOverNight()
{
    TClientDataSet* receive = ReceiveCds();
    TClientDataSet* consume = ConsumeCds();
    if (!crOpen(receive) || !crOpen(consume))
        return;
    CalOverNight_Plus(*consume, *receive, CdsDataSet(&TCdsDSSM::cdsVGoods),
                      CdsDataSet(&TCdsDSSM::cdsOverNightAmount));
}

// Brings each receive with crossed points to one fee row whose amount is those points less the
// cancelled ones. The order matters: count, remove surplus rows, add a missing one, match the
// period rows, then price.
void TCashCalcBehavior::CalOverNight_Plus(TClientDataSet& cdsConsume, TClientDataSet& cdsReceive,
                                          TClientDataSet* cdsVGoods,
                                          TClientDataSet* cdsOverNightAmount)
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    const QString item = shop.OverNightGoodsID;
    if (item.isEmpty() || !crOpen(&cdsConsume) || !crOpen(&cdsReceive))
        return;
    cdsConsume.CheckBrowseMode();
    crClearFilter(cdsConsume);
    const WalkGuard guard(cdsConsume);
    // A cursor of its own keeps the lookups from moving the shared goods list.
    TClientDataSet goodsCursor;
    const bool goodsOpen = crOpen(cdsVGoods);
    if (goodsOpen)
        goodsCursor.CloneCursor(cdsVGoods, true);
    const TKeptCursor receivesKept(&cdsReceive);
    TClientDataSet& receives = *receivesKept;
    const TKeptCursor rowsKept(&cdsConsume);
    TClientDataSet& rows = *rowsKept;
    const QDateTime now = Clock::currentDateTime();
    for (receives.First(); !receives.Eof(); receives.Next()) {
        if (receiveHandBrandShowID(receives, cdsReceive).isEmpty())
            continue;
        const QString id = crStr(receives, u"F_ID");
        const QDateTime opened = crWhen(receives, u"F_DATETIME").toDateTime();
        // Seconds are dropped, so a timeout of 2 hours is passed at 121 full minutes. An opening
        // time ahead of now counts as 0.
        const qint64 minutes = std::max<qint64>(0, opened.secsTo(now) / 60);
        // A receive younger than the timeout keeps whatever overnight rows it has.
        if (!(qint64(shop.OverNighTimeOut) * 60 < minutes))
            continue;
        QStringList periods;
        const int count = CountOverNightPoints(now, opened, periods);
        // Bookmarks are gathered first and rows deleted afterwards, so the walk is not disturbed
        // by its own deletions.
        std::vector<TBookmark> open;
        for (rows.First(); !rows.Eof(); rows.Next())
            if (ofReceive(rows, id) && crStr(rows, u"F_BACKCONSUMEID").isEmpty() &&
                crStr(rows, u"F_GOODSID") == item)
                open.push_back(rows.GetBookmark());
        // One row survives when there is something to count, none otherwise. Of three rows with a
        // count of 2 the first two go and the last one found stays.
        while (open.size() > (count > 0 ? 1u : 0u)) {
            rows.GotoBookmark(open.front());
            rows.Delete();
            ++gEditCount;
            open.erase(open.begin());
        }
        if (count == 0)
            continue;
        if (open.empty()) {
            const QString rowID = GetConsumeID();
            rows.Append();
            ++gEditCount;
            noteAppended(rowID);
            crSet(rows, u"F_ID", rowID);
            crSet(rows, u"F_RECEIVEID", id);
            crSet(rows, u"F_GOODSID", item);
            crSet(rows, u"F_ISPRIOR", 0);
            crSet(rows, u"F_USERID", gUserName);
            crSet(rows, u"F_STATE", u"正常"_s);
            crSet(rows, u"F_STARTDATETIME", OleVariant(TDateTime::fromDateTime(opened)));
            if (const TClientDataSet* goods = locateGoods(goodsCursor, goodsOpen, item))
                crSet(rows, u"F_CANREBATE", crNum(*goods, u"F_CANREBATE"));
            rows.Post();
            open.push_back(rows.GetBookmark());
        }
        rows.GotoBookmark(open.front());
        const int cancelled = SyncOverNightAmounts(cdsOverNightAmount, crStr(rows, u"F_ID"),
                                                   periods);
        rows.GotoBookmark(open.front());
        // Three crossed points with one cancelled give 2, and at a price of 50 a sum of 100. When
        // a review has cancelled all of them the row stays with amount 0.
        const Currency due(std::max(0, count - cancelled));
        crPut(rows, u"F_AMOUNT", due);
        // Without the item the row keeps the money it had.
        if (const TClientDataSet* goods = locateGoods(goodsCursor, goodsOpen, item)) {
            const Currency price = crCur(*goods, u"F_PRICE");
            crPut(rows, u"F_PRICE", price);
            crPut(rows, u"F_OLDPRICE", price);
            crPut(rows, u"F_GATHERINGSUM", price * due);
            crPut(rows, u"F_RECEIVABLESUM", price * due);
        }
        crPost(rows);
    }
}
