// TWorkerReportRule's pay sheet: the period sums with the salary, rewards and penalties and
// the late and early records.

#include "WorkerReportRule.h"

#include "AttendanceReports.h"
#include "WorkerReportSources.h"

#include "dataset/ClientDataSet.h"
#include "proxies/AttendanceRuleClient.h"
#include "proxies/HortativeRuleClient.h"

#include <QHash>
#include <QTime>

using namespace Qt::StringLiterals;

namespace worker_report::pay {

const FieldSpec kPayFields[] = {
    {u"F_ShopId", ftString, kText},
    {u"F_WORKERID", ftString, kText},
    {u"F_workerState", ftString, kText},
    {u"F_name", ftString, kText},
    {u"F_HEADSHIPNAME", ftString, kText},
    {u"f_GoodAmount", kMoney, kDecimals},
    {u"f_GoodMONEY", kMoney, kDecimals},
    {u"f_GoodDeduct", kMoney, kDecimals},
    {u"F_SERVENAMETIMES", ftInteger},
    {u"f_serverMONEY", kMoney, kDecimals},
    {u"F_SERVENAMEDEDUCT", kMoney, kDecimals},
    {u"F_SERVETIMES", ftInteger},
    {u"f_NOserverMONEY", kMoney, kDecimals},
    {u"F_SERVEDEDUCT", kMoney, kDecimals},
    {u"F_SUPPLEMENT", kMoney, kDecimals},
    {u"F_SUPPLEMENTDEDUCT", kMoney, kDecimals},
    {u"F_TotalDUCT", kMoney, kDecimals},
    {u"F_Salary", kMoney, kDecimals},
    {u"F_HORTATIVEAMOUNT", ftInteger},
    {u"F_HORTATIVESUM", kMoney, kDecimals},
    {u"F_LATERAMOUNT", ftInteger},
    {u"F_LATERMINUTE", ftInteger},
    {u"F_EARLYAMOUNT", ftInteger},
    {u"F_EARLYMINUTE", ftInteger},
    {u"F_SATISFIEDMONEY", kMoney, kDecimals},
    {u"F_SATISFIEDTIME", ftInteger},
};

// A reward or penalty, or a late or early punch, of a technician.
struct Record
{
    Currency money;
    QString state;
    QDateTime at, onTime;
    QTime scheduled, scheduledOff;
};

// The rows of a packet by technician (F_SHOWWORKERID), in the packet's order.
QHash<QString, QList<Record>> byWorker(const OleVariant& aPacket, bool aPunches)
{
    TClientDataSet ds;
    ds.SetData(aPacket);
    ds.Open();
    const TField* worker = ds.FieldByName(u"F_SHOWWORKERID");
    const auto timeOf = [](const TField* f) {
        // An empty scheduled time is midnight, as the record's time field reads it.
        return f->IsNull() ? QTime(0, 0) : f->AsDateTime().toDateTime().time();
    };
    QHash<QString, QList<Record>> out;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        Record r;
        if (aPunches) {
            r.state = ds.FieldByName(u"F_STATE")->AsString().trimmed();
            r.at = ds.FieldByName(u"F_DATETIME")->AsDateTime().toDateTime();
            const TField* onTime = ds.FieldByName(u"F_ONTIME");
            if (!onTime->IsNull())
                r.onTime = onTime->AsDateTime().toDateTime();
            r.scheduled = timeOf(ds.FieldByName(u"F_SCHEDULETIME"));
            r.scheduledOff = timeOf(ds.FieldByName(u"F_SCHEDULETIMEOFF"));
        } else {
            r.money = ds.FieldByName(u"F_MONEY")->AsCurrency();
        }
        out[worker->AsString().trimmed()] << r;
    }
    return out;
}

// The late ("迟到") or early ("早退") records of a technician: how many and their minutes
// together (null minutes when there is none).
void putPunches(TClientDataSet& aRow, const QList<Record>& aPunches, const QString& aState,
                const char16_t* aCount, const char16_t* aMinutes, bool aAttendanceMode)
{
    int count = 0, minutes = 0;
    for (const Record& p : aPunches) {
        if (p.state != aState)
            continue;
        ++count;
        minutes += qMax(0, TAttendance::LateEarlyMinutes(p.state, p.at, p.onTime, p.scheduled,
                                                         p.scheduledOff, aAttendanceMode));
    }
    aRow.FieldByName(QStringView(aCount))->SetAsInteger(count);
    if (count > 0)
        aRow.FieldByName(QStringView(aMinutes))->SetAsInteger(minutes);
}

// The archive numbers the attendance read takes for the worker asked for.
QString archivesOf(const QList<Worker>& aWorkers)
{
    QStringList ids;
    for (const Worker& w : aWorkers)
        if (!w.archive.isEmpty())
            ids << Quoted(w.archive);
    return ids.join(u',');
}

} // namespace worker_report::pay

void TWorkerReportRule::GetWorkerSalePay(const QString& StartDate, const QString& EndDate,
                                         const QString& StartTime, const QString& EndTime,
                                         const QString& aShopId, const QString& aWorkerID,
                                         bool AttendanceMode, TClientDataSet& cdsWorkerSale,
                                         const QString& aIndexFieldNames, bool aDimission,
                                         bool aNoYEJI, bool aSelectModel, bool aSelectDB)
{
    using namespace worker_report;
    using namespace worker_report::pay;
    Refresh(cdsWorkerSale, aShopId, aWorkerID, aSelectModel, aDimission, aNoYEJI, aSelectDB,
            [&](TClientDataSet& aList) {
                const Sources sources = FetchSources(StartDate, EndDate, StartTime, EndTime,
                                                     aShopId, aWorkerID, aSelectModel);
                const QList<Worker> workers =
                    WalkWorkers(aList, aWorkerID, aSelectModel, aShopId, sources);
                // The attendance rows name workers by archive number: the one asked for is sent
                // as his; nobody of that id in the list, and nothing is asked.
                QHash<QString, QList<Record>> punches;
                const QString archives = aWorkerID.isEmpty() ? QString() : archivesOf(workers);
                if (aWorkerID.isEmpty() || !archives.isEmpty())
                    punches = byWorker(
                        TAttendanceRuleClient().GetVByDateID(StartDate, EndDate, aShopId, archives),
                        true);
                // Rewards and penalties recorded in any shop count.
                const QHash<QString, QList<Record>> rewards = byWorker(
                    THortativeRuleClient().GetVAll(StartDate, EndDate, aWorkerID, QString()),
                    false);
                const QStringList shops = ShopIds(aShopId);

                DisabledControls off(cdsWorkerSale);
                Relayout(cdsWorkerSale, kPayFields);
                for (const Worker& w : workers) {
                    cdsWorkerSale.Append();
                    cdsWorkerSale.FieldByName(u"F_ShopId")->SetAsString(w.shop);
                    cdsWorkerSale.FieldByName(u"F_WORKERID")->SetAsString(w.id);
                    cdsWorkerSale.FieldByName(u"F_workerState")->SetAsString(w.state);
                    cdsWorkerSale.FieldByName(u"F_name")->SetAsString(w.name);
                    cdsWorkerSale.FieldByName(u"F_HEADSHIPNAME")->SetAsString(w.headship);
                    // The salary of the chosen shops' workers only; a worker listed for his work
                    // here has his salary paid by his own shop.
                    if (aShopId.trimmed().isEmpty() || shops.contains(w.shop))
                        cdsWorkerSale.FieldByName(u"F_Salary")->SetValue(w.salary);
                    const QList<Record> his = rewards.value(w.id);
                    cdsWorkerSale.FieldByName(u"F_HORTATIVEAMOUNT")->SetAsInteger(int(his.size()));
                    for (const Record& r : his)
                        AddMoney(*cdsWorkerSale.FieldByName(u"F_HORTATIVESUM"), r.money);
                    const QList<Record> clocked = punches.value(w.id);
                    putPunches(cdsWorkerSale, clocked, u"迟到"_s, u"F_LATERAMOUNT",
                               u"F_LATERMINUTE", AttendanceMode);
                    putPunches(cdsWorkerSale, clocked, u"早退"_s, u"F_EARLYAMOUNT",
                               u"F_EARLYMINUTE", AttendanceMode);
                    AddPeriodSums(cdsWorkerSale, sources, w.id);
                    cdsWorkerSale.Post();
                }
                cdsWorkerSale.SetIndexFieldNames(aIndexFieldNames);
            });
}
