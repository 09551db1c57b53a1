#pragma once

#include "Currency.h"
#include "DateTime.h"
#include "OleVariant.h"
#include "dataset/FieldDef.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>

class TClientDataSet;
class TField;

// What the worker report operations of TWorkerReportRule share: the server's five sources,
// the worker list and which workers get rows, the refresh decision and the result filter,
// the result layouts and the period sums.
namespace worker_report {

// The ids of a typed or listed text ("1, 2", "'1','2'"): split at commas, trimmed, a quoted
// id unquoted; empty pieces dropped.
QStringList SplitIds(const QString& aText);
// An id as a filter literal: in single quotes, quotes inside doubled.
QString Quoted(const QString& aId);
// The worker part of a filter: aField + " IN (" + the quoted ids + ")" when aValue holds a
// comma, aField + " = " + the quoted id for one id, empty for none. Nothing typed reaches the
// filter unquoted.
QString WorkerPart(const QString& aField, const QString& aInWord, const QString& aValue);

// One row of a source: the technician (F_SHOWWORKERID), the business day and the figures.
struct SourceRow
{
    QString worker;
    QDate day;
    int count = 0;
    Currency money, deduct;
};

// A source's rows, indexed once by technician and by technician and day.
class Source
{
public:
    enum class Kind
    {
        Clocks,      // f_amount, f_MONEY, F_DEDUCT
        CardSales,   // F_MONEY, F_DEDUCT (rounded by the commission's odd-amount mode)
        Satisfaction // F_SATISFIEDMONEY, F_SATISFIEDTIME
    };
    Source() = default;
    Source(const OleVariant& aPacket, Kind aKind, int aDeductOddmentType);

    QList<const SourceRow*> Of(const QString& aWorker) const;
    QList<const SourceRow*> Of(const QString& aWorker, const QDate& aDay) const;
    bool Names(const QString& aWorker) const { return m_workerIndex.contains(aWorker.trimmed()); }

private:
    QList<SourceRow> m_rows;
    QHash<QString, int> m_workerIndex;
    QList<QList<int>> m_byWorker;       // by worker index
    QHash<quint64, QList<int>> m_byDay; // by worker index and Julian day
};

struct Sources
{
    Source rotation, requested, goods, cards, satisfaction;
};
// The five sources of a period, each asked once, in the order card sales, rotation, requested,
// goods, satisfaction, through one proxy.
Sources FetchSources(const QString& aStart, const QString& aEnd, const QString& aStartTime,
                     const QString& aEndTime, const QString& aShopId, const QString& aWorkerID,
                     bool aSelectModel);

// A worker of the list as the rows show him.
struct Worker
{
    QString id, shop, name, state, headship, archive;
    OleVariant salary;
};

// The workers the operation lists: the chosen shops' with aSelectModel, every shop's without,
// the leavers left out unless aDimission or one worker is asked for.
void LoadWorkerList(TClientDataSet& oList, const QString& aShopId, const QString& aWorkerID,
                    bool aSelectModel, bool aDimission);
// Which workers of the list get rows, in list order: the one asked for; or all of them
// (aSelectModel); or the chosen shop's and those of other shops whose clocks, goods or card
// sales (not satisfaction) the sources name.
QList<Worker> WalkWorkers(TClientDataSet& aList, const QString& aWorkerID, bool aSelectModel,
                          const QString& aShopId, const Sources& aSources);
// The shop ids of a shop argument.
QStringList ShopIds(const QString& aShopId);
// The F_ID of every row from the first (in the list's filter), quoted and joined by ",".
QString WorkerIdList(TClientDataSet& aList);

// The refresh decision: aBuild(worker list) when the result must be built (aSelectDB, or the
// result is closed); then, in every case, the result filter.
void Refresh(TClientDataSet& aResult, const QString& aShopId, const QString& aWorkerID,
             bool aSelectModel, bool aDimission, bool aNoYEJI, bool aSelectDB,
             const std::function<void(TClientDataSet& aList)>& aBuild);

// One field of a result layout.
struct FieldSpec
{
    const char16_t* name;
    TFieldType type;
    int size = 0;
    const char16_t* label = nullptr;
};
constexpr int kText = 20;
constexpr int kDecimals = 2;
// The money fields of the results: decimals of two places that hold the Currency.
constexpr TFieldType kMoney = ftFMTBcd;

// A stored field of a result.
TFieldDef FieldDefOf(const QString& aName, TFieldType aType, int aSize);
// Replaces the result's layout and opens it empty: filter off, no index.
void Relayout(TClientDataSet& aResult, std::span<const FieldSpec> aFields);
void Relayout(TClientDataSet& aResult, const TFieldDefList& aFields);
void SetLabels(TClientDataSet& aResult, std::span<const FieldSpec> aFields);

// Adds to a field that may still be empty (empty counts as 0).
void AddMoney(TField& aField, Currency aAmount);
void AddCount(TField& aField, int aCount);

// Adds the rows of each source that aRowsOf picks into the current row of a result: counts,
// performance and commission of the three kinds of clock, card sales, satisfaction.
void AddSums(TClientDataSet& aRow, const Sources& aSources,
             const std::function<QList<const SourceRow*>(const Source&)>& aRowsOf);
// The period sums of one worker's row (GetWorkerSaleTotal's and the pay sheet's): every row of
// each source for him, and F_TotalDUCT.
void AddPeriodSums(TClientDataSet& aRow, const Sources& aSources, const QString& aWorker);
// The sums of one worker's day.
void AddDaySums(TClientDataSet& aRow, const Sources& aSources, const QString& aWorker,
                const QDate& aDay);

// A moment as the station writes it to the server ("yyyy-MM-dd HH:mm:ss").
QString DateTimeText(TDateTime aAt);
// The business days from the start's to the end's, both included: a moment before the day's
// start time (when one is given) belongs to the day before.
QList<QDate> BusinessDays(TDateTime aStart, TDateTime aEnd, const QString& aBusinessStartTime);
// The day as F_Date shows it ("yyyy-MM-dd").
QString DayText(const QDate& aDay);

// Disables a dataset's controls while it lives.
class DisabledControls
{
public:
    explicit DisabledControls(TClientDataSet& aDataSet);
    ~DisabledControls();
    DisabledControls(const DisabledControls&) = delete;
    DisabledControls& operator=(const DisabledControls&) = delete;

private:
    TClientDataSet& m_dataSet;
};

} // namespace worker_report
