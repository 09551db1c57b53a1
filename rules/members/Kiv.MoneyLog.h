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
// as "T_MONEYLOG") or as one JSON object to the online platform, so that the store keeps
// them with the change they explain. It never talks to a server itself, except for a new
// row id in Append. For the thread that made it.
class TMoneyLog
{
public:
    TMoneyLog();
    ~TMoneyLog();
    TMoneyLog(const TMoneyLog&) = delete;
    TMoneyLog& operator=(const TMoneyLog&) = delete;

    // Opens a new row; a row still open stays the current one.
    void StartAppend();
    // Setters of the open row; outside StartAppend/StopAppend they do nothing. Texts longer
    // than their field are cut to it.
    void SetAutoID(const QString& aValue);
    void SetDateTime(); // now
    void SetAction(const QString& aValue);
    void SetUserID(const QString& aValue);
    void SetOldMoney(Currency aValue);
    void SetCurMoney(Currency aValue);
    void SetKeyID(const QString& aValue);
    void SetOldDateTime(TDateTime aValue);
    void SetShopID(const QString& aValue);
    void SetMemberID(const QString& aValue);
    void SetMemberName(const QString& aValue);
    void SetUnSupplementID(const QString& aValue);
    // "通过[action]余额从[old]变化到[cur]", with " -- " and aRemark when given; read from
    // the row, so after the action and both balances.
    void SetRemark();
    void SetRemark(const QString& aRemark);
    // Posts the open row.
    void StopAppend();
    // Drops the open row.
    void Cancel();
    bool IsAppending() const { return m_appending; }

    // One whole row, stamped now; an entry without an id takes one from the server. An
    // entry without a remark gets the standard one.
    void Append(const TMoneyLogEntry& aEntry);

    // The rows appended, as a delta of T_MONEYLOG; Null when none was.
    OleVariant Delta() const;
    // The current row as a JSON object text (keys "id", "dateTime", "oldMoney", ...); Null
    // when none was appended.
    OleVariant JsonString() const;
    int Count() const;
    TClientDataSet& ClientDataSet() const { return *m_log; }

private:
    void setText(const char16_t* aField, const QString& aValue);

    std::unique_ptr<TClientDataSet> m_log;
    bool m_appending = false;
};

// The member's balance verification word (TKivSystem's scheme): aBalance is the stored
// balance as its shortest text ("100", "88.5"), aKey the shop's word key.
QString BuildVerificationWord(const QString& aMemberID, const QString& aBalance,
                              const QString& aKey);
bool CheckVerificationWord(const QString& aMemberID, const QString& aBalance, const QString& aWord,
                           const QString& aKey);
// The key words are built under: the server's setting, whose default is the station's
// cipher key of its settings.
QString VerificationWordKey();
