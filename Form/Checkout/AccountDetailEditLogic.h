#pragma once

#include "Currency.h"
#include "dataset/ClientDataSet.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// What the entry window's fields hold when "保存(&S)" is pressed.
struct TAccountEntryInput
{
    QString voucher;          // "单号"
    QDateTime dateTime;       // "日期"
    QString handleId;         // "经手人": the worker's id
    QString typeId;           // "类型": the type's id
    QString amountText;       // "收支金额", as typed
    QString payment;          // "支付类型": "现金" or "银行卡"
    QString shopId;           // "店号"
    QString remark;           // "备注"
    bool severalDays = false; // "非单日收入和支出"
    QDate startDate;          // "开始日期" (null: empty)
    QDate endDate;            // "结束日期"
};

// "收支新增": one new income or expense entry at a time. An expense is stored negative; an
// entry over several days carries its daily amount, rounded once to cents.
class TAccountDetailEditLogic
{
public:
    TClientDataSet cdsAccountDetail;
    // The handlers offered (workers without the pseudo-workers "男", "女", "随意") and the
    // types.
    TClientDataSet cdsHandle;
    TClientDataSet cdsAccountType;

    // "AutoID": the handler and type lists, the entry of that auto id, and for a value below
    // 0 a new entry.
    void SetAutoID(int aAutoID);
    int AutoID() const { return m_autoID; }
    // A fresh entry: now, amount 0, the user, "现金", the shop.
    void NewEntry();

    // The type's kind ("收入" or "支出"), empty for an unknown type.
    QString TypeKind(const QString& aTypeId);
    // The daily amount of an entry over the days from aStart to aEnd (both counted).
    static Currency DailyAmount(Currency aAmount, const QDate& aStart, const QDate& aEnd);

    enum class Field
    {
        None,
        Voucher,
        Handle,
        Type,
        Amount,
        StartDate,
        EndDate
    };
    enum class SaveResult
    {
        Refused,
        Failed,
        Saved
    };
    // "保存(&S)": the checks in their order (the field to focus in aFocus), the entry filled
    // and sent. Failed after "有错误产生，请检查！" (the entry keeps the amount as typed);
    // Saved prepares the next new entry.
    SaveResult Save(const TAccountEntryInput& aInput, Field& aFocus);

private:
    void fill(const TAccountEntryInput& aInput, Currency aAmount);
    int m_autoID = -1;
    int m_issuedAutoID = -1; // the id of an entry whose save failed, kept for the next try
};
