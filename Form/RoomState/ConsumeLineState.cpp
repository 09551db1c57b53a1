/*
 * Works out what the board shows for open consumption lines and which marks they leave on the
 * queue and hand-tag datasets. CalculateLines drives the pass: it makes sure the derived fields
 * exist, gets the time texts of each row from LineTimes, stores them with the amounts, then hands
 * the row to the two marking helpers. The functions keep no changing state between calls and work
 * on the current row of the dataset they are given, with missing or null fields reading as empty
 * or zero. RowColor, CostTimesColor and the display hooks are for painting; CostTimesColor depends
 * on the exact ending LineTimes gives its text.
 */
#include "ConsumeLineState.h"

#include "Currency.h"
#include "DateTime.h"

#include <QColor>

#include <cmath>

using namespace Qt::StringLiterals;

namespace ConsumeLineState {

namespace {

// A missing field and a null one both come back as empty text, so callers can work on datasets
// with different columns without checking first.
QString clsText(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Amounts, quantities and minutes are exact decimals: a line of 0.1 clock must not show
// a remaining time of 4.500000000000001.
Currency clsNumber(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

// Missing or null counts as 0: a total of 3 persons with 1 man gives 2 women in CalculateLines,
// and with no male count all 3.
int clsInteger(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// The smallest whole number not below the value.
qint64 clsCeil(Currency v)
{
    // 4.2 is cut to 4, which is below the value, so 5 comes back; an exact 4 stays 4.
    const qint64 whole = v.truncated();
    return Currency(whole) < v ? whole + 1 : whole;
}

// Whether the text (a number the board wrote earlier) is empty or below the value.
bool clsTextBelow(const QString& aText, Currency aValue)
{
    // Empty text counts as below everything, so the first value gets in even when it is 0 or
    // negative. After that only a larger number replaces it: a stored 12 gives way to 15, but not
    // to 12 or 9.
    return aText.isEmpty() || Currency::fromString(aText) < aValue;
}

// An empty or zero date-time is no time at all.
QDateTime clsTime(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    if (!f || f->IsNull())
        return {};
    const TDateTime t = f->AsDateTime();
    // The zero value is caught before the conversion, so callers can take isValid() to mean that a
    // time was recorded.
    return t.isZero() ? QDateTime() : t.toDateTime();
}

// True when the worker column holds a request instead of a technician: 男 (a man), 女 (a woman) or
// 随意 (either). Blanks around the text are ignored, and empty text is no placeholder.
bool clsIsPlaceholder(const QString& aWorker)
{
    const QString w = aWorker.trimmed();
    return w == u"男"_s || w == u"女"_s || w == u"随意"_s;
}

// Only name, type and size are filled in; EnsureFields sets the field kind itself when it adds the
// definition.
TFieldDef clsDef(const char16_t* name, TFieldType type, int size = 0)
{
    TFieldDef d;
    d.Name = QString::fromUtf16(name);
    d.DataType = type;
    d.Size = size;
    return d;
}

// Fills a column of the tile hint from the right. Longer text is not cut, so it pushes the columns
// after it: width 7 adds four blanks to "101" and none to an eight-letter name.
QString clsPad(const QString& text, int width)
{
    return text.isEmpty() ? QString(width, u' ') : text.leftJustified(width, u' ');
}

// Whether a quoted comma list ("'01','02'") holds the id.
bool clsInQuotedList(const QString& aList, const QString& aId)
{
    // The quotes are part of what is searched, so id 1 is not found inside '01' or '10'. An empty
    // id is turned away first, since it would search for two bare quotes.
    return !aId.isEmpty() && aList.contains(u'\'' + aId + u'\'');
}

// Writes only where the column exists. The caller has to put the dataset into edit state
// beforehand and post afterwards.
void clsSetText(TClientDataSet& ds, QStringView name, const QString& value)
{
    if (TField* f = ds.FindField(name))
        f->SetAsString(value);
}

} // namespace

// Takes the distance in either direction and drops the odd seconds: 119 seconds give 1. An invalid
// time on either side gives 0, so a caller that must tell "no time" from "no minutes" has to test
// isValid() first.
int WholeMinutes(const QDateTime& aFrom, const QDateTime& aTo)
{
    if (!aFrom.isValid() || !aTo.isValid())
        return 0;
    return int(std::llabs(aFrom.secsTo(aTo)) / 60);
}

// Only positive numbers get blanks in front: 5 gets two, 45 gets one. Zero and negative numbers
// come back bare, and LineTimes puts its own blanks before a negative one that it hastens. The
// stop-clock text needs more than 3000 minutes; exactly 3000 is still shown as a number.
QString RemainText(Currency R, bool aIsUseStopClock)
{
    if (aIsUseStopClock && R > Currency(3000))
        return u"正在停钟"_s;
    if (R > Currency() && R < Currency(10))
        return u"  "_s + R.toString();
    if (R >= Currency(10) && R < Currency(100))
        return u" "_s + R.toString();
    return R.toString();
}

// Decides between three cases. A line with F_STARTTIMES below 1 is not timed and shows 无 (none); a
// timed line without a start shows the minutes waited so far; a started one shows the minutes
// left. Remain is set in the last case only, and clsMarkHandBrand tests it before use.
TLineTimes LineTimes(const TClientDataSet& ds, const TCalcParams& p)
{
    TLineTimes out;
    if (clsNumber(ds, u"F_STARTTIMES") < Currency(1)) {
        out.CostTimes = out.WorkerCostTimes = u"无"_s;
        return out;
    }
    const QDateTime start = clsTime(ds, u"F_STARTDATETIME");
    const QDateTime end = clsTime(ds, u"F_ENDDATETIME");
    // The two columns count up from different moments: a line entered 25 minutes ago whose
    // technician was entered 10 minutes ago shows 25 and 10. A time that was not recorded leaves
    // its text empty, which the checks at the end turn into 无.
    if (!start.isValid()) {
        const QDateTime enter = clsTime(ds, u"F_ENTERDATETIME");
        const QDateTime workerEnter = clsTime(ds, u"F_WORKERENTERDATETIME");
        out.CostTimes = enter.isValid() ? QString::number(WholeMinutes(enter, p.Now)) : QString();
        out.WorkerCostTimes =
            workerEnter.isValid() ? QString::number(WholeMinutes(workerEnter, p.Now)) : QString();
    } else {
        const QString goods = clsText(ds, u"F_GOODSID");
        // The item's length from the goods list; the line's own start units when the list
        // does not know the item.
        const int listed = p.GoodsMinutes ? p.GoodsMinutes(goods, start) : -1;
        // A missing callback counts as an unknown item too. A listed length of 0 is a known one
        // and is kept.
        const Currency D = listed < 0 ? clsNumber(ds, u"F_STARTTIMES") : Currency(listed);
        const Currency amount = clsNumber(ds, u"F_AMOUNT");
        QString mark;
        Currency R;
        if (end.isValid()) {
            mark = u"完成"_s;
            // Planned length less the actual run: 45 minutes times 2 with a run of 80 leaves 10,
            // and a run of 95 gives -5. For a finished StopClock item D alone is the planned
            // length, without the quantity.
            R = (goods == u"StopClock"_s ? D : D * amount) - Currency(WholeMinutes(start, end));
        } else {
            // F_DELAY gives minutes back: 45 planned, started 30 minutes ago, with a delay of 10
            // leaves 25.
            const Currency delay = clsNumber(ds, u"F_DELAY");
            // WholeMinutes has no sign, so a start still ahead of Now needs its own formula. With
            // 45 planned and a start in 5 minutes the result is 50; the first formula would give
            // 40.
            if (start <= p.Now)
                R = D * amount - Currency(WholeMinutes(start, p.Now)) + delay;
            else
                R = Currency(WholeMinutes(p.Now, start)) + D * amount + delay;
            // The limit itself counts: with ConsumeAwokeTime at 10, a line is hastened at 10
            // minutes left and stays so once the number turns negative.
            if (R <= Currency(p.ConsumeAwokeTime))
                mark = u"催"_s;
        }
        // Set for finished lines as well, so whoever wants running lines only has to look at the
        // end time too.
        out.Remain = R;
        const QString text = RemainText(R, p.IsUseStopClock);
        // The 催 (hurry) mark goes behind the number, while 完成 (finished) goes in front.
        // CostTimesColor recognises a hastened line by this last character, so the two must change
        // together. -5 becomes three blanks, -5 and the mark.
        if (mark == u"催"_s) {
            out.Hasten = true;
            out.CostTimes = (R < Currency() ? u"   "_s : QString()) + text + u"催"_s;
        } else {
            out.CostTimes = mark + text;
        }
        out.WorkerCostTimes = out.CostTimes;
    }
    if (out.CostTimes.isEmpty())
        out.CostTimes = u"无"_s;
    if (out.WorkerCostTimes.isEmpty())
        out.WorkerCostTimes = u"无"_s;
    return out;
}

// Copies the rows into a new dataset whose structure includes the missing fields, then loads that
// packet back into ds. A closed dataset, or one that has all the fields, is left as it is, so
// repeated calls are cheap. After a rebuild, the earlier row position and field pointers are not
// to be relied on.
void EnsureFields(TClientDataSet& ds, const QList<TFieldDef>& aDefs)
{
    if (!ds.Active())
        return;
    QList<TFieldDef> missing;
    for (const TFieldDef& d : aDefs)
        if (!ds.FindField(d.Name))
            missing << d;
    if (missing.isEmpty())
        return;
    // Filter and index settings are read before the close so that they can be put back on the
    // rebuilt dataset.
    const QString filter = ds.Filter();
    const bool filtered = ds.Filtered();
    const QString index = ds.IndexName();
    const QString indexFields = ds.IndexFieldNames();
    const std::vector<TIndexDef> indexes = ds.IndexDefs();
    // With the filter on, the copy loop would see only the matching rows, and the others would be
    // lost when the copy is loaded back.
    ds.SetFiltered(false);
    TClientDataSet copy;
    for (int i = 0; i < ds.FieldCount(); ++i) {
        TFieldDef d = ds.Field(i)->Def();
        if (!d.isStored())
            continue;
        // Every copied field becomes a plain data field. Required is dropped so that a row with a
        // null in such a field can still be posted to the copy.
        d.FieldKind = fkData;
        d.Required = false;
        copy.FieldDefs().push_back(d);
    }
    for (TFieldDef d : missing) {
        d.FieldKind = fkData;
        copy.FieldDefs().push_back(d);
    }
    copy.CreateDataSet();
    // Without this the copied rows would be logged as inserts and could pass for changes waiting
    // to be saved.
    copy.SetLogChanges(false);
    const int n = ds.FieldCount();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        copy.Append();
        for (int i = 0; i < n; ++i) {
            const TField* f = ds.Field(i);
            // Nulls are skipped and so stay null in the freshly appended row; the added fields
            // start out null in the same way.
            if (f->Def().isStored() && !f->IsNull())
                copy.FieldByName(f->FieldName())->SetValue(f->Value());
        }
        copy.Post();
    }
    ds.Close();
    // Cleared before the load so that adding the saved definitions below cannot double them.
    ds.IndexDefs().clear();
    ds.SetData(copy.Data());
    ds.Open();
    for (const TIndexDef& x : indexes)
        ds.IndexDefs().push_back(x);
    // An index name takes precedence over a field list; when both were empty, neither is set.
    if (!index.isEmpty())
        ds.SetIndexName(index);
    else if (!indexFields.isEmpty())
        ds.SetIndexFieldNames(indexFields);
    ds.SetFilter(filter);
    ds.SetFiltered(filtered);
}

// CalculateLines writes these fields through FieldByName without looking for them first, so a new
// derived column needs its definition here.
void EnsureLineFields(TClientDataSet& aLines)
{
    EnsureFields(aLines, {clsDef(u"F_FEMALEAMOUNT", ftInteger), clsDef(u"F_Sum", ftCurrency),
                          clsDef(u"F_CostTimes", ftWideString, 30),
                          clsDef(u"F_WORKERCOSTTIMES", ftWideString, 30)});
}

// The fields clsMarkQueue writes without checking; CalculateLines adds them before the first row
// is marked.
void EnsureQueueMarkFields(TClientDataSet& aQueue)
{
    EnsureFields(aQueue, {clsDef(u"F_AWOKE", ftWideString, 100), clsDef(u"F_ISNOCHECKOUT", ftInteger),
                          clsDef(u"F_ISDRAWQUEUESTATE", ftInteger)});
}

namespace {

// Marks the queue row of the line's technician: a line not started tells how long it waits.
void clsMarkQueue(const TClientDataSet& line, const TCalcParams& p, TClientDataSet& queue,
                  bool started)
{
    const QString worker = clsText(line, u"F_WORKERID");
    const QString headship = clsText(line, u"F_HEADSHIPID");
    // Locate moves the queue's cursor, and the reads and edits below work on the row it found.
    // Technician and headship together are tried first; the technician alone is the fallback
    // further down.
    const bool byBoth = queue.Locate(u"F_WORKERID;F_HEADSHIPID"_s,
                                     std::vector<OleVariant>{OleVariant(worker), OleVariant(headship)});
    // A started line no longer waits, so it only asks for its queue state to be drawn, and only on
    // the exact row.
    if (started) {
        if (byBoth) {
            queue.Edit();
            queue.FieldByName(u"F_ISDRAWQUEUESTATE")->SetAsInteger(1);
            queue.Post();
        }
        return;
    }
    const QDateTime workerEnter = clsTime(line, u"F_WORKERENTERDATETIME");
    // Without an entry time the wait runs from Now to Now and is 0, which still fills an empty
    // F_AWOKE.
    const int V = WholeMinutes(workerEnter.isValid() ? workerEnter : p.Now, p.Now);
    const bool notOut = !clsTime(line, u"F_OUTDATETIME").isValid();
    // Keeps the longest wait among the technician's lines: waits of 5, 12 and 8 leave 12. It reads
    // the row the queue stands on, so it may be called only after a successful Locate.
    auto awokeBelow = [&] {
        return clsTextBelow(clsText(queue, u"F_AWOKE"), Currency(V));
    };
    if (byBoth) {
        queue.Edit();
        queue.FieldByName(u"F_ISDRAWQUEUESTATE")->SetAsInteger(1);
        if (awokeBelow()) {
            if (notOut)
                queue.FieldByName(u"F_ISNOCHECKOUT")->SetAsInteger(1);
            queue.FieldByName(u"F_AWOKE")->SetAsString(QString::number(V));
        }
        queue.Post();
    } else if (queue.Locate(u"F_WORKERID"_s, OleVariant(worker))) {
        // The technician is queued, but under another headship than the line's. Lines of the
        // headships in MinisterCostHeadShipIds leave no mark on such a row, and F_ISDRAWQUEUESTATE
        // is not touched here.
        if (!clsInQuotedList(p.MinisterCostHeadShipIds, headship) && awokeBelow()) {
            queue.Edit();
            if (notOut)
                queue.FieldByName(u"F_ISNOCHECKOUT")->SetAsInteger(1);
            queue.FieldByName(u"F_AWOKE")->SetAsString(QString::number(V));
            queue.Post();
        }
    }
}

// Puts one line's marks on the row of its hand tag. Several lines can share a tag, so the id lists
// skip what they already hold, and the minute fields are mostly raised to the largest value. A
// line whose tag is not found leaves nothing.
void clsMarkHandBrand(const TClientDataSet& line, const TCalcParams& p, const TLineTimes& times,
                      bool waitNamed, TClientDataSet& tags)
{
    if (!tags.Locate(u"F_ID"_s, OleVariant(clsText(line, u"F_HANDBRANDID"))))
        return;
    tags.Edit();
    if (!clsText(line, u"F_PRIORCHECKOUTID").isEmpty() && tags.FindField(u"F_ISPRIORCHECKOUT"))
        tags.FieldByName(u"F_ISPRIORCHECKOUT")->SetAsInteger(1);
    const QString worker = clsText(line, u"F_WORKERID");
    const QString cw = clsText(line, u"F_CONSUMEWORKERID");
    if (clsIsPlaceholder(worker) && tags.FindField(u"F_VANCACYIDS") && tags.FindField(u"F_VANCACY")) {
        // F_VANCACYIDS remembers which ids were counted, so F_VANCACY rises once for each. With
        // "7,9" and a count of 2, id 12 makes it "7,9,12" and 3, while another line with id 9
        // changes nothing. An empty count reads as 0.
        QStringList ids = clsText(tags, u"F_VANCACYIDS").split(u',', Qt::SkipEmptyParts);
        if (!ids.contains(cw)) {
            ids << cw;
            clsSetText(tags, u"F_VANCACYIDS", ids.join(u','));
            clsSetText(tags, u"F_VANCACY",
                       QString::number(clsText(tags, u"F_VANCACY").toInt() + 1));
        }
    }
    const bool timed = clsNumber(line, u"F_STARTTIMES") >= Currency(1);
    const QDateTime start = clsTime(line, u"F_STARTDATETIME");
    const QDateTime end = clsTime(line, u"F_ENDDATETIME");
    // In this mode F_Awoke takes the minutes since F_DATETIME without comparing, so the last line
    // of a tag decides, and the timed branch is not reached.
    if (p.RizivTimeType != 0) {
        clsSetText(tags, u"F_Awoke",
                   QString::number(WholeMinutes(clsTime(line, u"F_DATETIME"), p.Now)));
    } else if (timed) {
        if (!start.isValid() && !end.isValid() && tags.FindField(u"F_NODOTIME") &&
            clsInQuotedList(p.FormatDefaultGoodsForSql, clsText(line, u"F_GOODSID"))) {
            const QDateTime enter = clsTime(line, u"F_ENTERDATETIME");
            // Waiting time is rounded up here, unlike in WholeMinutes: 61 seconds count as 2
            // minutes. Without an entry time it is 0.
            const qint64 waited =
                enter.isValid() ? clsCeil(Currency(enter.secsTo(p.Now)) / Currency(60)) : 0;
            if (clsTextBelow(clsText(tags, u"F_NODOTIME"), Currency(waited)))
                clsSetText(tags, u"F_NODOTIME", QString::number(waited));
        } else if (start.isValid() && !end.isValid() && times.Remain) {
            // Of the tag's running lines the one with the most time left decides: 4.5 is rounded
            // up to 5, and a second line with 12 left replaces it.
            const qint64 r = clsCeil(*times.Remain);
            if (clsTextBelow(clsText(tags, u"F_Awoke"), Currency(r)))
                clsSetText(tags, u"F_Awoke", QString::number(r));
        }
    }
    if (waitNamed && tags.FindField(u"F_WAITNAMEDID")) {
        const QString number = clsText(line, u"F_ShowWORKERID");
        // A technician number is listed once, however many named lines of this tag wait for the
        // same one.
        QStringList ids = clsText(tags, u"F_WAITNAMEDID").split(u',', Qt::SkipEmptyParts);
        if (!ids.contains(number)) {
            ids << number;
            clsSetText(tags, u"F_WAITNAMEDID", ids.join(u','));
        }
    }
    tags.Post();
}

} // namespace

// Makes one pass over the lines, and every row is posted before its marks go out. Marks are
// compared with or added to what queue and tags already hold; nothing here clears them, so rows
// that still carry marks from an earlier pass keep influencing the result.
void CalculateLines(TClientDataSet& lines, const TCalcParams& p, TClientDataSet* queue,
                    TClientDataSet* tags)
{
    if (!lines.Active())
        return;
    EnsureLineFields(lines);
    // A queue that is null, closed or without its two key fields only switches the queue marks
    // off; amounts and texts are still worked out.
    const bool useQueue = queue && queue->Active() && queue->FindField(u"F_WORKERID") &&
                          queue->FindField(u"F_HEADSHIPID");
    QString queueFilter;
    bool queueFiltered = false;
    if (useQueue) {
        EnsureQueueMarkFields(*queue);
        // Saved and lifted so that Locate can reach every queue row; both settings go back after
        // the loop.
        queueFilter = queue->Filter();
        queueFiltered = queue->Filtered();
        queue->SetFiltered(false);
    }
    const bool useTags = p.HandBrandsShown && tags && tags->Active() && tags->FindField(u"F_ID");
    // Derived values are kept out of the change log, where they would look like edits to be saved.
    // The earlier setting returns at the end.
    const bool logged = lines.LogChanges();
    lines.SetLogChanges(false);
    lines.DisableControls();
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const TLineTimes times = LineTimes(lines, p);
        lines.Edit();
        if (lines.FindField(u"F_PERSONTOTALAMOUNT") && lines.FindField(u"F_MALEAMOUNT"))
            lines.FieldByName(u"F_FEMALEAMOUNT")
                ->SetAsInteger(clsInteger(lines, u"F_PERSONTOTALAMOUNT") -
                               clsInteger(lines, u"F_MALEAMOUNT"));
        // 金额: price times quantity, both exact, rounded once as the bill's own sums are.
        if (lines.FindField(u"F_PRICE") && lines.FindField(u"F_AMOUNT"))
            lines.FieldByName(u"F_Sum")->SetAsCurrency(clsNumber(lines, u"F_PRICE") *
                                                       clsNumber(lines, u"F_AMOUNT"));
        lines.FieldByName(u"F_CostTimes")->SetAsString(times.CostTimes);
        lines.FieldByName(u"F_WORKERCOSTTIMES")->SetAsString(times.WorkerCostTimes);
        lines.Post();

        const QString worker = clsText(lines, u"F_WORKERID");
        const bool timed = clsNumber(lines, u"F_STARTTIMES") >= Currency(1);
        const bool started = clsTime(lines, u"F_STARTDATETIME").isValid();
        const bool finished = clsTime(lines, u"F_ENDDATETIME").isValid();
        // Only timed, unfinished lines with a worker id reach the queue.
        if (useQueue && !worker.isEmpty() && !finished && timed)
            clsMarkQueue(lines, p, *queue, started);
        const bool waitNamed =
            !started && p.IsShowWaitNamedID && clsInteger(lines, u"F_ISNAMED") == 1;
        if (useTags)
            clsMarkHandBrand(lines, p, times, waitNamed, *tags);
    }
    lines.First();
    lines.EnableControls();
    lines.SetLogChanges(logged);
    if (useQueue) {
        queue->SetFilter(queueFilter);
        queue->SetFiltered(queueFiltered);
    }
}

// Joins the parts that are switched on with "and". The waiting and overtime conditions are
// alternatives, so together they are joined by "or" inside brackets and count as one condition
// beside the tile's. With nothing switched on the result is 1=1, which lets every row through.
QString GridFilterText(const TFilterInput& in)
{
    QString f = in.OnlySelectRoom ? in.TileCondition : QString();
    // Lines that still ask for any technician, or named ones the smart-clock terminal entered.
    const QString wait = u"(F_WORKERID in ('男', '女','随意') or (F_ISNAMED = 1 and F_USERID = '"_s +
                         QString::fromUtf16(SmartBoxUser) + u"'))"_s;
    // OverTimeLimit is a moment, not a length: at 14:30 with 15 minutes allowed it is 14:15, so a
    // timed line entered at 14:10 and not started matches.
    const QString notStarted =
        u"((not F_WORKERID in ('男', '女','随意')) AND (F_STARTTIMES <> 0 ) and F_STARTDATETIME "
        u"is null and F_ENTERDATETIME < '"_s +
        in.OverTimeLimit.toString(u"yyyy-MM-dd hh:mm:ss"_s) + u"')"_s;
    QString P;
    if (in.OnlyWait && in.OnlyOverTime)
        P = u"("_s + wait + u" or "_s + notStarted + u")"_s;
    else if (in.OnlyWait)
        P = wait;
    else if (in.OnlyOverTime)
        P = notStarted;
    auto join = [&f](const QString& part) {
        if (part.isEmpty())
            return;
        f = f.isEmpty() ? part : f + u" and "_s + part;
    };
    join(P);
    // An empty list is left out, since "in ()" would be no usable condition.
    if (in.FilterMinister && !in.MinisterCostHeadShipIds.isEmpty())
        join(u" not F_HEADSHIPID in ("_s + in.MinisterCostHeadShipIds + u")"_s);
    return f.isEmpty() ? u"1=1"_s : f;
}

// Walks the rows once and starts a new block whenever F_RECEIVEID changes, so the rows should come
// grouped by receipt; one that turns up again later gets a second block. An inactive or empty list
// leaves the hint empty and the caption with bare labels and a zero total.
TTileHint BuildTileHint(TClientDataSet& cw)
{
    static const QString header = u" 房间   手牌   项目        员工     单价 "_s;
    static const QString br = u"\n\r"_s;
    TTileHint out;
    QString C;
    QString firstRemark;
    Currency sum;
    int count = 0;
    if (cw.Active() && !cw.IsEmpty()) {
        cw.First();
        QString bill = clsText(cw, u"F_RECEIVEID");
        firstRemark = clsText(cw, u"F_RECEIVEREMARK");
        out.Hint = u"【"_s + bill + u"】:"_s + firstRemark + br + header;
        for (; !cw.Eof(); cw.Next()) {
            out.Hint += br;
            const QString id = clsText(cw, u"F_RECEIVEID");
            // Closes the receipt that just ended before this row is added: after rows of 100 and
            // 50 it writes 2 and 150, then count and sum start again for the new id.
            if (id != bill) {
                out.Hint += u"数量："_s + QString::number(count) + u"  消费总额:"_s +
                            sum.toString() + br + u"-------------------------------"_s + br +
                            u"【"_s + id + u"】"_s + clsText(cw, u"F_RECEIVEREMARK") + br +
                            header + br;
                bill = id;
                count = 0;
                sum = Currency();
            }
            const QString room = clsText(cw, u"F_ROOMSHOWID");
            const QString tag = clsText(cw, u"F_HANDBRANDSHOWID");
            const QString goods = clsText(cw, u"F_GOODSNAME");
            const QString worker = clsText(cw, u"F_WORKSTR");
            const TField* s = cw.FindField(u"F_SUM");
            const Currency line = s && !s->IsNull() ? s->AsCurrency() : Currency();
            // The item name keeps its own length; only an empty one is replaced by ten blanks.
            out.Hint += clsPad(room, 7) + clsPad(tag, 7) + (goods.isEmpty() ? QString(10, u' ') : goods) +
                        clsPad(worker, 9) + line.toString();
            ++count;
            sum += line;
            if (!room.isEmpty())
                C += u" 房间："_s + room;
            if (!tag.isEmpty())
                C += u" 手牌："_s + tag;
            C += u" "_s + goods;
            if (!worker.isEmpty())
                C += u" 员工："_s + worker;
        }
        // The last receipt has no following row to close it, so its count and total are written
        // here.
        out.Hint += br + u"数量："_s + QString::number(count) + u"   消费总额:"_s + sum.toString();
    }
    out.Caption = u"备忘:"_s + firstRemark + u"     总额："_s + sum.toString() + u" "_s + C;
    return out;
}

// The first rule that fits decides: no colour for untimed lines, then pink for placeholders,
// violet for smart-box lines, pale orange for late lines not started, and red for certain late
// ones that have started.
QColor RowColor(const TClientDataSet& ds, const QDateTime& aNow, int aOverTime,
                const QString& aCheckInStartGoods, const QString& aDefaultQueueGoodsId)
{
    if (clsNumber(ds, u"F_STARTTIMES") <= Currency())
        return {};
    // The shown number is preferred and the worker id steps in when it is blank. The id is still
    // tested on its own below, so a placeholder in either column is enough.
    const QString worker = clsText(ds, u"F_ShowWORKERID").trimmed().isEmpty()
                               ? clsText(ds, u"F_WORKERID").trimmed()
                               : clsText(ds, u"F_ShowWORKERID").trimmed();
    if (clsIsPlaceholder(worker) || clsIsPlaceholder(clsText(ds, u"F_WORKERID")))
        return QColor(0xE8, 0xAB, 0xCB);
    if (clsText(ds, u"F_USERID").trimmed() == QString::fromUtf16(SmartBoxUser))
        return QColor(0xC6, 0xA9, 0xFF);
    QDateTime enter = clsTime(ds, u"F_ENTERDATETIME");
    // Without an entry time the line counts as entered in 2000, which makes it late under any
    // ordinary limit.
    if (!enter.isValid())
        enter = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    // Compared in seconds and strictly: with a limit of 15, 900 seconds is not late and 901 is.
    const bool late = enter.secsTo(aNow) > qint64(aOverTime) * 60;
    if (!clsTime(ds, u"F_STARTDATETIME").isValid() && late)
        return QColor(0xFE, 0xE3, 0xAE);
    const QString goods = clsText(ds, u"F_GOODSID").trimmed();
    QStringList defaults;
    // Turns "'01', '02'" into 01 and 02, so that they compare with the bare item id.
    for (const QString& g : aDefaultQueueGoodsId.split(u',', Qt::SkipEmptyParts))
        defaults << g.trimmed().remove(u'\'');
    // Late lines without a start have returned above, so what gets here has started; only the
    // check-in item and the default queue items are coloured.
    if (late && !goods.isEmpty() && (goods == aCheckInStartGoods.trimmed() || defaults.contains(goods)))
        return QColor(0xC2, 0x43, 0x43);
    return {};
}

// Recognises a hastened line by the mark LineTimes puts last; an invalid colour means the cell has
// none of its own.
QColor CostTimesColor(const QString& aCostTimes)
{
    return aCostTimes.trimmed().endsWith(u"催"_s) ? QColor(0xC0, 0xC0, 0xC0) : QColor();
}

// Field names are compared without regard to case. Nulls are answered first, so the conversions
// below always have a value. Without a lookup function the manager column stays empty instead of
// showing the archive id.
QString DisplayText(const TField& aField,
                    const std::function<QString(const QString&)>& aManagerNumber)
{
    if (aField.IsNull())
        return QString();
    const QString name = aField.FieldName();
    if (name.compare(u"F_ISNAMED"_s, Qt::CaseInsensitive) == 0)
        return aField.AsInteger() == 1 ? u"√"_s : QString();
    if (name.compare(u"f_ministerid"_s, Qt::CaseInsensitive) == 0) {
        const QString archive = aField.AsString().trimmed();
        return archive.isEmpty() || !aManagerNumber ? QString() : aManagerNumber(archive);
    }
    const bool start = name.compare(u"F_STARTDATETIME"_s, Qt::CaseInsensitive) == 0;
    if (start || name.compare(u"F_ENTERDATETIME"_s, Qt::CaseInsensitive) == 0) {
        const QDateTime at = aField.AsDateTime().toDateTime();
        return at.isValid() ? at.toString(start ? u"HH:mm"_s : u"HH:mm:ss"_s) : QString();
    }
    return aField.DisplayText();
}

// Each hook holds its own copy of aManagerNumber because it runs long after this call returns;
// whatever that function refers to must live as long as the fields. Columns that are not in the
// dataset are passed over.
void AttachDisplayTexts(TClientDataSet& aLines,
                        std::function<QString(const QString&)> aManagerNumber)
{
    // The hooks receive the grid cursor's field, which stands on the row painted.
    for (const char16_t* name : {u"F_ISNAMED", u"f_ministerid", u"F_STARTDATETIME",
                                 u"F_ENTERDATETIME"})
        if (TField* f = aLines.FindField(name))
            f->OnGetText = [aManagerNumber](TField& aField, QString& aText, bool) {
                aText = DisplayText(aField, aManagerNumber);
            };
}

// One pass picks up both the line (F_ID) and its stops (F_DelayID), so their order in the list
// does not matter. With 60 minutes planned, a start 50 minutes ago and 15 minutes stopped, the
// result is 60 - (50 - 15) = 25.
Currency
CostTimeByWorkerID(const TClientDataSet& aStopClocks, const QString& aWorkerID,
                   const QString& aConsumeId, const QDateTime& aNow,
                   const std::function<int(const QString&, const QDateTime&)>& aGoodsMinutes)
{
    Currency planned;
    Currency elapsed;
    Currency stopped;
    if (!aStopClocks.Active())
        return stopped;
    TClientDataSet walk;
    // The clone has its own position and filter over the same rows, so the caller's dataset stays
    // where it is. The cast only serves the parameter type of CloneCursor.
    walk.CloneCursor(const_cast<TClientDataSet*>(&aStopClocks), true);
    walk.SetFiltered(false);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (clsText(walk, u"F_WorkerID") != aWorkerID)
            continue;
        const QDateTime start = clsTime(walk, u"F_StartDateTime");
        if (clsText(walk, u"F_ID") == aConsumeId) {
            const int minutes =
                aGoodsMinutes ? aGoodsMinutes(clsText(walk, u"F_GOODSID"), start) : -1;
            // An unknown item comes back negative and is counted as 0 planned minutes.
            planned = clsNumber(walk, u"F_AMOUNT") * Currency(qMax(0, minutes));
            elapsed = start.isValid() ? Currency(WholeMinutes(start, aNow)) : Currency();
        }
        if (clsText(walk, u"F_DelayID") == aConsumeId && start.isValid()) {
            const QDateTime end = clsTime(walk, u"F_EndDateTime");
            // A stop that has not ended yet counts up to aNow.
            stopped += Currency(WholeMinutes(start, end.isValid() ? end : aNow));
        }
    }
    return planned - (elapsed - stopped);
}

// The first row that fits gives the answer. F_Amount is taken as minutes here: a stop of 20 that
// has run 12 leaves 8, one that has run 25 gives -5, and one without a start still has its full
// amount.
Currency StopTime(const TClientDataSet& aStopClocks, const QString& aWorkerID,
                  const QString& aConsumeId, const QDateTime& aNow)
{
    if (!aStopClocks.Active())
        return {};
    TClientDataSet walk;
    walk.CloneCursor(const_cast<TClientDataSet*>(&aStopClocks), true);
    walk.SetFiltered(false);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (clsText(walk, u"F_WorkerID") != aWorkerID ||
            clsText(walk, u"F_GOODSID") != u"StopClock"_s || clsText(walk, u"F_ID") != aConsumeId)
            continue;
        const QDateTime start = clsTime(walk, u"F_StartDateTime");
        const QDateTime end = clsTime(walk, u"F_EndDateTime");
        const int run = start.isValid() ? WholeMinutes(start, end.isValid() ? end : aNow) : 0;
        return clsNumber(walk, u"F_Amount") - Currency(run);
    }
    return {};
}

} // namespace ConsumeLineState
