#pragma once

#include "Currency.h"
#include "DateTime.h"

#include <QString>

#include <optional>

// What the shared data module's event handlers compute, as plain functions:
// the module binds them to its datasets' events, the tests call them directly.
// Display texts here never move a cursor nor change stored data; a handler
// looks rows up through an index and only reads them.
class TCdsDSSMLogic
{
public:
    // F_CLIENTSHORTNAME: the second character masked when there are several.
    static QString clientShortName(const QString& name);
    // F_CLIENTSHORTID: the id in full when it has at most visible characters
    // (counted in its ANSI form), else up to 15 asterisks and the last
    // visible characters.
    static QString clientShortId(const QString& id, int visible);

    // cdsNotice.F_STATE
    static QString noticeState(const QDateTime& now, const QDateTime& endTime);
    static QString noticeShowText(int value);      // F_ISSHOW
    static QString noticeTypeText(int value);      // F_TYPE
    static QString shopGroupTypeText(int value);   // F_UNIVERSALLYTYPE
    static QString ticketFactorTypeText(int value); // F_FACTORTYPE
    static QString checkMarkText(int value);       // flags shown as a tick
    static QString timeCardText(int isTime, const QString& memberId); // cdsConsume.F_ISTIME

    // cdsCheckOut.F_Gatheringed: what was received, in exact money.
    static Currency gatheringed(Currency consume, Currency earnest, Currency rebateMoney,
                                Currency oddment, Currency ticket);

    // The guest counts of a receive after one of them changed. raiseToOne
    // is the plain guest count, which never drops below 1; the person count
    // variant keeps what was typed.
    struct GuestCount
    {
        int amount = 1;
        int male = 0;
        int female = 0;
    };
    static GuestCount amountChanged(GuestCount counts, bool raiseToOne);
    static GuestCount maleChanged(GuestCount counts);

    // The commission of a technician line when it becomes (or stops being)
    // named: a unit is "元" (an amount) or "%" (a rate).
    struct CommissionRule
    {
        Currency deduct;
        QString deductType;
        Currency namedDeduct;
        QString namedDeductType;
        Currency addDeduct;
        QString addDeductType;
        Currency moneyFactor;
    };
    struct Commission
    {
        Currency factor;
        QString type;
    };
    static Commission chooseCommission(const CommissionRule& rule, bool named, bool addClock);

    // cdsConsumeWorker.F_WORKERID shows the job number of the worker whose
    // archive number is stored; a stored job number shows as itself. The
    // stored value is left as it is.
    static QString workerIdText(const QString& stored,
                                const std::optional<QString>& jobNumberOfArchive,
                                const std::optional<QString>& archiveOfJobNumber);
};
