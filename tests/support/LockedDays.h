#pragma once

// The shop's business locked (日结) up to a time on the server, and the station's day-lock
// periods loaded again from it, as the day-lock window does after a lock.
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/DayLockRuleClient.h"
#include "store/Store.h"

#include <QDateTime>

inline void lockShopDaysUpTo(Store& aStore, const QString& aShopID, const QDateTime& aEnd)
{
    aStore.exec(
        QStringLiteral("INSERT INTO T_DAYLOCK (F_SHOPID, F_DAYSTARTDATETIME, "
                       "F_DAYENDDATETIME, F_USERID, F_DATETIME) VALUES (?, ?, ?, 'admin', ?)"),
        {aShopID, aEnd.addDays(-30), aEnd, aEnd});
    TDayLockRuleClient proxy;
    CdsDSSM->cdsDayLockFreeTimes->SetData(proxy.GetWorkablenessDateTime(aShopID));
    CdsDSSM->cdsDayLockUsedTimes->SetData(proxy.GetDayLockDateTime(aShopID));
}
