#pragma once

#include "dataset/ClientDataSet.h"

#include <QDate>
#include <QString>

// The read-only logs of the setup menu: the server's copies of deleted business records and
// the receipt printings.
namespace SetupLogs {

// A picked date as the server takes it.
QString DateText(const QDate& aDate);

struct TDeletedBusiness
{
    OleVariant Checkouts;
    OleVariant Receives;
    OleVariant Consumes;
    OleVariant ConsumeWorkers;
};
// aShops: the checked shops' list.
TDeletedBusiness LoadDeletedBusiness(const QString& aShops, const QDate& aStart, const QDate& aEnd);

struct TPrintLog
{
    OleVariant Master;
    OleVariant Detail;
};
// The printings of the days aStart to aEnd, both whole (the end sent is the day after).
TPrintLog LoadPrintLog(const QString& aShops, const QString& aSearch, const QDate& aStart,
                       const QDate& aEnd);

} // namespace SetupLogs
