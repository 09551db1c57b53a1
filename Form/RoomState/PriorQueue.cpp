/*
 * Predicts which technician serves each waiting bill line, and turns those predictions into
 * dispatch rows with technicians already picked. Build lists the lines and keeps the requested sex
 * in F_WORKERID; BuildDispatchRows copies up to ten of them and moves that sex to F_SEX, which
 * frees F_WORKERID for the number PreselectDispatchWorkers writes there. CheckAutoPriorQueue works
 * on the list Build made when a technician becomes free. Nothing is kept between calls: the state
 * lives in the caller's datasets, whose cursors these functions move. Technicians go by two keys,
 * the archive id and the shown number, which must not be mixed.
 */
#include "PriorQueue.h"

#include "DateTime.h"
#include "dataset/ClientDataSet.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace PriorQueue {

namespace {

// A missing column and a null both read as empty text, so callers need not tell the two apart.
QString textOf(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Text that is not a whole number gives 0, which the level checks take as no requirement.
qint64 intOf(const TClientDataSet& ds, QStringView name)
{
    return textOf(ds, name).trimmed().toLongLong();
}

// Reads two columns of a whole dataset into a lookup table. Keys are trimmed, values are not; of
// duplicate keys the last row wins. A null or closed dataset, or one without either column, gives
// an empty map, so later lookups simply find nothing.
QHash<QString, QString> mapOf(TClientDataSet* ds, QStringView key, QStringView value)
{
    QHash<QString, QString> out;
    if (!ds || !ds->Active() || !ds->FindField(key) || !ds->FindField(value))
        return out;
    const bool filtered = ds->Filtered();
    // The filter is lifted so that hidden rows are mapped too. The cursor goes back before the
    // filter returns, and only if the bookmark still holds.
    ds->SetFiltered(false);
    const TBookmark mark = ds->GetBookmark();
    for (ds->First(); !ds->Eof(); ds->Next())
        out.insert(textOf(*ds, key).trimmed(), textOf(*ds, value));
    if (ds->BookmarkValid(mark))
        ds->GotoBookmark(mark);
    ds->SetFiltered(filtered);
    return out;
}

TFieldDef fieldDef(const char16_t* name, TFieldType type, int size = 0)
{
    TFieldDef d;
    d.Name = QString::fromUtf16(name);
    d.DataType = type;
    d.Size = size;
    return d;
}

struct Candidate
{
    QString archive, number, sex, headship;
    int state = 0;
    qint64 remain = 0, index = 0;
};

} // namespace

qint64 RequiredLevel(TClientDataSet* aGoods, const QString& aGoodsId, qint64 aLineLevel,
                     bool aIsWorkerQueueByLevel)
{
    // The level is a set of bits joined by OR: an item trait of 4 with a line level of 3 needs 7.
    // The goods are mapped anew on each call, so Build applies the same rule to a map it makes
    // once; a change to the rule belongs in both places.
    qint64 m = mapOf(aGoods, u"F_ID", u"F_HEADSHIPTRAIT").value(aGoodsId.trimmed()).toLongLong();
    if (aIsWorkerQueueByLevel)
        m |= aLineLevel;
    return m;
}

int ParseSequence(const QString& aText, int aRowCount)
{
    // 0 can stand for a refusal because positions start at 1. With 5 rows, " 3 " gives 3, while
    // "0", "6", "x" and a number too big for int give 0.
    bool ok = false;
    const int n = aText.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= aRowCount ? n : 0;
}

void Build(TClientDataSet& out, TClientDataSet& clone, const TSources& s)
{
    // The old structure goes before the new fields are defined, so a repeated call does not add
    // them twice. Without usable lines both datasets still end up open, with these columns and no
    // rows.
    out.Close();
    out.ClearFields();
    out.FieldDefs().clear();
    for (const TFieldDef& d :
         {fieldDef(u"F_ID", ftString, 20), fieldDef(u"F_CONSUMEWORKERID", ftString, 20),
          fieldDef(u"F_HANDBRANDID", ftString, 10), fieldDef(u"HandbrandShowID", ftString, 10),
          fieldDef(u"F_ROOMID", ftString, 10), fieldDef(u"F_ROOMSHOWID", ftString, 10),
          fieldDef(u"F_NAME", ftWideString, 100), fieldDef(u"F_WORKERID", ftWideString, 10),
          fieldDef(u"F_ENTERDATETIME", ftDateTime), fieldDef(u"F_PRIORWORKERID", ftString, 10),
          fieldDef(u"F_PRIORCOSTTIME", ftFloat), fieldDef(u"F_HEADSHIPID", ftString, 10),
          fieldDef(u"f_headshipname", ftWideString, 20), fieldDef(u"F_WALKTHROUGHINDEX", ftInteger),
          fieldDef(u"F_GOODSID", ftString, 30), fieldDef(u"F_SEQUENCEINDEX", ftInteger),
          fieldDef(u"F_ISSTOPWALKTHROUGH", ftInteger), fieldDef(u"F_WAITINGMINITES", ftInteger),
          fieldDef(u"F_HEADSHIPLEVEL", ftInteger), fieldDef(u"F_RECEIVEID", ftString, 20)})
        out.FieldDefs().push_back(d);
    out.CreateDataSet();
    out.SetLogChanges(false);
    out.DisableControls();

    TClientDataSet* lines = s.Lines;
    if (lines && lines->Active() && lines->FindField(u"F_WORKERID")) {
        // The waiting lines in the server's prior order.
        struct Line
        {
            qint64 order;
            int recNo;
        };
        // Holds record numbers instead of copied rows. They stay valid only while the filter is
        // off, so it is put back after the second walk over the lines, not after this one.
        std::vector<Line> waiting;
        const bool filtered = lines->Filtered();
        lines->SetFiltered(false);
        for (lines->First(); !lines->Eof(); lines->Next()) {
            // The shown number goes first, the stored one is the fallback. A line counts as
            // waiting while that text is a requested sex or "随意" instead of a technician's number.
            QString w = textOf(*lines, u"F_ShowWORKERID").trimmed();
            if (w.isEmpty())
                w = textOf(*lines, u"F_WORKERID").trimmed();
            if (w == u"男"_s || w == u"女"_s || w == u"随意"_s)
                waiting.push_back({intOf(*lines, u"F_WALKTHROUGHINDEX"), lines->RecNo()});
        }
        // The stable sort keeps lines of equal order as the dataset had them.
        std::stable_sort(waiting.begin(), waiting.end(),
                         [](const Line& a, const Line& b) { return a.order < b.order; });

        // The candidates, soonest free first.
        std::vector<Candidate> queue;
        if (s.Queue && s.Queue->Active()) {
            const bool qf = s.Queue->Filtered();
            s.Queue->SetFiltered(false);
            for (s.Queue->First(); !s.Queue->Eof(); s.Queue->Next())
                queue.push_back({textOf(*s.Queue, u"F_WORKERID").trimmed(),
                                 textOf(*s.Queue, u"F_ShowWORKERID").trimmed(),
                                 textOf(*s.Queue, u"F_SEX").trimmed(),
                                 textOf(*s.Queue, u"F_HEADSHIPID").trimmed(),
                                 int(intOf(*s.Queue, u"F_WORKERSTATE")),
                                 intOf(*s.Queue, u"F_REMAINSECOND"),
                                 intOf(*s.Queue, u"F_CURRENTINDEX")});
            s.Queue->SetFiltered(qf);
            // The queue index breaks ties: (remain 0, index 5), (600, 1), (0, 2) become (0, 2),
            // (0, 5), (600, 1). The search below can then stop at the first fit.
            std::stable_sort(queue.begin(), queue.end(), [](const Candidate& a, const Candidate& b) {
                return a.remain != b.remain ? a.remain < b.remain : a.index < b.index;
            });
        }
        // The map serves as a set here: its keys are the archive ids of the reserved technicians.
        QSet<QString> reserved;
        for (const QString& k : mapOf(s.Destine, u"F_WORKERID", u"F_WORKERID").keys())
            reserved.insert(k);
        // Keyed by F_ID, the technician's number, so it is looked up with the candidate's number;
        // PreselectDispatchWorkers keys the same table by archive id.
        const QHash<QString, QString> traits = mapOf(s.WorkerNames, u"F_ID", u"F_HEADSHIPTRAIT");
        const QHash<QString, QString> goodsTraits = mapOf(s.Goods, u"F_ID", u"F_HEADSHIPTRAIT");
        const QHash<QString, QString> tagNumbers = mapOf(s.HandBrands, u"F_ID", u"F_SHOWID");
        QSet<QString> headshipNames;
        for (const QString& n : mapOf(s.HeadShips, u"F_NAME", u"F_NAME").keys())
            headshipNames.insert(n);
        // Numbers already given to an earlier line. As the lines are walked in prior order, the
        // earlier line gets the better candidate.
        QSet<QString> predicted;

        int sequence = 0;
        for (const Line& l : waiting) {
            lines->SetRecNo(l.recNo);
            // Counted before the headship check, so a skipped line keeps its position: if the
            // second of three lines is skipped, the others get 1 and 3.
            ++sequence;
            const QString headshipName = textOf(*lines, u"f_headshipname");
            if (!headshipNames.contains(headshipName.trimmed()))
                continue; // a line of an unknown headship is not listed
            QString placeholder = textOf(*lines, u"F_ShowWORKERID").trimmed();
            if (placeholder.isEmpty())
                placeholder = textOf(*lines, u"F_WORKERID").trimmed();
            const QString headship = textOf(*lines, u"F_HEADSHIPID").trimmed();
            const qint64 level = intOf(*lines, u"F_HEADSHIPLEVEL");
            qint64 m = goodsTraits.value(textOf(*lines, u"F_GOODSID").trimmed()).toLongLong();
            if (s.IsWorkerQueueByLevel)
                m |= level;
            const QString receive = textOf(*lines, u"F_RECEIVEID");
            const Candidate* pick = nullptr;
            // Takes the first candidate who passes all tests. State 2 is accepted here, unlike in
            // candidatesOf, since a prediction may name someone who has yet to come free.
            for (const Candidate& c : queue) {
                if (c.headship != headship || (c.state != 1 && c.state != 5 && c.state != 2))
                    continue;
                if (placeholder != u"随意"_s && c.sex != placeholder)
                    continue;
                // The two sets use different keys: the predicted ones are numbers, the reserved
                // ones archive ids.
                if (predicted.contains(c.number) || reserved.contains(c.archive))
                    continue;
                // All required bits must be present, extra ones do no harm: for 5, a trait of 7
                // passes (7 & 5 = 5) and one of 4 fails (4 & 5 = 4).
                if (m > 0 && (traits.value(c.number).toLongLong() & m) != m)
                    continue;
                // Asked last, so the server is consulted only about candidates who passed the
                // local tests.
                if (s.DontWorker && s.DontWorker(receive, c.archive))
                    continue;
                pick = &c;
                break;
            }
            out.Append();
            // A column the lines lack is left null in the row instead of raising an error.
            for (const char16_t* f : {u"F_ID", u"F_CONSUMEWORKERID", u"F_HANDBRANDID", u"F_ROOMID",
                                      u"F_ROOMSHOWID", u"F_NAME", u"F_HEADSHIPID", u"f_headshipname",
                                      u"F_GOODSID", u"F_RECEIVEID"})
                if (lines->FindField(f))
                    out.FieldByName(f)->SetAsString(textOf(*lines, f));
            out.FieldByName(u"F_WORKERID")->SetAsString(placeholder);
            out.FieldByName(u"HandbrandShowID")
                ->SetAsString(tagNumbers.value(textOf(*lines, u"F_HANDBRANDID").trimmed()));
            if (const TField* enter = lines->FindField(u"F_ENTERDATETIME"); enter && !enter->IsNull()) {
                out.FieldByName(u"F_ENTERDATETIME")->SetAsDateTime(enter->AsDateTime());
                const QDateTime e = enter->AsDateTime().toDateTime();
                // Whole minutes, rounded down: 150 seconds give 2. An entry time later than Now
                // counts as 0, and without a valid Now the field stays null.
                if (s.Now.isValid() && e.isValid())
                    out.FieldByName(u"F_WAITINGMINITES")->SetAsInteger(int(std::max<qint64>(0, e.secsTo(s.Now) / 60)));
            }
            out.FieldByName(u"F_WALKTHROUGHINDEX")->SetAsInteger(int(l.order));
            out.FieldByName(u"F_SEQUENCEINDEX")->SetAsInteger(sequence);
            out.FieldByName(u"F_ISSTOPWALKTHROUGH")->SetAsInteger(int(intOf(*lines, u"F_ISSTOPWALKTHROUGH")));
            out.FieldByName(u"F_HEADSHIPLEVEL")->SetAsInteger(int(level));
            // A line nobody fits is still listed, with its predicted technician and time left
            // null.
            if (pick) {
                predicted.insert(pick->number);
                out.FieldByName(u"F_PRIORWORKERID")->SetAsString(pick->number);
                // Seconds become minutes with two decimals: 100 seconds give 1.67.
                out.FieldByName(u"F_PRIORCOSTTIME")->SetAsFloat(std::round(double(pick->remain) / 60.0 * 100) / 100);
            }
            out.Post();
        }
        lines->SetFiltered(filtered);
    }
    out.First();
    out.EnableControls();
    // The copy is taken from the finished rows, so this must stay after the last Post.
    clone.Close();
    clone.SetData(out.Data());
    clone.Open();
}

QString DispatchKindText(TDispatchKind k)
{
    switch (k) {
    case TDispatchKind::Single: return u"单个派工"_s;
    case TDispatchKind::ByOrder: return u"按顺序派工"_s;
    case TDispatchKind::ByHeadship: return u"按职务派工"_s;
    case TDispatchKind::ByRoom: return u"按房间派工"_s;
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return {};
}

void BuildDispatchRows(TClientDataSet& prior, TClientDataSet& dispatch, TDispatchKind kind,
                       const QString& key, bool aIsUseWalkthrough)
{
    // The indexes are cleared as well, because they are added again under the same names at the
    // end. A closed prior queue leaves the dispatch dataset open and empty.
    dispatch.Close();
    dispatch.ClearFields();
    dispatch.FieldDefs().clear();
    dispatch.IndexDefs().clear();
    for (const TFieldDef& d :
         {fieldDef(u"F_ID", ftString, 20), fieldDef(u"F_CONSUMEWORKERID", ftString, 20),
          fieldDef(u"F_NAME", ftWideString, 100), fieldDef(u"F_HANDBRANDID", ftString, 10),
          fieldDef(u"F_ROOMID", ftString, 10), fieldDef(u"F_WORKERID", ftWideString, 10),
          fieldDef(u"F_ISNAMED", ftInteger), fieldDef(u"f_headshipname", ftWideString, 20),
          fieldDef(u"F_SEX", ftWideString, 10), fieldDef(u"F_HEADSHIPID", ftString, 10),
          fieldDef(u"F_ENTERDATETIME", ftDateTime), fieldDef(u"F_WALKTHROUGHINDEX", ftInteger),
          fieldDef(u"F_GOODSID", ftString, 30), fieldDef(u"F_HEADSHIPLEVEL", ftInteger)})
        dispatch.FieldDefs().push_back(d);
    dispatch.CreateDataSet();
    dispatch.SetLogChanges(false);
    if (!prior.Active())
        return;
    // For ByOrder the field name stays empty, which switches the key test off and takes the lines
    // from the top.
    const QString field = kind == TDispatchKind::Single       ? u"F_ID"_s
                          : kind == TDispatchKind::ByHeadship ? u"f_headshipname"_s
                          : kind == TDispatchKind::ByRoom     ? u"F_ROOMID"_s
                                                              : QString();
    const bool filtered = prior.Filtered();
    prior.SetFiltered(false);
    prior.DisableControls();
    int copied = 0;
    // The limit counts copied rows, not rows looked at, so matches far down the queue are still
    // found.
    for (prior.First(); !prior.Eof() && copied < 10; prior.Next()) {
        if (!field.isEmpty() && textOf(prior, field).trimmed() != key.trimmed())
            continue;
        dispatch.Append();
        for (const char16_t* f : {u"F_ID", u"F_CONSUMEWORKERID", u"F_NAME", u"F_HANDBRANDID", u"F_ROOMID",
                                  u"F_HEADSHIPID", u"f_headshipname", u"F_GOODSID"})
            dispatch.FieldByName(f)->SetAsString(textOf(prior, f));
        // Build left the requested sex in the prior queue's F_WORKERID. It moves to F_SEX, and the
        // dispatch row's own F_WORKERID stays null until a technician is picked.
        dispatch.FieldByName(u"F_SEX")->SetAsString(textOf(prior, u"F_WORKERID"));
        if (const TField* e = prior.FindField(u"F_ENTERDATETIME"); e && !e->IsNull())
            dispatch.FieldByName(u"F_ENTERDATETIME")->SetAsDateTime(e->AsDateTime());
        dispatch.FieldByName(u"F_WALKTHROUGHINDEX")->SetAsInteger(int(intOf(prior, u"F_WALKTHROUGHINDEX")));
        dispatch.FieldByName(u"F_HEADSHIPLEVEL")->SetAsInteger(int(intOf(prior, u"F_HEADSHIPLEVEL")));
        dispatch.Post();
        ++copied;
    }
    prior.First();
    prior.SetFiltered(filtered);
    prior.EnableControls();
    // The order is chosen after the copying, so it sorts the ten rows taken but does not affect
    // which ones are taken.
    dispatch.AddIndex(u"EnterDateTime"_s, u"F_ENTERDATETIME"_s);
    dispatch.AddIndex(u"WalkThroughIndex"_s, u"F_WALKTHROUGHINDEX"_s);
    dispatch.SetIndexName(aIsUseWalkthrough ? u"WalkThroughIndex"_s : u"EnterDateTime"_s);
    dispatch.First();
}

void CreateSelectWorker(TClientDataSet& sel)
{
    sel.Close();
    sel.ClearFields();
    sel.FieldDefs().clear();
    for (const char16_t* n : {u"F_WORKERID", u"F_HEADSHIPID", u"F_SEX", u"F_CONSUMEWORKERID"})
        sel.FieldDefs().push_back(fieldDef(n, ftWideString, 20));
    for (const char16_t* n : {u"F_ISNAMED", u"F_ISAUTO"})
        sel.FieldDefs().push_back(fieldDef(n, ftInteger));
    sel.CreateDataSet();
    sel.SetLogChanges(false);
}

namespace {

// The queue rows of one headship in the order a dispatch takes them.
std::vector<Candidate> candidatesOf(const TPreselectSources& s, const QString& aHeadShipId)
{
    std::vector<Candidate> out;
    // The flag alone decides between the two queues: if the chosen one is null or closed, the
    // other is not tried and nobody is offered.
    TClientDataSet* q = s.IsDynamicQueue ? s.DynamicQueue : s.Queue;
    if (!q || !q->Active() || !q->FindField(u"F_WORKERID") || !q->FindField(u"F_HEADSHIPID"))
        return out;
    // A clone has its own cursor, so the walk does not move the queue's current row.
    TClientDataSet walk;
    walk.CloneCursor(q, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (textOf(walk, u"F_HEADSHIPID").trimmed() != aHeadShipId)
            continue;
        const int state = int(intOf(walk, u"F_WORKERSTATE"));
        if (!s.IsDynamicQueue && state != 1 && state != 5)
            continue;
        // The remaining time is set to 0 because the order below does not use it.
        out.push_back({textOf(walk, u"F_WORKERID").trimmed(),
                       textOf(walk, u"F_ShowWORKERID").trimmed(), textOf(walk, u"F_SEX").trimmed(),
                       aHeadShipId, state, 0, intOf(walk, u"F_CURRENTINDEX")});
    }
    // The fixed queue sends the waiting before those on overtime, each in queue order; the
    // dynamic queue goes by its current order alone.
    std::stable_sort(out.begin(), out.end(), [&s](const Candidate& a, const Candidate& b) {
        if (!s.IsDynamicQueue && a.state != b.state)
            return a.state < b.state;
        return a.index < b.index;
    });
    return out;
}

} // namespace

void PreselectDispatchWorkers(const TPreselectSources& s, TClientDataSet& aSelect)
{
    // Without dispatch rows the function ends before aSelect is recreated, so its former content
    // stays.
    TClientDataSet* rows = s.Dispatch;
    if (!rows || !rows->Active() || rows->IsEmpty())
        return;
    CreateSelectWorker(aSelect);
    const QHash<QString, QString> traits =
        mapOf(s.WorkerNames, u"F_ARCHIVESID", u"F_HEADSHIPTRAIT");
    const QHash<QString, QString> numbers = mapOf(s.WorkerNames, u"F_ARCHIVESID", u"F_ID");
    QStringList single;
    // Accepts ids with or without SQL quotes: "'01', 02," gives 01 and 02. The length test keeps a
    // lone quote from being taken for a pair.
    for (const QString& id : s.RoomSingleHeadShip.split(u',', Qt::SkipEmptyParts)) {
        QString t = id.trimmed();
        if (t.size() >= 2 && t.startsWith(u'\'') && t.endsWith(u'\''))
            t = t.mid(1, t.size() - 2);
        if (!t.isEmpty())
            single << t;
    }
    QStringList picked;
    // A room's technician of a single headship: from the server, or picked earlier here.
    QHash<QString, QString> roomSingle;
    // Remembers the server's answer per room, so a room with several lines is asked about once in
    // a run.
    QHash<QString, QHash<QString, QString>> serverRooms;
    // Finds the technician for one line, or returns an empty Candidate, which the caller
    // recognises by its empty archive id. It also records the pick, so the order of the calls
    // decides who gets whom.
    auto pick = [&](const QString& room, const QString& headship, const QString& sex, qint64 m,
                    const QString& consumeWorker) -> Candidate {
        const bool isSingle = s.IsRoomSingleHeadShip && single.contains(headship);
        // The tab keeps the parts apart: room 1 with headship 12 and room 11 with headship 2 would
        // otherwise share a key.
        const QString key = room + u'\t' + headship;
        // A technician picked in this run serves no second line, except again in the room
        // that keeps him as its one technician of a single headship: one technician is never
        // sent to two rooms at once.
        const QString own = isSingle ? roomSingle.value(key) : QString();
        const std::vector<Candidate> candidates = candidatesOf(s, headship);
        for (const Candidate& c : candidates) {
            if (picked.contains(c.archive) && c.archive != own)
                continue;
            if (m > 0 && (traits.value(c.archive).toLongLong() & m) != m)
                continue;
            if (!sex.isEmpty() && sex != u"随意"_s && c.sex != sex)
                continue;
            if (s.DontWorker && s.DontWorker(consumeWorker, c.archive))
                continue;
            Candidate chosen = c;
            if (isSingle) {
                QString known = own;
                // The server is asked only if this run has not yet settled the room's technician.
                if (known.isEmpty() && s.RoomHeadShipWorkers) {
                    if (!serverRooms.contains(room))
                        serverRooms.insert(room, s.RoomHeadShipWorkers(room));
                    known = serverRooms.value(room).value(headship).trimmed();
                }
                if (!known.isEmpty() && known != c.archive) {
                    // The room's technician on the server, already picked for another room:
                    // this line gets nobody rather than a technician twice.
                    if (known != own && picked.contains(known))
                        return {};
                    chosen.archive = known;
                    // The number belonged to the candidate being replaced. If the room's
                    // technician is not among the candidates it stays empty, and the caller finds
                    // one by archive id.
                    chosen.number.clear();
                    for (const Candidate& other : candidates)
                        if (other.archive == known)
                            chosen.number = other.number;
                } else {
                    roomSingle.insert(key, c.archive);
                }
            }
            picked << chosen.archive;
            return chosen;
        }
        return {};
    };
    rows->DisableControls();
    // Rows that ask for a sex go first. Otherwise a row without a wish, standing earlier, could
    // take the one technician who fits a later row. "随意" is text too, so it belongs to the first
    // pass.
    for (int pass = 0; pass < 2; ++pass) {
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const QString sex = textOf(*rows, u"F_SEX").trimmed();
            if (pass == 0 ? sex.isEmpty()
                          : !sex.isEmpty() || !textOf(*rows, u"F_WORKERID").trimmed().isEmpty())
                continue;
            const QString headship = textOf(*rows, u"F_HEADSHIPID").trimmed();
            const qint64 m =
                RequiredLevel(s.Goods, textOf(*rows, u"F_GOODSID"),
                              intOf(*rows, u"F_HEADSHIPLEVEL"), s.IsWorkerQueueByLevel);
            const QString consumeWorker = textOf(*rows, u"F_CONSUMEWORKERID");
            const Candidate c =
                pick(textOf(*rows, u"F_ROOMID").trimmed(), headship, sex, m, consumeWorker);
            if (c.archive.isEmpty())
                continue;
            // The name table comes first, then the number from the queue; the archive id is the
            // last resort, so the row never shows an empty technician.
            QString number = numbers.value(c.archive);
            if (number.isEmpty())
                number = c.number.isEmpty() ? c.archive : c.number;
            // Editing during the walk does not move the row, since BuildDispatchRows orders by
            // entry time or prior order and not by F_WORKERID.
            rows->Edit();
            rows->FieldByName(u"F_WORKERID")->SetAsString(number);
            rows->Post();
            aSelect.Append();
            // The archive id goes here, whereas the dispatch row above received the shown number.
            aSelect.FieldByName(u"F_WORKERID")->SetAsString(c.archive);
            aSelect.FieldByName(u"F_HEADSHIPID")->SetAsString(headship);
            aSelect.FieldByName(u"F_SEX")->SetAsString(sex);
            aSelect.FieldByName(u"F_CONSUMEWORKERID")->SetAsString(consumeWorker);
            aSelect.FieldByName(u"F_ISNAMED")->SetAsInteger(0);
            aSelect.FieldByName(u"F_ISAUTO")->SetAsInteger(1);
            aSelect.Post();
        }
    }
    rows->First();
    rows->EnableControls();
}

// False comes back in one case: the next-work check was made and refused. A switched-off option, a
// missing line, a technician who does not fit and a No all give true, so the clock-off goes on.
bool CheckAutoPriorQueue(const TAutoPriorInput& in)
{
    // Without a check installed the answer is yes. A refusal is passed on to Tell before false is
    // returned.
    auto nextWork = [&in] {
        if (!in.NextWork)
            return true;
        QString message;
        if (in.NextWork(message))
            return true;
        if (in.Tell)
            in.Tell(message);
        return false;
    };
    if (!in.IsUseWalkthrough || !in.IsAutoRedeploymentWalkthrough)
        return true;
    // This mode asks one general question if the prior queue has rows; the technician's level and
    // the pause are not looked at.
    if (in.IsWalkthroughByWorkerIndex) {
        if (!in.Prior || !in.Prior->Active() || in.Prior->IsEmpty())
            return true;
        if (!in.Ask || !in.Ask(in.ClassicWords ? u"有技师下钟，是否进行自动预排操作? "_s
                                               : u"有技师下钟，是否进行自动预排操作？"_s))
            return true;
        return nextWork();
    }
    if (in.IsDispatchPaused && in.IsDispatchPaused())
        return true;
    // With no line for this technician there is nothing to ask, so the check runs at once.
    const QString line = in.LineForWorker ? in.LineForWorker().trimmed() : QString();
    if (line.isEmpty())
        return nextWork();
    // Locate also places the cursor on the line, and the level and the texts of the question below
    // are read from there.
    if (!in.Prior || !in.Prior->Active() ||
        !in.Prior->Locate(u"F_CONSUMEWORKERID"_s, OleVariant(line)))
        return true;
    const qint64 level = RequiredLevel(in.Goods, textOf(*in.Prior, u"F_GOODSID"),
                                       intOf(*in.Prior, u"F_HEADSHIPLEVEL"), in.IsWorkerQueueByLevel);
    // Same bit test as in the queue: a line needing 6 turns down a trait of 2, since 2 & 6 = 2,
    // and the user is not asked.
    if (level >= 1 && (in.WorkerTrait & level) != level)
        return true;
    const QString question = u"是否安排技师【"_s + in.WorkerNumber + u"】到\r房间【"_s +
                             textOf(*in.Prior, u"F_ROOMSHOWID") + u"】\r做【"_s +
                             textOf(*in.Prior, u"F_NAME") +
                             (in.ClassicWords ? u"】?\r缺【"_s : u"】？\r缺【"_s) +
                             textOf(*in.Prior, u"F_WORKERID") + u"】"_s;
    // A missing Ask counts as No.
    if (!in.Ask || !in.Ask(question))
        return true;
    return nextWork();
}

} // namespace PriorQueue
