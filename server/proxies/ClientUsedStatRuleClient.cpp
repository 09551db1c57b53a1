/*
 * Forwards requests for usage figures of a shop's clients to the server class named by
 * TClientUsedStatRule::Class. Each method other than ServerClassName makes one call, passing its
 * own descriptor and then its arguments in unchanged order, and hands back the result or drops it
 * when void. The intended path is Start for a shop and period, then the GetData methods for one
 * client at a time. Nothing here records what Start was given, so a reader of GetData results
 * cannot ask this object which period they cover.
 */
#include "ClientUsedStatRuleClient.h"

#include "methods/ClientUsedStatRuleMethods.h"

QString TClientUsedStatRuleClient::ServerClassName() const
{
    return TClientUsedStatRule::Class.toString();
}

OleVariant TClientUsedStatRuleClient::GetClientsByShopID(const QString& aShopID)
{
    return call(TClientUsedStatRule::GetClientsByShopID, aShopID);
}

// Client, start, end and tea types are four strings in a row, so a swapped pair still compiles.
// Keep this order in step with the descriptor.
OleVariant TClientUsedStatRuleClient::GetClientGoods(const QString& aClientID,
                                                     const QString& aStartDate,
                                                     const QString& aEndDate,
                                                     const QString& aFormatDefaultTeaType)
{
    return call(TClientUsedStatRule::GetClientGoods, aClientID, aStartDate, aEndDate,
                aFormatDefaultTeaType);
}

OleVariant TClientUsedStatRuleClient::GetClientTea(const QString& aClientID,
                                                   const QString& aStartDate,
                                                   const QString& aEndDate,
                                                   const QString& aFormatDefaultTeaType)
{
    return call(TClientUsedStatRule::GetClientTea, aClientID, aStartDate, aEndDate,
                aFormatDefaultTeaType);
}

// The headship argument follows the tea types, the same tail order that Start uses.
OleVariant TClientUsedStatRuleClient::GetClientWorker(const QString& aClientID,
                                                      const QString& aStartDate,
                                                      const QString& aEndDate,
                                                      const QString& aFormatDefaultTeaType,
                                                      const QString& aMinisterHeadShipID)
{
    return call(TClientUsedStatRule::GetClientWorker, aClientID, aStartDate, aEndDate,
                aFormatDefaultTeaType, aMinisterHeadShipID);
}

OleVariant TClientUsedStatRuleClient::GetClientRoom(const QString& aClientID,
                                                    const QString& aStartDate,
                                                    const QString& aEndDate)
{
    return call(TClientUsedStatRule::GetClientRoom, aClientID, aStartDate, aEndDate);
}

OleVariant TClientUsedStatRuleClient::GetTableInformation(const QString& aTableName)
{
    return call(TClientUsedStatRule::GetTableInformation, aTableName);
}

// Neither oErrorCount nor oMessage is reset here before the call, and with a void return they are
// what a caller has to judge the outcome by.
void TClientUsedStatRuleClient::Save(const QString& aTableName, const QString& aClientID, int aType,
                                     const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TClientUsedStatRule::Save, aTableName, aClientID, aType, aDelta, oErrorCount, oMessage);
}

OleVariant TClientUsedStatRuleClient::GetDataGoods(const QString& aClientID)
{
    return call(TClientUsedStatRule::GetDataGoods, aClientID);
}

OleVariant TClientUsedStatRuleClient::GetDataTea(const QString& aClientID)
{
    return call(TClientUsedStatRule::GetDataTea, aClientID);
}

OleVariant TClientUsedStatRuleClient::GetDataWorker(const QString& aClientID)
{
    return call(TClientUsedStatRule::GetDataWorker, aClientID);
}

OleVariant TClientUsedStatRuleClient::GetDataRoom(const QString& aClientID)
{
    return call(TClientUsedStatRule::GetDataRoom, aClientID);
}

bool TClientUsedStatRuleClient::Start(const QString& aShopID, const QString& aStartDate,
                                      const QString& aEndDate, const QString& aFormatDefaultTeaType,
                                      const QString& aMinisterHeadShipID)
{
    return call(TClientUsedStatRule::Start, aShopID, aStartDate, aEndDate, aFormatDefaultTeaType,
                aMinisterHeadShipID);
}

// No argument names a shop, period or run. What gets stopped depends on the connection, so a
// client on another connection cannot stand in for the one that called Start.
void TClientUsedStatRuleClient::Stop()
{
    call(TClientUsedStatRule::Stop);
}
