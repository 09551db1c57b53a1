/*
 * Runs the report queries, each through a proxy made for that one call, and returns the server's
 * packet to the caller. Four reads, Depurates, RoomCalls, RoomCallEfficiency and TeabillDetail,
 * pass that packet through WithColumns, which rebuilds it with computed columns; the others return
 * it as received. The computed values come from Minutes, ExactMinutes and PerJob, and a time the
 * row lacks reaches them as an invalid QDateTime. No state is kept between calls.
 */
#include "RoomReportLogic.h"

#include "DateTime.h"
#include "dataset/ClientDataSet.h"
#include "proxies/DepurateRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomCallRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/TeabillRuleClient.h"
#include "proxies/TempAccreditRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// A missing column and a null value both come back as an invalid QDateTime, which Minutes and
// ExactMinutes answer with nothing.
QDateTime roomReportTime(const TClientDataSet& aRow, QStringView aName)
{
    const TField* f = aRow.FindField(aName);
    return f && !f->IsNull() ? f->AsDateTime().toDateTime() : QDateTime();
}

// Only ftFMTBcd gets a size, precision and format here; a column of another type keeps the
// TFieldDef defaults unless the caller sets more, as TeabillDetail does.
TFieldDef roomReportColumn(const QString& aName, TFieldType aType, const QString& aLabel)
{
    TFieldDef d;
    d.Name = aName;
    d.DataType = aType;
    if (aType == ftFMTBcd) {
        d.Size = 2;
        d.Precision = 18;
        d.DisplayFormat = u"0.00"_s;
    }
    d.DisplayLabel = aLabel;
    return d;
}

} // namespace

namespace RoomReportLogic {

std::optional<Currency> Minutes(const QDateTime& aFrom, const QDateTime& aTo)
{
    if (!aFrom.isValid() || !aTo.isValid())
        return std::nullopt;
    // secsTo is negative when the times are swapped, so the absolute value makes the order
    // irrelevant.
    const qint64 seconds = qAbs(aFrom.secsTo(aTo));
    // Adding 30, half the divisor, rounds the hundredths half up: 100 seconds give 10030 / 60 =
    // 167, that is 1.67 minutes. The last factor lifts hundredths to the raw scale of Currency.
    return Currency::fromRaw((seconds * 100 + 30) / 60 * (Currency::Scale / 100));
}

std::optional<Currency> ExactMinutes(const QDateTime& aFrom, const QDateTime& aTo)
{
    if (!aFrom.isValid() || !aTo.isValid())
        return std::nullopt;
    // Milliseconds are kept here, while Minutes counts whole seconds: 100 seconds give 1.6667, not
    // 1.67.
    const qint64 ms = qAbs(aFrom.msecsTo(aTo));
    // Ten-thousandths of a minute, rounded half up.
    return Currency::fromRaw((ms * Currency::Scale + 30000) / 60000);
}

Currency PerJob(Currency aMinutes, int aCount)
{
    // A count of zero or less answers 0 before the division is reached.
    if (aCount <= 0)
        return Currency();
    // The quotient goes through its two-place text, so the stored value equals the one shown: 10
    // minutes over 3 jobs is kept as 3.33.
    return Currency::fromString((aMinutes / aCount).toString(2));
}

OleVariant WithColumns(const OleVariant& aPacket, const QList<TFieldDef>& aExtra,
                       const std::function<void(TClientDataSet&)>& aFill)
{
    const std::shared_ptr<const DataPacket> packet = aPacket.packet();
    // An answer that is no packet throws instead of passing for an empty report, so callers must
    // be ready for the exception.
    if (!packet)
        throw std::runtime_error("the server answered no data packet");
    TClientDataSet source;
    source.SetData(aPacket);
    TClientDataSet ds;
    QStringList copied;
    for (TFieldDef def : packet->fields()) {
        // Names are compared without regard to case, so F_TimeCount also displaces a server column
        // F_TIMECOUNT. The displaced values are not copied, and aFill cannot read them.
        const bool replaced = std::any_of(aExtra.cbegin(), aExtra.cend(), [&](const TFieldDef& e) {
            return e.Name.compare(def.Name, Qt::CaseInsensitive) == 0;
        });
        if (replaced || def.FieldKind != fkData)
            continue;
        // The definition is a copy, so this leaves the packet alone. A null from the server must
        // not stop the Post of its row.
        def.Required = false;
        ds.AddField(def);
        copied << def.Name;
    }
    for (const TFieldDef& e : aExtra)
        ds.AddField(e);
    ds.CreateDataSet();
    // The rows added below are the report's data and not edits, so they are kept out of the change
    // log.
    ds.SetLogChanges(false);
    for (source.First(); !source.Eof(); source.Next()) {
        ds.Append();
        for (const QString& name : std::as_const(copied))
            ds.FieldByName(name)->SetValue(source.FieldByName(name)->Value());
        // Runs after the copy, because aFill reads the server's columns from this same row, and
        // before Post, while the row can still be written.
        aFill(ds);
        ds.Post();
    }
    return ds.Data();
}

OleVariant RoomUsage(const QString& aShops, const QString& aStart, const QString& aEnd)
{
    // The shops come first here, while the other reads take them after the dates. All three are
    // strings, so a swapped call still compiles.
    return TReceiveRuleClient().GetUsagByRoomID(aShops, aStart, aEnd);
}

OleVariant Depurates(const QString& aStart, const QString& aEnd, const QString& aShops)
{
    return WithColumns(TDepurateRuleClient().GetDepurateDataByDate(aStart, aEnd, aShops),
                       {roomReportColumn(u"F_MINUTE"_s, ftFMTBcd, u"分钟"_s)},
                       [](TClientDataSet& ds) {
                           const auto m = Minutes(roomReportTime(ds, u"F_STARTTIME"),
                                                  roomReportTime(ds, u"F_ENDTIME"));
                           ds.FieldByName(u"F_MINUTE")->SetAsCurrency(m.value_or(Currency()));
                       });
}

OleVariant DepurateEfficiency(const QString& aStart, const QString& aEnd, const QString& aShops,
                              const QString& aArchivesID)
{
    return TDepurateRuleClient().GetDepurateEfficiency(aStart, aEnd, aShops, aArchivesID);
}

OleVariant RoomCalls(const QString& aStart, const QString& aEnd, const QString& aShops)
{
    // The server's calls carry the answer's time as F_ENDDATETIME (the boards read the same
    // rows); the report shows it as F_OFFDATETIME.
    return WithColumns(TRoomCallRuleClient().GetRoomCallDataByDate(aStart, aEnd, aShops),
                       {roomReportColumn(u"F_OFFDATETIME"_s, ftDateTime, u"完成时间"_s),
                        roomReportColumn(u"F_TimeCount"_s, ftFMTBcd, u"响应时间(分钟)"_s)},
                       [](TClientDataSet& ds) {
                           // An unanswered call has no valid time here: F_OFFDATETIME stays unset,
                           // Minutes returns nothing and F_TimeCount is cleared, so the call shows
                           // blank and not as 0 minutes.
                           const QDateTime off = roomReportTime(ds, u"F_ENDDATETIME");
                           TField* o = ds.FieldByName(u"F_OFFDATETIME");
                           TField* f = ds.FieldByName(u"F_TimeCount");
                           if (off.isValid())
                               o->SetAsDateTime(TDateTime::fromDateTime(off));
                           const auto m = Minutes(roomReportTime(ds, u"F_DATETIME"), off);
                           if (m)
                               f->SetAsCurrency(*m);
                           else
                               f->Clear();
                       });
}

OleVariant RoomCallEfficiency(const QString& aStart, const QString& aEnd, const QString& aShops,
                              const QString& aWorkerID)
{
    return WithColumns(
        TRoomCallRuleClient().GetRoomCallEfficiencyDataByDate(aStart, aEnd, aShops, aWorkerID),
        {roomReportColumn(u"F_EFFICIENCY"_s, ftFMTBcd, u"效率（分/次）"_s)},
        [](TClientDataSet& ds) {
            // A missing or null total counts as 0 minutes and a missing count as 0 calls, for
            // which PerJob returns 0.
            const TField* total = ds.FindField(u"F_TIMECOUNT");
            const TField* count = ds.FindField(u"F_COUNT");
            ds.FieldByName(u"F_EFFICIENCY")
                ->SetAsCurrency(PerJob(total && !total->IsNull() ? total->AsCurrency() : Currency(),
                                       count ? count->AsInteger() : 0));
        });
}

OleVariant TeabillDetail(const QString& aStart, const QString& aEnd, const QString& aShops,
                         const QString& aArchivesID)
{
    TFieldDef interval = roomReportColumn(u"F_Interval"_s, ftCurrency, u"耗费时间(分)"_s);
    // Only the display is cut to whole minutes; the field keeps the four places of ExactMinutes.
    interval.DisplayFormat = u"0"_s;
    return WithColumns(TTeabillRuleClient().GetTeabillDetail(aStart, aEnd, aShops, aArchivesID),
                       {interval}, [](TClientDataSet& ds) {
                           const auto m = ExactMinutes(roomReportTime(ds, u"F_STARTDATETIME"),
                                                       roomReportTime(ds, u"F_ENDDATETIME"));
                           TField* f = ds.FieldByName(u"F_Interval");
                           if (m)
                               f->SetAsCurrency(*m);
                           else
                               f->Clear();
                       });
}

OleVariant TeabillEfficiency(const QString& aStart, const QString& aEnd, const QString& aShops,
                             const QString& aArchivesID)
{
    return TTeabillRuleClient().GetTeabillEfficiency(aStart, aEnd, aShops, aArchivesID);
}

OleVariant Workers()
{
    return TWorkerRuleClient().GetAll();
}

OleVariant TempAccredits(const QString& aStart, const QString& aEnd, const QString& aShops)
{
    return TTempAccreditRuleClient().GetDataByBetweenDate(aStart, aEnd, aShops);
}

bool PurgeTempAccredits(const QString& aStart, const QString& aEnd, const QString& aShops)
{
    // Takes the same three arguments as TempAccredits. Nothing here compares the two calls, so the
    // caller must pass the period and shops it means to purge.
    return TTempAccreditRuleClient().DelDataByDate(aStart, aEnd, aShops);
}

OleVariant RoomCheckLog(const QString& aStart, const QString& aEnd, const QString& aShops)
{
    return TRoomRuleClient().GetAllRoomCheckLog(aStart, aEnd, aShops);
}

} // namespace RoomReportLogic
