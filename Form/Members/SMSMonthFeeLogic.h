#pragma once

#include "Currency.h"
#include "dataset/ClientDataSet.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

// What the SMS month-fee window ("会员短信月费管理") does with the server: the due members
// and the fee list, charging all due members or one, deleting a fee (its money given back),
// and the members' SMS after a charge. The server stores fees, balance changes and their log
// rows in one transaction and refuses a second fee within the month.
class TSMSMonthFeeBrowseLogic
{
public:
    TSMSMonthFeeBrowseLogic();

    TClientDataSet cdsClient;  // the due-member list: members on the month fee
    TClientDataSet cdsFeeList; // the fee list of the period
    TClientDataSet cdsFee;     // the fee records of the charge being made

    struct TCharged
    {
        QString card;
        QString phone;
        Currency fee;
        Currency balance; // after the charge
    };
    QList<TCharged> Charged;

    // The shop parameters read when the due members are loaded (whole yuan).
    Currency Fee;
    Currency LimitMoney;
    // The shop of the window's filter: the fee's shop and the lists' shop.
    QString ShopID;
    // Sends one SMS (number, text); the SMS tool's outbox unless a test puts its own.
    std::function<void(const QString&, const QString&)> SmsSender;

    void LoadMembers();
    void LoadFees(const QString& aStart, const QString& aEnd);

    // Whether the due member at the cursor is due on aToday.
    bool CurrentIsDue(const QDate& aToday) const;

    enum class TOutcome
    {
        Nothing, // nothing to change
        Saved,
        Refused, // oMessage holds the server's reason
    };
    // "扣除短信费": every due member charged, or switched off at or below the limit.
    TOutcome DeductAll(QString& oMessage);
    // "确定": the member at the cursor of cdsClient, switched off below the limit.
    TOutcome DeductCurrent(QString& oMessage);

    // The members matching a card number, name, phone or initials (the window's look-up).
    OleVariant FindMembers(const QString& aText) const;

    // The question before deleting the fee at the cursor of cdsFeeList.
    QString DeleteQuestion() const;
    // Deletes the fee at the cursor and gives its money back to the member.
    bool DeleteCurrent(QString& oMessage);

private:
    void clearCharge();
    void switchOff();
    void charge(const QDateTime& aNow);
    TOutcome save(QString& oMessage);
    void sendSms();
};
