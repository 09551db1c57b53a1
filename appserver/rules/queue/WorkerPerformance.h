#pragma once

#include "OleVariant.h"
#include "store/ShopArgument.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

class RpcDispatcher;
class Store;
struct ServerContext;

// A worker's clocks, named clocks, goods and recharges of a period, defined once (see
// docs/server/queue.md): the performance reads, the foreman reports and the business reports
// read them through here.
namespace WorkerPerformance {

// The period of the station's start and end texts; a bare date takes the business day's
// time ("HH:mm:ss", empty for the whole day). "日期格式错误" for a text that is no date.
struct Period
{
    QDateTime from;
    QDateTime to;
};
Period period(const QString& aStart, const QString& aEnd, const QString& aStartTime = {},
              const QString& aEndTime = {});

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
    Services,      // not goods kept in stock
    NamedServices, // services the guest named
    Goods
};

// The narrow select of the lines a summed read adds up (archive, item, headship, named,
// add clock, amount, performance, commission, the bill's time), and the select of the workers the
// choice keeps (archive, number, name, shop) with its own values.
QString summedLinesSql(Store& store, const Choice& choice, QVariantList& binds, QString& workersSql,
                       QVariantList& workerBinds);

// The recharges that count for workers: archive, number, name, shop, time, card type,
// money, commission, user, member, row id.
QString rechargesSql(Store& store, const Choice& choice, const QString& userId,
                     QVariantList& binds);

} // namespace WorkerPerformance

// The performance reads of TWorkerRule and the foreman reports of TMinisterRule.
void registerWorkerPerformance(RpcDispatcher& d);
