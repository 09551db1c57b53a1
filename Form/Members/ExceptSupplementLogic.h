#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

class TTaskContext;

// "充值异常": the reminder days kept per station and the background read of the recharges
// the server reports as anomalous. The server decides which are.
class TExceptSupplementLogic
{
public:
    // The task's messages to the window, in the order they are posted.
    enum Message
    {
        Start = 998,
        Rows = 996,
        Failure = 999,
        Finish = 997
    };

    // "GridIni\ExcepetSupplement.ini" under the program folder: the reminder days as last
    // typed ("2" when missing or not a whole number).
    static QString ReadDays(const QString& aFile);
    static void WriteDays(const QString& aFile, const QString& aDays);

    // The task's parameters: StartDate, EndDate (its day + " 23:59:59") and ShopID.
    static QVariantMap TaskParams(const QDate& aStart, const QDate& aEnd, const QString& aShops);
    // The task "RunRefeshData": START, the rows (a data packet) or a failure's text, and
    // FINISH always last. Runs on the task's thread with its own proxy.
    static void RunRefeshData(TTaskContext& aContext);
};
