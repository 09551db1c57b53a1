/*
 * Holds the data behind the technician pickers: the headships, the workers with their check flag,
 * and the filter applied to them. Create must run first, as it loads both lists. The pickers speak
 * of headships by name, so HeadShipIdByName turns a name into the key that queue rows and
 * additions use. The queue itself belongs to the board and is reached through the callbacks in
 * Board, either of which may be unset.
 */
#include "InputWorkerQueueLogic.h"
#include "WorkerQueueBoardRows.h"

#include "proxies/HeadShipRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QSet>

using namespace Qt::StringLiterals;
namespace R = WorkerQueueBoardRows;

namespace {

// A value of the list's filter in quotes; a quote inside is doubled.
QString iwqQuoted(const QString& aValue)
{
    QString v = aValue;
    // Doubling comes before the outer quotes are added, or those would be doubled too: O'B becomes
    // 'O''B'.
    v.replace(u'\'', u"''"_s);
    return u'\'' + v + u'\'';
}

} // namespace

TInputWorkerQueueLogic::TInputWorkerQueueLogic(THeadShipCondition aCondition)
    : m_condition(aCondition)
{
}

void TInputWorkerQueueLogic::Create(const QString& aShopID)
{
    {
        THeadShipRuleClient proxy;
        cdsHeadShip.Close();
        cdsHeadShip.SetData(proxy.GetByQueue(true, false));
        cdsHeadShip.Open();
    }
    // This index gives the names their order, and with it the order in which the pickers show
    // them.
    if (cdsHeadShip.FindField(u"F_ID")) {
        cdsHeadShip.AddIndex(u"AscRecord"_s, u"F_ID"_s);
        cdsHeadShip.SetIndexName(u"AscRecord"_s);
    }
    {
        TWorkerRuleClient proxy;
        cdsWorker.Close();
        cdsWorker.SetData(proxy.GetVNaturalHaveFlagByShopID(aShopID));
        cdsWorker.Open();
    }
    // Changing the check is an edit of this window only; nothing is saved.
    cdsWorker.SetLogChanges(false);
    // The copy takes its field definitions from the worker list, so that list must be open by now.
    // The check flag and F_STATE2 are left out.
    cdsWorkerTemp.Close();
    cdsWorkerTemp.FieldDefs().clear();
    for (const QString& f : cdsWorker.FieldNames())
        if (f.compare(u"f_flag"_s, Qt::CaseInsensitive) != 0 && f != u"F_STATE2"_s)
            cdsWorkerTemp.FieldDefs().push_back(cdsWorker.FieldByName(f)->Def());
    cdsWorkerTemp.CreateDataSet();
    cdsWorkerTemp.SetLogChanges(false);
}

QStringList TInputWorkerQueueLogic::HeadShipNames() const
{
    QStringList names;
    auto& heads = const_cast<TClientDataSet&>(cdsHeadShip);
    R::each(heads, [&](TClientDataSet& h) { names << R::text(h, u"F_NAME"); });
    return names;
}

// With equal names the first in index order wins; an unknown name gives an empty key, which queued
// answers with false.
QString TInputWorkerQueueLogic::HeadShipIdByName(const QString& aName) const
{
    QString id;
    auto& heads = const_cast<TClientDataSet&>(cdsHeadShip);
    R::each(heads, [&](TClientDataSet& h) {
        if (id.isEmpty() && R::text(h, u"F_NAME") == aName.trimmed())
            id = R::text(h, u"F_ID");
    });
    return id;
}

bool TInputWorkerQueueLogic::queued(const QString& aArchivesId, const QString& aHeadShipId) const
{
    // With no callback, or while the queue is closed, nobody counts as queued.
    TClientDataSet* queue = Board.Queue ? Board.Queue() : nullptr;
    if (!queue || !queue->Active() || aHeadShipId.isEmpty())
        return false;
    bool found = false;
    R::each(*queue, [&](TClientDataSet& q) {
        // Both parts must match: a worker waiting only in another headship's queue is not queued
        // for this one.
        found = found || (R::text(q, u"F_WORKERID") == aArchivesId &&
                          R::text(q, u"F_HEADSHIPID") == aHeadShipId);
    });
    return found;
}

// Builds one condition per group and joins them with "and". In ById mode, one checked name with
// the key 02 plus aMan gives F_HEADSHIPID IN ('02') and F_SEX IN ('男'). A group with nothing
// ticked adds no condition, so nothing ticked at all yields an empty text, meaning no filter.
QString TInputWorkerQueueLogic::FilterText(const QStringList& aCheckedNames, bool aMan, bool aWoman,
                                           bool aHideQueued, const QString& aTargetName)
{
    QStringList conditions;
    QStringList values;
    for (const QString& name : aCheckedNames) {
        if (m_condition == THeadShipCondition::ByName)
            values << iwqQuoted(name.trimmed());
        else
            values << iwqQuoted(HeadShipIdByName(name.trimmed()));
    }
    if (!values.isEmpty())
        conditions << (m_condition == THeadShipCondition::ByName ? u"F_HEADSHIPNAME IN ("_s
                                                                 : u"F_HEADSHIPID IN ("_s) +
                          values.join(u',') + u')';
    // Neither box ticked means no restriction, whereas both ticked still demand one of the two
    // values, so a worker with no sex entered is shown only in the first case.
    if (aMan || aWoman) {
        QStringList sexes;
        if (aMan)
            sexes << u"'男'"_s;
        if (aWoman)
            sexes << u"'女'"_s;
        conditions << u" F_SEX IN ("_s + sexes.join(u',') + u')';
    }
    if (aHideQueued) {
        // The whole list, not only what the filter shows now.
        const QString target = HeadShipIdByName(aTargetName);
        cdsWorkerTemp.EmptyDataSet();
        QStringList waiting;
        R::each(cdsWorker, [&](TClientDataSet& w) {
            std::vector<OleVariant> row;
            // The values are gathered in the copy's own field order, because AppendRecord receives
            // them by position.
            for (const QString& f : cdsWorkerTemp.FieldNames())
                row.push_back(w.FieldByName(f)->Value());
            cdsWorkerTemp.AppendRecord(row);
            const QString archives = R::text(w, u"F_ARCHIVESID");
            if (!queued(archives, target))
                waiting << iwqQuoted(archives);
        });
        // When everybody is queued the list of numbers is empty, and a condition that is never
        // true hides all rows in place of an IN with nothing in it.
        conditions << (waiting.isEmpty() ? u"1=2"_s
                                         : u"F_ARCHIVESID in ("_s + waiting.join(u',') + u')');
    }
    return conditions.join(u" and "_s);
}

void TInputWorkerQueueLogic::Refilter(const QStringList& aCheckedNames, bool aMan, bool aWoman,
                                      bool aHideQueued, const QString& aTargetName)
{
    if (!cdsWorker.Active())
        return;
    const QString filter = FilterText(aCheckedNames, aMan, aWoman, aHideQueued, aTargetName);
    // Remembered before the filter changes, so that the cursor can return to the same worker if he
    // is still shown.
    const QString current = R::text(cdsWorker, u"F_ARCHIVESID");
    if (filter.isEmpty()) {
        cdsWorker.SetFiltered(false);
        cdsWorker.SetFilter(QString());
    } else {
        cdsWorker.SetFilter(filter);
        cdsWorker.SetFiltered(true);
    }
    if (!current.isEmpty())
        cdsWorker.Locate(u"F_ARCHIVESID"_s, OleVariant(current));
}

// Each call looks up the headship and walks the queue again, so the colour follows the queue as it
// stands, at that cost for every row coloured.
QColor TInputWorkerQueueLogic::RowColor(const QString& aArchivesId,
                                        const QString& aTargetName) const
{
    return queued(aArchivesId.trimmed(), HeadShipIdByName(aTargetName)) ? QColor(0xC0, 0xDC, 0xC0)
                                                                        : QColor(Qt::white);
}

void TInputWorkerQueueLogic::SelectAll(bool aChecked)
{
    if (!cdsWorker.Active())
        return;
    const TBookmark mark = cdsWorker.GetBookmark();
    // The walk follows the filter in force, so hidden rows keep their checks. The filter never
    // mentions f_flag, so editing it does not remove rows from under the loop.
    for (cdsWorker.First(); !cdsWorker.Eof(); cdsWorker.Next()) {
        cdsWorker.Edit();
        cdsWorker.FieldByName(u"f_flag")->SetAsInteger(aChecked ? 1 : 0);
        cdsWorker.Post();
    }
    if (cdsWorker.BookmarkValid(mark))
        cdsWorker.GotoBookmark(mark);
}

// Acts on the current row, so the caller positions the dataset first.
void TInputWorkerQueueLogic::AddCurrent(const QString& aTargetName)
{
    if (!HasWorkers() || cdsWorker.IsEmpty())
        return;
    if (Board.AppendData)
        Board.AppendData(R::text(cdsWorker, u"F_ARCHIVESID"), HeadShipIdByName(aTargetName));
    // The worker has just been handed over; clearing his check keeps Picked from returning him as
    // well.
    if (R::integer(cdsWorker, u"f_flag") == 1) {
        cdsWorker.Edit();
        cdsWorker.FieldByName(u"f_flag")->SetAsInteger(0);
        cdsWorker.Post();
    }
}

// Collects the archive numbers of the checked rows the current filter shows, then puts the cursor
// back. A row checked earlier and since filtered out is not included.
QStringList TInputWorkerQueueLogic::Picked()
{
    QStringList out;
    if (!cdsWorker.Active())
        return out;
    const TBookmark mark = cdsWorker.GetBookmark();
    for (cdsWorker.First(); !cdsWorker.Eof(); cdsWorker.Next())
        if (R::integer(cdsWorker, u"f_flag") == 1)
            out << R::text(cdsWorker, u"F_ARCHIVESID");
    if (cdsWorker.BookmarkValid(mark))
        cdsWorker.GotoBookmark(mark);
    return out;
}
