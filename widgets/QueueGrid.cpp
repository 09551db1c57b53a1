#include "QueueGrid.h"

#include "DateTime.h"
#include "WorkerStateNames.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace QueueGrid {

namespace {

QString qgText(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    return f && !f->IsNull() ? f->AsString() : QString();
}

int qgInt(const TClientDataSet& ds, QStringView name)
{
    return qgText(ds, name).trimmed().toInt();
}

// "hh:mm" of a stored time, whatever form the packet gives it.
QString qgClock(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    if (!f || f->IsNull())
        return {};
    if (f->DataType() == ftDateTime || f->DataType() == ftDate || f->DataType() == ftTime) {
        const TDateTime t = f->AsDateTime();
        return t.isZero() ? QString() : t.toDateTime().toString(u"hh:mm"_s);
    }
    const QString s = f->AsString().trimmed();
    if (s.isEmpty())
        return {};
    QDateTime d = QDateTime::fromString(s, u"yyyy-MM-dd hh:mm:ss"_s);
    if (!d.isValid())
        d = QDateTime::fromString(s, Qt::ISODate);
    return d.isValid() ? d.toString(u"hh:mm"_s) : s;
}

struct QgHeadShip
{
    QString id, name;
    int order = 0;
};

QList<QgHeadShip> qgHeadShips(TClientDataSet* heads)
{
    QList<QgHeadShip> out;
    if (!heads || !heads->Active() || !heads->FindField(u"F_ID"))
        return out;
    const bool filtered = heads->Filtered();
    heads->SetFiltered(false);
    const TBookmark mark = heads->GetBookmark();
    for (heads->First(); !heads->Eof(); heads->Next())
        out.push_back({qgText(*heads, u"F_ID"), qgText(*heads, u"F_NAME"),
                       qgInt(*heads, u"F_ORDERINDEX")});
    if (heads->BookmarkValid(mark))
        heads->GotoBookmark(mark);
    heads->SetFiltered(filtered);
    std::stable_sort(out.begin(), out.end(),
                     [](const QgHeadShip& a, const QgHeadShip& b) { return a.order < b.order; });
    return out;
}

QSet<QString> qgColumnSet(TClientDataSet* ds, QStringView field)
{
    QSet<QString> out;
    if (!ds || !ds->Active() || !ds->FindField(field))
        return out;
    const TBookmark mark = ds->GetBookmark();
    for (ds->First(); !ds->Eof(); ds->Next())
        out.insert(qgText(*ds, field).trimmed());
    if (ds->BookmarkValid(mark))
        ds->GotoBookmark(mark);
    return out;
}

} // namespace

QString StateName(int s)
{
    return WorkerStateName(s);
}

QString StateLetter(int s)
{
    switch (s) {
    case 1: return u"待"_s;
    case 2: return u"上"_s;
    case 3: return u"休"_s;
    default: return u" "_s;
    }
}

QColor StateColor(int s)
{
    switch (s) {
    case 1: return QColor(188, 250, 255);
    case 2: return QColor(138, 163, 50);
    case 3: return QColor(254, 227, 174);
    case 4: return QColor(198, 169, 255);
    case 5: return QColor(232, 171, 203);
    case 6: return QColor(154, 255, 154);
    case 7: return QColor(154, 247, 255);
    default: return {};
    }
}

QString QueueLetter(int q)
{
    switch (q) {
    case 1: return u"优"_s;
    case 2: return u"排"_s;
    case 3: return u"点"_s;
    default: return u" "_s;
    }
}

QString TurnMark(int n)
{
    if (n <= 0)
        return {};
    if (n <= 10)
        return QString(QChar(char16_t(0x2460 + n - 1)));
    if (n <= 20)
        return QString(QChar(char16_t(0x247E + n - 11)));
    return QString::number(n);
}

int ColumnsPerRow(const TParams& p)
{
    const int w = p.IsSingleHeadship ? 0 : 60;
    const int width = std::max(1, p.DefaultColWidth);
    return std::max(1, (p.ScreenWidth - w - width) / width);
}

bool InWorkerRoom(TClientDataSet* rooms, TClientDataSet* workers, const QString& aArchivesId,
                  const QString& aRoomName)
{
    if (!rooms || !rooms->Active() || rooms->IsEmpty() || aRoomName.trimmed() == u"全部"_s)
        return true;
    if (!workers || !workers->Active() || !workers->FindField(u"F_WORKERROOMID"))
        return false;
    QString roomId;
    const TBookmark wm = workers->GetBookmark();
    for (workers->First(); !workers->Eof(); workers->Next())
        if (qgText(*workers, u"F_ARCHIVESID").trimmed() == aArchivesId.trimmed()) {
            roomId = qgText(*workers, u"F_WORKERROOMID").trimmed();
            break;
        }
    if (workers->BookmarkValid(wm))
        workers->GotoBookmark(wm);
    if (roomId.isEmpty())
        return false;
    const TBookmark rm = rooms->GetBookmark();
    bool found = false;
    bool same = false;
    for (rooms->First(); !rooms->Eof(); rooms->Next())
        if (qgText(*rooms, u"F_ID").trimmed() == roomId) {
            found = true;
            same = qgText(*rooms, u"F_NAME").trimmed() == aRoomName.trimmed();
            break;
        }
    if (rooms->BookmarkValid(rm))
        rooms->GotoBookmark(rm);
    return found && same;
}

TLayout Build(const TParams& p, const TSources& src)
{
    TLayout L;
    const int a = ColumnsPerRow(p);
    L.A = a;
    L.ColCount = a + 2;
    L.RowCount = 3;
    L.Cells.insert(QPoint(0, 0), u"职务"_s);
    L.Merges.push_back({0, 0, 1, 2});
    if (L.ColCount < 6) {
        L.Merges.push_back({1, 0, L.ColCount - 1, 1});
    } else {
        const QStringList captions{u"当前顺序"_s, u"工号排序"_s, u"原始顺序"_s, u"即将下钟"_s};
        for (int i = 0; i < 4; ++i)
            L.Cells.insert(QPoint(i + 1, 0), captions[i]);
        L.Merges.push_back({5, 0, L.ColCount - 5, 1});
    }

    TClientDataSet* queue = src.Queue;
    const bool haveQueue = queue && queue->Active() && queue->FindField(u"F_WORKERID") &&
                           queue->FindField(u"F_HEADSHIPID");
    QHash<QString, QString> shifts;
    if (p.IsGridShowSchedule && src.Schedules && src.Schedules->Active() &&
        src.Schedules->FindField(u"F_ID")) {
        const TBookmark m = src.Schedules->GetBookmark();
        const bool filtered = src.Schedules->Filtered();
        src.Schedules->SetFiltered(false);
        for (src.Schedules->First(); !src.Schedules->Eof(); src.Schedules->Next())
            shifts.insert(qgText(*src.Schedules, u"F_ID").trimmed(),
                          qgText(*src.Schedules, u"F_NAME"));
        src.Schedules->SetFiltered(filtered);
        if (src.Schedules->BookmarkValid(m))
            src.Schedules->GotoBookmark(m);
    }
    const QSet<QString> stopClock =
        p.IsUseStopClock ? qgColumnSet(src.StopClockOnly, u"F_WORKERID") : QSet<QString>();
    const QSet<QString> noSchedule = p.IsAutoDisposeSchedule
                                         ? qgColumnSet(src.CurDayNoSchedule, u"F_ARCHIVESID")
                                         : QSet<QString>();
    const bool useIndex = p.IsUseWorkerQueue && p.GridShowWorkerType != 1 &&
                          p.GridShowWorkerType != 3 && p.DrawWokerModel != 1;
    const bool original = p.WorkerQueueType == 0 && p.GridShowWorkerType == 2;

    bool firstBlock = true;
    int nextRow = 2;
    auto layBlock = [&](const QString& headshipId, const QString& sex, const QString& name) {
        if (!haveQueue)
            return;
        std::vector<int> rows; // record numbers in the dataset's order
        for (queue->First(); !queue->Eof(); queue->Next()) {
            if (qgText(*queue, u"F_HEADSHIPID") != headshipId)
                continue;
            if (!sex.isEmpty() && qgText(*queue, u"F_SEX") != sex)
                continue;
            rows.push_back(queue->RecNo());
        }
        const int n = int(rows.size());
        if (n == 0)
            return;
        const int r = (n + a - 1) / a;
        L.RowCount += r;
        if (firstBlock) {
            L.RowCount -= 1;
            firstBlock = false;
        }
        const int first = nextRow;
        nextRow += r;
        while (L.RowBlockNames.size() < L.RowCount)
            L.RowBlockNames << QString();
        for (int k = 0; k < r; ++k) {
            L.RowBlockNames[first + k] = name;
            L.Cells.insert(QPoint(L.ColCount - 1, first + k),
                           QString::number(k * a + 1) + u'-' + QString::number(k * a + a));
        }
        L.Cells.insert(QPoint(0, first), name);
        if (r > 1)
            L.Merges.push_back({0, first, 1, r});
        QSet<QPoint> taken;
        int seq = 0;
        for (const int recNo : rows) {
            queue->SetRecNo(recNo);
            const QString archive = qgText(*queue, u"F_WORKERID").trimmed();
            if (p.IsSingleWorkerRoom &&
                !InWorkerRoom(src.WorkerRooms, src.Workers, archive, p.SelectedWorkerRoomName))
                continue;
            ++seq;
            int pos = seq;
            if (useIndex)
                pos = qgInt(*queue, original ? u"F_ORIGINALINDEX" : u"F_CURRENTINDEX");
            QPoint cell(1 + (pos - 1) % a, first + (pos - 1) / a);
            // An index outside the block or on a taken cell would cover another technician:
            // he goes to the block's first free cell instead.
            if (pos < 1 || cell.y() >= first + r || taken.contains(cell)) {
                for (int i = 0; i < r * a; ++i) {
                    const QPoint c(1 + i % a, first + i / a);
                    if (!taken.contains(c)) {
                        cell = c;
                        break;
                    }
                }
            }
            taken.insert(cell);
            const int state = qgInt(*queue, u"F_WORKERSTATE");
            const int queueState = qgInt(*queue, u"F_QUEUESTATE");
            const QString number = qgText(*queue, u"F_ShowWORKERID").trimmed();
            QString letter;
            if (state == 1 || state == 3)
                letter = queueState == 1 ? u"优"_s : u" "_s;
            else if (qgInt(*queue, u"F_ISDRAWQUEUESTATE") == 1)
                letter = p.IsUseWorkerQueue ? QueueLetter(queueState) : StateLetter(state);
            else
                letter = state == 6 ? u"约"_s : u" "_s;
            L.Cells.insert(cell, number + letter);

            TCellMark m;
            m.Awoke = qgText(*queue, u"F_AWOKE");
            m.IsNoCheckout = !m.Awoke.isEmpty() && qgInt(*queue, u"F_ISNOCHECKOUT") == 1;
            const int turns = qgInt(*queue, u"F_TRUNTIMES");
            if (p.IsGridShowTurns && turns > 0)
                m.TurnTimes = TurnMark(turns);
            if (p.IsGridShowFlag)
                m.HeadShipFlag = qgText(*queue, u"F_HEADSHIPFLAG");
            if (p.IsGridShowSchedule) {
                const auto s = shifts.constFind(qgText(*queue, u"F_SCHEDULEID").trimmed());
                if (s != shifts.constEnd())
                    m.ScheduleName = s->left(2);
            }
            if (p.WorkerQueueType == 1)
                m.LastDateTime = qgClock(*queue, u"f_lastdatetime");
            m.IsTheWatch = qgInt(*queue, u"F_ISTHEWATCH");
            m.IsStopClock = stopClock.contains(archive);
            L.Marks.insert(cell, m);
            if (noSchedule.contains(archive) && !L.NoScheduleWorkers.contains(archive))
                L.NoScheduleWorkers << archive;
        }
    };

    for (const QgHeadShip& h : qgHeadShips(src.HeadShips)) {
        if (p.IsSingleHeadship && h.name != p.SelectedHeadShipName)
            continue;
        if (p.DrawWokerModel == 1) {
            layBlock(h.id, u"男"_s, h.name + u"男"_s);
            layBlock(h.id, u"女"_s, h.name + u"女"_s);
        } else {
            layBlock(h.id, QString(), h.name);
        }
    }
    if (haveQueue) {
        queue->SetFilter(QString());
        queue->SetFiltered(false);
        queue->First();
    }
    while (L.RowBlockNames.size() < L.RowCount)
        L.RowBlockNames << QString();
    L.Cells.insert(QPoint(L.ColCount - 1, 1), u"序号"_s);
    for (int k = 1; k <= L.ColCount - 2; ++k)
        L.Cells.insert(QPoint(k, 1), QString::number(k));
    return L;
}

QString GetIDByHeadShipName(TClientDataSet* heads, const QString& aName)
{
    if (aName.isEmpty() || !heads || !heads->Active() || !heads->FindField(u"F_NAME"))
        return {};
    for (const QgHeadShip& h : qgHeadShips(heads))
        if (h.name == aName)
            return h.id;
    return {};
}

QString GetRowHeadShipID(const TLayout& L, int aRow, int aDrawWokerModel, TClientDataSet* heads)
{
    if (aRow < 2 || aRow >= L.RowBlockNames.size())
        return {};
    QString name = L.RowBlockNames[aRow];
    if (aDrawWokerModel == 1 && !name.isEmpty())
        name.chop(1);
    return GetIDByHeadShipName(heads, name);
}

QString WorkerNumberOfCell(const QString& aText)
{
    return aText.isEmpty() ? QString() : aText.left(aText.size() - 1).trimmed();
}

QList<TLegendItem> Legend(const TLegendParams& p)
{
    QList<TLegendItem> out;
    auto count = [&p](int state) {
        const QString c = state - 1 < p.Counts.size() ? p.Counts[state - 1] : QString();
        return c.isEmpty() ? u"0"_s : c;
    };
    auto item = [&](int state, int x) {
        out.push_back({StateName(state) + u'(' + count(state) + u')', StateColor(state), x});
    };
    if (!p.IsUseWorkerQueue) {
        item(1, 5);
        item(2, 70);
        item(3, 135);
        return out;
    }
    int skipped = 0;
    for (int i = 1; i <= 7; ++i) {
        if ((i == 6 && !p.IsDestineCombineWorkerQueue) ||
            (i == 7 && p.IsWorkedByApproachingTheOffDutyTime)) {
            ++skipped;
            continue;
        }
        item(i, i * 65 - 60);
    }
    if (p.NoScheduleCount > 0)
        out.push_back({u"无班次("_s + QString::number(p.NoScheduleCount) + u')',
                       QColor(192, 192, 192), skipped == 0 ? 458 : 523 - skipped * 65});
    return out;
}

QString OrderIndexName(int t)
{
    switch (t) {
    case 1: return u"Aptotic"_s;
    case 2: return u"AptoticOld"_s;
    case 3: return u"Remainsecond"_s;
    default: return u"Dynamic"_s;
    }
}

void PrepareQueueOrder(TClientDataSet& q, int t)
{
    if (!q.Active())
        return;
    struct Order
    {
        const char16_t* name;
        const char16_t* fields;
    };
    static const Order orders[] = {{u"Dynamic", u"F_CURRENTINDEX"},
                                   {u"Aptotic", u"F_ShowWORKERID"},
                                   {u"AptoticOld", u"F_ORIGINALINDEX"},
                                   {u"Remainsecond", u"F_REMAINSECOND;F_CURRENTINDEX"}};
    for (const Order& o : orders) {
        const QString name = QString::fromUtf16(o.name);
        bool ok = true;
        for (const QString& f : QString::fromUtf16(o.fields).split(u';'))
            ok = ok && q.FindField(f);
        bool have = false;
        for (const TIndexDef& d : q.IndexDefs())
            have = have || d.Name == name;
        if (ok && !have)
            q.AddIndex(name, QString::fromUtf16(o.fields));
    }
    const QString wanted = OrderIndexName(t);
    for (const TIndexDef& d : q.IndexDefs())
        if (d.Name == wanted) {
            q.SetIndexName(wanted);
            return;
        }
}

TCellStyle TechnicianStyle(const TStyleSources& s, const QString& aArchivesId,
                           const QString& aHeadShipId)
{
    TCellStyle out;
    if (aHeadShipId.isEmpty() || !s.Queue || !s.Queue->Active())
        return out;
    const std::vector<OleVariant> key{OleVariant(aArchivesId), OleVariant(aHeadShipId)};
    if (!s.Queue->Locate(u"F_WORKERID;F_HEADSHIPID"_s, key))
        return out;
    const int state = qgInt(*s.Queue, u"F_WORKERSTATE");
    out.Brush = StateColor(state);
    out.Bold = qgText(*s.Queue, u"F_SEX") == u"男"_s;
    if (s.SelectWorker && s.SelectWorker->Active() && s.SelectWorker->FindField(u"F_HEADSHIPID") &&
        s.SelectWorker->Locate(u"F_WORKERID;F_HEADSHIPID"_s, key))
        out.Brush = QColor(0, 128, 0);
    if (s.NoScheduleWorkers && s.NoScheduleWorkers->contains(aArchivesId) && state == 1)
        out.Brush = QColor(192, 192, 192);
    if (s.AbnormalQueue && s.AbnormalQueue->Active() && s.AbnormalQueue->FindField(u"F_PLANCOUNT") &&
        s.AbnormalQueue->Locate(u"F_WORKERID"_s, OleVariant(aArchivesId))) {
        const int plan = qgInt(*s.AbnormalQueue, u"F_PLANCOUNT");
        if (plan > 0 && plan < qgInt(*s.AbnormalQueue, u"F_TOTALCOUNT"))
            out.Brush = QColor(255, 255, 0);
    }
    return out;
}

QColor OrderHeaderColor(int aCol, int t)
{
    return aCol == t + 1 ? QColor(232, 171, 203) : QColor(0, 128, 128);
}

} // namespace QueueGrid
