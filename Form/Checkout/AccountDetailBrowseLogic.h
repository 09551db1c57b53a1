#pragma once

#include "dataset/ClientDataSet.h"

#include <QDateTime>
#include <QString>

// "收支查询": the income and expense entries of a period and shops.
class TAccountDetailBrowseLogic
{
public:
    TClientDataSet cdsVAccountDetail;

    // The period the window opens with: the shop's current business day, from its start
    // time to its end time (the next day's when the day runs past midnight).
    static std::pair<QDateTime, QDateTime>
    BusinessPeriod(const QString& aStartTime, const QString& aEndTime, const QDateTime& aNow);
    // The bounds sent: an empty start is "1900-01-01 00:00:00", an empty end
    // "3000-01-01 00:00:00", and a start after the end swaps them.
    static std::pair<QString, QString> QueryBounds(const QString& aStart, const QString& aEnd);

    // "刷新(&F)".
    void Query(const QString& aStart, const QString& aEnd, const QString& aShops);
    // "删除(&D)" on the current row: after "您真的要删除吗？" (No preselected) the entry is
    // deleted on the server and its row leaves the list; "删除失败！" and the server's
    // message otherwise. True when deleted.
    bool DeleteCurrent();
};
