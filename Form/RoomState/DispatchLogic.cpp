/*
 * Maintains the dispatch selection list, a data set with one row per technician or placeholder to
 * be sent. Typed numbers and automatic picks both end up as rows there, told apart by F_ISAUTO,
 * and a row is identified by the worker value together with the headship. Both ways of filling it
 * first bring the list into shape with PrepareSelectList, so an unopened data set may be passed
 * in. The queue, the worker names and the optional rules come in through TDispatchSources, whose
 * data sets are read through cloned cursors. Collecting the numbers afterwards also removes
 * repeated workers from the list.
 */
#include "DispatchLogic.h"

#include "QueueGrid.h"

#include "SharedLookups.h"
#include "WorkerQueueStatisticsRule.h"
#include "dataset/ClientDataSet.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// A missing field reads as empty text, so a following toInt() gives 0 instead of failing.
QString dlText(const TClientDataSet& ds, QStringView field)
{
    const TField* f = ds.FindField(field);
    return f ? f->AsString().trimmed() : QString();
}

// A lookup supplied in the sources takes precedence; the shared one serves only when none is set.
// dlNumber does the same in the other direction.
QString dlArchives(const TDispatchSources& s, const QString& aNumber)
{
    return s.ArchivesOf ? s.ArchivesOf(aNumber) : GetArchivesIDByWorkerID(aNumber);
}

QString dlNumber(const TDispatchSources& s, const QString& aArchivesId)
{
    return s.NumberOf ? s.NumberOf(aArchivesId) : FindWorkerIDByArchivesID(aArchivesId);
}

bool dlUsable(const TClientDataSet* ds)
{
    return ds && ds->Active() && !ds->IsEmpty();
}

// The row of the archive number for the headship, positioned; false when there is none.
bool dlLocateSelected(TClientDataSet& aSelect, const QString& aArchivesId,
                      const QString& aHeadShipID)
{
    // Both fields form the key because one worker may be listed under two headships. A hit leaves
    // the cursor on the row, which ParseWorkerNumbers relies on when it edits in place.
    return aSelect.Locate(u"F_WORKERID;F_HEADSHIPID"_s,
                          {OleVariant(aArchivesId), OleVariant(aHeadShipID)});
}

} // namespace

// Adds the row without looking for an existing one, so callers check for duplicates first. The
// list must already have the fields PrepareSelectList creates.
void TDispatchLogic::AppendSelected(TClientDataSet& aSelect, const QString& aWorker,
                                    const QString& aHeadShipID, const QString& aSex, int aNamed,
                                    int aAuto)
{
    aSelect.Append();
    aSelect.FieldByName(u"F_WORKERID"_s)->SetAsString(aWorker);
    aSelect.FieldByName(u"F_HEADSHIPID"_s)->SetAsString(aHeadShipID);
    aSelect.FieldByName(u"F_SEX"_s)->SetAsString(aSex);
    aSelect.FieldByName(u"F_CONSUMEWORKERID"_s)->SetAsString(u"-1"_s);
    aSelect.FieldByName(u"F_ISNAMED"_s)->SetAsInteger(aNamed);
    aSelect.FieldByName(u"F_ISAUTO"_s)->SetAsInteger(aAuto);
    aSelect.Post();
}

namespace {

void dlAppend(TClientDataSet& aSelect, const QString& aWorker, const QString& aHeadShipID,
              const QString& aSex, int aNamed, int aAuto)
{
    TDispatchLogic::AppendSelected(aSelect, aWorker, aHeadShipID, aSex, aNamed, aAuto);
}

} // namespace

// Keeps the rows of a list that is open and has every field, dropping only its filter; otherwise
// the list is rebuilt empty. This lets several calls add to the same list.
void TDispatchLogic::PrepareSelectList(TClientDataSet& aSelect)
{
    static const char16_t* texts[] = {u"F_WORKERID", u"F_HEADSHIPID", u"F_SEX",
                                      u"F_CONSUMEWORKERID"};
    static const char16_t* flags[] = {u"F_ISNAMED", u"F_ISAUTO"};
    bool complete = aSelect.Active();
    for (const char16_t* f : texts)
        complete = complete && aSelect.FindField(QStringView(f));
    for (const char16_t* f : flags)
        complete = complete && aSelect.FindField(QStringView(f));
    if (complete) {
        aSelect.SetFiltered(false);
        return;
    }
    aSelect.Close();
    aSelect.ClearFields();
    aSelect.FieldDefs().clear();
    for (const char16_t* f : texts)
        aSelect.AddFieldDef(QString::fromUtf16(f), ftWideString, 20);
    for (const char16_t* f : flags)
        aSelect.AddFieldDef(QString::fromUtf16(f), ftInteger);
    aSelect.CreateDataSet();
    aSelect.SetLogChanges(false);
}

// Items are handled from left to right and the first bad one stops the run, but rows added or
// changed before it stay in the list. "101/102+/103" gives three rows, with F_ISNAMED set to 1
// only for 102.
bool TDispatchLogic::ParseWorkerNumbers(const QString& aHeadShipID, const QString& aText,
                                        const TDispatchSources& aSources, TClientDataSet& aSelect,
                                        QString& oMessage, QString& oNumber)
{
    // Preset for the early return below, where no single number is to blame and oNumber stays
    // empty; cleared again on success.
    oMessage = u"没有员工信息"_s;
    oNumber.clear();
    if (!dlUsable(aSources.QueueRows) || !dlUsable(aSources.WorkerNames))
        return false;
    PrepareSelectList(aSelect);
    TClientDataSet queue;
    queue.CloneCursor(aSources.QueueRows, true);
    TClientDataSet names;
    names.CloneCursor(aSources.WorkerNames, true);
    for (const QString& raw : aText.split(u'/')) {
        QString item = raw.trimmed();
        if (item.isEmpty())
            continue;
        int named = 0;
        if (item.endsWith(u'+')) {
            item.chop(1);
            named = 1;
        }
        const QString archive = dlArchives(aSources, item);
        QString sex;
        // The queue is asked first, by archive number and headship. A worker queued only under
        // another headship is not found here and is judged by the worker record instead.
        if (!archive.isEmpty() &&
            queue.Locate(u"F_WORKERID;F_HEADSHIPID"_s,
                         {OleVariant(archive), OleVariant(aHeadShipID)})) {
            // Only 挂牌 (3) and 停牌 (4) are refused for a typed number; one who is 上钟 (2) is
            // accepted, unlike in the automatic pick.
            const int state = dlText(queue, u"F_WORKERSTATE").toInt();
            if (state == 3 || state == 4) {
                oMessage = u"您输入【"_s + raw.trimmed() + u"】的状态为："_s + StateName(state) +
                           u"，请检查!"_s;
                oNumber = item;
                return false;
            }
            sex = dlText(queue, u"F_SEX");
        } else {
            // Searches by the number as typed, without its "+", not by the archive number.
            if (!names.Locate(u"F_ID"_s, OleVariant(item))) {
                oMessage = u"您输入【"_s + raw.trimmed() + u"】为无效工号，请检查!"_s;
                oNumber = item;
                return false;
            }
            const QString state = dlText(names, u"F_STATE");
            if (state != u"正常"_s) {
                oMessage = u"您输入【"_s + raw.trimmed() + u"】的状态为："_s + state +
                           u"，请检查!"_s;
                oNumber = item;
                return false;
            }
            sex = dlText(names, u"F_SEX");
        }
        // A worker record without an archive number is listed by its number.
        const QString worker = archive.isEmpty() ? item : archive;
        // Typing a number already listed updates its row instead of adding a second. It also turns
        // an automatic pick into a typed one, so a later delete limited to automatic rows leaves
        // it alone.
        if (dlLocateSelected(aSelect, worker, aHeadShipID)) {
            aSelect.Edit();
            aSelect.FieldByName(u"F_ISNAMED"_s)->SetAsInteger(named);
            aSelect.FieldByName(u"F_ISAUTO"_s)->SetAsInteger(0);
            aSelect.Post();
        } else {
            dlAppend(aSelect, worker, aHeadShipID, sex, named, 0);
        }
    }
    oMessage.clear();
    return true;
}

// Adds up to aCount technicians in queue order and fills the shortfall with placeholders. Asked
// for 3 with 2 suitable, it adds two workers and one placeholder and returns false. An unusable
// queue view also returns false, but then no placeholder is added.
bool TDispatchLogic::PickWorkersFromQueue(const QString& aHeadShipID, const QString& aSex,
                                          TClientDataSet& aSelect,
                                          const TDispatchSources& aSources, int aCount)
{
    if (aCount <= 0)
        return true;
    if (!dlUsable(aSources.QueueView))
        return false;
    PrepareSelectList(aSelect);
    TClientDataSet view;
    view.CloneCursor(aSources.QueueView, true);
    // A dynamic queue is walked in the order it arrives in; only the other kind is sorted here.
    if (!aSources.IsDynamicQueue)
        QueueGrid::PrepareQueueOrder(view, 1);
    const bool anySex = aSex == u"随意"_s;
    int added = 0;
    for (view.First(); !view.Eof() && added < aCount; view.Next()) {
        if (dlText(view, u"F_HEADSHIPID") != aHeadShipID)
            continue;
        // The dynamic order may list every technician of the shop; one on a clock
        // or away is never picked, whichever view is read.
        if (!aSources.IsDynamicQueue || view.FindField(u"F_WORKERSTATE"_s)) {
            // Only 待钟 (1) and 加班 (5) can be picked. A dynamic view lacking the state field skips
            // this test, since an absent field would read as 0 and rule out everyone.
            const int state = dlText(view, u"F_WORKERSTATE").toInt();
            if (state != 1 && state != 5)
                continue;
        }
        const QString archive = dlText(view, u"F_WORKERID");
        const QString sex = dlText(view, u"F_SEX");
        if (archive.isEmpty() || (!anySex && sex != aSex))
            continue;
        // Passes over workers already typed or picked earlier; they do not count towards aCount.
        if (dlLocateSelected(aSelect, archive, aHeadShipID))
            continue;
        // Both rules are optional: an unset callback excludes nobody.
        if (aSources.RefusedForRoom && aSources.RefusedForRoom(archive))
            continue;
        if (aSources.CanDoGoods && !aSources.CanDoGoods(archive))
            continue;
        dlAppend(aSelect, archive, aHeadShipID, sex, 0, 1);
        ++added;
    }
    // A placeholder carries the requested sex text in place of a worker, and also as its F_SEX,
    // whereas a picked row keeps the technician's own sex even for "随意".
    for (int i = added; i < aCount; ++i)
        dlAppend(aSelect, aSex, aHeadShipID, aSex, 0, 1);
    return added == aCount;
}

// An empty aSex matches every sex; the headship must always match. With aOnlyAuto, typed rows
// survive.
void TDispatchLogic::DeleteSelectedWorkers(const QString& aHeadShipID, const QString& aSex,
                                           TClientDataSet& aSelect, bool aOnlyAuto)
{
    if (!aSelect.Active())
        return;
    // Rows hidden by a filter would otherwise escape the deletion.
    aSelect.SetFiltered(false);
    aSelect.First();
    while (!aSelect.Eof()) {
        const bool match = dlText(aSelect, u"F_HEADSHIPID") == aHeadShipID &&
                           (aSex.isEmpty() || dlText(aSelect, u"F_SEX") == aSex) &&
                           (!aOnlyAuto || dlText(aSelect, u"F_ISAUTO").toInt() == 1);
        // Deleting brings the following row under the cursor, so Next() is called only for a kept
        // row; calling it after both would skip rows.
        if (match)
            aSelect.Delete();
        else
            aSelect.Next();
    }
}

// Returns the automatically picked numbers joined by "/", leaving out placeholders and typed
// workers. Rows 101 typed, 102 automatic and 102 again give "102", and the last row is deleted.
QString TDispatchLogic::CollectAutoWorkerNumbers(TClientDataSet& aSelect,
                                                 const TDispatchSources& aSources)
{
    if (!aSelect.Active())
        return {};
    aSelect.SetFiltered(false);
    QStringList seen;
    QStringList picked;
    aSelect.First();
    while (!aSelect.Eof()) {
        const QString worker = dlText(aSelect, u"F_WORKERID");
        if (TWorkerQueueStatisticsRule::IsPlaceholder(worker)) {
            aSelect.Next();
            continue;
        }
        QString number = dlNumber(aSources, worker);
        if (number.isEmpty())
            number = worker;
        // Compares the number alone, not the headship, so the first row of a worker wins and later
        // ones go even under another headship.
        if (seen.contains(number)) {
            aSelect.Delete();
            continue;
        }
        seen << number;
        if (dlText(aSelect, u"F_ISAUTO").toInt() == 1)
            picked << number;
        aSelect.Next();
    }
    return picked.join(u'/');
}

QString TDispatchLogic::StateName(int aState)
{
    static const QStringList names{u"待钟"_s, u"上钟"_s, u"挂牌"_s, u"停牌"_s,
                                   u"加班"_s, u"预约"_s, u"待加"_s};
    // States count from 1 and the list from 0: 1 gives 待钟, 7 gives 待加. Anything outside, such as 0
    // or 8, is shown as its digits.
    return aState >= 1 && aState <= names.size() ? names[aState - 1] : QString::number(aState);
}

// One bit per level: 1 gives 1, 3 gives 4. Levels outside 1 to 30 give 0, which keeps the shift
// within a positive int.
int TDispatchLogic::LevelBits(int aLevel)
{
    return aLevel >= 1 && aLevel <= 30 ? 1 << (aLevel - 1) : 0;
}

// Empty or non-numeric text such as "3a" counts as 0. A negative number comes through unchanged,
// and PickWorkersFromQueue treats it like 0.
int TDispatchLogic::CountOf(const QString& aText)
{
    bool ok = false;
    const int n = aText.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Counts the items ParseWorkerNumbers would process, skipping blanks: "101//102+" gives 2.
// Repeated numbers are counted each time.
int TDispatchLogic::ItemCount(const QString& aText)
{
    int n = 0;
    for (const QString& item : aText.split(u'/'))
        n += item.trimmed().isEmpty() ? 0 : 1;
    return n;
}
