#pragma once

#include "OleVariant.h"
#include "dataset/ClientDataSet.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// What the reservation warning badge decides: the business day's reservations counted as
// overdue ("超时"), due soon ("将到") and in all, and the "not come" text to guests whose time
// has come, sent at most once a day per reservation. Today's sent list is kept in
// "LocalData\DestineWarnLastSendDataTime<yyyy-MM-dd>.xml" for a restart, and each reminder is
// claimed on the server first, so that several stations text a guest once. For the
// user-interface thread.
class TDestineWarnLogic
{
public:
    // The reminder options of "SMSSetup.ini" section "SMS".
    struct TOptions
    {
        bool IsClientNotComeDestine = false;
        int ClientMinute = 0;
        QString ClientNotComeDestineMsg;
        bool IsUnClientNotComeDestine = false;
        int UnClientMinute = 0;
        QString UnClientNotComeDestineMsg;

        static TOptions Read(const QString& aAppPath);
    };
    struct TCounts
    {
        int TimeOut = 0;
        int BeCome = 0;
        int Total = 0;
    };

    // aAppPath: the program folder, with or without the closing "/".
    explicit TDestineWarnLogic(const QString& aAppPath);

    TOptions Options;
    TClientDataSet cdsDestine;          // the business day's reservations, one row a technician
    TClientDataSet cdsLastSendDateTime; // reminded today: F_ID, F_LASTDATETIME
    // The text hand-off (number, text); the station's outbox by default.
    std::function<void(const QString& aPhone, const QString& aText)> Sms;
    // Records the day's reminder of a reservation at the server; false when another station
    // sent it already. The server's by default.
    std::function<bool(const QString& aDestineID, const QString& aDay)> Claim;

    // Loads the business day's reservations; false when the day has none.
    bool RefreshWarn();
    void LoadDay(const OleVariant& aPacket);
    // Counts the day list at aNow and texts the guests due a reminder.
    TCounts CountDestines(const QDateTime& aNow, int aPresetMinutes);

    static QString TimeOutText(const TCounts& aCounts); // "超时:%d"
    static QString BeComeText(const TCounts& aCounts);  // "将到:%d"

    // The sent list's file of a day: a fixed date form, whatever the desktop's short date.
    static QString SentFileName(const QString& aAppPath, const QDate& aDay);
    // "[卡号]", "[姓名]", "[预约时间]", "[保留时间]", "[房间]" replaced in one pass, any case.
    static QString FillNotComeTemplate(const QString& aTemplate, const QString& aClientID,
                                       const QString& aName, const QString& aStart,
                                       const QString& aEnd, const QString& aRoomID);
    bool IsReminded(const QString& aDestineID) const;

private:
    void remind(const QString& aTemplate, const QString& aPhone, const QDateTime& aNow);
    void useDay(const QDate& aDay);
    void record(const QString& aDestineID, const QDateTime& aNow);

    QString m_appPath;
    QDate m_day; // the day the sent list is of
};
