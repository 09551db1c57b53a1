/*
 * Fetches workers by shop, derives extra columns for them and narrows the resulting list by
 * departure, birthday and work anniversary. A packet arrives either through LoadDataSource, which
 * posts it as a message, or through LoadNow, which hands it straight on; TakeWorkers rebuilds
 * cdsWorker from it and gathers the anniversary numbers. The filter handler reads those numbers
 * and the option flags, so a changed flag takes effect through ApplyFilter. Deleting and
 * recommending change the current row once the server has accepted the call. DisposeOptions and
 * WorkerRooms must be filled before TakeWorkers if their names are to appear.
 */
#include "WorkerBrowseLogic.h"

#include "BackgroundTask.h"
#include "DateTime.h"
#include "Exception.h"
#include "KivLunar.h"
#include "journal/KivLog.h"
#include "proxies/BatchDisposeOptionRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace worker_browse_logic {

TFieldDef wbCalcField(const QString& aName, TFieldType aType, const QString& aLabel, int aSize = 0)
{
    TFieldDef d;
    d.Name = aName;
    d.DataType = aType;
    d.Size = aSize;
    // Held in the record, so that the grid's own cursor and the filter read it too.
    d.FieldKind = fkInternalCalc;
    d.DisplayLabel = aLabel;
    return d;
}

// A missing field and a null value both give an invalid date, so callers need to test isValid()
// alone.
QDate wbDateOf(const TField* aField)
{
    if (!aField || aField->IsNull())
        return {};
    const QDate d = aField->AsDateTime().date();
    // The record's lowest date stands for none.
    return d.isValid() && d > QDate(1900, 1, 1) ? d : QDate();
}

// A birthday moved into aYear, a year later when it then lies before aFrom.
QDate wbMovedBirthday(const QDate& aBorn, const QDate& aFrom)
{
    // With aFrom 2024-12-20, a birth on 1990-01-05 first becomes 2024-01-05, which is too early,
    // and then 2025-01-05. QDate turns 29 February into the 28th when the target year has no leap
    // day.
    QDate moved = aBorn.addYears(aFrom.year() - aBorn.year());
    if (moved < aFrom)
        moved = moved.addMonths(12);
    return moved;
}

// Packs the lunar year, month and day into a QDate purely so that they can be compared. A lunar
// day without a counterpart in the QDate calendar, such as the 30th of month 2, sets aOk to false.
QDate wbLunarAsDate(const QDate& aSolar, bool& aOk)
{
    int y = 0, m = 0, d = 0;
    if (!aSolar.isValid() || !GetLunarDate(TDateTime::fromDate(aSolar), y, m, d)) {
        aOk = false;
        return {};
    }
    const QDate lunar(y, m, d);
    aOk = lunar.isValid();
    return lunar;
}

// Gives an empty name for a missing or closed list, an empty ID, a list without the two columns,
// or an ID that is not found.
QString wbNameOf(TClientDataSet* aList, const QString& aID)
{
    if (!aList || !aList->Active() || aID.isEmpty())
        return {};
    const TField* id = aList->FindField(u"F_ID");
    const TField* name = aList->FindField(u"F_NAME");
    if (!id || !name)
        return {};
    // A copy of the cursor's place: the shared lists are read by other windows too.
    TClientDataSet copy;
    copy.CloneCursor(aList, false);
    if (copy.Locate(u"F_ID"_s, OleVariant(aID)))
        return copy.FieldByName(u"F_NAME")->AsString();
    return {};
}

} // namespace worker_browse_logic

namespace WB = worker_browse_logic;

TWorkerBirthdayRange TWorkerBirthdayRange::Of(const QDate& aStart, const QDate& aEnd)
{
    TWorkerBirthdayRange r;
    r.Start = aStart;
    r.End = aEnd;
    bool okStart = false, okEnd = false;
    r.LunarStart = WB::wbLunarAsDate(aStart, okStart);
    r.LunarEnd = WB::wbLunarAsDate(aEnd, okEnd);
    // Both ends are replaced together, so a converted date is never paired with a fallback one.
    if (!okStart || !okEnd) {
        r.LunarStart = QDate(2009, 2, 28);
        r.LunarEnd = QDate(2009, 2, 28);
    }
    return r;
}

// Both ends are inclusive, and the range may cross New Year: from 2024-12-20 to 2025-01-10, a
// birth on 1990-01-05 moves to 2025-01-05 and passes. A start later than the end lets nobody
// through.
bool TWorkerBirthdayRange::SolarPasses(const QDate& aBorn) const
{
    if (!aBorn.isValid() || !Start.isValid() || !End.isValid())
        return false;
    const QDate moved = WB::wbMovedBirthday(aBorn, Start);
    return moved >= Start && moved <= End;
}

// The argument must already be a lunar date, since it is compared with the lunar ends without
// conversion.
bool TWorkerBirthdayRange::LunarPasses(const QDate& aLunarBorn) const
{
    if (!aLunarBorn.isValid() || !LunarStart.isValid() || !LunarEnd.isValid())
        return false;
    const QDate moved = WB::wbMovedBirthday(aLunarBorn, LunarStart);
    return moved >= LunarStart && moved <= LunarEnd;
}

TWorkerBrowseLogic::TWorkerBrowseLogic() : cdsWorker(u"cdsWorker"_s)
{
    cdsWorker.OnFilterRecord = [this](TClientDataSet& row, bool& accept) {
        // The filter runs for every row of every cursor over the list: its fields are looked
        // up once per dataset and structure.
        if (&row != m_filterFields.owner || row.FieldCount() != m_filterFields.count) {
            m_filterFields = {&row,
                              row.FieldCount(),
                              row.FindField(u"F_STATE"),
                              row.FindField(u"F_ID"),
                              row.FindField(u"F_BORNDATE"),
                              row.FindField(u"F_LUNARYBORNDATE")};
        }
        const TFilterFields& f = m_filterFields;
        // Conditions add up: a departed worker is rejected even when the birthday or anniversary
        // would match.
        if (f.state && f.state->AsString() == u"离职"_s) {
            accept = false;
            return;
        }
        if (OnlyAnniversary && (!f.id || !m_anniversary.contains(f.id->AsString()))) {
            accept = false;
            return;
        }
        if (OnlyBirthday)
            accept = Birthdays.Passes(WB::wbDateOf(f.born), WB::wbDateOf(f.lunarBorn));
    };
}

bool TWorkerBrowseLogic::IsPlaceholder(const QString& aWorkerNumber)
{
    return aWorkerNumber == u"男"_s || aWorkerNumber == u"女"_s || aWorkerNumber == u"随意"_s;
}

// Leaves cdsWorker alone and hands the rows over in a message. Finish is posted after success, a
// caught failure and cancellation alike, so the receiver can end its loading state there; a
// cancelled load posts no Data.
void TWorkerBrowseLogic::LoadDataSource(TTaskContext& aContext)
{
    aContext.post(WorkerBrowseMsg::Start, u"START"_s);
    try {
        const OleVariant rows =
            TWorkerRuleClient().GetByShopID(aContext.param(u"ShopId"_s).toString());
        if (!aContext.isCancelled())
            aContext.post(WorkerBrowseMsg::Data, QVariant::fromValue(rows));
    } catch (const std::exception& e) {
        // The list keeps what it showed; the failure goes to the log, not to a box.
        aContext.post(WorkerBrowseMsg::Failure, exceptionMessage(e));
    }
    aContext.post(WorkerBrowseMsg::Finish, u"FINISH"_s);
}

// Accepts shop numbers with or without quotes: 12, '15',,18 becomes '12','15','18'.
OleVariant TWorkerBrowseLogic::DisposeOptionsOf(const QString& aShops)
{
    QStringList quoted;
    for (const QString& shop : aShops.split(u',', Qt::SkipEmptyParts)) {
        const QString s = shop.trimmed();
        quoted << (s.startsWith(u'\'') ? s : u'\'' + s + u'\'');
    }
    return TBatchDisposeOptionRuleClient().GetByShopID(quoted.join(u','));
}

// Headship names, team names and leave days stay unfilled here because no lists are passed for
// them. A failing server call is not caught, so the caller has to handle it.
void TWorkerBrowseLogic::LoadNow(const QString& aShops, const QDate& aToday)
{
    TakeWorkers(TWorkerRuleClient().GetByShopID(aShops), aToday, nullptr, nullptr, nullptr);
}

// The anniversary holds for the whole calendar month, from the year after the start onwards.
// Started 2020-06-15 and seen on 2024-06-10: IsAnniversary is true, WorkerDays is 1456, and 1456 /
// 365.25 = 3.99 is cut to 3 WorkingYears. A departure date ends the WorkerDays count.
TWorkerBrowseLogic::TFigures
TWorkerBrowseLogic::FiguresOf(const QDate& aStart, const QDate& aDeparture, const QDate& aToday)
{
    TFigures f;
    if (!aStart.isValid())
        return f;
    f.HasStart = true;
    const int years = aToday.year() - aStart.year();
    f.IsAnniversary = years >= 1 && aStart.month() == aToday.month();
    f.WorkingYears = int(std::trunc(double(aStart.daysTo(aToday)) / 365.25));
    f.WorkerDays = int(aStart.daysTo(aDeparture.isValid() ? aDeparture : aToday));
    return f;
}

void TWorkerBrowseLogic::TakeWorkers(const OleVariant& aData, const QDate& aToday,
                                     TClientDataSet* aLeaves, TClientDataSet* aHeadships,
                                     TClientDataSet* aTeams)
{
    m_anniversary.clear();
    m_anniversaryOrder.clear();
    // The cached field pointers must go before the fields are rebuilt: a new structure with the
    // same field count would pass the handler's check and leave it reading stale pointers.
    m_filterFields = {};
    const std::shared_ptr<const DataPacket> packet = aData.packet();
    // With the filter on, the loop below would skip rejected rows and leave their derived columns
    // empty.
    cdsWorker.SetFiltered(false);
    cdsWorker.Close();
    cdsWorker.ClearFields();
    // Without a packet the method returns early, so the filter stays off and both anniversary
    // collections stay empty.
    if (!packet) {
        cdsWorker.CreateDataSet();
        return;
    }
    for (const TFieldDef& def : packet->fields())
        cdsWorker.AddField(def);
    TFieldDef leaveDays = WB::wbCalcField(u"F_LEAVEDAYCOUNT"_s, ftCurrency, u"请假天数"_s);
    TFieldDef byLeave = WB::wbCalcField(u"F_WORKERDAYSBYLEAVE"_s, ftCurrency, u"实际在职天数"_s);
    // Fields are added before SetData. A column that the server already sends under one of these
    // names keeps its own definition, and the loop below writes into it.
    for (const TFieldDef& def :
         {WB::wbCalcField(u"F_HEADSHIPNAME"_s, ftString, u"职务"_s, 20),
          WB::wbCalcField(u"F_TEAMNAME"_s, ftString, u"队名"_s, 20),
          WB::wbCalcField(u"F_DISPOSEOPTIONNAME"_s, ftString, u"自动排班模板"_s, 50),
          WB::wbCalcField(u"F_WORKERROOMNAME"_s, ftString, u"技师房"_s, 20),
          WB::wbCalcField(u"F_Zodiac"_s, ftString, u"生肖"_s, 10),
          WB::wbCalcField(u"F_WORKINGYEAR"_s, ftInteger, u"工龄(年)"_s),
          WB::wbCalcField(u"F_WORKERDAYS"_s, ftInteger, u"在职天数"_s), leaveDays, byLeave,
          WB::wbCalcField(u"F_ISYEAR"_s, ftSmallint, u"是否周年"_s),
          WB::wbCalcField(u"F_ISREGFINGER"_s, ftString, u"指纹"_s, 10)})
        if (!cdsWorker.FindField(def.Name))
            cdsWorker.AddField(def);
    cdsWorker.SetData(aData);
    // Derived values and removed placeholders are not user edits, so they are kept out of the
    // change log; the previous setting is restored after the loop.
    const bool logging = cdsWorker.LogChanges();
    cdsWorker.SetLogChanges(false);
    TField* id = cdsWorker.FieldByName(u"F_ID");
    const TField* start = cdsWorker.FindField(u"F_STARTWORKINGDATE");
    const TField* departure = cdsWorker.FindField(u"F_DIMISSIONDATE");
    const TField* headship = cdsWorker.FindField(u"F_HEADSHIPID");
    const TField* team = cdsWorker.FindField(u"F_TEAMID");
    const TField* option = cdsWorker.FindField(u"F_DISPOSEOPTIONID");
    const TField* room = cdsWorker.FindField(u"F_WORKERROOMID");
    TField* years = cdsWorker.FieldByName(u"F_WORKINGYEAR");
    TField* days = cdsWorker.FieldByName(u"F_WORKERDAYS");
    TField* leave = cdsWorker.FieldByName(u"F_LEAVEDAYCOUNT");
    TField* daysByLeave = cdsWorker.FieldByName(u"F_WORKERDAYSBYLEAVE");
    TField* isYear = cdsWorker.FieldByName(u"F_ISYEAR");
    // The shared leave view, read through a cursor of its own.
    TClientDataSet leaves;
    const bool haveLeaves = aLeaves && aLeaves->Active();
    if (haveLeaves)
        leaves.CloneCursor(aLeaves, false);
    cdsWorker.First();
    while (!cdsWorker.Eof()) {
        const QString number = id->AsString();
        if (IsPlaceholder(number)) {
            // Delete moves the cursor to the following row, so calling Next here as well would
            // skip one.
            cdsWorker.Delete();
            continue;
        }
        cdsWorker.Edit();
        if (headship)
            cdsWorker.FieldByName(u"F_HEADSHIPNAME")
                ->SetAsString(WB::wbNameOf(aHeadships, headship->AsString()));
        if (team)
            cdsWorker.FieldByName(u"F_TEAMNAME")
                ->SetAsString(WB::wbNameOf(aTeams, team->AsString()));
        if (option)
            cdsWorker.FieldByName(u"F_DISPOSEOPTIONNAME")
                ->SetAsString(WB::wbNameOf(DisposeOptions, option->AsString()));
        if (room)
            cdsWorker.FieldByName(u"F_WORKERROOMNAME")
                ->SetAsString(WB::wbNameOf(WorkerRooms, room->AsString()));
        const TFigures f = FiguresOf(WB::wbDateOf(start), WB::wbDateOf(departure), aToday);
        // Without a start date the figures are not written, which keeps "unknown" distinct from
        // zero.
        if (f.HasStart) {
            years->SetAsInteger(f.WorkingYears);
            days->SetAsInteger(f.WorkerDays);
            isYear->SetAsInteger(f.IsAnniversary ? 1 : 0);
            // A number that occurs twice is listed once; the set serves the filter's lookups, the
            // list keeps row order for FilterWorkerYear.
            if (f.IsAnniversary && !m_anniversary.contains(number)) {
                m_anniversary.insert(number);
                m_anniversaryOrder << number;
            }
        }
        if (haveLeaves && leaves.Locate(u"F_WORKERID"_s, OleVariant(number)))
            leave->SetAsCurrency(leaves.FieldByName(u"F_DAYCONT")->AsCurrency());
        // No leave row counts as zero leave: 1456 days less 2.5 of leave gives 1453.5, and without
        // leave it stays 1456 while F_LEAVEDAYCOUNT remains null.
        if (f.HasStart)
            daysByLeave->SetAsCurrency(Currency(std::int64_t(f.WorkerDays)) -
                                       (leave->IsNull() ? Currency() : leave->AsCurrency()));
        cdsWorker.Post();
        cdsWorker.Next();
    }
    cdsWorker.SetLogChanges(logging);
    ApplyFilter();
    // Filtering may have hidden the row under the cursor, so the first row is sought after it.
    cdsWorker.First();
}

// Switching the filter off and on again makes the rows be tested anew when just a flag or the
// birthday range has changed. Controls are disabled so that the unfiltered list does not show in
// between.
void TWorkerBrowseLogic::ApplyFilter()
{
    cdsWorker.DisableControls();
    // Unticking "不显示离职人员" switches every filter off.
    cdsWorker.SetFiltered(false);
    cdsWorker.SetFiltered(HideDeparted);
    cdsWorker.EnableControls();
}

// The text starts with a comma, as in ,'A01','A07', ready to be appended to a list; it is empty
// when nobody has an anniversary.
QString TWorkerBrowseLogic::FilterWorkerYear() const
{
    QString text;
    for (const QString& n : m_anniversaryOrder)
        text += u",'"_s + n + u'\'';
    return text;
}

// Acts on the row under the cursor. oMessage is cleared first, so a text from an earlier attempt
// cannot reappear.
TWorkerBrowseLogic::DeleteOutcome TWorkerBrowseLogic::DeleteCurrent(bool aDataUpLoad,
                                                                    QString& oMessage)
{
    oMessage.clear();
    const QString number = cdsWorker.FieldByName(u"F_ID")->AsString();
    const TField* group = cdsWorker.FindField(u"F_TRANSMITGROUP");
    // For a worker with a transmit group the deletion is just journalled while uploading is on:
    // neither the server call below nor the removal from the list takes place.
    if (aDataUpLoad && group && !group->IsNull()) {
        TKivLog::Start();
        TKivLog::CreateDataUploadLog(u"T_WORKER"_s, number, u"删除员工记录"_s, QString());
        TKivLog::Commit();
        return DeleteOutcome::Journalled;
    }
    TWorkerRuleClient workers;
    const QString archive = cdsWorker.FieldByName(u"F_ARCHIVESID")->AsString();
    // This check takes the archive number, whereas the deletion itself takes the worker number.
    if (workers.GetLocalWorkerHaveGoods(archive) >= 1) {
        oMessage = u"技师本地已经有排钟项目,不能删除!"_s;
        return DeleteOutcome::HasQueueItems;
    }
    // The server refuses too (queue items, a worker serving): its text is shown then.
    if (!workers.DeleteByID(number, oMessage))
        return DeleteOutcome::Failed;
    // The server has already deleted the worker, so the row leaves the list without being logged
    // as a pending change.
    const bool logging = cdsWorker.LogChanges();
    cdsWorker.SetLogChanges(false);
    cdsWorker.Delete();
    cdsWorker.SetLogChanges(logging);
    return DeleteOutcome::Deleted;
}

// The server is updated first; if it declines, the row keeps its old mark and false is returned.
// On success the row is changed in place, unlogged, which saves reloading the list.
bool TWorkerBrowseLogic::SetRecommended(bool aRecommended)
{
    const QString number = cdsWorker.FieldByName(u"F_ID")->AsString();
    if (!TWorkerRuleClient().UpdateWorkerRecomment(number, aRecommended))
        return false;
    const bool logging = cdsWorker.LogChanges();
    cdsWorker.SetLogChanges(false);
    cdsWorker.Edit();
    cdsWorker.FieldByName(u"F_ISRECOMMEND")->SetAsInteger(aRecommended ? 1 : 0);
    cdsWorker.Post();
    cdsWorker.SetLogChanges(logging);
    return true;
}
