/*
 * Drives a cashier object by method and property name, unchecked at compile time.
 */
#include "CashierFrm.h"
#include "proxies/RoomRuleClient.h"

void open(QObject* aCashier)
{
    QMetaObject::invokeMethod(aCashier, "LoadDataSource");
    aCashier->setProperty("ReceiveID", QString());
}
