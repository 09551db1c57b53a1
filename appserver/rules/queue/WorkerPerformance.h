#pragma once

#include "Currency.h"
#include "OleVariant.h"
#include "store/ShopArgument.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariantList>

#include <optional>
#include <utility>

class RowReader;
class RpcDispatcher;
class Store;
struct ServerContext;

// A worker's clocks, named clocks, goods and recharges of a period, defined once (see
// docs/server/queue.md): the performance reads, the foreman reports and the business reports
// read them through here.
namespace WorkerPerformance {

// The period of the station's start and end texts; a bare date takes the business day's
// time ("HH:mm:ss", empty for the whole day). A bare end date is the last business day: when
// the business day runs past midnight (its end time not later than its start time) it ends
// at the end time of the next calendar day. "日期格式错误" for a text that is no date.
struct Period
{
    QDateTime from;
    QDateTime to;
};
Period period(const QString& aStart, const QString& aEnd, const QString& aStartTime = {},
              const QString& aEndTime = {});

// The business day's start time of a text ("HH:mm:ss", "H:mm:ss" or "HH:mm"); invalid for
// none, and then every moment belongs to its calendar day.
QTime dayStart(const QString& aStartTime);
// The business day a moment belongs to: before the day's start time it is still the day
// before.
QDate businessDay(const QDate& aDay, const QTime& aTime, const QTime& aDayStart);
// A stored moment of a row as its day and time of day, without a round through the local
// time zone where the store gives the text (SQLite).
std::pair<QDate, QTime> momentAt(const RowReader& aRow, int aColumn);

// What a read asks for.
struct Choice
{
    Period period;
    ShopChoice shops = ShopChoice::every();
    bool byWorkerShop = false; // the shops are the workers', not the bills'
    QString worker;            // worker number or archive number; empty: all
    QString foreman;           // archive number of the foreman; empty: all
    bool smallIsNamed = false; // small items count as named clocks
    QStringList leaveOutHeadships;
    QTime dayStart; // the business day's start time; invalid: calendar days
};

// The columns every clock row carries, in this order; a read adds its own after them.
enum Column
{
    LineId,    // technician line
    ReceiveId, // bill
    ReceiveTime,
    CheckoutId,
    BillShop,
    ClientId,
    RoomId,
    HandBrandId,
    GoodsId,
    GoodsName,
    GoodsType1Id,
    GoodsType1Name,
    IsGoods, // 1 goods, 0 service
    Amount,
    Price,
    Money,  // performance
    Deduct, // commission
    IsNamed,
    IsAddClock,
    WorkerArchive,
    WorkerNumber,
    WorkerName,
    WorkerShop,
    WorkerState,
    HeadshipId,
    HeadshipName,
    Foreman,
    StartTime,
    EndTime,
    UserId,
    ColumnCount
};

// The select of the clocks a choice names, its columns in Column order.
QString clocksSql(Store& store, const Choice& choice, QVariantList& binds);

// Which clocks a summed read keeps.
enum class ClockKind
{
    Services,      // services done in turn: not goods kept in stock, not named
    NamedServices, // services the guest named
    Goods          // goods kept in stock
};

// The narrow select of the lines a summed read adds up (archive, item, headship, named,
// add clock, amount, performance, commission, the bill's time), and the select of the workers the
// choice keeps (archive, number, name, shop) with its own values.
QString summedLinesSql(Store& store, const Choice& choice, QVariantList& binds, QString& workersSql,
                       QVariantList& workerBinds);

// The same narrow select of the satisfaction bonuses of those lines: archive, bonus, the
// bill's time.
QString satisfiedLinesSql(Store& store, const Choice& choice, QVariantList& binds,
                          QString& workersSql, QVariantList& workerBinds);

// The recharges that count for workers, one row per seller: archive, number, name, shop,
// time, card type, the recharge's money, the seller's commission, user, member, row id, the
// worker's shop, the seller's share in percent (null: the whole recharge is his).
QString rechargesSql(Store& store, const Choice& choice, const QString& userId,
                     QVariantList& binds);
// A seller's part of a recharge's money by his share (none: all of it).
Currency rechargeShare(Currency aMoney, const std::optional<Currency>& aShare);

} // namespace WorkerPerformance

// The performance reads of TWorkerRule and the foreman reports of TMinisterRule.
void registerWorkerPerformance(RpcDispatcher& d);
