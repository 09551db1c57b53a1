/*
 * Keeps the clock statistics in step with the technician rows of a save: each row's record, tied
 * to it by F_CONSUMEWORKERID, is added, changed or deleted. row() handles one technician row and
 * calls lineFacts first, because the later steps read m_consume on the line found there. A record
 * in m_history takes precedence over one in m_stats, and new clock records go to m_stats. With
 * mixed headships, virtualRows then derives the extra rows in m_virtual from the finished record.
 * Bill, goods, worker state and headship answers are kept in maps, so rows that share them don't
 * ask the server again.
 */
#include "WorkerQueueStatisticsCall.h"

#include "AppInfo.h"
#include "SharedLookups.h"

namespace WorkerQueueStatisticsDetail {

// A missing field reads as empty text, so optional columns need no test by the caller. The text is
// not trimmed; row() trims worker numbers itself before comparing them.
QString textOf(const TClientDataSet& ds, QStringView field)
{
    const TField* f = ds.FindField(field);
    return f ? f->AsString() : QString();
}

// The field's value before the pending change, empty when missing or null. row() compares it with
// the current text to tell whether the worker, the goods or the amount changed.
QString oldTextOf(const TClientDataSet& ds, QStringView field)
{
    const TField* f = ds.FindField(field);
    if (!f)
        return {};
    const OleVariant old = f->OldValue();
    return old.isNull() ? QString() : old.toString();
}

// Missing and null both give 0, so a flag tested with "== 1" counts as off and a stop flag tested
// with "!= 1" counts as not set.
int intOf(const TClientDataSet& ds, QStringView field)
{
    const TField* f = ds.FindField(field);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// Writes a value only where it differs, so that a row whose record already says so stays
// unchanged and its delta small.
void setText(TClientDataSet& ds, QStringView field, const QString& value)
{
    TField* f = ds.FieldByName(field);
    if (f->AsString() != value || (f->IsNull() && !value.isEmpty()))
        f->SetAsString(value);
}

// Copies a time or its absence: a null pointer or a null source field clears the target. As in
// setText, an equal value is not written again.
void setTime(TClientDataSet& ds, QStringView field, const TField* from)
{
    TField* f = ds.FieldByName(field);
    if (!from || from->IsNull()) {
        if (!f->IsNull())
            f->Clear();
        return;
    }
    if (f->IsNull() || f->AsDateTime() != from->AsDateTime())
        f->SetAsDateTime(from->AsDateTime());
}

// The clock type of a worker's state as the server reports it.
QString clockType(const QString& aWorkerState, const QString& aQueueState, bool aIsOverTime)
{
    // This test comes before overtime: state "1" with queue state "1" gives 优钟 even when the
    // overtime flag is set, while state "2" with the flag gives 加班.
    if ((aWorkerState == u"1" || aWorkerState == u"5") && aQueueState == u"1")
        return u"优钟"_s;
    return aIsOverTime ? u"加班"_s : u"正常"_s;
}

// A second cursor over the source's data, so that locating in it leaves the source's own position
// alone. An absent or closed source gives a null pointer, which the caller must test for.
std::unique_ptr<TClientDataSet> cursorOn(TClientDataSet* aSource)
{
    if (!aSource || !aSource->Active())
        return {};
    auto cursor = std::make_unique<TClientDataSet>();
    cursor->CloneCursor(aSource, true);
    return cursor;
}

// Gives the bill's time and, through oRoom, its room. A row without its own bill number takes that
// of the current consume line, so m_consume must already stand on the row's line.
TDateTime TStatisticsCall::receiveTime(const TRow& r, QString& oRoom)
{
    const QString id = r.ReceiveId.isEmpty() ? textOf(m_consume, u"F_RECEIVEID") : r.ReceiveId;
    auto known = m_receives.constFind(id);
    if (known == m_receives.constEnd()) {
        std::pair<TDateTime, QString> facts;
        bool fresh = false;
        // The bill as this save stores it: the server may not know it yet, and a room move of
        // the same save is the room the technicians go to.
        if (m_receive && m_receive->Locate(u"F_ID"_s, OleVariant(id))) {
            facts = {m_receive->FieldByName(u"F_DATETIME")->AsDateTime(),
                     textOf(*m_receive, u"F_ROOMID")};
            fresh = true;
        }
        if (!fresh) {
            QString room;
            const TDateTime at = m_proxy.GetReceiveDateTimeById(id, m_isCheckOut, room);
            facts = {at, room};
        }
        // Whatever the answer was, it is kept, so a bill is looked up once however many
        // technicians it has.
        known = m_receives.insert(id, facts);
    }
    oRoom = known->second;
    return known->first;
}

// The first call fetches the states of all m_workers together; later calls answer from m_states.
// The server is asked again only for a worker outside that list.
TWorkerState TStatisticsCall::workerState(const TRow& r)
{
    if (!m_timeTold) {
        // The server brings the shop's states up to the station's time (overtime by shift)
        // and answers those of the save's technicians, in one call.
        QStringList quoted;
        // The loop takes a copy of each number because replace changes it. Quotes are doubled
        // inside the quoted text: A'1 becomes 'A''1'.
        for (QString id : std::as_const(m_workers))
            quoted << u'\'' + id.replace(u'\'', u"''"_s) + u'\'';
        TClientDataSet rows;
        rows.SetData(m_proxy.GetWorkerStatesByDate(m_now.toString(u"HH:mm:ss"_s), m_shop,
                                                   quoted.join(u',')));
        // Set as soon as the call has returned, so even an empty answer is not asked for again,
        // while a call that throws leaves the flag off.
        m_timeTold = true;
        rows.Open();
        // The field pointers are fetched once, before the loop, and read whichever row the cursor
        // stands on.
        const TField* headship = rows.FieldByName(u"F_HEADSHIPID");
        const TField* worker = rows.FieldByName(u"F_WORKERID");
        const TField* workerState = rows.FieldByName(u"F_WORKERSTATE");
        const TField* queueState = rows.FieldByName(u"F_QUEUESTATE");
        const TField* overTime = rows.FieldByName(u"F_ISOVERTIME");
        for (rows.First(); !rows.Eof(); rows.Next())
            m_states.insert(headship->AsString().trimmed() + u'\t' + worker->AsString().trimmed(),
                            {QString::number(workerState->AsInteger()),
                             QString::number(queueState->AsInteger()),
                             overTime->AsInteger() == 1});
    }
    // The key must be built exactly as in the loop above: trimmed headship, tab, trimmed worker.
    // r.Worker was already trimmed in row().
    const QString key = r.HeadShip.trimmed() + u'\t' + r.Worker;
    auto known = m_states.constFind(key);
    if (known != m_states.constEnd())
        return *known;
    // A worker who was in the list sent but not in the answer keeps this default state.
    TWorkerState s;
    // A technician outside the rotation works a plain queue clock; one the answer did not
    // cover is asked alone.
    if (!m_workers.contains(r.Worker))
        m_proxy.GetWorkerState(m_shop, r.HeadShip, r.Worker, s.WorkerState, s.QueueState,
                               s.IsOverTime);
    m_states.insert(key, s);
    return s;
}

// The goods' turns per unit (F_FALLTIME) and whether they have a clock length (F_STARTTIMES),
// as the station's goods list has them; false when the list does not hold the goods.
bool TStatisticsCall::goodsFromList(const QString& aGoodsId, std::pair<int, bool>& oFacts) const
{
    // Without the list or one of the two columns nothing can be told here, and lineFacts asks the
    // server instead.
    if (!m_goods || !m_goods->FindField(u"F_FALLTIME") || !m_goods->FindField(u"F_STARTTIMES"))
        return false;
    TClientDataSet& g = *m_goods;
    // A null in either column also counts as not known, rather than as 0 turns or no clock length.
    if (!g.Locate(u"F_ID"_s, OleVariant(aGoodsId)) || g.FieldByName(u"F_FALLTIME")->IsNull() ||
        g.FieldByName(u"F_STARTTIMES")->IsNull())
        return false;
    oFacts = {intOf(g, u"F_FALLTIME"), g.FieldByName(u"F_STARTTIMES")->AsCurrency() > Currency(0)};
    return true;
}

// False when the row's line is not in the save, or its goods are not recorded.
bool TStatisticsCall::lineFacts(const TRow& r, TLineFacts& f)
{
    // This moves m_consume to the row's line, and it has to stay there: append, update, setTimes
    // and receiveTime read the line's fields without locating it again.
    if (!m_consume.Locate(u"F_ID"_s, OleVariant(r.ConsumeId)))
        return false;
    f.GoodsId = textOf(m_consume, u"F_GOODSID");
    auto goods = m_goodsFacts.constFind(f.GoodsId);
    if (goods == m_goodsFacts.constEnd()) {
        std::pair<int, bool> facts;
        if (!goodsFromList(f.GoodsId, facts)) {
            m_proxy.GetIsSmallGoods(f.GoodsId, facts.second);
            facts.first = m_proxy.GetTurnTimeByGoodsId(f.GoodsId);
        }
        // Kept per goods number, whether the facts came from the list or from the server.
        goods = m_goodsFacts.insert(f.GoodsId, facts);
    }
    f.GoodsTurnTime = goods->first;
    f.IsTimeGoods = goods->second;
    // Only whole units count: an amount of 2.5 gives 2, and 0.5 gives 0 and therefore no turns.
    f.Units = int(m_consume.FieldByName(u"F_AMOUNT")->AsCurrency().truncated());
    f.IsReturn = !textOf(m_consume, u"F_BACKCONSUMEID").isEmpty();
    const TField* start = m_consume.FieldByName(u"F_STARTDATETIME");
    // Retiming needs the shop's setting, a start time and no more than WaitingSeconds since that
    // start. With 300 seconds and a start at 10:00:00, 10:05:00 still qualifies and 10:05:01 does
    // not.
    f.IsRetiming = queue().shop.IsChangeWorkerRetiming && !start->IsNull() &&
                   start->AsDateTime().toDateTime().secsTo(m_now) <=
                       qint64(queue().WaitingSeconds);
    QString name;
    if (m_goods) {
        TClientDataSet& g = *m_goods;
        if (g.Locate(u"F_ID"_s, OleVariant(f.GoodsId))) {
            // With a flow queue, goods without a clock length are no clock at all.
            if (gShopWorkerQueueParameter.WorkerQueueType != 0 && g.FindField(u"F_STARTTIMES") &&
                intOf(g, u"F_STARTTIMES") == 0)
                return false;
            name = textOf(g, u"F_NAME");
            const TField* over = g.FindField(u"F_ISOVERTIME");
            // Only an explicit 0 marks goods that don't count as overtime; a missing or null flag
            // does not.
            f.GoodsNotOverTime = over && !over->IsNull() && over->AsInteger() == 0;
        }
    }
    // Two units of goods named X read "X*2", and "退 X*2" when returned.
    if (!name.isEmpty())
        f.GoodsText = (f.IsReturn ? u"退 "_s : QString()) + name + u'*' + QString::number(f.Units);
    return true;
}

// The rule either leaves the turns per unit or sets them to 0, so 2 turns per unit and 3 units
// give 6 or 0.
int TStatisticsCall::turnTime(const QString& aType, const TRow& r, const TLineFacts& f) const
{
    int turns = f.GoodsTurnTime;
    turnTimeRule(aType, r.kindCode(), r.HeadShip, r.planAddClock(), m_headShip.get(), turns);
    return turns * f.Units;
}

// Changes the type for the report alone: the record's F_TYPE stays 加班 while F_TYPE_REPORT says 正常.
QString TStatisticsCall::reportType(const QString& aType, const TLineFacts& f) const
{
    return aType == u"加班" && f.GoodsNotOverTime ? u"正常"_s : aType;
}

// Nothing is sent at check-out or for an empty or placeholder worker, so callers may pass a
// previous worker without testing it.
void TStatisticsCall::notice(const QString& aWorker, const QString& aRoom, const QString& aGoods,
                             const QString& aInfo)
{
    if (m_isCheckOut || TWorkerQueueStatisticsRule::IsPlaceholder(aWorker) || aWorker.isEmpty())
        return;
    const TWorkerClockNotice n{aWorker, aRoom, aGoods, aInfo, m_nowText};
    // With a list from the caller the notices are collected there for him to send; without one
    // each is pushed at once.
    if (m_call.Notices)
        m_call.Notices->append(n);
    else
        TWorkerQueueStatisticsRule::PushNotices({n});
}

// Adds the record of a technician row to m_stats, with its fields taken from the row, the line
// facts and the consume line on which m_consume stands.
void TStatisticsCall::append(const TRow& r, const TLineFacts& f, const TWorkerState& s,
                             TDateTime at, const QString& room)
{
    const QString type = clockType(s.WorkerState, s.QueueState, s.IsOverTime);
    TClientDataSet& ds = m_stats;
    ds.Append();
    ds.FieldByName(u"F_ID")->SetAsString(QString::number(m_statId));
    ds.FieldByName(u"F_WORKERID")->SetAsString(r.Worker);
    ds.FieldByName(u"F_HEADSHIPID")->SetAsString(r.HeadShip);
    // m_ms grows by one per appended record, so two records of one bill differ in time: the second
    // lies 1 ms after the first.
    ds.FieldByName(u"F_DATETIME")->SetAsDateTime(recordTime(at, m_ms));
    ds.FieldByName(u"F_GOODSFULLTIME")->SetAsInteger(f.GoodsTurnTime);
    ds.FieldByName(u"F_TYPE")->SetAsString(type);
    ds.FieldByName(u"F_GOODSID")->SetAsString(f.GoodsId);
    ds.FieldByName(u"F_QUEUESTATE")->SetAsInteger(r.kindCode().toInt());
    ds.FieldByName(u"F_TYPE_REPORT")->SetAsString(reportType(type, f));
    ds.FieldByName(u"F_TURNTIME")->SetAsInteger(turnTime(type, r, f));
    ds.FieldByName(u"F_CONSUMEWORKERID")->SetAsString(r.Id);
    if (!m_shop.isEmpty())
        ds.FieldByName(u"F_SHOPID")->SetAsString(m_shop);
    ds.FieldByName(u"F_USERID")->SetAsString(m_user);
    // For goods without a clock length the three time fields are left unset.
    if (f.IsTimeGoods) {
        ds.FieldByName(u"F_STARTTIMEBYPLAN")->SetAsDateTime(m_nowStamp);
        setTime(ds, u"F_STARTTIMEBYGOODS", m_consume.FieldByName(u"F_STARTDATETIME"));
        setTime(ds, u"F_ENDDATETIME", m_consume.FieldByName(u"F_ENDDATETIME"));
    }
    ds.Post();
    // The number and the millisecond move on only after Post, so a record that fails to post uses
    // up neither.
    ++m_statId;
    ++m_ms;
    notice(r.Worker, room, f.GoodsText, (f.IsReturn ? u"退"_s : QString()) + r.kindText());
}

// The bill's time and aMs milliseconds after it, as QDateTime::addMSecs gives it: within a
// minute of a bill's time whose UTC offset holds for that minute the local clock reading
// moves by the same milliseconds.
TDateTime TStatisticsCall::recordTime(TDateTime aAt, int aMs)
{
    auto known = m_receiveClocks.find(aAt.value());
    if (known == m_receiveClocks.end()) {
        TReceiveClock c;
        c.Local = aAt.toDateTime();
        // The same clock reading taken as UTC, where adding milliseconds involves no time zone
        // rules.
        c.Plain = QDateTime(c.Local.date(), c.Local.time(), Qt::UTC);
        // Offset and clock reading are both compared one minute ahead. A bill 30 seconds before a
        // clock change fails this and takes the slower path through Local.
        c.SteadyOffset = c.Local.isValid() &&
                         c.Local.offsetFromUtc() == c.Local.addMSecs(60000).offsetFromUtc() &&
                         c.Local.addMSecs(60000).time() == c.Plain.addMSecs(60000).time();
        known = m_receiveClocks.insert(aAt.value(), c);
    }
    // The steadiness was checked for one minute only, so larger or negative shifts must go through
    // Local.
    if (known->SteadyOffset && aMs >= 0 && aMs < 60000) {
        const QDateTime plain = known->Plain.addMSecs(aMs);
        return TDateTime::fromDateTime(plain.date(), plain.time());
    }
    return TDateTime::fromDateTime(known->Local.addMSecs(aMs));
}

// Brings an existing record in line with its technician row; ds must stand on that record.
// "changed" means the worker was replaced, and only then are the worker, type, remark and planned
// start rewritten.
void TStatisticsCall::update(TClientDataSet& ds, const TRow& r, const TLineFacts& f, bool changed,
                             const TWorkerState& s, const QString& room)
{
    QString previous;
    ds.Edit();
    setText(ds, u"F_HEADSHIPID", r.HeadShip);
    if (ds.FieldByName(u"F_GOODSFULLTIME")->AsInteger() != f.GoodsTurnTime)
        ds.FieldByName(u"F_GOODSFULLTIME")->SetAsInteger(f.GoodsTurnTime);
    if (changed) {
        // Read before F_WORKERID is overwritten below. If the record already names the new worker,
        // the row's old value tells who was replaced.
        const QString recorded = textOf(ds, u"F_WORKERID");
        previous = recorded != r.Worker ? recorded : r.OldWorker;
        setText(ds, u"F_TYPE", clockType(s.WorkerState, s.QueueState, s.IsOverTime));
        setText(ds, u"F_WORKERID", r.Worker);
        // The remark grows into a trail of replacements: with numbers 12, 15 and 18 it reads
        // "12->15" after the first change and "12->15->18" after the second.
        const QString remark = textOf(ds, u"F_REMARK");
        setText(ds, u"F_REMARK",
                (remark.isEmpty() ? workerNumber(previous) : remark) + u"->"_s +
                    workerNumber(r.Worker));
        // The line's start is cleared so that the clock begins anew for the new worker. This has
        // to come before the times are copied below, or the record would keep the old start.
        if (f.IsRetiming && !m_consume.FieldByName(u"F_STARTDATETIME")->IsNull()) {
            m_consume.Edit();
            m_consume.FieldByName(u"F_STARTDATETIME")->Clear();
            m_consume.Post();
        }
        ds.FieldByName(u"F_STARTTIMEBYPLAN")->SetAsDateTime(m_nowStamp);
    }
    // Read back from the record, so a row whose worker did not change keeps its recorded type, and
    // its report type and turns follow from that.
    const QString type = textOf(ds, u"F_TYPE");
    const int kind = r.kindCode().toInt();
    if (ds.FieldByName(u"F_QUEUESTATE")->AsInteger() != kind)
        ds.FieldByName(u"F_QUEUESTATE")->SetAsInteger(kind);
    setText(ds, u"F_TYPE_REPORT", reportType(type, f));
    setText(ds, u"F_CONSUMEWORKERID", r.Id);
    const int turns = turnTime(type, r, f);
    if (ds.FieldByName(u"F_TURNTIME")->AsInteger() != turns)
        ds.FieldByName(u"F_TURNTIME")->SetAsInteger(turns);
    if (f.IsTimeGoods) {
        setTime(ds, u"F_STARTTIMEBYGOODS", m_consume.FieldByName(u"F_STARTDATETIME"));
        setTime(ds, u"F_ENDDATETIME", m_consume.FieldByName(u"F_ENDDATETIME"));
    } else {
        // Goods without a clock length carry no times, so any left from earlier goods are cleared,
        // including the planned start set above.
        for (const char16_t* field :
             {u"F_STARTTIMEBYPLAN", u"F_STARTTIMEBYGOODS", u"F_ENDDATETIME"})
            setTime(ds, field, nullptr);
    }
    ds.Post();
    if (changed) {
        // The new worker is told the kind of clock and the one he replaced that his is withdrawn.
        notice(r.Worker, room, f.GoodsText, r.kindText());
        notice(previous, room, f.GoodsText, u"退钟"_s);
    }
}

// Copies the consume line's start and end alone. This is how a record follows its line when the
// technician row itself was not modified.
void TStatisticsCall::setTimes(TClientDataSet& ds, const TLineFacts& f)
{
    if (!f.IsTimeGoods)
        return;
    ds.Edit();
    setTime(ds, u"F_STARTTIMEBYGOODS", m_consume.FieldByName(u"F_STARTDATETIME"));
    setTime(ds, u"F_ENDDATETIME", m_consume.FieldByName(u"F_ENDDATETIME"));
    ds.Post();
}

// Accepts quoted and bare entries alike: "'01', 02" gives 01 and 02.
QStringList unquotedList(const QString& aList)
{
    QStringList out;
    for (QString id : aList.split(u',', Qt::SkipEmptyParts)) {
        id = id.trimmed();
        // A lone quote both starts and ends with a quote; the length test leaves it as it is.
        if (id.size() >= 2 && id.startsWith(u'\'') && id.endsWith(u'\''))
            id = id.mid(1, id.size() - 2);
        out << id;
    }
    return out;
}

// Makes the rows of m_virtual match the other headships that also get this row's turns: unwanted
// ones are deleted, kept ones updated and absent ones added. The record must already be final and
// its dataset stand on it, since turns and time are read from there.
void TStatisticsCall::virtualRows(const TRow& r, const TLineFacts& f, bool inHistory,
                                  bool inCurrent)
{
    if (!inHistory && !inCurrent)
        return;
    TClientDataSet& record = inHistory ? m_history : m_stats;
    int turns = record.FieldByName(u"F_TURNTIME")->AsInteger();
    const TDateTime at = record.FieldByName(u"F_DATETIME")->AsDateTime();
    auto headShips = m_headShips.constFind(r.Worker);
    if (headShips == m_headShips.constEnd())
        headShips =
            m_headShips.insert(r.Worker, m_proxy.GetHeadShipListsByWorkerId(m_shop, r.Worker));
    QString remark;
    const TShopWorkerQueueParameter& p = queue().shop;
    if (p.IsUseSpecialdMixRule) {
        // The server is asked about overtime at the record's time, and only when the option is on.
        // Turns of 0 leave no headship to keep, so the row's existing virtual rows are deleted
        // further down.
        if (p.IsDontAddMixTurnHeadShipByOverTime &&
            m_proxy.CheckIsOverTimeByWokerId(gShopID, r.Worker, r.HeadShip, at)) {
            turns = 0;
            remark = u"加班时不增加混排轮数"_s;
        }
        if (p.IsDontAddMixTurnHeadShipByPlanAddClock && r.planAddClock() && turns > 0) {
            turns = 0;
            remark = u"排钟加钟不增加混排轮数"_s;
        }
    }
    TClientDataSet rows;
    rows.CloneCursor(&m_virtual, true);
    // The bookmarks are gathered before anything is changed, because deleting during the walk
    // would move the cursor under it.
    const auto ownRows = [&] {
        QList<TBookmark> marks;
        for (rows.First(); !rows.Eof(); rows.Next())
            if (textOf(rows, u"F_CONSUMEWORKERID") == r.Id)
                marks << rows.GetBookmark();
        return marks;
    };
    QString cascade;
    bool mixed = false;
    if (m_mixed && m_mixed->Locate(u"F_GOODSID"_s, OleVariant(f.GoodsId))) {
        mixed = true;
        cascade = textOf(*m_mixed, u"F_CASCADEHEADSHIP");
    }
    QStringList kept;
    if (mixed && turns != 0) {
        const QStringList own = unquotedList(*headShips);
        // A headship is kept once, if the worker holds it and it is not the row's own. With a
        // cascade of 02,03,04, a worker holding 02 and 04 and a row under 02, only 04 is kept.
        for (const QString& h : cascade.split(u','))
            if (h != r.HeadShip && own.contains(h) && !kept.contains(h))
                kept << h;
    }
    // Every row of the technician row whose headship is no longer kept goes.
    const QList<TBookmark> existing = ownRows();
    QStringList present;
    for (const TBookmark& b : existing) {
        rows.GotoBookmark(b);
        const QString h = textOf(rows, u"F_HEADSHIPID");
        // A second row for the same headship goes too, so each kept headship ends with a single
        // row.
        if (!kept.contains(h) || present.contains(h)) {
            rows.Delete();
            continue;
        }
        present << h;
        rows.Edit();
        setText(rows, u"F_WORKERID", r.Worker);
        setText(rows, u"F_GOODSID", f.GoodsId);
        if (rows.FieldByName(u"F_TURNTIME")->AsInteger() != turns)
            rows.FieldByName(u"F_TURNTIME")->SetAsInteger(turns);
        setText(rows, u"F_REMARK", remark);
        rows.Post();
    }
    for (const QString& h : std::as_const(kept)) {
        if (present.contains(h))
            continue;
        m_virtual.Append();
        m_virtual.FieldByName(u"F_ID")->SetAsString(QString::number(m_virtualId++));
        m_virtual.FieldByName(u"F_WORKERID")->SetAsString(r.Worker);
        m_virtual.FieldByName(u"F_HEADSHIPID")->SetAsString(h);
        m_virtual.FieldByName(u"F_CONSUMEWORKERID")->SetAsString(r.Id);
        // The first virtual rows of a technician row take the record's time; ones added later take
        // the present time. "existing" was filled before the deletions, so deleted rows count as
        // well.
        m_virtual.FieldByName(u"F_DATETIME")->SetAsDateTime(existing.isEmpty() ? at : m_nowStamp);
        m_virtual.FieldByName(u"F_GOODSID")->SetAsString(f.GoodsId);
        m_virtual.FieldByName(u"F_TURNTIME")->SetAsInteger(turns);
        if (!m_shop.isEmpty())
            m_virtual.FieldByName(u"F_SHOPID")->SetAsString(m_shop);
        m_virtual.FieldByName(u"F_USERID")->SetAsString(m_user);
        m_virtual.FieldByName(u"F_TYPE")->SetAsString(u"混排自动加一轮"_s);
        m_virtual.FieldByName(u"F_REMARK")->SetAsString(remark);
        m_virtual.Post();
    }
}

// A hit also leaves ds on the record, and row() and the methods it calls rely on that position.
bool locateRecord(TClientDataSet& ds, const QString& aConsumeWorkerId)
{
    return !ds.IsEmpty() && ds.Locate(u"F_CONSUMEWORKERID"_s, OleVariant(aConsumeWorkerId));
}

// Decides what one technician row means for the statistics; cw must stand on it. Everything needed
// is copied into r first, because cw itself is edited later on.
void TStatisticsCall::row(TClientDataSet& cw)
{
    TRow r;
    r.Id = textOf(cw, u"F_ID");
    r.Worker = textOf(cw, u"F_WORKERID").trimmed();
    r.OldWorker = oldTextOf(cw, u"F_WORKERID").trimmed();
    r.HeadShip = textOf(cw, u"F_HEADSHIPID");
    r.ConsumeId = textOf(cw, u"F_CONSUMEID");
    r.ReceiveId = textOf(cw, u"F_RECEIVEID");
    r.Named = intOf(cw, u"F_ISNAMED") == 1;
    r.Add = intOf(cw, u"F_ISADDCLOCK") == 1;
    r.Select = intOf(cw, u"F_SelClock") == 1;
    // Taken before entered() edits the row, since that edit can itself turn an unmodified row into
    // a modified one.
    r.Status = cw.UpdateStatus();
    TLineFacts f;
    // Without line facts the row is skipped and any record it has stays as it is.
    if (!lineFacts(r, f))
        return;
    QString room;
    const TDateTime at = receiveTime(r, room);
    const bool inHistory = locateRecord(m_history, r.Id);
    bool inCurrent = locateRecord(m_stats, r.Id);
    const bool modified = r.Status == usModified;
    // The record is compared too: a row whose worker is the same as before still counts as changed
    // when its record names someone else.
    const auto changedFrom = [&](TClientDataSet& record) {
        return r.Worker != r.OldWorker || r.Worker != textOf(record, u"F_WORKERID").trimmed();
    };
    const auto entered = [&cw, this] {
        cw.Edit();
        cw.FieldByName(u"F_ENTERDATETIME")->SetAsDateTime(m_nowStamp);
        cw.Post();
    };
    const bool real = !r.Worker.isEmpty() && !TWorkerQueueStatisticsRule::IsPlaceholder(r.Worker);
    if (!real) {
        // A line waiting for a technician counts for nobody: the record of the technician it
        // was taken from goes with his clock.
        if (inCurrent) {
            // Read before Delete, after which the cursor no longer stands on this record.
            const QString previous = textOf(m_stats, u"F_WORKERID");
            m_stats.Delete();
            notice(previous, room, f.GoodsText, u"退钟"_s);
        }
        return;
    }
    if (inHistory) {
        const bool changed = modified && changedFrom(m_history);
        if (changed)
            entered();
        // A history record is updated with a default state, without asking the server for the
        // worker's present one.
        update(m_history, r, f, changed, TWorkerState{}, room);
        setTimes(m_history, f);
    } else if (r.Status == usInserted || !inCurrent) {
        // Reached for a new row and also for an older one that has no record yet.
        append(r, f, workerState(r), at, room);
        entered();
        // Located again so that m_stats stands on the new record, which setTimes and virtualRows
        // then work on.
        inCurrent = locateRecord(m_stats, r.Id);
        setTimes(m_stats, f);
    } else {
        if (modified) {
            const bool changed = changedFrom(m_stats);
            TWorkerState s;
            if (changed) {
                s = workerState(r);
                entered();
            }
            update(m_stats, r, f, changed, s, room);
        }
        setTimes(m_stats, f);
    }
    // Virtual rows depend on the worker, goods and turns, so they are worked out again only when
    // the row is new or modified or its line's goods or amount changed.
    if (queue().shop.IsUseHeadShipMixed &&
        (r.Status == usInserted || modified ||
         textOf(m_consume, u"F_GOODSID") != oldTextOf(m_consume, u"F_GOODSID") ||
         m_consume.FieldByName(u"F_AMOUNT")->AsString() != oldTextOf(m_consume, u"F_AMOUNT")))
        virtualRows(r, f, inHistory, inCurrent);
}

// Decides whether a clock counts towards the turns. oTurnTime must hold the full turns on entry;
// the rule sets it to 0 or leaves it alone.
void turnTimeRule(const QString& pvWorkerState, const QString& pvQueueState,
                  const QString& pvHeadShipId, bool pvPlanAddClock, TClientDataSet* aHeadShips,
                  int& oTurnTime)
{
    const TShopWorkerQueueParameter& p = queue().shop;
    bool overTime = p.IsOverTimeAddTrunTime;
    bool named = p.IsWorkerNamedAddTrunTime;
    bool add = p.IsWorkerAppendAddTrunTime;
    const bool select = p.SelectClockAddTurnTime;
    // A headship can only switch counting on: each shop setting that is already true stays true,
    // and a headship that is not found changes nothing.
    if (p.IsSettingTurnTimeCombineHeadShip && aHeadShips) {
        TClientDataSet& h = *aHeadShips;
        if (h.Locate(u"F_ID"_s, OleVariant(pvHeadShipId))) {
            overTime = overTime || intOf(h, u"F_ISOVERTIMESTOP") != 1;
            named = named || intOf(h, u"F_ISNAMEDSTOP") != 1;
            // The add clock follows the headship's named-clock flag.
            add = add || intOf(h, u"F_ISNAMEDSTOP") != 1;
        }
    }
    // For a planned add clock, a headship on this list counts even if the settings above say no.
    if (pvPlanAddClock && unquotedList(p.AddTurnHeadShipByPlanAddClock).contains(pvHeadShipId))
        add = true;
    // Kinds "3", "6" and "7" each need their own permission; every other kind keeps its turns.
    const auto kindRule = [&] {
        if ((pvQueueState == u"3" && !named) || (pvQueueState == u"6" && !add) ||
            (pvQueueState == u"7" && !select))
            oTurnTime = 0;
    };
    // Overtime has to pass two tests: with overtime counting on, kind "6" still gives 0 when add
    // clocks don't count.
    if (pvWorkerState == u"加班") {
        if (overTime)
            kindRule();
        else
            oTurnTime = 0;
    } else if (pvWorkerState == u"优钟") {
        // Only the shop's setting decides here; the headship flags have no say in whether 优钟
        // counts, though they still do in kindRule.
        if (p.IsWorkerPriorAddTrunTime)
            kindRule();
        else
            oTurnTime = 0;
    } else if (pvWorkerState == u"正常") {
        // A normal clock is judged by its kind alone. A type other than these three leaves the
        // turns unchanged.
        kindRule();
    }
}

} // namespace WorkerQueueStatisticsDetail
