/*
 * Fills a dataset with the technicians' performance and commission, either one row per technician
 * and business day or one row per technician for the whole period. Both builders give Refresh a
 * callback that reads the sources, draws the workers from the list and those sources, lays the
 * dataset out from a field table and then appends, sums and posts each row. The cross report runs
 * the daily builder and works on its result: it marks one technician's row on every day and widens
 * the filter, so that no day drops out. The order of steps in the callbacks matters, as each uses
 * what the one before it produced.
 */
#include "WorkerReportRule.h"

#include "WorkerReportSources.h"

#include "dataset/ClientDataSet.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace worker_report::sale {

// GetWorkerSale's rows, one per technician and day; the labels are the cross report's.
const FieldSpec kSaleFields[] = {
    {u"F_Date", ftString, kText, u"日期"},
    {u"F_WORKERID", ftString, kText, u"工号"},
    {u"F_SHOWWORKERID", ftString, kText},
    {u"F_WORKERNAME", ftString, kText, u"姓名"},
    {u"F_workerState", ftString, kText},
    {u"F_HEADSHIPID", ftString, kText},
    {u"F_SERVENAMETIMES", ftInteger, 0, u"客点次数"},
    {u"f_serverMONEY", kMoney, kDecimals, u"客点业绩"},
    {u"F_SERVENAMEDEDUCT", kMoney, kDecimals, u"客点提成"},
    {u"F_SERVETIMES", ftInteger, 0, u"轮牌次数"},
    {u"f_NOserverMONEY", kMoney, kDecimals, u"轮牌业绩"},
    {u"F_SERVEDEDUCT", kMoney, kDecimals, u"轮牌提成"},
    {u"F_SATISFIEDMONEY", kMoney, kDecimals, u"满意金额"},
    {u"F_SATISFIEDTIME", ftInteger, 0, u"满意次数"},
    {u"f_GoodAmount", ftInteger, 0, u"产品销售次数"},
    {u"f_GoodMONEY", kMoney, kDecimals, u"产品销售业绩"},
    {u"f_GoodDeduct", kMoney, kDecimals, u"产品销售提成"},
    {u"F_SUPPLEMENT", kMoney, kDecimals, u"卡销售业绩"},
    {u"F_SUPPLEMENTDEDUCT", kMoney, kDecimals, u"卡销售提成"},
    {u"F_ISCANNTFILTERED", ftInteger},
};

// GetWorkerSaleTotal's rows, one per technician, with their labels.
const FieldSpec kTotalFields[] = {
    {u"F_ShopId", ftString, kText, u"店号"},
    {u"F_WORKERID", ftString, kText, u"工号"},
    {u"F_workerState", ftString, kText, u"状态"},
    {u"F_name", ftString, kText, u"员工姓名"},
    {u"F_HEADSHIPNAME", ftString, kText, u"职务"},
    {u"f_GoodAmount", kMoney, kDecimals, u"产品次数"},
    {u"f_GoodMONEY", kMoney, kDecimals, u"产品业绩"},
    {u"f_GoodDeduct", kMoney, kDecimals, u"产品提成"},
    {u"F_SERVENAMETIMES", ftInteger, 0, u"客点次数"},
    {u"f_serverMONEY", kMoney, kDecimals, u"客点业绩"},
    {u"F_SERVENAMEDEDUCT", kMoney, kDecimals, u"客点提成"},
    {u"F_SERVETIMES", ftInteger, 0, u"轮牌次数"},
    {u"f_NOserverMONEY", kMoney, kDecimals, u"轮牌业绩"},
    {u"F_SATISFIEDMONEY", kMoney, kDecimals, u"满意提成"},
    {u"F_SATISFIEDTIME", ftInteger, 0, u"满意次数"},
    {u"F_SERVEDEDUCT", kMoney, kDecimals, u"轮牌提成"},
    {u"F_SUPPLEMENT", kMoney, kDecimals, u"卡销售业绩"},
    {u"F_SUPPLEMENTDEDUCT", kMoney, kDecimals, u"卡销售提成"},
    {u"F_TotalDUCT", kMoney, kDecimals, u"总提成"},
};

// Writes into the current row, which must already be in Append or Edit; the caller posts it.
void setText(TClientDataSet& aRow, const char16_t* aField, const QString& aText)
{
    aRow.FieldByName(QStringView(aField))->SetAsString(aText);
}

} // namespace worker_report::sale

// Every worker gets a row on every business day, also on days without any work: 3 days and 10
// workers make 30 rows.
void TWorkerReportRule::GetWorkerSale(TDateTime StartDate, TDateTime EndDate,
                                      const QString& BusinessStartTime,
                                      const QString& BusinessEndTime, const QString& aShopId,
                                      const QString& aWorkerID, bool /*AttendanceMode*/,
                                      TClientDataSet& cdsWorkerSale,
                                      const QString& aIndexFieldNames, bool aDimission,
                                      bool aNoYEJI, bool aSelectModel, bool aSelectDB)
{
    using namespace worker_report;
    using namespace worker_report::sale;
    // The callback captures the arguments by reference, so it may run only while this call lasts.
    Refresh(cdsWorkerSale, aShopId, aWorkerID, aSelectModel, aDimission, aNoYEJI, aSelectDB,
            [&](TClientDataSet& aList) {
                // The server is read before the callback changes the layout. The workers are drawn
                // from the sources as well as from the list, so this comes ahead of WalkWorkers.
                const Sources sources =
                    FetchSources(DateTimeText(StartDate), DateTimeText(EndDate), BusinessStartTime,
                                 BusinessEndTime, aShopId, aWorkerID, aSelectModel);
                const QList<Worker> workers =
                    WalkWorkers(aList, aWorkerID, aSelectModel, aShopId, sources);
                // The business start time takes part in choosing the days.
                // GetWorkerSaleForCrossReport makes the same call with the same arguments, and
                // must, because it matches days by their text.
                const QList<QDate> days = BusinessDays(StartDate, EndDate, BusinessStartTime);
                DisabledControls off(cdsWorkerSale);
                Relayout(cdsWorkerSale, kSaleFields);
                // The day is the outer loop, so until an order is set the rows stand day by day,
                // with the workers in the same sequence under each.
                for (const QDate& day : days) {
                    const QString text = DayText(day);
                    for (const Worker& w : workers) {
                        cdsWorkerSale.Append();
                        setText(cdsWorkerSale, u"F_Date", text);
                        setText(cdsWorkerSale, u"F_WORKERID", w.id);
                        setText(cdsWorkerSale, u"F_SHOWWORKERID", w.id);
                        setText(cdsWorkerSale, u"F_WORKERNAME", w.name);
                        setText(cdsWorkerSale, u"F_workerState", w.state);
                        // This is the same w.headship that GetWorkerSaleTotal writes to
                        // F_HEADSHIPNAME, despite the field's name.
                        setText(cdsWorkerSale, u"F_HEADSHIPID", w.headship);
                        // 0 marks an ordinary row that the filter may hide; the cross report sets
                        // 1 on the rows that have to stay visible.
                        cdsWorkerSale.FieldByName(u"F_ISCANNTFILTERED")->SetAsInteger(0);
                        // Adds into the row being appended, so it belongs between Append and Post.
                        AddDaySums(cdsWorkerSale, sources, w.id, day);
                        cdsWorkerSale.Post();
                    }
                }
                // The order names fields of the new layout, so it has to wait for Relayout; set
                // after the loop, it does not have to be kept up while rows are added.
                cdsWorkerSale.SetIndexFieldNames(aIndexFieldNames);
            });
}

// Suppose the filter hides technician 8 on the 2nd because he earned nothing, and nobody else
// earned that day either: a cross table would lose the column. His row for the 2nd is marked 1
// here, and the widened filter shows it again.
void TWorkerReportRule::GetWorkerSaleForCrossReport(
    TDateTime StartDate, TDateTime EndDate, const QString& BusinessStartTime,
    const QString& BusinessEndTime, const QString& aShopId, const QString& aWorkerID,
    bool AttendanceMode, TClientDataSet& cdsWorkerSale, const QString& aIndexFieldNames,
    bool aDimission, bool aNoYEJI, bool aSelectModel, bool aSelectDB)
{
    using namespace worker_report;
    using namespace worker_report::sale;
    GetWorkerSale(StartDate, EndDate, BusinessStartTime, BusinessEndTime, aShopId, aWorkerID,
                  AttendanceMode, cdsWorkerSale, aIndexFieldNames, aDimission, aNoYEJI,
                  aSelectModel, aSelectDB);
    // Kept because the filter is replaced below while the days are collected. A filter text that
    // is not switched on counts as none.
    const QString remembered = cdsWorkerSale.Filtered() ? cdsWorkerSale.Filter() : QString();
    // The first visible technician gets a row for every day, so that a cross table on the
    // rows has a column for each.
    cdsWorkerSale.First();
    // With no visible row the three texts below stay empty, and each day without a row for the
    // empty number gets one, so the days still have their columns.
    const bool any = !cdsWorkerSale.Eof();
    const auto first = [&](const char16_t* aField) {
        return any ? cdsWorkerSale.FieldByName(QStringView(aField))->AsString() : QString();
    };
    // The texts are copied now, as the next filter and the loops move the cursor off this row.
    const QString id = first(u"F_WORKERID");
    const QString name = first(u"F_WORKERNAME");
    const QString headship = first(u"F_HEADSHIPID");
    DisabledControls off(cdsWorkerSale);
    // This replaces the remembered filter instead of adding to it, so the technician's hidden days
    // are found as well and get marked rather than added a second time.
    cdsWorkerSale.SetFilter(u"F_WORKERID = "_s + Quoted(id));
    cdsWorkerSale.SetFiltered(true);
    // The rows are collected before any is changed, because Edit and Append in the next loop move
    // the cursor. If a day occurs twice, its first row counts.
    QHash<QString, TBookmark> rowOfDay;
    for (cdsWorkerSale.First(); !cdsWorkerSale.Eof(); cdsWorkerSale.Next()) {
        const QString day = cdsWorkerSale.FieldByName(u"F_Date")->AsString();
        if (!rowOfDay.contains(day))
            rowOfDay.insert(day, cdsWorkerSale.GetBookmark());
    }
    for (const QDate& day : BusinessDays(StartDate, EndDate, BusinessStartTime)) {
        const QString text = DayText(day);
        if (const auto row = rowOfDay.constFind(text); row != rowOfDay.cend()) {
            cdsWorkerSale.GotoBookmark(*row);
            cdsWorkerSale.Edit();
        } else {
            // Reached when the loaded rows have none of this technician for the day. The counts
            // and amounts are not set, so the row adds a day but no figures.
            cdsWorkerSale.Append();
            setText(cdsWorkerSale, u"F_Date", text);
            setText(cdsWorkerSale, u"F_WORKERID", id);
            setText(cdsWorkerSale, u"F_WORKERNAME", name);
            setText(cdsWorkerSale, u"F_HEADSHIPID", headship);
        }
        cdsWorkerSale.FieldByName(u"F_ISCANNTFILTERED")->SetAsInteger(1);
        cdsWorkerSale.Post();
    }
    cdsWorkerSale.SetFiltered(false);
    cdsWorkerSale.SetFilter(QString());
    if (!remembered.isEmpty()) {
        // "and" binds tighter than "or", so "A and B or F_ISCANNTFILTERED = 1" means (A and B) or
        // the mark, and the remembered text needs no brackets. Without a remembered filter all
        // rows are visible and the mark changes nothing.
        cdsWorkerSale.SetFilter(remembered + u" or F_ISCANNTFILTERED = 1"_s);
        cdsWorkerSale.SetFiltered(true);
    }
    // GetWorkerSale sets no labels itself; they are given here on each call, whether the rows were
    // reloaded or not.
    SetLabels(cdsWorkerSale, kSaleFields);
}

void TWorkerReportRule::GetWorkerSaleTotal(bool aDimission, bool aNoYEJI, const QString& StartDate,
                                           const QString& EndDate, const QString& StartTime,
                                           const QString& EndTime, const QString& aShopId,
                                           const QString& aWorkerId, TClientDataSet& cdsWorkerSale,
                                           const QString& aIndexFieldNames, bool aSelectModel,
                                           bool aSelectDB)
{
    using namespace worker_report;
    using namespace worker_report::sale;
    Refresh(cdsWorkerSale, aShopId, aWorkerId, aSelectModel, aDimission, aNoYEJI, aSelectDB,
            [&](TClientDataSet& aList) {
                const Sources sources = FetchSources(StartDate, EndDate, StartTime, EndTime,
                                                     aShopId, aWorkerId, aSelectModel);
                const QList<Worker> workers =
                    WalkWorkers(aList, aWorkerId, aSelectModel, aShopId, sources);
                DisabledControls off(cdsWorkerSale);
                Relayout(cdsWorkerSale, kTotalFields);
                for (const Worker& w : workers) {
                    cdsWorkerSale.Append();
                    // The shop comes from the worker, since aShopId is what was asked for and may
                    // differ from his.
                    setText(cdsWorkerSale, u"F_ShopId", w.shop);
                    setText(cdsWorkerSale, u"F_WORKERID", w.id);
                    setText(cdsWorkerSale, u"F_workerState", w.state);
                    setText(cdsWorkerSale, u"F_name", w.name);
                    setText(cdsWorkerSale, u"F_HEADSHIPNAME", w.headship);
                    // Sums the whole period into the one row, where the daily report calls
                    // AddDaySums once for each day.
                    AddPeriodSums(cdsWorkerSale, sources, w.id);
                    cdsWorkerSale.Post();
                }
                SetLabels(cdsWorkerSale, kTotalFields);
                cdsWorkerSale.SetIndexFieldNames(aIndexFieldNames);
            });
    // Stands outside the callback, so the caller finds the cursor on the first row even when the
    // callback did not run.
    cdsWorkerSale.First();
}

QString TWorkerReportRule::GetWorkerIdList(TClientDataSet& cdsWorker)
{
    using namespace worker_report;
    return WorkerIdList(cdsWorker);
}
