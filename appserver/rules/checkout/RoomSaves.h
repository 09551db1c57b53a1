#pragma once

#include "OleVariant.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <utility>

class Store;
struct ServerContext;

// What the room, hand-tag, floor and notice handlers share: saves of
// several deltas in one transaction, the shops a save touched, the open-bill
// condition and the station's time texts.
namespace RoomSaves {

// An open bill: a receive without checkout, r being the receive's alias.
QString openBill(const QString& alias);

// Applies the deltas in the given order in one transaction; the first
// failure rolls all of them back. oErrorCount is 0 on success and 1 on
// failure (never -1, which some windows take for success), oMessage the
// reason.
// aCheck, when set, runs after the deltas inside the transaction and refuses the whole save
// by throwing.
void saveTogether(Store& store, const QList<std::pair<QString, OleVariant>>& deltas,
                  int& oErrorCount, QString& oMessage, const std::function<void()>& aCheck = {});

// The distinct values of a field over the delta's rows (current and original values), blanks
// left out; empty when the delta has no such field or is unreadable.
QStringList valuesOf(const OleVariant& delta, QStringView field);

// The shops named by the delta's rows (F_SHOPID, current and original
// values); empty when the delta has no such field or is unreadable.
QStringList shopsOf(const OleVariant& delta);

// Tells the boards of each shop that something they show has changed.
void boardsChanged(ServerContext& ctx, const QStringList& shops);

// Inside the caller's transaction: the words of the listed rooms from their open bills as
// they stand there, a room left without one checked out (aCheckedOut) or free; answers the
// rooms' shops.
QStringList restateRooms(Store& store, const QStringList& rooms, bool aCheckedOut);
// ... the listed hand tags "占用" while an open bill holds them, else "空闲".
void restateTags(Store& store, const QStringList& tags);

// "?, ?, ?" for n values.
QString marks(qsizetype n);

// The station's "yyyy-MM-dd HH:mm:ss" (seconds may be left out) as the value
// to bind for a date-time column; EConvertError "无效的时间: ..." otherwise.
QVariant timeValue(Store& store, const QString& text);

} // namespace RoomSaves
