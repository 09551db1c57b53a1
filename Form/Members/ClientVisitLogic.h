#pragma once

#include "dataset/ClientDataSet.h"

#include <QDate>
#include <QString>

// "会员回访": one return visit in its editor (new or stored) with the member it names, and the
// lists of the visit browser. The windows hold the controls and put what was typed into the
// row before asking; the server stores the visit and decides the rights.
class TClientVisitLogic
{
public:
    // The visit shown: -1 for a new one.
    int AutoID = -1;
    // The logged-in user and the station's shop, stamped on new visits.
    QString UserID;
    QString ShopID;
    TClientDataSet cdsClientVisit{QStringLiteral("cdsClientVisit")};
    TClientDataSet cdsClient{QStringLiteral("cdsClient")};

    // Loads the visit aAutoID; -1 starts a new one (now, the user, the shop). The member of a
    // stored visit is loaded with it.
    void Load(int aAutoID);
    // The member of the typed card number into cdsClient; false when there is none. The visit
    // then names him (put into edit unless it is being edited already).
    bool LookupMember(const QString& aClientID);
    // Puts the row into edit (a stored visit) unless it is already.
    void EditRow();

    enum class TStep
    {
        Saved,
        Unchanged,
        NoClient,  // "卡号不能为空！"
        NoDate,    // the date is required
        NoContent, // the content is required
        Refused,   // "保存信息时有错误产生，请检查！" + the server's message
    };
    static QString StepText(TStep aStep, const QString& aMessage);
    // "保存(&S)": a new visit takes its automatic id, the delta goes to the server; after a
    // save a new visit begins (opened with -1) or the stored one is read again. A refused save
    // keeps the changes pending.
    TStep Save(QString& oMessage);

    // The browser's lists: a value with "回访提醒" the visits due that day in the shops, a
    // value without it the member's visits whatever the dates, no value the visits of the
    // period in the shops. Days travel as "yyyy-MM-dd".
    static OleVariant List(const QString& aFindValue, bool aReminder, const QDate& aStart,
                           const QDate& aEnd, const QString& aShops);
    static QString DayText(const QDate& aDay);
    // "删除(&D)".
    static bool Delete(int aAutoID, QString& oMessage);
};
