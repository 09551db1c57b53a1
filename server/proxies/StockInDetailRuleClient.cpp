/*
 * Relays reads, saves and a delete of stock sheet rows to TStockInDetailRule. One set of methods
 * covers several kinds of sheet: the data methods take aTableName first and pass it on as given,
 * so the caller's choice decides which rows are meant. Nothing is checked or kept here.
 */
#include "StockInDetailRuleClient.h"

#include "methods/StockInDetailRuleMethods.h"

QString TStockInDetailRuleClient::ServerClassName() const
{
    return TStockInDetailRule::Class.toString();
}

OleVariant TStockInDetailRuleClient::GetByID(const QString& aTableName, const QString& aID)
{
    return call(TStockInDetailRule::GetByID, aTableName, aID);
}

void TStockInDetailRuleClient::SaveByAllDelta(const QString& aTableName, const OleVariant& aData,
                                              int& oErrorCount, QString& oMessage)
{
    // aData carries the whole change set as one value, unlike Save, which takes separate deltas.
    call(TStockInDetailRule::SaveByAllDelta, aTableName, aData, oErrorCount, oMessage);
}

OleVariant TStockInDetailRuleClient::GetByAutoID(const QString& aTableName, int aAutoID)
{
    return call(TStockInDetailRule::GetByAutoID, aTableName, aAutoID);
}

OleVariant TStockInDetailRuleClient::GetByIDList(const QString& aTableName, const QString& aID)
{
    // Same two parameters as GetByID; the descriptor is what selects the list form, and aID is
    // passed on unsplit.
    return call(TStockInDetailRule::GetByIDList, aTableName, aID);
}

OleVariant TStockInDetailRuleClient::GetByIDOrID1(const QString& aTableName, const QString& aID,
                                                  const QString& aID1)
{
    return call(TStockInDetailRule::GetByIDOrID1, aTableName, aID, aID1);
}

OleVariant TStockInDetailRuleClient::GetVByBetweenMonth(const QString& aTableName,
                                                        const QString& aStartMonth,
                                                        const QString& aEndMonth,
                                                        const QString& aShopID,
                                                        const QString& aDepotID)
{
    // Takes months where GetVByBetweenDate below takes dates, in the same positions and with the
    // same types, so a mix-up of the two would compile.
    return call(TStockInDetailRule::GetVByBetweenMonth, aTableName, aStartMonth, aEndMonth, aShopID,
                aDepotID);
}

OleVariant TStockInDetailRuleClient::GetVByBetweenDate(const QString& aTableName,
                                                       const QString& aStartDate,
                                                       const QString& aEndDate,
                                                       const QString& aShopID,
                                                       const QString& aDepotID)
{
    return call(TStockInDetailRule::GetVByBetweenDate, aTableName, aStartDate, aEndDate, aShopID,
                aDepotID);
}

void TStockInDetailRuleClient::Save(const QString& aTableName, const OleVariant& aDelta,
                                    const OleVariant& aDetailDelta,
                                    const OleVariant& aDataUpLoadLogDelta, int& oErrorCount,
                                    QString& oMessage)
{
    // Three OleVariant deltas stand side by side, so their order (aDelta, aDetailDelta,
    // aDataUpLoadLogDelta) has to match the server method by position.
    call(TStockInDetailRule::Save, aTableName, aDelta, aDetailDelta, aDataUpLoadLogDelta,
         oErrorCount, oMessage);
}

bool TStockInDetailRuleClient::DeleteByAutoID(const QString& aTableName, int aAutoID,
                                              QString& oMessage)
{
    // The answer comes in two parts, the returned bool and the text in oMessage, with no error
    // count as in the saves.
    return call(TStockInDetailRule::DeleteByAutoID, aTableName, aAutoID, oMessage);
}
