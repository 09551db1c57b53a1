/*
 * Compares each waiting item's new wait estimate with the one kept from the refresh before and
 * leaves the snapshot filtered to the items that slipped by the threshold. Update does the work:
 * it drops the old filter, indexes the known rows by key, walks the source list to edit or append
 * rows, deletes the rows this pass did not mark, then filters and counts. The snapshot dataset is
 * the memory between calls, so the caller has to pass the same one each time; besides it only the
 * static pass counter lasts.
 */
#include "WaitingTimeOutWatch.h"

#include "DateTime.h"
#include "dataset/ClientDataSet.h"

#include <QHash>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// Whole minutes between two times, cut toward zero: 59 seconds are none.
int wtoMinutes(const QDateTime& aFrom, const QDateTime& aTo)
{
    // An invalid time gives 0, so a row without an entry time or a last refresh adds no minutes.
    // The difference is taken without its sign, so the order of the two times does not matter.
    if (!aFrom.isValid() || !aTo.isValid())
        return 0;
    return int(std::llabs(aFrom.secsTo(aTo)) / 60);
}

QDateTime wtoTime(const TField* aField)
{
    return aField && !aField->IsNull() ? aField->AsDateTime().toDateTime() : QDateTime();
}

// Each pass marks the rows it saw; the rows of an older mark are gone from the list.
int wtoNextPass()
{
    static int pass = 0;
    // The mark runs from 1 to 9999998 and then starts at 1 again, so it stays within an int and is
    // never 0.
    pass = pass % 9999998 + 1;
    return pass;
}

} // namespace

void TWaitingTimeOutWatch::CreateSnapshot(TClientDataSet& s)
{
    s.Close();
    s.ClearFields();
    s.FieldDefs().clear();
    struct Def
    {
        const char16_t* name;
        TFieldType type;
        const char16_t* label;
    };
    static const Def defs[] = {
        {u"F_CONSUMEWORKERID", ftWideString, u""}, {u"F_RoomID", ftWideString, u"房间"},
        {u"F_GOODSID", ftWideString, u"项目"},     {u"F_WORKERID", ftWideString, u"性别"},
        {u"F_WAITINGTIMES", ftInteger, u"已等"},   {u"F_LASTTIME", ftInteger, u"当前预等"},
        {u"F_CURTIME", ftInteger, u"上次预等"},    {u"F_ADDTIME", ftInteger, u"相差时间"},
        {u"F_LASTREFRESH", ftDateTime, u"上次刷新时间"}, {u"F_RANDOM", ftInteger, u""},
    };
    for (const Def& d : defs) {
        TFieldDef f;
        f.Name = QString::fromUtf16(d.name);
        f.DataType = d.type;
        // Only the text fields carry a width; the integer and time fields get size 0.
        f.Size = d.type == ftWideString ? 50 : 0;
        f.DisplayLabel = QString::fromUtf16(d.label);
        s.AddField(f);
    }
    s.CreateDataSet();
    // The key and the pass mark serve Update alone and stay out of a grid's view.
    s.FieldByName(u"F_CONSUMEWORKERID")->SetVisible(false);
    s.FieldByName(u"F_RANDOM")->SetVisible(false);
}

QString TWaitingTimeOutWatch::ReportFilter(int aThreshold)
{
    return u"F_ADDTIME >= "_s + QString::number(aThreshold);
}

int TWaitingTimeOutWatch::Update(TClientDataSet& s, TClientDataSet& aSource, int aThreshold,
                                 const QDateTime& aNow)
{
    if (!s.Active())
        CreateSnapshot(s);
    // The filter of the last call hides the items that were not reported. It has to go first, or
    // those items would be absent from the index below and be appended a second time.
    s.SetFiltered(false);
    if (!aSource.Active()) {
        // With the rows gone, an item that shows up later counts as first seen and starts again
        // with a difference of 0.
        s.EmptyDataSet();
        s.MergeChangeLog();
        return 0;
    }
    const int mark = wtoNextPass();
    const TDateTime now = TDateTime::fromDateTime(aNow);
    TField* key = s.FieldByName(u"F_CONSUMEWORKERID");
    TField* room = s.FieldByName(u"F_RoomID");
    TField* goods = s.FieldByName(u"F_GOODSID");
    TField* worker = s.FieldByName(u"F_WORKERID");
    TField* waiting = s.FieldByName(u"F_WAITINGTIMES");
    TField* last = s.FieldByName(u"F_LASTTIME");
    TField* cur = s.FieldByName(u"F_CURTIME");
    TField* add = s.FieldByName(u"F_ADDTIME");
    TField* refresh = s.FieldByName(u"F_LASTREFRESH");
    TField* random = s.FieldByName(u"F_RANDOM");
    // Where each known item is, so that a refresh of many items looks each up once.
    QHash<QString, int> rows;
    rows.reserve(s.RecordCount());
    for (s.First(); !s.Eof(); s.Next())
        rows.insert(key->AsString(), s.RecNo());

    const TField* srcKey = aSource.FindField(u"F_CONSUMEWORKERID");
    const TField* srcCost = aSource.FindField(u"F_PRIORCOSTTIME");
    const TField* srcGoods = aSource.FindField(u"F_GOODSID");
    const TField* srcRoom = aSource.FindField(u"F_ROOMSHOWID");
    const TField* srcWorker = aSource.FindField(u"F_WORKERID");
    const TField* srcEnter = aSource.FindField(u"F_ENTERDATETIME");
    if (!srcKey) {
        s.EmptyDataSet();
        s.MergeChangeLog();
        return 0;
    }
    TClientDataSet walk;
    // The walk runs on a cursor of its own, so the current row of aSource does not move. The
    // fields are looked up again because a field reads the current row of the dataset it belongs
    // to.
    walk.CloneCursor(&aSource, true);
    srcKey = walk.FindField(u"F_CONSUMEWORKERID");
    srcCost = walk.FindField(u"F_PRIORCOSTTIME");
    srcGoods = walk.FindField(u"F_GOODSID");
    srcRoom = walk.FindField(u"F_ROOMSHOWID");
    srcWorker = walk.FindField(u"F_WORKERID");
    srcEnter = walk.FindField(u"F_ENTERDATETIME");
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString id = srcKey->AsString();
        // The fraction is cut off: 12.9 becomes 12. Without the column the estimate is 0.
        const int estimate = srcCost ? int(srcCost->AsFloat()) : 0;
        const auto found = rows.constFind(id);
        if (found != rows.cend()) {
            s.SetRecNo(found.value());
            // Both old values must be read before they are overwritten below. Example: the last
            // estimate was 20 and 12 minutes have passed, so passed is 32; a new estimate of 40
            // gives F_ADDTIME 8, which a threshold of 5 reports and one of 10 does not.
            const int passed = wtoMinutes(wtoTime(refresh), aNow) + last->AsInteger();
            s.Edit();
            cur->SetAsInteger(passed);
            last->SetAsInteger(estimate);
            add->SetAsInteger(estimate - passed);
        } else {
            s.Append();
            key->SetAsString(id);
            cur->Clear();
            last->SetAsInteger(estimate);
            // A first sight has nothing to compare with. Its 0 keeps it out of the report for any
            // threshold above 0.
            add->SetAsInteger(0);
        }
        goods->SetAsString(srcGoods ? srcGoods->AsString() : QString());
        room->SetAsString(srcRoom ? srcRoom->AsString() : QString());
        worker->SetAsString(srcWorker ? srcWorker->AsString() : QString());
        waiting->SetAsInteger(wtoMinutes(wtoTime(srcEnter), aNow));
        refresh->SetAsDateTime(now);
        random->SetAsInteger(mark);
        s.Post();
        if (found == rows.cend())
            rows.insert(id, s.RecNo());
    }
    for (s.First(); !s.Eof();) {
        // Delete itself moves the cursor to another row, so only a kept row calls Next; calling it
        // after both would skip rows.
        if (random->AsInteger() != mark)
            s.Delete();
        else
            s.Next();
    }
    // Folds the edits of this pass into the base data, so that the change log does not grow with
    // every refresh.
    s.MergeChangeLog();
    s.SetFilter(ReportFilter(aThreshold));
    s.SetFiltered(true);
    return s.RecordCount();
}
