#pragma once

#include "DateTime.h"

#include <QString>

class TClientDataSet;

// The technicians' performance reports, built on the station from the server's sums per
// technician and business day (docs/station/report-rules.md): rotation clocks (轮牌), requested
// clocks (客点), goods sales (产品) and card sales (卡销售), each with a count, a performance and a
// commission, and satisfaction (满意). Static methods only; each fills a dataset the calling
// window owns. Every server call of a build comes before the result is touched, so a failing
// call (EKivException) leaves the result as it was. Run on the user-interface thread.
//
// Common arguments:
// - aShopId: the chosen shops, quoted and joined by commas ("'001'"), as the frame's ShopID().
// - aWorkerID: one worker id (F_ID, "工号") or empty for all.
// - aSelectModel: true, the chosen shop's own workers with their business in every shop; false,
//   the business done in the chosen shop, also by workers of other shops (who are then listed
//   only when their clocks, goods or card sales name them).
// - aDimission: leavers ("离职") are listed too; aNoYEJI: rows without any of the eight amounts
//   are shown too (counts and satisfaction keep no row).
// - aSelectDB: fetch and build again; false on an open result only filters it again (the
//   leaver and no-performance choices then cost one worker-list call).
class TWorkerReportRule
{
public:
    // One row per technician and business day, from StartDate's business day to EndDate's,
    // both included (BusinessStartTime decides which day a moment belongs to), also for days
    // without business. AttendanceMode has no effect here. Layout: F_Date (the day
    // "yyyy-MM-dd"), F_WORKERID, F_SHOWWORKERID, F_WORKERNAME, F_workerState, F_HEADSHIPID (the
    // headship's name), the three kinds' counts, performance and commission, satisfaction,
    // card sales, F_ISCANNTFILTERED. A kind without a source row stays null.
    static void GetWorkerSale(TDateTime StartDate, TDateTime EndDate,
                              const QString& BusinessStartTime, const QString& BusinessEndTime,
                              const QString& aShopId, const QString& aWorkerID, bool AttendanceMode,
                              TClientDataSet& cdsWorkerSale, const QString& aIndexFieldNames,
                              bool aDimission, bool aNoYEJI, bool aSelectModel, bool aSelectDB);
    // GetWorkerSale made ready for a technician-by-date cross table: the first visible
    // technician gets a row for every day (filler rows have F_ISCANNTFILTERED 1 and stay
    // visible), and the labels "日期", "工号", "姓名", ... are set.
    static void GetWorkerSaleForCrossReport(TDateTime StartDate, TDateTime EndDate,
                                            const QString& BusinessStartTime,
                                            const QString& BusinessEndTime, const QString& aShopId,
                                            const QString& aWorkerID, bool AttendanceMode,
                                            TClientDataSet& cdsWorkerSale,
                                            const QString& aIndexFieldNames, bool aDimission,
                                            bool aNoYEJI, bool aSelectModel, bool aSelectDB);
    // One row per technician for the period (date texts passed to the server as they are),
    // with the labels "店号" ... "总提成"; F_TotalDUCT is the four commissions' sum.
    static void GetWorkerSaleTotal(bool aDimission, bool aNoYEJI, const QString& StartDate,
                                   const QString& EndDate, const QString& StartTime,
                                   const QString& EndTime, const QString& aShopId,
                                   const QString& aWorkerId, TClientDataSet& cdsWorkerSale,
                                   const QString& aIndexFieldNames, bool aSelectModel,
                                   bool aSelectDB);
    // The F_ID of each row from the first to the end (in the dataset's filter), quoted and
    // joined by ","; empty for no row. Leaves the dataset after its last row.
    static QString GetWorkerIdList(TClientDataSet& cdsWorker);

    // The pay sheet: GetWorkerSaleTotal's sums with the salary (F_Salary, for workers of the
    // chosen shops), rewards and penalties of every shop (F_HORTATIVEAMOUNT, F_HORTATIVESUM), and
    // the late and early records with the sum of their minutes (F_LATERAMOUNT, F_LATERMINUTE,
    // F_EARLYAMOUNT, F_EARLYMINUTE). AttendanceMode: shifts have an off-duty time of their own.
    static void GetWorkerSalePay(const QString& StartDate, const QString& EndDate,
                                 const QString& StartTime, const QString& EndTime,
                                 const QString& aShopId, const QString& aWorkerID,
                                 bool AttendanceMode, TClientDataSet& cdsWorkerSale,
                                 const QString& aIndexFieldNames, bool aDimission, bool aNoYEJI,
                                 bool aSelectModel, bool aSelectDB);

    // The single performance lines as the server sends them, labelled "单号" ... "项目小类";
    // aWorkerId one id or a list of quoted ids (the server is then asked for all and the rows
    // filtered); rows without performance and commission hidden unless aNoYEJI.
    static void GetWorkerDetail(const QString& aStartDate, const QString& aEndDate,
                                const QString& aStartTime, const QString& aEndTime,
                                const QString& aShopId, const QString& aWorkerId,
                                TClientDataSet& cdsDetial, bool aNoYEJI, bool aSelectModel,
                                bool aSelectDB);
    // The consumables used on each commission line as a cross table: "工号" ... "实收金额", then
    // one column per consumable of the shop's catalogue, named category + "|" + name, category by
    // category in the catalogue's order.
    static void GetWorkerExpendGoods(const QString& aStartDate, const QString& aEndDate,
                                     const QString& aStartTime, const QString& aEndTime,
                                     const QString& aShopId, const QString& aWorkerId,
                                     const QString& MinisterCostHeadShipIds,
                                     TClientDataSet& cdsMain);
    // The same per technician: "技师工号", "技师档案号", "技师姓名", "项目编号", "项目名称" (of his
    // first line), then the consumable columns.
    static void GetWorkerExpendGoodsCollect(const QString& aStartDate, const QString& aEndDate,
                                            const QString& aStartTime, const QString& aEndTime,
                                            const QString& aShopId, const QString& aWorkerId,
                                            const QString& MinisterCostHeadShipIds,
                                            TClientDataSet& cdsMain);
};
