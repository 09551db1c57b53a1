#include "QueueRotation.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace QueueRotation {

namespace {

bool rotationOrderLess(const Row* a, const Row* b, bool dynamic)
{
    if (dynamic) {
        if (a->nextIndex != b->nextIndex)
            return a->nextIndex < b->nextIndex;
        // Rows no board has numbered yet keep their current places.
        if (a->currentIndex != b->currentIndex)
            return a->currentIndex < b->currentIndex;
    } else {
        if (a->turns != b->turns)
            return a->turns < b->turns;
        if (a->originalIndex != b->originalIndex)
            return a->originalIndex < b->originalIndex;
    }
    return a->workerId < b->workerId;
}

QList<Row*> headshipRows(QList<Row>& rows, const QString& headship)
{
    QList<Row*> out;
    for (Row& r : rows) {
        if (r.headshipId == headship)
            out << &r;
    }
    return out;
}

QStringList headshipsOf(const QList<Row>& rows)
{
    QStringList out;
    for (const Row& r : rows) {
        if (!out.contains(r.headshipId))
            out << r.headshipId;
    }
    return out;
}

} // namespace

bool isPlaceholder(const QString& worker)
{
    return worker == u"男" || worker == u"女" || worker == u"随意";
}

bool inSpan(QTime t, QTime from, QTime to)
{
    if (!t.isValid() || !from.isValid() || !to.isValid() || from == to)
        return false;
    if (from < to)
        return t >= from && t < to;
    return t >= from || t < to; // across midnight
}

Refusal refusal(const Row& row, const PickRequest& request, const PickFacts& facts)
{
    if (row.headshipId != request.headshipId)
        return Refusal::OtherHeadship;
    if (row.workerState != Waiting && row.workerState != OverTime)
        return Refusal::State;
    if (row.isOut != 0)
        return Refusal::Out;
    if (inSpan(facts.now, row.outTime, row.outOffTime))
        return Refusal::Break;
    const auto w = facts.workers.constFind(row.workerId);
    if (w == facts.workers.constEnd())
        return Refusal::Unknown;
    const QString sex = request.sex.trimmed();
    if (!sex.isEmpty() && sex != u"随意" && w->sex != sex)
        return Refusal::Sex;
    if ((w->trait & request.trait) != request.trait)
        return Refusal::Trait;
    if (facts.cannotDoGoods.contains(row.workerId))
        return Refusal::Skill;
    if (facts.dontSend.contains(row.workerId))
        return Refusal::DontSend;
    if (facts.busy.contains(row.workerId))
        return Refusal::Busy;
    if (facts.reserved.contains(row.workerId))
        return Refusal::Reserved;
    return Refusal::None;
}

QList<const Row*> candidates(const QList<Row>& rows, const PickRequest& request,
                             const PickFacts& facts)
{
    QList<const Row*> out;
    for (const Row& r : rows) {
        if (refusal(r, request, facts) == Refusal::None)
            out << &r;
    }
    const bool watch = facts.useTheWatch;
    const bool dynamic = facts.dynamic;
    std::stable_sort(out.begin(), out.end(), [watch, dynamic](const Row* a, const Row* b) {
        const bool pa = a->queueState == Prior, pb = b->queueState == Prior;
        if (pa != pb)
            return pa;
        if (watch) {
            const bool wa = a->isTheWatch != 0, wb = b->isTheWatch != 0;
            if (wa != wb)
                return wa;
        }
        return rotationOrderLess(a, b, dynamic);
    });
    return out;
}

QString pick(const QList<Row>& rows, const PickRequest& request, const PickFacts& facts)
{
    const QList<const Row*> c = candidates(rows, request, facts);
    return c.isEmpty() ? QString() : c.first()->workerId;
}

void renumber(QList<Row>& rows, bool dynamic)
{
    for (const QString& h : headshipsOf(rows)) {
        QList<Row*> list = headshipRows(rows, h);
        std::stable_sort(list.begin(), list.end(), [dynamic](const Row* a, const Row* b) {
            return rotationOrderLess(a, b, dynamic);
        });
        for (qsizetype i = 0; i < list.size(); ++i) {
            list[i]->currentIndex = int(i + 1);
            if (dynamic)
                list[i]->nextIndex = int(i + 1);
        }
    }
}

void toBack(QList<Row>& rows, Row& row)
{
    int last = 0;
    for (const Row& r : rows) {
        if (r.headshipId == row.headshipId && &r != &row)
            last = std::max(last, r.nextIndex);
    }
    row.lastIndex = row.currentIndex;
    row.nextIndex = last + 1;
}

void toPosition(QList<Row>& rows, Row& row, int p)
{
    QList<Row*> list = headshipRows(rows, row.headshipId);
    list.removeOne(&row);
    std::stable_sort(list.begin(), list.end(),
                     [](const Row* a, const Row* b) { return rotationOrderLess(a, b, true); });
    p = std::clamp(p, 1, int(list.size()) + 1);
    list.insert(p - 1, &row);
    for (qsizetype i = 0; i < list.size(); ++i)
        list[i]->nextIndex = int(i + 1);
}

void refresh(QList<Row>& rows, const RefreshFacts& facts)
{
    // Turns first, so that the moves they cause see the old places.
    QList<std::pair<Row*, int>> moved;
    for (Row& r : rows) {
        const int turns = facts.turns.value(turnKey(r.workerId, r.headshipId), 0);
        if (turns != r.turns) {
            moved << std::pair{&r, turns - r.turns};
            if (turns > r.turns)
                r.lastTurnTime = turns - r.turns;
            r.turns = turns;
        }
    }
    if (facts.dynamic) {
        renumber(rows, true); // the stored places, without gaps
        for (const auto& [row, delta] : std::as_const(moved)) {
            if (delta > 0)
                toBack(rows, *row);
            else
                toPosition(rows, *row, row->nextIndex - 1);
        }
    }
    for (Row& r : rows) {
        const bool busy = facts.busy.contains(r.workerId);
        if (busy && (r.workerState == Waiting || r.workerState == OverTime)) {
            r.workerState = OnClock;
            if (!r.lastDateTime.isValid())
                r.lastDateTime = facts.now;
        } else if (!busy && r.workerState == OnClock) {
            r.workerState = r.isOverTime != 0 ? OverTime : Waiting;
            r.endDateTime = facts.now;
        }
    }
    renumber(rows, facts.dynamic);
}

void refreshByTime(QList<Row>& rows, QTime now)
{
    for (Row& r : rows) {
        if (!r.startTime.isValid() || !r.endTime.isValid() || r.startTime == r.endTime)
            continue;
        const bool inShift = inSpan(now, r.startTime, r.endTime);
        if (r.workerState == Waiting && !inShift) {
            r.workerState = OverTime;
            r.isOverTime = 1;
        } else if (r.workerState == OverTime && inShift && r.isApplyOverTime == 0) {
            r.workerState = Waiting;
            r.isOverTime = 0;
        }
    }
}

bool mark(QList<Row>& rows, const QString& worker, const QDateTime& now)
{
    bool changed = false;
    for (Row& r : rows) {
        if (r.workerId != worker)
            continue;
        Row before = r;
        if (r.workerState == Waiting || r.workerState == OverTime) {
            r.workerState = OnClock;
            r.lastDateTime = now;
        }
        if (r.queueState == Prior)
            r.queueState = Queued;
        changed = changed || !(before == r);
    }
    return changed;
}

void forwardTheWatch(QList<Row>& rows, bool dynamic)
{
    for (const QString& h : headshipsOf(rows)) {
        QList<Row*> list = headshipRows(rows, h);
        std::stable_sort(list.begin(), list.end(), [dynamic](const Row* a, const Row* b) {
            return rotationOrderLess(a, b, dynamic);
        });
        std::stable_partition(list.begin(), list.end(),
                              [](const Row* r) { return r->isTheWatch != 0; });
        if (dynamic) {
            for (qsizetype i = 0; i < list.size(); ++i)
                list[i]->nextIndex = int(i + 1);
        } else {
            // The fixed queue keeps its turns; the watch takes the first
            // original places.
            QList<Row*> byOriginal = list;
            std::stable_sort(byOriginal.begin(), byOriginal.end(), [](const Row* a, const Row* b) {
                return a->originalIndex < b->originalIndex;
            });
            std::stable_partition(byOriginal.begin(), byOriginal.end(),
                                  [](const Row* r) { return r->isTheWatch != 0; });
            for (qsizetype i = 0; i < byOriginal.size(); ++i)
                byOriginal[i]->originalIndex = int(i + 1);
        }
    }
    renumber(rows, dynamic);
}

} // namespace QueueRotation
