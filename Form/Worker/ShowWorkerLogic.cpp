/*
 * Keeps one shop's showcase rows in cdsShowWorker and sends their changes to the server in a
 * single call. Load fetches the rows and ShowType narrows them by a filter, so rows of other types
 * stay in the dataset unseen. New rows get temporary keys from m_keys, which Save swaps for issued
 * ones before it takes the delta. Code that must see every row either lifts the filter and
 * restores it through ShowType, or reads a clone.
 */
#include "ShowWorkerLogic.h"

#include "AppInfo.h"
#include "NewRowIds.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace show_worker_logic {
namespace {

// The base table of the showcase types, and the key table of the rows.
constexpr int kShowWorkerTypes = 19;
constexpr int kShowWorkerKeys = 85;

// Makes a filter literal: O'1 becomes 'O''1', so a quote inside an id does not end the text.
QString quoted(const QString& aText)
{
    return u'\'' + QString(aText).replace(u'\'', u"''"_s) + u'\'';
}

// The worker list's row of an archive number, on a cursor of its own.
bool locateWorker(TClientDataSet& aCursor, const QString& aArchive)
{
    // On these early returns aCursor is left untouched, so callers may read it only after true.
    TClientDataSet* list = CdsDataSet(&TCdsDSSM::cdsWorkerNameList);
    if (!list || !list->Active() || aArchive.isEmpty())
        return false;
    aCursor.CloneCursor(list, true);
    aCursor.SetFiltered(false);
    return aCursor.Locate(u"F_ARCHIVESID"_s, OleVariant(aArchive));
}

// The archive number of a worker number, from the worker list the batch offers.
QString archiveOf(const QString& aNumber)
{
    // The local list is asked first; a number it lacks goes to GetArchivesIDByWorkerID.
    TClientDataSet* list = CdsDataSet(&TCdsDSSM::cdsWorkerNameList);
    if (list && list->Active() && !aNumber.isEmpty()) {
        TClientDataSet all;
        all.CloneCursor(list, true);
        all.SetFiltered(false);
        if (all.Locate(u"F_ID"_s, OleVariant(aNumber)))
            return all.FieldByName(u"F_ARCHIVESID")->AsString().trimmed();
    }
    return GetArchivesIDByWorkerID(aNumber);
}

} // namespace
} // namespace show_worker_logic

using namespace show_worker_logic;

TShowWorkerLogic::TShowWorkerLogic() = default;

// Ids are trimmed here because they are later compared with trimmed row values and used in the
// filter.
bool TShowWorkerLogic::LoadTypes()
{
    m_types.clear();
    TClientDataSet types;
    types.SetData(TBaseInfoRuleClient().GetAll(kShowWorkerTypes, true, false));
    for (types.First(); !types.Eof(); types.Next())
        m_types.push_back({types.FieldByName(u"F_ID")->AsString().trimmed(),
                           types.FieldByName(u"F_NAME")->AsString()});
    return !m_types.isEmpty();
}

void TShowWorkerLogic::Load(const QString& aShop)
{
    cdsShowWorker.SetFiltered(false);
    cdsShowWorker.SetData(TWorkerRuleClient().GetShowWorker(aShop));
    // The temporary keys belonged to the rows just replaced.
    m_keys.Reset();
    ShowType(m_type);
}

void TShowWorkerLogic::ShowType(const QString& aTypeID)
{
    m_type = aTypeID;
    if (!cdsShowWorker.Active())
        return;
    // Settles a row still being edited before the filter changes under it.
    cdsShowWorker.CheckBrowseMode();
    cdsShowWorker.SetFilter(u"F_TYPEID = "_s + quoted(aTypeID));
    cdsShowWorker.SetFiltered(true);
    cdsShowWorker.First();
}

// The row is left in insert state, to be posted once a worker is chosen or cancelled by
// DeleteCurrent.
void TShowWorkerLogic::Append()
{
    cdsShowWorker.CheckBrowseMode();
    cdsShowWorker.Append();
    cdsShowWorker.FieldByName(u"F_AUTOID")->SetAsInteger(m_keys.NextTemporary());
    if (!gShopID.isEmpty())
        cdsShowWorker.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
    cdsShowWorker.FieldByName(u"F_TYPEID")->SetAsString(m_type);
}

bool TShowWorkerLogic::DeleteCurrent()
{
    // An unposted row is not in the change log yet, so cancelling it is enough.
    if (cdsShowWorker.State() == dsInsert) {
        cdsShowWorker.Cancel();
        return true;
    }
    if (!cdsShowWorker.Active() || cdsShowWorker.IsEmpty())
        return false;
    cdsShowWorker.Delete();
    return true;
}

void TShowWorkerLogic::CancelAll()
{
    // Ends a pending edit first, then undoes the logged changes back to the last load or
    // successful save.
    cdsShowWorker.Cancel();
    cdsShowWorker.CancelUpdates();
    m_keys.Reset();
}

int TShowWorkerLogic::AddWorkers(const QString& aTypeID, const QStringList& aNumbers)
{
    cdsShowWorker.CheckBrowseMode();
    QSet<QString> listed;
    {
        // The clone reads past the type filter without disturbing the visible cursor, and is gone
        // before rows are appended.
        TClientDataSet all;
        all.CloneCursor(&cdsShowWorker, true);
        all.SetFiltered(false);
        for (all.First(); !all.Eof(); all.Next())
            if (all.FieldByName(u"F_TYPEID")->AsString().trimmed() == aTypeID)
                listed.insert(all.FieldByName(u"F_WORKERID")->AsString().trimmed());
    }
    int added = 0;
    for (const QString& number : aNumbers) {
        const QString archive = archiveOf(number.trimmed());
        if (archive.isEmpty() || listed.contains(archive))
            continue;
        // Remembering the archive also catches repeats within the batch: with A1 listed and
        // numbers leading to A1, A2, A2, one row is added.
        listed.insert(archive);
        cdsShowWorker.Append();
        cdsShowWorker.FieldByName(u"F_AUTOID")->SetAsInteger(m_keys.NextTemporary());
        if (!gShopID.isEmpty())
            cdsShowWorker.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
        cdsShowWorker.FieldByName(u"F_TYPEID")->SetAsString(aTypeID);
        cdsShowWorker.FieldByName(u"F_WORKERID")->SetAsString(archive);
        cdsShowWorker.Post();
        ++added;
    }
    return added;
}

TSaveResult TShowWorkerLogic::Save(QString& oMessage)
{
    oMessage.clear();
    cdsShowWorker.CheckBrowseMode();
    // Every row of the shop is keyed, not only the shown type's.
    cdsShowWorker.SetFiltered(false);
    // Checked before keys are issued, so a refused save uses up none.
    for (cdsShowWorker.First(); !cdsShowWorker.Eof(); cdsShowWorker.Next())
        if (cdsShowWorker.FieldByName(u"F_WORKERID")->AsString().trimmed().isEmpty()) {
            oMessage = u"员工不能为空！"_s;
            ShowType(m_type);
            return TSaveResult::Refused;
        }
    // Must come before Delta(), so that the rows sent carry their final keys.
    m_keys.Issue(cdsShowWorker, u"F_AUTOID"_s, TNewRowKeys::AutoIDs(kShowWorkerKeys));
    ShowType(m_type);
    if (cdsShowWorker.ChangeCount() == 0)
        return TSaveResult::NothingToSave;
    int errors = 0;
    QString message;
    TWorkerRuleClient().SaveShowWorker(cdsShowWorker.Delta(), errors, message);
    if (errors != 0) {
        oMessage = u"有错误产生，请检查！"_s + message;
        return TSaveResult::Refused;
    }
    // The log is cleared after the server accepts. On an error it stays, and the save can be tried
    // again.
    cdsShowWorker.MergeChangeLog();
    m_keys.Reset();
    return TSaveResult::Saved;
}

QString TShowWorkerLogic::WorkerCaption(const QString& aArchive)
{
    TClientDataSet w;
    if (!locateWorker(w, aArchive.trimmed()))
        return {};
    return w.FieldByName(u"F_ID")->AsString() + u'-' + w.FieldByName(u"F_NAME")->AsString();
}

QString TShowWorkerLogic::WorkerSex(const QString& aArchive)
{
    TClientDataSet w;
    return locateWorker(w, aArchive.trimmed()) ? w.FieldByName(u"F_SEX")->AsString() : QString();
}
