#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>

class TTaskContext;

// "结帐异常": what the anomalous-checkout window decides: its two settings, the period and the
// background query's messages. The server judges which checkouts are anomalous.
class TExceptCheckOutLogic
{
public:
    // The task's messages to the window, in the order they are posted.
    enum Message
    {
        Start = 998,
        Count = 70,
        Rows = 996,
        Failure = 999,
        Finish = 997
    };

    // "提醒天数" and "允许相邻结帐单间隔小时数": a text that is not a whole number of 0 or more
    // becomes the default ("2", "24").
    static QString DayText(const QString& aText);
    static QString SpacingText(const QString& aText);

    // "GridIni\ExceptCheckOut.ini" under the program folder: the two texts as last typed.
    static void ReadSettings(const QString& aFile, QString& aDay, QString& aSpacing);
    static void WriteSettings(const QString& aFile, const QString& aDay, const QString& aSpacing);

    // The start picker's date when the window opens: aDays days before today.
    static QDate StartDate(const QDate& aToday, const QString& aDayText);

    // The task's parameters: StartDate, EndDate (the end's date + " 23:59:59"), ShopID, and
    // SpacingTime.
    static QVariantMap TaskParams(const QDate& aStart, const QDate& aEnd, const QString& aShops,
                                  const QString& aSpacingText);
    // The task "RunRefeshData": START, the count, the rows (a data packet), a failure's text,
    // and FINISH always last. Runs on the task's thread with its own proxy.
    static void RunRefeshData(TTaskContext& aContext);
};
