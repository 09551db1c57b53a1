/*
 * Loads the data of a technician queue board and turns it into a grid described as plain data,
 * with no drawing done here. Create fills the datasets in a fixed order, after which the two Draw
 * methods collect dataset pointers and settings for the static BuildLayout, which works from its
 * arguments alone. BuildLayout groups queue rows by headship, turns each stored place into a
 * column and row, and adds names, flags, shifts and counts from hash look-ups. The history part
 * extracts a record into a before and an after picture; Compare stores their differences in
 * m_differences, from which DifferenceColor colours cells.
 */
#include "WorkerQueueBoardLogic.h"

#include "DateTime.h"
#include "Kiv.Logger.h"
#include "KivDeskRoutines.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/DisposeRuleClient.h"
#include "proxies/HeadShipRuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"

#include <QSet>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A missing field and a null both give an empty string, so callers need no check of their own.
// Trimming lets ids match as hash keys even when one dataset pads them with blanks.
QString wqbText(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

int wqbInt(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// Accepts a null pointer, so a source left unset in the layout sources simply drops its part of
// the grid.
bool wqbUsable(TClientDataSet* ds, QStringView field)
{
    return ds && ds->Active() && ds->FindField(field);
}

// The separator keeps pairs apart that would otherwise run together: "1" with "23" and "12" with
// "3" would both give "123".
QString wqbKey(const QString& a, const QString& b)
{
    return a + u'\x1f' + b;
}

// Walks every row of a dataset, its filter lifted and its cursor put back.
template <class F> void wqbEach(TClientDataSet& ds, F&& f)
{
    if (!ds.Active())
        return;
    const bool filtered = ds.Filtered();
    ds.SetFiltered(false);
    // The bookmark is taken after the filter is lifted and used before it returns, so marking and
    // jumping back see the same set of rows. The callback must not move the cursor, since the loop
    // steps on from wherever it stands.
    const TBookmark mark = ds.GetBookmark();
    for (ds.First(); !ds.Eof(); ds.Next())
        f(ds);
    if (ds.BookmarkValid(mark))
        ds.GotoBookmark(mark);
    ds.SetFiltered(filtered);
}

void wqbLoad(TClientDataSet& aTarget, const OleVariant& aPacket)
{
    aTarget.Close();
    aTarget.SetData(aPacket);
    aTarget.Open();
}

} // namespace

QPoint TWorkerQueueLayout::FindWorker(const QString& aShowWorkerId) const
{
    const QString wanted = aShowWorkerId.trimmed();
    // A cell whose technician is missing from the name list carries no job number, so an empty
    // search is refused before it could match one.
    if (wanted.isEmpty())
        return {-1, -1};
    // QHash iterates in no fixed order, so the topmost and then leftmost match is tracked
    // explicitly; x below 0 means nothing has been found yet.
    QPoint best(-1, -1);
    for (auto it = Cells.constBegin(); it != Cells.constEnd(); ++it) {
        if (QueueGrid::WorkerNumberOfCell(it->Text) != wanted)
            continue;
        // The first block's cell wins when a technician stands in several headships.
        if (best.x() < 0 || it.key().y() < best.y() ||
            (it.key().y() == best.y() && it.key().x() < best.x()))
            best = it.key();
    }
    return best;
}

TWorkerQueueBoardLogic::TWorkerQueueBoardLogic() = default;

void TWorkerQueueBoardLogic::Create(const QString& aShopID, const QString& aAppPath,
                                    const QDateTime& aNow)
{
    Params = TWorkerQueueBoardParams::FromParameters();
    ShopID = aShopID;
    AppPath = aAppPath;
    // The period spans two calendar days: on the 10th it runs from the 9th at the queue start time
    // to the 10th at the queue end time.
    if (Params.StartWorkerQueueType == 2) {
        const QDate today = aNow.date();
        const QString start = today.addDays(-1).toString(u"yyyy-MM-dd"_s) + u' ' + QueueStartTime();
        const QString end = today.toString(u"yyyy-MM-dd"_s) + u' ' + QueueEndTime();
        TWorkerQueueRuleClient proxy;
        wqbLoad(cdsYesterData, proxy.GetVStatisticsDataByDate(start, end, aShopID, false));
    }
    cdsShop.Close();
    if (!aShopID.isEmpty()) {
        TShopRuleClient shops;
        wqbLoad(cdsShop, shops.GetAll(false));
    }
    LoadHeadShipsAndSchedules();
    LoadQueueBoard(aShopID, aAppPath);
    // The pictures and differences are emptied before the day's records load, because that load
    // may fill the pictures at once. On a day without records they stay closed.
    cdsBeforeQueue.Close();
    cdsAfterQueue.Close();
    m_differences.clear();
    QString unreadable;
    // An unreadable record is logged and creation goes on, so the board still opens and the plan
    // below still loads.
    if (!LoadChangeRecords(aNow.date(), aShopID, aAppPath, unreadable))
        TKivLogger::Log(SynLogLevel::sllError, u"TWorkerQueueForm.FormCreate: "_s + unreadable);
    LoadPlan(cdsDisposeNew, aNow.date());
}

int TWorkerQueueBoardLogic::PositionsPerRow(int aWidth, int aColWidth, int aFixedColWidth,
                                            int aExtraWidth, int aFallback)
{
    // Guards the division below against a zero width. The result is at least 1 on every path,
    // which BuildLayout relies on when it divides by it.
    if (aColWidth <= 0)
        return std::max(1, aFallback);
    // With a width of 1024, columns of 60, a fixed column of 60 and nothing extra, this is 904 /
    // 60, so 15 places per row.
    const int n = (aWidth - aColWidth - aFixedColWidth - aExtraWidth) / aColWidth;
    return n >= 1 ? n : std::max(1, aFallback);
}

TWorkerQueueLayout TWorkerQueueBoardLogic::BuildLayout(const TWorkerQueueBoardParams& p,
                                                       const TWorkerQueueLayoutSources& src,
                                                       const TWorkerQueueLayoutArgs& args)
{
    TWorkerQueueLayout L;
    L.Fast = args.Fast;
    L.FixedColWidth = args.Fast ? 80 : 60;
    L.TitleFontSize = args.Fast ? 14 : 15;
    L.ColWidth = p.DefaultColWidth > 0 ? p.DefaultColWidth : 60;
    // Receives the configured width, not the corrected L.ColWidth: a setting of 0 draws columns of
    // 60 but takes the place count from OneRowsWorkerAmount.
    const int n = PositionsPerRow(args.Width, p.DefaultColWidth, L.FixedColWidth, args.ExtraWidth,
                                  p.OneRowsWorkerAmount);
    L.N = n;
    // The two additional columns are the headship name on the left and the place range on the
    // right.
    L.ColCount = n + 2;
    // Four header rows. RowHeadShipIds starts with four empty entries and nextRow with 4 to match;
    // all three must change together or ids and heights drift from their rows.
    L.RowHeights = {13, 13, 26, 26};
    L.Texts.insert(QPoint(0, 0), !args.OrderChoiceEnabled ? u"顺序调整"_s
                                 : args.ByOriginal        ? u"原始顺序"_s
                                                          : u"当前顺序"_s);
    L.Merges.push_back({0, 0, L.ColCount, 2});
    L.Texts.insert(QPoint(0, 2), u"职务"_s);
    L.Merges.push_back({0, 2, 1, 2});
    L.Merges.push_back({1, 2, L.ColCount - 1, 1});
    L.Texts.insert(QPoint(L.ColCount - 1, 3), u"序号"_s);
    for (int k = 1; k <= n; ++k)
        L.Texts.insert(QPoint(k, 3), QString::number(k));
    L.RowHeadShipIds = QStringList(4, QString());

    TClientDataSet* queue = src.Queue;
    // Without a usable queue the result is still a valid grid, made of the header rows alone.
    if (!wqbUsable(queue, u"F_WORKERID") || !queue->FindField(u"F_HEADSHIPID")) {
        L.RowCount = int(L.RowHeights.size());
        return L;
    }
    // Look-ups built once per layout: job number and sex by archive id, flag by pair, shift
    // names by id, the shift as loaded and the previous day's counts by pair.
    QHash<QString, std::pair<QString, bool>> names;
    if (wqbUsable(src.Names, u"F_ARCHIVESID"))
        wqbEach(*src.Names, [&](TClientDataSet& d) {
            names.insert(wqbText(d, u"F_ARCHIVESID"),
                         {wqbText(d, u"F_ID"), wqbText(d, u"F_SEX") == u"男"_s});
        });
    QHash<QString, QString> flags;
    if (p.IsGridShowFlag && wqbUsable(src.States, u"F_HEADSHIPFLAG"))
        wqbEach(*src.States, [&](TClientDataSet& d) {
            flags.insert(wqbKey(wqbText(d, u"F_HEADSHIPID"), wqbText(d, u"F_WORKERID")),
                         wqbText(d, u"F_HEADSHIPFLAG"));
        });
    QHash<QString, QString> shifts;
    QHash<QString, QString> loadedShift;
    if (p.IsGridShowSchedule) {
        if (wqbUsable(src.Schedules, u"F_NAME"))
            wqbEach(*src.Schedules, [&](TClientDataSet& d) {
                shifts.insert(wqbText(d, u"F_ID"), d.FieldByName(u"F_NAME")->AsString());
            });
        // Original is null for a history picture, so loadedShift stays empty there and no shift is
        // shown as changed.
        if (wqbUsable(src.Original, u"F_SCHEDULEID"))
            wqbEach(*src.Original, [&](TClientDataSet& d) {
                loadedShift.insert(wqbKey(wqbText(d, u"F_HEADSHIPID"), wqbText(d, u"F_WORKERID")),
                                   wqbText(d, u"F_SCHEDULEID"));
            });
    }
    QHash<QString, int> yester;
    // Fast drawing takes the turn counts from the queue rows even with start type 2.
    const bool yesterCounts = p.StartWorkerQueueType == 2 && !args.Fast;
    if (yesterCounts && wqbUsable(src.YesterData, u"F_TURNTIMECOUNT"))
        wqbEach(*src.YesterData, [&](TClientDataSet& d) {
            yester.insert(wqbKey(wqbText(d, u"F_HEADSHIPID"), wqbText(d, u"F_WORKERID")),
                          wqbInt(d, u"F_TURNTIMECOUNT"));
        });

    // One pass over the queue: its rows grouped by headship in the queue's order.
    struct Row
    {
        QString worker;
        int position = 0, state = 0, queueState = 0, turns = 0;
        QString schedule;
    };
    const bool original = p.WorkerQueueType == 0 && args.ByOriginal;
    QHash<QString, std::vector<Row>> rows;
    wqbEach(*queue, [&](TClientDataSet& q) {
        // The braces fill Row in its declared order, so reordering its members would silently swap
        // the integers.
        rows[wqbText(q, u"F_HEADSHIPID")].push_back(
            {wqbText(q, u"F_WORKERID"),
             wqbInt(q, original ? u"F_ORIGINALINDEX" : u"F_CURRENTINDEX"),
             wqbInt(q, u"F_WORKERSTATE"), wqbInt(q, u"F_QUEUESTATE"), wqbInt(q, u"F_TRUNTIMES"),
             wqbText(q, u"F_SCHEDULEID")});
    });

    int nextRow = 4;
    for (const TWorkerQueueHeadShip& h : HeadShipsInOrder(src.HeadShips)) {
        // A headship without queue rows takes up no grid rows. Queue rows whose headship is not in
        // the ordered list are never looked up and so not drawn.
        const auto found = rows.constFind(h.id);
        if (found == rows.constEnd() || found->empty())
            continue;
        const int count = int(found->size());
        // Rounds up: 17 technicians at 15 per row give 31 / 15, so 2 rows.
        const int blockRows = (count + n - 1) / n;
        const int first = nextRow;
        nextRow += blockRows;
        L.Texts.insert(QPoint(0, first), h.name);
        if (blockRows > 1)
            L.Merges.push_back({0, first, 1, blockRows});
        for (int k = 0; k < blockRows; ++k) {
            L.RowHeights << p.DefaultRowHeight;
            L.RowHeadShipIds << h.id;
            // The label names the full range of the row, even where the block ends earlier: the
            // second row at 15 per row reads 16-30.
            L.Texts.insert(QPoint(L.ColCount - 1, first + k),
                           QString::number(k * n + 1) + u'-' + QString::number(k * n + n));
        }
        for (const Row& r : *found) {
            // Places run from 1 to the block's size; a place outside it has no cell.
            if (r.position < 1 || r.position > blockRows * n)
                continue;
            // Place 17 at 15 per row gives column 1 + 16 % 15 = 2 in the block's second row;
            // column 0 holds the headship name.
            const QPoint at(1 + (r.position - 1) % n, first + (r.position - 1) / n);
            // The earlier row in queue order keeps a doubly used place; the later one is logged
            // and left out of the grid.
            if (L.Cells.contains(at)) {
                TKivLogger::Log(SynLogLevel::sllError,
                                u"TWorkerQueueForm.DrawQueueGrid: %1 and %2 share place %3 of %4"_s
                                    .arg(L.Cells[at].WorkerId, r.worker)
                                    .arg(r.position)
                                    .arg(h.id));
                continue;
            }
            // An archive id missing from the name list yields an empty job number and Male false,
            // so the cell is still drawn but counts as not male in IsBlanked.
            const auto name = names.value(r.worker);
            TWorkerQueueCell c;
            c.WorkerId = r.worker;
            c.HeadShipId = h.id;
            c.State = r.state;
            c.Male = name.second;
            c.Brush = QueueGrid::StateColor(r.state);
            c.Text = name.first + (r.state == 1 ? u" "_s : QueueGrid::QueueLetter(r.queueState));
            const QString pair = wqbKey(h.id, r.worker);
            if (p.IsGridShowTurns) {
                // A pair without a previous-day row counts as 0 here; it does not fall back to the
                // queue's own turns.
                const int turns = yesterCounts ? yester.value(pair) : r.turns;
                c.TurnText = QueueGrid::TurnMark(turns);
            }
            if (p.IsGridShowFlag)
                c.FlagText = flags.value(pair);
            if (p.IsGridShowSchedule && !r.schedule.isEmpty()) {
                // Shift names are cut to two characters to fit the cell. A change from 早班 to 晚班
                // reads 早班>晚班; a pair absent from the loaded queue shows just its current shift.
                const QString now = shifts.value(r.schedule).left(2);
                const auto was = loadedShift.constFind(pair);
                if (was != loadedShift.constEnd() && *was != r.schedule)
                    c.ScheduleText = shifts.value(*was).left(2) + u'>' + now;
                else
                    c.ScheduleText = now;
            }
            L.Texts.insert(at, c.Text);
            L.Cells.insert(at, c);
        }
    }
    L.RowCount = int(L.RowHeights.size());
    return L;
}

TWorkerQueueLayout TWorkerQueueBoardLogic::DrawQueueGrid(bool aByOriginal, int aWidth)
{
    TWorkerQueueLayoutSources s;
    s.Queue = &cdsWorkerQueue;
    s.HeadShips = &cdsHeadShip;
    s.Names = &cdsWorkerNameList;
    s.States = &cdsVWorkerQueue;
    s.Schedules = &cdsSchedule;
    s.Original = &cdsWorkerQueueOriginal;
    s.YesterData = &cdsYesterData;
    TWorkerQueueLayoutArgs a;
    a.Width = aWidth;
    a.ByOriginal = aByOriginal && Params.WorkerQueueType == 0;
    a.OrderChoiceEnabled = Params.WorkerQueueType == 0;
    a.Fast = Params.EnableOptimizationDraw;
    return BuildLayout(Params, s, a);
}

TWorkerQueueLayout TWorkerQueueBoardLogic::DrawHistoryGrid(TClientDataSet& aPicture,
                                                           bool aByOriginal, int aWidth,
                                                           int aListWidth)
{
    // Original and YesterData stay null: a picture has no loaded state to compare shifts with.
    TWorkerQueueLayoutSources s;
    s.Queue = &aPicture;
    s.HeadShips = &cdsHeadShip;
    s.Names = &cdsWorkerNameList;
    s.States = &cdsVWorkerQueue;
    s.Schedules = &cdsSchedule;
    TWorkerQueueLayoutArgs a;
    a.Width = aWidth;
    a.ExtraWidth = aListWidth;
    a.ByOriginal = aByOriginal && Params.WorkerQueueType == 0;
    a.OrderChoiceEnabled = Params.WorkerQueueType == 0;
    a.Fast = Params.EnableOptimizationDraw;
    // A copy, so the change below leaves the live board's Params alone. If type 2 were kept, the
    // turn marks would be looked up in an empty table and come out as 0 instead of the picture's
    // own counts.
    TWorkerQueueBoardParams p = Params;
    // A picture shows places and states; the live board's previous-day counts are not its.
    p.StartWorkerQueueType = p.StartWorkerQueueType == 2 ? 0 : p.StartWorkerQueueType;
    return BuildLayout(p, s, a);
}

QList<TWorkerQueueLegendItem> TWorkerQueueBoardLogic::Legend(const TWorkerQueueBoardParams& p)
{
    QList<TWorkerQueueLegendItem> out;
    int x = 4;
    for (int state = 1; state <= 7; ++state) {
        if ((state == 6 && !p.IsDestineCombineWorkerQueue) ||
            (state == 7 && !p.IsWorkedByApproachingTheOffDutyTime))
            continue;
        out.push_back({state, QueueGrid::StateName(state), QueueGrid::StateColor(state), x});
        // The offset advances for shown states alone, so a skipped one leaves no gap: without
        // state 6, state 7 moves up to 254.
        x += 50;
    }
    return out;
}

bool TWorkerQueueBoardLogic::IsBlanked(const TWorkerQueueCell& aCell, bool aOnlyMen,
                                       bool aOnlyWomen)
{
    // With both filters set, every cell is blanked.
    return (aOnlyMen && !aCell.Male) || (aOnlyWomen && aCell.Male);
}

bool TWorkerQueueBoardLogic::LoadChangeRecords(const QDate& aDay, const QString& aShopID,
                                               const QString& aAppPath, QString& oMessage)
{
    // The record list is replaced even if the extraction below then fails. For a day without
    // records the method returns true and leaves the previous pictures as they are.
    wqbLoad(cdsWorkerQueueChange, TWorkerQueueChangeFiles::LoadChangeRecords(aDay, aShopID));
    if (cdsWorkerQueueChange.IsEmpty())
        return true;
    cdsWorkerQueueChange.First();
    return ShowChangeRecord(aAppPath, oMessage);
}

bool TWorkerQueueBoardLogic::ShowChangeRecord(const QString& aAppPath, QString& oMessage)
{
    // Turns a decoding exception into a message and false, so callers handle a bad record without
    // a try block of their own.
    try {
        TWorkerQueueChangeFiles::ExtractRecord(cdsWorkerQueueChange, aAppPath, cdsBeforeQueue,
                                               cdsAfterQueue);
        return true;
    } catch (const Exception& e) {
        oMessage = e.message();
        return false;
    }
}

bool TWorkerQueueBoardLogic::Compare()
{
    return TWorkerQueueChangeFiles::CompareSnapshots(cdsBeforeQueue, cdsAfterQueue, m_differences);
}

QColor TWorkerQueueBoardLogic::DifferenceColor(const TWorkerQueueCell& aCell, bool aAfterGrid) const
{
    const TWorkerQueueChangeFiles::TDifference* d =
        TWorkerQueueChangeFiles::FindDifference(m_differences, aCell.HeadShipId, aCell.WorkerId);
    // The invalid colour tells the caller that this pair has no entry in the difference list.
    if (!d)
        return {};
    // Yellow is the same in both grids; other differences are green in the after grid and red in
    // the before grid.
    if (d->IsExists == 1)
        return QColor(255, 255, 0);
    return aAfterGrid ? QColor(0, 128, 0) : QColor(255, 0, 0);
}

int TWorkerQueueBoardLogic::CopyBeforeToQueue()
{
    // Works on the live cdsWorkerQueue, the dataset DrawQueueGrid reads, so the board has to be
    // drawn again to show the result.
    return TWorkerQueueChangeFiles::CopyBeforeToQueue(cdsBeforeQueue, cdsWorkerQueue);
}
