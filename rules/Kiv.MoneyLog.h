#pragma once

#include "Currency.h"
#include "DateTime.h"
#include "OleVariant.h"

#include <QString>

#include <memory>

class TClientDataSet;

// One change of a member's balance, as the balance log records it.
struct TMoneyLogEntry
{
    QString id = {};     // empty: a new id of the balance log's table (number 130) for the shop
    QString action = {}; // "储值卡还账", ...
    Currency oldMoney = {};
    Currency curMoney = {};
    QString keyId = {}; // the business record that changed the balance
    QString memberId = {};
    QString memberName = {};
    QString shopId = {};
    QString userId = {};
    TDateTime oldDateTime = {}; // zero: none
    QString remark = {};
    QString unSupplementId = {};
};

// The balance-change log of one business action: each changed balance appends its row, and
// the rows travel with the action's other deltas (credit's Save, the checkout's change set
// as "T_MONEYLOG"), so that the server stores them with the change they explain. For the
// thread that made it.
class TMoneyLog
{
public:
    TMoneyLog();
    ~TMoneyLog();
    TMoneyLog(const TMoneyLog&) = delete;
    TMoneyLog& operator=(const TMoneyLog&) = delete;

    // Appends the row, stamped now; an entry without an id takes one from the server.
    void Append(const TMoneyLogEntry& aEntry);
    // The rows appended, as a delta of T_MONEYLOG; Null when none was.
    OleVariant Delta() const;
    int Count() const;

private:
    std::unique_ptr<TClientDataSet> m_log;
};
