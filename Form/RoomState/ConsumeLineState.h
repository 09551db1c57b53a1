#pragma once

#include "Currency.h"
#include "dataset/ClientDataSet.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

// The derived values of the board's open consumption lines (remaining time, amounts, the
// marks they leave on the queue and on the hand tags), the line list's filter and the tile
// hint built from the selected tile's lines. Computed once per load; the rows keep them.
namespace ConsumeLineState {

// The user id the smart-clock terminal enters its lines with.
inline constexpr char16_t SmartBoxUser[] = u"澜穹盒1";

struct TCalcParams
{
    QDateTime Now;
    int ConsumeAwokeTime = 0; // minutes left from which a running line is hastened
    bool IsUseStopClock = false;
    bool IsShowWaitNamedID = false;
    bool HandBrandsShown = false;
    int RizivTimeType = 0;
    QString MinisterCostHeadShipIds; // quoted comma list
    QString FormatDefaultGoodsForSql; // quoted comma list of the default queue items
    // The clock length in minutes of an item for a clock started at that time; negative
    // when the goods list does not know the item.
    std::function<int(const QString& aGoodsId, const QDateTime& aStart)> GoodsMinutes;
};

// Whole minutes from aFrom to aTo, never negative.
int WholeMinutes(const QDateTime& aFrom, const QDateTime& aTo);
// The remaining-time number as the list shows it: blanks in front below 100, the stop-clock
// text for a very long rest when the shop uses stop clocks.
QString RemainText(Currency aRemain, bool aIsUseStopClock);

// What one line shows in its two time columns.
struct TLineTimes
{
    QString CostTimes;
    QString WorkerCostTimes;
    std::optional<Currency> Remain; // R of a started timed line, in minutes
    bool Hasten = false;
};
// The time texts of the current row of aLines.
TLineTimes LineTimes(const TClientDataSet& aLines, const TCalcParams& aParams);

// The stored calculated fields the line datasets carry besides their packet.
void EnsureLineFields(TClientDataSet& aLines);
// The mark fields of the queue rows (reminder, not-checked-out, queue letter wanted).
void EnsureQueueMarkFields(TClientDataSet& aQueue);
// Adds the missing fields to an open dataset, keeping its rows, index and filter.
void EnsureFields(TClientDataSet& aDataSet, const QList<TFieldDef>& aDefs);

// The calculation of a fresh load: every row of aLines gets its amounts and time texts, and
// (when given) the queue rows and the hand tags their marks.
void CalculateLines(TClientDataSet& aLines, const TCalcParams& aParams, TClientDataSet* aQueue,
                    TClientDataSet* aHandBrands);

// A technician's remaining minutes on line aConsumeId with his pauses given back, from the
// stop-clock list (the line and the stop clocks of it, F_DelayID): the line's planned length
// less the time since its start, less the minutes it was stopped; the stopped minutes alone
// when the line is not in the list.
Currency
CostTimeByWorkerID(const TClientDataSet& aStopClocks, const QString& aWorkerID,
                   const QString& aConsumeId, const QDateTime& aNow,
                   const std::function<int(const QString&, const QDateTime&)>& aGoodsMinutes);
// What is left of the technician's stop clock aConsumeId: its minutes less its run, to its
// end or to now while it runs; 0 when there is no such stop clock.
Currency StopTime(const TClientDataSet& aStopClocks, const QString& aWorkerID,
                  const QString& aConsumeId, const QDateTime& aNow);

// The list filter.
struct TFilterInput
{
    QString TileCondition; // "F_ROOMSHOWID='101'" or empty without a selected tile
    bool OnlySelectRoom = false;
    bool OnlyWait = false;
    bool OnlyOverTime = false;
    bool FilterMinister = false;
    QString MinisterCostHeadShipIds;
    QDateTime OverTimeLimit; // now minus the minutes a clock may wait
};
QString GridFilterText(const TFilterInput& aInput);

// The tile hint and the window caption from the selected tile's lines (the per-line list,
// already filtered to the tile; an inactive or empty list gives the empty parts).
struct TTileHint
{
    QString Hint;
    QString Caption;
};
TTileHint BuildTileHint(TClientDataSet& aConsumeWorker);

// Row colour of the current line (invalid: the grid's own colour), and the colour of the
// remaining-time cell.
QColor RowColor(const TClientDataSet& aLines, const QDateTime& aNow, int aOverTimeByBeginClock,
                const QString& aCheckInStartGoods, const QString& aDefaultQueueGoodsId);
QColor CostTimesColor(const QString& aCostTimes);

// What the line list shows of a field: "√" for a named clock, the clock start as "hh:mm",
// the entry time as "hh:mm:ss", the floor manager by his technician number (aManagerNumber
// maps an archive id to it); any other field its own text.
QString DisplayText(const TField& aField,
                    const std::function<QString(const QString&)>& aManagerNumber);
// Puts those texts on the fields of a freshly loaded line dataset.
void AttachDisplayTexts(TClientDataSet& aLines,
                        std::function<QString(const QString&)> aManagerNumber);

} // namespace ConsumeLineState
