#pragma once

#include "OleVariant.h"

#include <QString>

struct ServerContext;

// The user log (T_USERLOG): what was done to users, roles and rights and to the journals
// about them. The server writes it in the transaction of the change, naming the acting user.
namespace UserLog {

// Appends one row: the acting user, his shop, now.
void write(ServerContext& ctx, const QString& operation, const QString& remark);
// The same for a named user and shop (a login, which no acting user made yet).
void writeAs(ServerContext& ctx, const QString& user, const QString& shop, const QString& operation,
             const QString& remark);

// Appends the station's log rows of a change (every inserted row of aLogDelta, in the
// user log layout: one per changed user where the window writes one each) as write() does:
// the operation and remark each gives, else fallback; without a row one with fallback and
// an empty remark. The user, time and key are the server's.
void writeFromDelta(ServerContext& ctx, const OleVariant& aLogDelta, const QString& fallback);

} // namespace UserLog
