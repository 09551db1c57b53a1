#pragma once

#include "dataset/ClientDataSet.h"

#include <QString>

class QComboBox;

// The shop boxes of the member administration windows (churn records, SMS month fees): one
// item per shop id of the shared shop list, the station's shop chosen; without a station
// shop the box is disabled.
void FillShopIDChoices(QComboBox& aBox);

// The churn records (客户流失): how many guests were lost, when and why. The list of a
// period and shops, one record loaded or started, and saving a window's changes.
class TFlowAwayLogic
{
public:
    static OleVariant Records(const QString& aShops, const QString& aStart, const QString& aEnd);
    // The record; "-1" answers no row, but the fields of a record.
    static OleVariant Record(const QString& aID);
    // Inserted records get new ids of the station's shop, then the changes are sent. False
    // with the server's message.
    static bool Save(TClientDataSet& aRecords, QString& oMessage);
    // The churn reasons read afresh on the server and into the shared base data.
    static void ReloadReasons();
    // The name of a churn reason of the shared base data; the id itself when it has none.
    static QString ReasonName(const QString& aID);
};

// The card-state log (stops and restarts of member cards) of a period, shops and card.
class TClientStateChangeLogLogic
{
public:
    static OleVariant Rows(const QString& aStart, const QString& aEnd, const QString& aShops,
                           const QString& aClientID);
};
