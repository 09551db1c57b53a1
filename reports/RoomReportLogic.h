#pragma once

#include "Currency.h"
#include "OleVariant.h"
#include "dataset/FieldDef.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

class TClientDataSet;

// What the room, cleaning, room-service, tea and log report windows ask of the server, and
// what they work out of its rows, without a window: the minutes of a cleaning, a call and a
// tea delivery come from the stored times, never from formatted text.
namespace RoomReportLogic {

// The whole seconds between two times (either order) over 60, to the cent; nothing when a
// time is missing.
std::optional<Currency> Minutes(const QDateTime& aFrom, const QDateTime& aTo);
// The minutes between two times with their fraction, to four places (a tea delivery).
std::optional<Currency> ExactMinutes(const QDateTime& aFrom, const QDateTime& aTo);
// Minutes per job to the cent; 0 for no job.
Currency PerJob(Currency aMinutes, int aCount);

// The packet with the columns of aExtra added after its own, filled row by row by aFill
// (the dataset is on the row, in edit). A column the packet has already is replaced.
OleVariant WithColumns(const OleVariant& aPacket, const QList<TFieldDef>& aExtra,
                       const std::function<void(TClientDataSet&)>& aFill);

// ---- reads, each through its own proxy (any thread)
OleVariant RoomUsage(const QString& aShops, const QString& aStart, const QString& aEnd);
// Cleaning records with F_MINUTE (0 without both times).
OleVariant Depurates(const QString& aStart, const QString& aEnd, const QString& aShops);
OleVariant DepurateEfficiency(const QString& aStart, const QString& aEnd, const QString& aShops,
                              const QString& aArchivesID);
// Room calls with F_TimeCount (empty for a call not answered).
OleVariant RoomCalls(const QString& aStart, const QString& aEnd, const QString& aShops);
// Room-call efficiency with F_EFFICIENCY = F_TIMECOUNT / F_COUNT to the cent (0 for no call).
OleVariant RoomCallEfficiency(const QString& aStart, const QString& aEnd, const QString& aShops,
                              const QString& aWorkerID);
// Tea lines with F_Interval (empty for a line not delivered).
OleVariant TeabillDetail(const QString& aStart, const QString& aEnd, const QString& aShops,
                         const QString& aArchivesID);
OleVariant TeabillEfficiency(const QString& aStart, const QString& aEnd, const QString& aShops,
                             const QString& aArchivesID);
// Every worker of every shop.
OleVariant Workers();
OleVariant TempAccredits(const QString& aStart, const QString& aEnd, const QString& aShops);
bool PurgeTempAccredits(const QString& aStart, const QString& aEnd, const QString& aShops);
OleVariant RoomCheckLog(const QString& aStart, const QString& aEnd, const QString& aShops);

} // namespace RoomReportLogic
