/*
 * Keeps before and after pictures of the worker queue as dated XML files, turns a day's pair into
 * a one-row change record, and reads such records back for viewing. On saving, the two steps are
 * linked only by the files: SaveBeforeSnapshot writes the first at load time, and
 * SaveAfterSnapshotAndChangeRecord writes the second and lets WorkerQueueChangeLog read both from
 * disk. On viewing, LoadChangeRecords fetches a day, ExtractRecord unpacks one record into two
 * datasets, and CompareSnapshots lists the differences that FindDifference looks up. Rows of two
 * pictures are matched by headship and worker throughout.
 */
#include "Kiv.WorkerQueue.ChangeFiles.h"

#include "DateTime.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "Kiv.Exception.Define.h"
#include "Kiv.Logger.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueDataSets.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

const QString TWorkerQueueChangeFiles::SavedMessage = u"恭喜保存排钟信息成功！"_s;
const QString TWorkerQueueChangeFiles::RecordFailedMessage =
    u"排钟数据已经保存成功，操作记录保存出错！"_s;
const QString TWorkerQueueChangeFiles::UnreadableMessage = u"操作记录文件无法读取"_s;

namespace {

// An empty path stays empty, so the file names become relative to the working directory; a slash
// added to it would point at the root instead.
QString wqcFolder(const QString& aAppPath)
{
    QString f = aAppPath;
    if (!f.isEmpty() && !f.endsWith(u'/'))
        f += u'/';
    return f;
}

// The pictures are the board's working copies, the change record on the server is what
// stays: a file is replaced whole (a reader finds the old one or the new one, never a part),
// and the save does not wait for the disk to flush it, as a synced write would on every save.
void wqcWrite(const QString& aFileName, const QByteArray& aBytes)
{
    // Creates LocalData when it does not exist yet, since the temporary file below cannot be
    // opened in a missing folder.
    const QFileInfo target(aFileName);
    QDir().mkpath(target.absolutePath());
    // The temporary file lies in the target's own folder because a rename replaces a file in one
    // step only within one file system.
    QTemporaryFile file(target.absoluteFilePath() + u".XXXXXX"_s);
    const auto failed = [&] { throw EDatabaseError(u"无法写入文件\"%1\""_s.arg(aFileName)); };
    // A short write or a failed flush is caught here, before the target is touched; the throw
    // destroys the temporary file object, which deletes its file.
    if (!file.open() || file.write(aBytes) != aBytes.size() || !file.flush())
        failed();
    // The permissions a replaced file had, else those of a new file.
    file.setPermissions(target.exists() ? target.permissions()
                                        : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ReadOther);
    file.close();
    // QFile::rename refuses a target that exists, which is the normal case from the second save of
    // a day on.
    if (std::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        failed();
    // Reached only after the rename succeeded, so the failure paths above still delete the
    // temporary file.
    file.setAutoRemove(false);
}

QByteArray wqcRead(const QString& aFileName)
{
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EDatabaseError(u"无法打开文件\"%1\""_s.arg(aFileName));
    return file.readAll();
}

// A missing field, a null and a blank value all give empty text, so a comparison of two pictures
// sees no difference between them.
QString wqcText(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// The separator keeps pairs apart that would otherwise run together: headship "1" with worker "23"
// and headship "12" with worker "3".
QString wqcPair(const TClientDataSet& ds)
{
    return wqcText(ds, u"F_HEADSHIPID") + u'\x1f' + wqcText(ds, u"F_WORKERID");
}

// Every row of the picture by its pair, with the three compared values.
struct WqcRow
{
    QString current, original, schedule;
};

// Reads with the filter off, so rows hidden from view count too, then restores the filter and
// leaves the cursor on the first row. aOrder gets each pair once in dataset order, which the hash
// cannot keep; for a repeated pair the values of its last row win.
QHash<QString, WqcRow> wqcRows(TClientDataSet& ds, QStringList& aOrder)
{
    QHash<QString, WqcRow> out;
    const bool filtered = ds.Filtered();
    ds.SetFiltered(false);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QString key = wqcPair(ds);
        if (!out.contains(key))
            aOrder << key;
        out.insert(key, {wqcText(ds, u"F_CURRENTINDEX"), wqcText(ds, u"F_ORIGINALINDEX"),
                         wqcText(ds, u"F_SCHEDULEID")});
    }
    ds.SetFiltered(filtered);
    ds.First();
    return out;
}

// Undoes wqcPair by cutting at the first separator, so a headship id must not contain that
// character.
TWorkerQueueChangeFiles::TDifference wqcDifference(const QString& aKey, int aIsExists)
{
    const qsizetype cut = aKey.indexOf(u'\x1f');
    return {aKey.left(cut), aKey.mid(cut + 1), aIsExists};
}

} // namespace

QString TWorkerQueueChangeFiles::BeforeFileName(const QString& aAppPath, const QDate& aDay)
{
    return wqcFolder(aAppPath) + u"LocalData/WorkerQueueOld"_s + aDay.toString(u"yyyy-MM-dd"_s) +
           u".xml"_s;
}

QString TWorkerQueueChangeFiles::AfterFileName(const QString& aAppPath, const QDate& aDay)
{
    return wqcFolder(aAppPath) + u"LocalData/WorkerQueueNew"_s + aDay.toString(u"yyyy-MM-dd"_s) +
           u".xml"_s;
}

QString TWorkerQueueChangeFiles::ShownBeforeFileName(const QString& aAppPath)
{
    return wqcFolder(aAppPath) + u"LocalData/WorkerQueueOld.xml"_s;
}

QString TWorkerQueueChangeFiles::ShownAfterFileName(const QString& aAppPath)
{
    return wqcFolder(aAppPath) + u"LocalData/WorkerQueueNew.xml"_s;
}

void TWorkerQueueChangeFiles::SaveBeforeSnapshot(const TClientDataSet& aQueue,
                                                 const QString& aAppPath)
{
    wqcWrite(BeforeFileName(aAppPath, Clock::currentDate()), aQueue.XMLData());
}

void TWorkerQueueChangeFiles::WorkerQueueChangeLog(TClientDataSet& aChange, const QString& aShopID,
                                                   const QString& aAppPath)
{
    // The day is taken once, so both file names carry the same date even if midnight passes
    // between the two reads.
    const QDate today = Clock::currentDate();
    // Both files are read before the record is begun: a missing before file (the queue was
    // loaded before midnight and saved after it) leaves no half-made record.
    const QByteArray before = wqcRead(BeforeFileName(aAppPath, today));
    const QByteArray after = wqcRead(AfterFileName(aAppPath, today));
    // Looked up before aChange is closed, so a missing layout raises while aChange still holds
    // what it had.
    const CatalogueDataSet* layout =
        Catalogue::instance().find(u"TCdsDSSM"_s, u"cdsWorkerQueueChangeLog"_s);
    if (!layout)
        throw EDatabaseError(u"数据集目录中没有 cdsWorkerQueueChangeLog"_s);
    // Dropping the old field definitions lets one dataset be passed in again: the new record
    // starts from the catalogue layout, whatever aChange held.
    aChange.Close();
    aChange.FieldDefs().clear();
    setUpCatalogueDataSet(aChange, *layout);
    aChange.CreateDataSet();
    QString id;
    {
        // The id is fetched before Append, so a failing call leaves aChange open and empty rather
        // than in the middle of an insert.
        TAutoIDRuleClient ids;
        id = ids.GetNewStringIDByShop(int(T_WORKERQUEUECHANGEFILE), aShopID);
    }
    aChange.Append();
    aChange.FieldByName(u"F_ID")->SetAsString(id);
    aChange.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
    aChange.FieldByName(u"F_SHOPID")->SetAsString(aShopID);
    aChange.FieldByName(u"F_Type")->SetAsInteger(0);
    aChange.FieldByName(u"F_STARTFILE")->SetAsBytes(before);
    aChange.FieldByName(u"F_ENDFILE")->SetAsBytes(after);
    aChange.Post();
}

// The caller has already stored the queue, so every standard exception in this chain becomes a
// returned text instead of reaching the caller. The after file must be written before
// WorkerQueueChangeLog runs, because that method reads it back from disk.
QString TWorkerQueueChangeFiles::SaveAfterSnapshotAndChangeRecord(const TClientDataSet& aQueue,
                                                                  const QString& aShopID,
                                                                  const QString& aAppPath,
                                                                  const QString& aSuccessMessage)
{
    try {
        wqcWrite(AfterFileName(aAppPath, Clock::currentDate()), aQueue.XMLData());
        TClientDataSet change(u"cdsWorkerQueueChange"_s);
        WorkerQueueChangeLog(change, aShopID, aAppPath);
        int errors = 0;
        QString message;
        {
            TWorkerQueueRuleClient proxy;
            proxy.SaveWorkerQueueChangeFile(change.Delta(), errors, message);
        }
        // A refusal by the server arrives as a count and a text; raising it here sends it through
        // the same logging and the same reply as a failed file or call.
        if (errors != 0)
            throw EDatabaseError(message);
        return aSuccessMessage;
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TWorkerQueueChangeFiles.SaveAfterSnapshotAndChangeRecord"_s);
        // Exception gives its text through message(); other standard exceptions have theirs
        // converted by exceptionMessage.
        const auto* k = dynamic_cast<const Exception*>(&e);
        return RecordFailedMessage + u'\n' + (k ? k->message() : exceptionMessage(e));
    }
}

// Sorts through an index and then copies the rows in that order into a second dataset, so the
// order lies in the returned rows themselves and the caller needs no index.
OleVariant TWorkerQueueChangeFiles::LoadChangeRecords(const QDate& aDay, const QString& aShopID)
{
    const QString day = aDay.toString(u"yyyy-MM-dd"_s);
    OleVariant packet;
    {
        TWorkerQueueRuleClient proxy;
        // The window is the calendar day to the second: 2026-12-14 asks for "2026-12-14 00:00:00"
        // to "2026-12-14 23:59:59".
        packet =
            proxy.GetWorkerQueueChangeFile(day + u" 00:00:00"_s, day + u" 23:59:59"_s, aShopID, 0);
    }
    TClientDataSet rows;
    rows.SetData(packet);
    rows.Open();
    // Without F_DATETIME there is nothing to order by, so the packet goes back as it came and its
    // F_FLAG is not reset.
    if (!rows.FindField(u"F_DATETIME"))
        return packet;
    // Both fields are also named as descending; F_ID settles the order of records with the same
    // time.
    rows.AddIndex(u"Newest"_s, u"F_DATETIME;F_ID"_s, 0, u"F_DATETIME;F_ID"_s);
    rows.SetIndexName(u"Newest"_s);
    TClientDataSet sorted;
    const QStringList names = rows.FieldNames();
    for (const QString& n : names)
        sorted.FieldDefs().push_back(rows.FieldByName(n)->Def());
    sorted.CreateDataSet();
    // With logging off the copied rows count as loaded data, not as pending inserts.
    sorted.SetLogChanges(false);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        sorted.Append();
        for (const QString& n : names)
            sorted.FieldByName(n)->SetValue(rows.FieldByName(n)->Value());
        // Whatever the server sent, no row starts as the shown one; ExtractRecord sets the marker
        // later.
        if (TField* flag = sorted.FindField(u"F_FLAG"))
            flag->SetAsInteger(0);
        sorted.Post();
    }
    return sorted.Data();
}

void TWorkerQueueChangeFiles::ExtractRecord(TClientDataSet& aRecords, const QString& aAppPath,
                                            TClientDataSet& aBefore, TClientDataSet& aAfter)
{
    if (!aRecords.Active() || aRecords.IsEmpty())
        return;
    // Both pictures are taken from the chosen record before the loop below moves the cursor away
    // from it.
    const QByteArray before = aRecords.FieldByName(u"F_STARTFILE")->AsBytes();
    const QByteArray after = aRecords.FieldByName(u"F_ENDFILE")->AsBytes();
    if (TField* flag = aRecords.FindField(u"F_FLAG")) {
        const TBookmark shown = aRecords.GetBookmark();
        const bool logged = aRecords.LogChanges();
        // The marker is display state, so its edits are kept out of the change log; the previous
        // setting is restored once the marker has moved.
        aRecords.SetLogChanges(false);
        for (aRecords.First(); !aRecords.Eof(); aRecords.Next())
            if (aRecords.FieldByName(u"F_FLAG")->AsInteger() == 1) {
                aRecords.Edit();
                aRecords.FieldByName(u"F_FLAG")->SetAsInteger(0);
                aRecords.Post();
            }
        // Back to the chosen record, which the loop has left; the marker would otherwise not land
        // on the row whose files are extracted.
        aRecords.GotoBookmark(shown);
        aRecords.Edit();
        flag->SetAsInteger(1);
        aRecords.Post();
        aRecords.SetLogChanges(logged);
    }
    wqcWrite(ShownBeforeFileName(aAppPath), before);
    wqcWrite(ShownAfterFileName(aAppPath), after);
    // Records come from other stations: both pictures are decoded before either dataset
    // changes, so an unreadable one leaves the grids as they were.
    TClientDataSet newBefore;
    TClientDataSet newAfter;
    try {
        newBefore.LoadFromFile(ShownBeforeFileName(aAppPath));
        newAfter.LoadFromFile(ShownAfterFileName(aAppPath));
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TWorkerQueueChangeFiles.ExtractRecord"_s);
        throw EKivException(UnreadableMessage);
    }
    // Reached only when both files have loaded, so the two datasets change together.
    aBefore.SetData(newBefore.Data());
    aAfter.SetData(newAfter.Data());
    aBefore.Open();
    aAfter.Open();
}

// Indexes both pictures by pair, then walks the after rows and next the before rows. Say before
// holds workers 1 (place 3) and 2, and after holds 1 (place 5) and 3, all of one headship: the
// list becomes 1 with IsExists 1, 3 with 0, 2 with 0. A true result with an empty list means the
// pictures agree.
bool TWorkerQueueChangeFiles::CompareSnapshots(TClientDataSet& aBefore, TClientDataSet& aAfter,
                                               QList<TDifference>& aList)
{
    if (!aBefore.Active() || !aAfter.Active() || aBefore.IsEmpty() || aAfter.IsEmpty())
        return false;
    QStringList beforeOrder;
    QStringList afterOrder;
    const QHash<QString, WqcRow> before = wqcRows(aBefore, beforeOrder);
    const QHash<QString, WqcRow> after = wqcRows(aAfter, afterOrder);
    aList.clear();
    for (const QString& key : afterOrder) {
        const auto b = before.constFind(key);
        if (b == before.constEnd()) {
            aList << wqcDifference(key, 0);
            continue;
        }
        const WqcRow& a = after[key];
        // The values are compared as trimmed text, not as numbers, so "3" and "03" would count as
        // a change.
        if (a.current != b->current || a.original != b->original || a.schedule != b->schedule)
            aList << wqcDifference(key, 1);
    }
    for (const QString& key : beforeOrder)
        if (!after.contains(key))
            aList << wqcDifference(key, 0);
    return true;
}

// The returned pointer refers to an element of aList and is valid only until that list is changed
// or destroyed.
const TWorkerQueueChangeFiles::TDifference*
TWorkerQueueChangeFiles::FindDifference(const QList<TDifference>& aList, const QString& aHeadShipId,
                                        const QString& aWorkerId)
{
    const auto it = std::find_if(aList.begin(), aList.end(), [&](const TDifference& d) {
        return d.HeadShipId == aHeadShipId && d.WorkerId == aWorkerId;
    });
    return it == aList.end() ? nullptr : &*it;
}

// Matches rows by worker and headship and overwrites the live row's stored fields. A before row
// whose pair has left the live queue is skipped, not added again.
int TWorkerQueueChangeFiles::CopyBeforeToQueue(TClientDataSet& aBefore, TClientDataSet& aQueue)
{
    if (!aBefore.Active() || !aQueue.Active())
        return 0;
    const bool beforeFiltered = aBefore.Filtered();
    const bool queueFiltered = aQueue.Filtered();
    aBefore.SetFiltered(false);
    aQueue.SetFiltered(false);
    QStringList copied;
    for (const QString& n : aBefore.FieldNames()) {
        const TField* f = aQueue.FindField(n);
        // Only fields the live queue stores itself are written, not calculated or lookup ones. The
        // pair is left out because it is the key the row was found by.
        if (f && f->FieldKind() == fkData && n.compare(u"F_WORKERID"_s, Qt::CaseInsensitive) != 0 &&
            n.compare(u"F_HEADSHIPID"_s, Qt::CaseInsensitive) != 0)
            copied << n;
    }
    int count = 0;
    for (aBefore.First(); !aBefore.Eof(); aBefore.Next()) {
        // The values must stand in the same order as the field names given to Locate.
        const std::vector<OleVariant> key{aBefore.FieldByName(u"F_WORKERID")->Value(),
                                          aBefore.FieldByName(u"F_HEADSHIPID")->Value()};
        if (!aQueue.Locate(u"F_WORKERID;F_HEADSHIPID"_s, key))
            continue;
        aQueue.Edit();
        for (const QString& n : copied)
            aQueue.FieldByName(n)->SetValue(aBefore.FieldByName(n)->Value());
        aQueue.Post();
        ++count;
    }
    aBefore.SetFiltered(beforeFiltered);
    aQueue.SetFiltered(queueFiltered);
    aBefore.First();
    aQueue.First();
    return count;
}
