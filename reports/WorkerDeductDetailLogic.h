#pragma once

#include "Currency.h"
#include "OleVariant.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class TClientDataSet;

// What the worker performance by category report decides without a window: its columns, the
// server's three answers (the business income, the clock totals, the performance rows as
// JSON), the rows made from them, the row filter and the wage check's total.
namespace WorkerDeductDetail {

// The columns of cdsMain in their order; N and R name the two kinds of clock, aCategories the
// goods categories (31 columns each) and aRewards the reward and penalty types (two each).
QStringList Columns(const QString& N, const QString& R, const QStringList& aCategories,
                    const QStringList& aRewards);
// cdsMain built empty with those columns: texts of their sizes, "上岗日期" a date, every
// figure Currency.
void Build(TClientDataSet& aMain, const QString& N, const QString& R,
           const QStringList& aCategories, const QStringList& aRewards);
// The names ("F_NAME") of a list's rows in its order; nothing for a closed list.
QStringList Names(TClientDataSet* aList);

// What one load sends, as the window reads it.
struct TLoad
{
    QString StartDate, EndDate;         // the editors' texts, swapped when reversed
    QDateTime StartValue, EndValue;     // the editors' values, not swapped
    QString BusinessStart, BusinessEnd; // the day's times
    QString ShopIds;                    // the checked shops quoted
    QString Shop;                       // the checked shops' ids joined by ";"
    QString WorkerID;                   // as typed
    int ShopItemIndex = 0;              // 0 all shops' workers here, 1 these workers everywhere
    int ShopCount = 0;                  // checked shops
    bool IsNotShowDimission = false;    // true: leave out departed workers
    bool IsUseTakingReport = false;
    bool SeesRealFigures = true; // right 108
    int SkipNum = 0;
    bool IsFilteredBankBusinessData = false;
    bool AttendanceMode = false;
    int JiShiChaZhongShiJian = 0;
};
// The base data of aType (2 headships, 22 reward types, 29 teams).
OleVariant BaseData(int aType, bool aReGet);
// The three server calls of a load (each its own proxy, on the worker thread).
OleVariant Taking(const TLoad& aLoad);
OleVariant Clocks(const TLoad& aLoad);
QString Deduct(const TLoad& aLoad);

// Fills aMain from the performance rows (aJson) and the clock totals (aClocks): rows replaced,
// clock columns copied by "工号", the placeholder workers "男", "女", "随意" dropped, ordered
// by "排序工号", then seniority (aLeave, may be null) and the ladder (aTypes, aShopIds). A
// member that names no column throws EDatabaseError "字段[name]不存在". Without right 254
// (aSeesWage false) every row's "基本工资" is 0.
void Fill(TClientDataSet& aMain, const QString& aJson, TClientDataSet* aClocks,
          TClientDataSet* aLeave, TClientDataSet* aTypes, const QString& aShopIds, bool aSeesWage);
// The row filter: "总提成" not 0 unless the zero rows are shown, one of the headships, the team.
QString Filter(bool aShowZero, const QStringList& aHeadships, const QString& aTeam);

// The checked performance of the row whose "工号" is aWorkerID, summed over the columns
// aSetYeJi names (split at ";"); nullopt when no row has that id. An entry that names no
// column throws EDatabaseError "字段[name]不存在".
std::optional<Currency> CheckedTotal(TClientDataSet& aMain, const QString& aWorkerID,
                                     const QString& aSetYeJi);
// "审核(&S)" is enabled while the period is under 24 whole hours.
bool CheckEnabled(const QDateTime& aStart, const QDateTime& aEnd);
// The check's date: the start plus 480 minutes, in the station's format.
QString CheckDateTime(const QDateTime& aStart);

} // namespace WorkerDeductDetail
