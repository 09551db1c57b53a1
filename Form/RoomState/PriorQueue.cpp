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

QString pqText(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    return f && !f->IsNull() ? f->AsString() : QString();
}

qint64 pqInt(const TClientDataSet& ds, QStringView name)
{
    return pqText(ds, name).trimmed().toLongLong();
}

QHash<QString, QString> pqMap(TClientDataSet* ds, QStringView key, QStringView value)
{
    QHash<QString, QString> out;
    if (!ds || !ds->Active() || !ds->FindField(key) || !ds->FindField(value))
        return out;
    const bool filtered = ds->Filtered();
    ds->SetFiltered(false);
    const TBookmark mark = ds->GetBookmark();
    for (ds->First(); !ds->Eof(); ds->Next())
        out.insert(pqText(*ds, key).trimmed(), pqText(*ds, value));
    if (ds->BookmarkValid(mark))
        ds->GotoBookmark(mark);
    ds->SetFiltered(filtered);
    return out;
}

TFieldDef pqDef(const char16_t* name, TFieldType type, int size = 0)
{
    TFieldDef d;
    d.Name = QString::fromUtf16(name);
    d.DataType = type;
    d.Size = size;
    return d;
}

struct PqCandidate
{
    QString archive, number, sex, headship;
    int state = 0;
    qint64 remain = 0, index = 0;
};

} // namespace

qint64 RequiredLevel(TClientDataSet* aGoods, const QString& aGoodsId, qint64 aLineLevel,
                     bool aIsWorkerQueueByLevel)
{
    qint64 m = pqMap(aGoods, u"F_ID", u"F_HEADSHIPTRAIT").value(aGoodsId.trimmed()).toLongLong();
    if (aIsWorkerQueueByLevel)
        m |= aLineLevel;
    return m;
}

int ParseSequence(const QString& aText, int aRowCount)
{
    bool ok = false;
    const int n = aText.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= aRowCount ? n : 0;
}

void Build(TClientDataSet& out, TClientDataSet& clone, const TSources& s)
{
    out.Close();
    out.ClearFields();
    out.FieldDefs().clear();
    for (const TFieldDef& d :
         {pqDef(u"F_ID", ftString, 20), pqDef(u"F_CONSUMEWORKERID", ftString, 20),
          pqDef(u"F_HANDBRANDID", ftString, 10), pqDef(u"HandbrandShowID", ftString, 10),
          pqDef(u"F_ROOMID", ftString, 10), pqDef(u"F_ROOMSHOWID", ftString, 10),
          pqDef(u"F_NAME", ftWideString, 100), pqDef(u"F_WORKERID", ftWideString, 10),
          pqDef(u"F_ENTERDATETIME", ftDateTime), pqDef(u"F_PRIORWORKERID", ftString, 10),
          pqDef(u"F_PRIORCOSTTIME", ftFloat), pqDef(u"F_HEADSHIPID", ftString, 10),
          pqDef(u"f_headshipname", ftWideString, 20), pqDef(u"F_WALKTHROUGHINDEX", ftInteger),
          pqDef(u"F_GOODSID", ftString, 30), pqDef(u"F_SEQUENCEINDEX", ftInteger),
          pqDef(u"F_ISSTOPWALKTHROUGH", ftInteger), pqDef(u"F_WAITINGMINITES", ftInteger),
          pqDef(u"F_HEADSHIPLEVEL", ftInteger), pqDef(u"F_RECEIVEID", ftString, 20)})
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
        std::vector<Line> waiting;
        const bool filtered = lines->Filtered();
        lines->SetFiltered(false);
        for (lines->First(); !lines->Eof(); lines->Next()) {
            QString w = pqText(*lines, u"F_ShowWORKERID").trimmed();
            if (w.isEmpty())
                w = pqText(*lines, u"F_WORKERID").trimmed();
            if (w == u"男"_s || w == u"女"_s || w == u"随意"_s)
                waiting.push_back({pqInt(*lines, u"F_WALKTHROUGHINDEX"), lines->RecNo()});
        }
        std::stable_sort(waiting.begin(), waiting.end(),
                         [](const Line& a, const Line& b) { return a.order < b.order; });

        // The candidates, soonest free first.
        std::vector<PqCandidate> queue;
        if (s.Queue && s.Queue->Active()) {
            const bool qf = s.Queue->Filtered();
            s.Queue->SetFiltered(false);
            for (s.Queue->First(); !s.Queue->Eof(); s.Queue->Next())
                queue.push_back({pqText(*s.Queue, u"F_WORKERID").trimmed(),
                                 pqText(*s.Queue, u"F_ShowWORKERID").trimmed(),
                                 pqText(*s.Queue, u"F_SEX").trimmed(),
                                 pqText(*s.Queue, u"F_HEADSHIPID").trimmed(),
                                 int(pqInt(*s.Queue, u"F_WORKERSTATE")),
                                 pqInt(*s.Queue, u"F_REMAINSECOND"),
                                 pqInt(*s.Queue, u"F_CURRENTINDEX")});
            s.Queue->SetFiltered(qf);
            std::stable_sort(queue.begin(), queue.end(), [](const PqCandidate& a, const PqCandidate& b) {
                return a.remain != b.remain ? a.remain < b.remain : a.index < b.index;
            });
        }
        QSet<QString> reserved;
        for (const QString& k : pqMap(s.Destine, u"F_WORKERID", u"F_WORKERID").keys())
            reserved.insert(k);
        const QHash<QString, QString> traits = pqMap(s.WorkerNames, u"F_ID", u"F_HEADSHIPTRAIT");
        const QHash<QString, QString> goodsTraits = pqMap(s.Goods, u"F_ID", u"F_HEADSHIPTRAIT");
        const QHash<QString, QString> tagNumbers = pqMap(s.HandBrands, u"F_ID", u"F_SHOWID");
        QSet<QString> headshipNames;
        for (const QString& n : pqMap(s.HeadShips, u"F_NAME", u"F_NAME").keys())
            headshipNames.insert(n);
        QSet<QString> predicted;

        int sequence = 0;
        for (const Line& l : waiting) {
            lines->SetRecNo(l.recNo);
            ++sequence;
            const QString headshipName = pqText(*lines, u"f_headshipname");
            if (!headshipNames.contains(headshipName.trimmed()))
                continue; // a line of an unknown headship is not listed
            QString placeholder = pqText(*lines, u"F_ShowWORKERID").trimmed();
            if (placeholder.isEmpty())
                placeholder = pqText(*lines, u"F_WORKERID").trimmed();
            const QString headship = pqText(*lines, u"F_HEADSHIPID").trimmed();
            const qint64 level = pqInt(*lines, u"F_HEADSHIPLEVEL");
            qint64 m = goodsTraits.value(pqText(*lines, u"F_GOODSID").trimmed()).toLongLong();
            if (s.IsWorkerQueueByLevel)
                m |= level;
            const QString receive = pqText(*lines, u"F_RECEIVEID");
            const PqCandidate* pick = nullptr;
            for (const PqCandidate& c : queue) {
                if (c.headship != headship || (c.state != 1 && c.state != 5 && c.state != 2))
                    continue;
                if (placeholder != u"随意"_s && c.sex != placeholder)
                    continue;
                if (predicted.contains(c.number) || reserved.contains(c.archive))
                    continue;
                if (m > 0 && (traits.value(c.number).toLongLong() & m) != m)
                    continue;
                if (s.DontWorker && s.DontWorker(receive, c.archive))
                    continue;
                pick = &c;
                break;
            }
            out.Append();
            for (const char16_t* f : {u"F_ID", u"F_CONSUMEWORKERID", u"F_HANDBRANDID", u"F_ROOMID",
                                      u"F_ROOMSHOWID", u"F_NAME", u"F_HEADSHIPID", u"f_headshipname",
                                      u"F_GOODSID", u"F_RECEIVEID"})
                if (lines->FindField(f))
                    out.FieldByName(f)->SetAsString(pqText(*lines, f));
            out.FieldByName(u"F_WORKERID")->SetAsString(placeholder);
            out.FieldByName(u"HandbrandShowID")
                ->SetAsString(tagNumbers.value(pqText(*lines, u"F_HANDBRANDID").trimmed()));
            if (const TField* enter = lines->FindField(u"F_ENTERDATETIME"); enter && !enter->IsNull()) {
                out.FieldByName(u"F_ENTERDATETIME")->SetAsDateTime(enter->AsDateTime());
                const QDateTime e = enter->AsDateTime().toDateTime();
                if (s.Now.isValid() && e.isValid())
                    out.FieldByName(u"F_WAITINGMINITES")->SetAsInteger(int(std::max<qint64>(0, e.secsTo(s.Now) / 60)));
            }
            out.FieldByName(u"F_WALKTHROUGHINDEX")->SetAsInteger(int(l.order));
            out.FieldByName(u"F_SEQUENCEINDEX")->SetAsInteger(sequence);
            out.FieldByName(u"F_ISSTOPWALKTHROUGH")->SetAsInteger(int(pqInt(*lines, u"F_ISSTOPWALKTHROUGH")));
            out.FieldByName(u"F_HEADSHIPLEVEL")->SetAsInteger(int(level));
            if (pick) {
                predicted.insert(pick->number);
                out.FieldByName(u"F_PRIORWORKERID")->SetAsString(pick->number);
                out.FieldByName(u"F_PRIORCOSTTIME")->SetAsFloat(std::round(double(pick->remain) / 60.0 * 100) / 100);
            }
            out.Post();
        }
        lines->SetFiltered(filtered);
    }
    out.First();
    out.EnableControls();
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
    return {};
}

void BuildDispatchRows(TClientDataSet& prior, TClientDataSet& dispatch, TDispatchKind kind,
                       const QString& key, bool aIsUseWalkthrough)
{
    dispatch.Close();
    dispatch.ClearFields();
    dispatch.FieldDefs().clear();
    dispatch.IndexDefs().clear();
    for (const TFieldDef& d :
         {pqDef(u"F_ID", ftString, 20), pqDef(u"F_CONSUMEWORKERID", ftString, 20),
          pqDef(u"F_NAME", ftWideString, 100), pqDef(u"F_HANDBRANDID", ftString, 10),
          pqDef(u"F_ROOMID", ftString, 10), pqDef(u"F_WORKERID", ftWideString, 10),
          pqDef(u"F_ISNAMED", ftInteger), pqDef(u"f_headshipname", ftWideString, 20),
          pqDef(u"F_SEX", ftWideString, 10), pqDef(u"F_HEADSHIPID", ftString, 10),
          pqDef(u"F_ENTERDATETIME", ftDateTime), pqDef(u"F_WALKTHROUGHINDEX", ftInteger),
          pqDef(u"F_GOODSID", ftString, 30), pqDef(u"F_HEADSHIPLEVEL", ftInteger)})
        dispatch.FieldDefs().push_back(d);
    dispatch.CreateDataSet();
    dispatch.SetLogChanges(false);
    if (!prior.Active())
        return;
    const QString field = kind == TDispatchKind::Single       ? u"F_ID"_s
                          : kind == TDispatchKind::ByHeadship ? u"f_headshipname"_s
                          : kind == TDispatchKind::ByRoom     ? u"F_ROOMID"_s
                                                              : QString();
    const bool filtered = prior.Filtered();
    prior.SetFiltered(false);
    prior.DisableControls();
    int copied = 0;
    for (prior.First(); !prior.Eof() && copied < 10; prior.Next()) {
        if (!field.isEmpty() && pqText(prior, field).trimmed() != key.trimmed())
            continue;
        dispatch.Append();
        for (const char16_t* f : {u"F_ID", u"F_CONSUMEWORKERID", u"F_NAME", u"F_HANDBRANDID", u"F_ROOMID",
                                  u"F_HEADSHIPID", u"f_headshipname", u"F_GOODSID"})
            dispatch.FieldByName(f)->SetAsString(pqText(prior, f));
        dispatch.FieldByName(u"F_SEX")->SetAsString(pqText(prior, u"F_WORKERID"));
        if (const TField* e = prior.FindField(u"F_ENTERDATETIME"); e && !e->IsNull())
            dispatch.FieldByName(u"F_ENTERDATETIME")->SetAsDateTime(e->AsDateTime());
        dispatch.FieldByName(u"F_WALKTHROUGHINDEX")->SetAsInteger(int(pqInt(prior, u"F_WALKTHROUGHINDEX")));
        dispatch.FieldByName(u"F_HEADSHIPLEVEL")->SetAsInteger(int(pqInt(prior, u"F_HEADSHIPLEVEL")));
        dispatch.Post();
        ++copied;
    }
    prior.First();
    prior.SetFiltered(filtered);
    prior.EnableControls();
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
        sel.FieldDefs().push_back(pqDef(n, ftWideString, 20));
    for (const char16_t* n : {u"F_ISNAMED", u"F_ISAUTO"})
        sel.FieldDefs().push_back(pqDef(n, ftInteger));
    sel.CreateDataSet();
    sel.SetLogChanges(false);
}

namespace {

// The queue rows of one headship in the order a dispatch takes them.
std::vector<PqCandidate> pqCandidates(const TPreselectSources& s, const QString& aHeadShipId)
{
    std::vector<PqCandidate> out;
    TClientDataSet* q = s.IsDynamicQueue ? s.DynamicQueue : s.Queue;
    if (!q || !q->Active() || !q->FindField(u"F_WORKERID") || !q->FindField(u"F_HEADSHIPID"))
        return out;
    TClientDataSet walk;
    walk.CloneCursor(q, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (pqText(walk, u"F_HEADSHIPID").trimmed() != aHeadShipId)
            continue;
        const int state = int(pqInt(walk, u"F_WORKERSTATE"));
        if (!s.IsDynamicQueue && state != 1 && state != 5)
            continue;
        out.push_back({pqText(walk, u"F_WORKERID").trimmed(),
                       pqText(walk, u"F_ShowWORKERID").trimmed(), pqText(walk, u"F_SEX").trimmed(),
                       aHeadShipId, state, 0, pqInt(walk, u"F_CURRENTINDEX")});
    }
    // The fixed queue sends the waiting before those on overtime, each in queue order; the
    // dynamic queue goes by its current order alone.
    std::stable_sort(out.begin(), out.end(), [&s](const PqCandidate& a, const PqCandidate& b) {
        if (!s.IsDynamicQueue && a.state != b.state)
            return a.state < b.state;
        return a.index < b.index;
    });
    return out;
}

} // namespace

void PreselectDispatchWorkers(const TPreselectSources& s, TClientDataSet& aSelect)
{
    TClientDataSet* rows = s.Dispatch;
    if (!rows || !rows->Active() || rows->IsEmpty())
        return;
    CreateSelectWorker(aSelect);
    const QHash<QString, QString> traits =
        pqMap(s.WorkerNames, u"F_ARCHIVESID", u"F_HEADSHIPTRAIT");
    const QHash<QString, QString> numbers = pqMap(s.WorkerNames, u"F_ARCHIVESID", u"F_ID");
    QStringList single;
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
    QHash<QString, QHash<QString, QString>> serverRooms;
    auto pick = [&](const QString& room, const QString& headship, const QString& sex, qint64 m,
                    const QString& consumeWorker) -> PqCandidate {
        const bool isSingle = s.IsRoomSingleHeadShip && single.contains(headship);
        const QString key = room + u'\t' + headship;
        // A technician picked in this run serves no second line, except again in the room
        // that keeps him as its one technician of a single headship: one technician is never
        // sent to two rooms at once.
        const QString own = isSingle ? roomSingle.value(key) : QString();
        const std::vector<PqCandidate> candidates = pqCandidates(s, headship);
        for (const PqCandidate& c : candidates) {
            if (picked.contains(c.archive) && c.archive != own)
                continue;
            if (m > 0 && (traits.value(c.archive).toLongLong() & m) != m)
                continue;
            if (!sex.isEmpty() && sex != u"随意"_s && c.sex != sex)
                continue;
            if (s.DontWorker && s.DontWorker(consumeWorker, c.archive))
                continue;
            PqCandidate chosen = c;
            if (isSingle) {
                QString known = own;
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
                    chosen.number.clear();
                    for (const PqCandidate& other : candidates)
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
    for (int pass = 0; pass < 2; ++pass) {
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const QString sex = pqText(*rows, u"F_SEX").trimmed();
            if (pass == 0 ? sex.isEmpty()
                          : !sex.isEmpty() || !pqText(*rows, u"F_WORKERID").trimmed().isEmpty())
                continue;
            const QString headship = pqText(*rows, u"F_HEADSHIPID").trimmed();
            const qint64 m =
                RequiredLevel(s.Goods, pqText(*rows, u"F_GOODSID"),
                              pqInt(*rows, u"F_HEADSHIPLEVEL"), s.IsWorkerQueueByLevel);
            const QString consumeWorker = pqText(*rows, u"F_CONSUMEWORKERID");
            const PqCandidate c =
                pick(pqText(*rows, u"F_ROOMID").trimmed(), headship, sex, m, consumeWorker);
            if (c.archive.isEmpty())
                continue;
            QString number = numbers.value(c.archive);
            if (number.isEmpty())
                number = c.number.isEmpty() ? c.archive : c.number;
            rows->Edit();
            rows->FieldByName(u"F_WORKERID")->SetAsString(number);
            rows->Post();
            aSelect.Append();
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

bool CheckAutoPriorQueue(const TAutoPriorInput& in)
{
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
    if (in.IsWalkthroughByWorkerIndex) {
        if (!in.Prior || !in.Prior->Active() || in.Prior->IsEmpty())
            return true;
        if (!in.Ask || !in.Ask(u"有技师下钟，是否进行自动预排操作？"_s))
            return true;
        return nextWork();
    }
    if (in.IsDispatchPaused && in.IsDispatchPaused())
        return true;
    const QString line = in.LineForWorker ? in.LineForWorker().trimmed() : QString();
    if (line.isEmpty())
        return nextWork();
    if (!in.Prior || !in.Prior->Active() ||
        !in.Prior->Locate(u"F_CONSUMEWORKERID"_s, OleVariant(line)))
        return true;
    const qint64 level = RequiredLevel(in.Goods, pqText(*in.Prior, u"F_GOODSID"),
                                       pqInt(*in.Prior, u"F_HEADSHIPLEVEL"), in.IsWorkerQueueByLevel);
    if (level >= 1 && (in.WorkerTrait & level) != level)
        return true;
    const QString question = u"是否安排技师【"_s + in.WorkerNumber + u"】到\r房间【"_s +
                             pqText(*in.Prior, u"F_ROOMSHOWID") + u"】\r做【"_s +
                             pqText(*in.Prior, u"F_NAME") + u"】？\r缺【"_s +
                             pqText(*in.Prior, u"F_WORKERID") + u"】"_s;
    if (!in.Ask || !in.Ask(question))
        return true;
    return nextWork();
}

} // namespace PriorQueue
