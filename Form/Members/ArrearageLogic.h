#pragma once

#include "Currency.h"
#include "dataset/ClientDataSet.h"

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <memory>

// The server side of the debt windows: the editor of one debt or repayment ("欠还款编辑")
// and the debt list ("欠还款管理"). The member's arrears move on the server by the new row's
// amount; the station only proposes the change, built afresh from the stored rows at every
// save, so a second save after a refused one never counts twice.
class TArrearageEditLogic
{
public:
    TArrearageEditLogic();

    static inline const QString kDebt = QStringLiteral("欠款");
    static inline const QString kRepayment = QStringLiteral("还款");

    // "欠款" or "还款", set before AutoID.
    void SetMoneyType(const QString& aType) { m_type = aType; }
    const QString& MoneyType() const { return m_type; }
    bool IsRepayment() const { return m_type == kRepayment; }
    // The payment kinds of a repayment: "现金", "银行卡", then the shop's payment types.
    static QStringList PayTypes();

    // Empty: a new debt; else the debt (F_ID) being repaid, loaded with its member. The new
    // row is appended either way.
    void SetAutoID(const QString& aAutoID);
    const QString& AutoID() const { return m_autoID; }
    // A repayment's debt: what is still open on it.
    Currency OpenPart() const { return m_open; }

    enum class MemberLoad
    {
        NotFound,
        Loaded,
        WordRefused
    };
    // Loads the member of the card number; Loaded puts him in the new row.
    MemberLoad LoadClient(const QString& aCardID);
    bool ClientStopped() const;

    // What the user typed: the card number, the amount, the due date (invalid: none), the
    // remark and the payment kind of a repayment.
    struct Entry
    {
        QString cardID;
        QString money;
        QDate dueDate;
        QString remark;
        QString payType;
    };
    enum class Focus
    {
        None,
        Card,
        Money,
        DueDate
    };
    struct Outcome
    {
        bool saved = false;
        QString message; // shown as it is
        Focus focus = Focus::None;
    };
    Outcome Save(const Entry& aEntry);

    TClientDataSet& Arrearage() { return *m_row; }
    TClientDataSet& OldArrearage() { return *m_debt; }
    TClientDataSet& Client() { return *m_client; }

private:
    void appendNewRow();
    Outcome check(const Entry& aEntry, Currency& oMoney) const;

    QString m_type = kDebt;
    QString m_autoID;
    QString m_newID; // taken once, kept across a second save
    Currency m_open;
    std::unique_ptr<TClientDataSet> m_row;
    std::unique_ptr<TClientDataSet> m_debt;
    std::unique_ptr<TClientDataSet> m_client;
};

// A reply of the online platform as the user reads it: its "timeStamp" after "时间:" and its
// "messages" after "信息:", one a line.
QString TorvixMessageText(const QJsonObject& aReply);

// The debt list: debts and repayments of the checked shops, the due filter, deletions.
class TArrearageBrowseLogic
{
public:
    TArrearageBrowseLogic();

    // Empty bounds are "1900-01-01" and "2100-01-01"; aShops the quoted shop list.
    void Load(const QString& aStart, const QString& aEnd, const QString& aClientID,
              const QString& aShops);
    // The filter text of the open debts falling due by the end of today + aDays, as the
    // debt list applies it; empty when off.
    static QString DueFilter(bool aOn, int aDays);
    void ApplyDueFilter(bool aOn, int aDays);

    // The reminder-days box: a text that is not a whole number of zero or more reads "1".
    static QString ReminderDaysText(const QString& aTyped);

    // Deletes the current debt, or the current repayment of aRepaymentID; false with the
    // message to show after "删除失败！".
    bool DeleteDebt(QString& oMessage);
    bool DeleteRepayment(const QString& aRepaymentID, QString& oMessage);
    // While the members are on the online platform (Online()), the platform deletes: the
    // text to show, its answer or "删除失败"; the lists are loaded again either way. The
    // repayment names its debt when the debt is listed.
    static bool Online();
    QString DeleteDebtOnline();
    QString DeleteRepaymentOnline(const QString& aRepaymentID);

    TClientDataSet& Debts() { return *m_debts; }
    TClientDataSet& Repayments() { return *m_repayments; }

private:
    std::unique_ptr<TClientDataSet> m_debts;
    std::unique_ptr<TClientDataSet> m_repayments;
};
