#pragma once

#include "CardNumberRun.h"

#include "Currency.h"
#include "OleVariant.h"

class TClientDataSet;

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// One time item of the chosen card type that every new card gets.
struct TBatchMemberTimeItem
{
    QString goodsId;
    Currency price;
    Currency amount;
};

// What the batch window holds when "保存" is pressed: the numbering rule, the defaults of
// every new member and the recharge template (a card type chosen or not).
struct TBatchMemberInput
{
    TCardNumberRunInput run;
    QString name;
    QString remark;
    // The template; cardTypeId empty: members only.
    QString cardTypeId;
    Currency money;
    Currency canCostMoney;
    Currency presentMoney;
    Currency cardMoney;
    Currency cardCanCostMoney;
    Currency integral;
    Currency firstLimitMoney;
    QString payType = QStringLiteral("现金");
    QString workerId;
    // The six rebate boxes as typed (service, service 1 to 3, goods, goods 1) with their
    // labels, the credit limit, and the start and end dates (null: empty box).
    QStringList rebates = QStringList(6, QStringLiteral("100"));
    QStringList rebateLabels = QStringList(6);
    Currency creditLimit;
    QDate startDate;
    QDate endDate;
    QList<TBatchMemberTimeItem> items;
};

// The batch of new members ("批量新增充值"): checks the numbering rule, builds one member per
// card number and, with a card type, its first recharge, payment, time items and balance-log
// row, and sends everything as one change set. The set built for a save is kept until the
// server answered it: a save that failed on the way is sent again with the same ids, so the
// server answers a set it stored already "done" instead of storing it twice.
class TBatchMemberLogic
{
public:
    static constexpr QStringView kShortage = u"此卡号长度内的可用会员数量不足！请检查！";
    static constexpr QStringView kSaved = u"恭喜,保存成功";

    // The card numbers of the rule; the refusal text in oError (nothing built then).
    static QStringList Numbers(const TCardNumberRunInput& aRun, QString& oError);
    // "共增加了…, 真的要保存数据吗？" for the numbers.
    static QString Question(const TCardNumberRunInput& aRun, const QStringList& aNumbers);
    // The recharge remark: "开始:" date "结束" date and the six rebates with their labels.
    static QString RechargeRemark(const TBatchMemberInput& aInput);
    // The member rebate: amount over spendable × 100, four decimals; 100 without spendable.
    static Currency MemberRebate(Currency aMoney, Currency aCanCost);

    // The card types and the time items of all card types, for the window's choice.
    static void LoadCardTypes(TClientDataSet& oCardTypes, TClientDataSet& oTimeItems);

    // Builds the change set for the numbers (or keeps the one of an unanswered save of the
    // same input). Row counts for the window and the tests.
    void Build(const TBatchMemberInput& aInput, const QStringList& aNumbers);
    // Sends the set; true when the server stored it (or had stored it). oErrors/oMessage as
    // the server answered; a failure on the way throws and keeps the set for the retry.
    bool Save(int& oErrors, QString& oMessage);

    int Members() const { return m_members; }
    int Recharges() const { return m_recharges; }
    int LogRows() const { return m_logRows; }
    const OleVariant& ChangeSet() const { return m_set; }

private:
    QString fingerprint(const TBatchMemberInput& aInput, const QStringList& aNumbers) const;

    OleVariant m_set;
    QString m_builtFor;
    bool m_unanswered = false;
    int m_members = 0;
    int m_recharges = 0;
    int m_logRows = 0;
};
