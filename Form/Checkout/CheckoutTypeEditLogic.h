#pragma once

#include "dataset/ClientDataSet.h"

#include <QString>

// "结帐类型": the payment types the cashier windows offer, edited under the rules that keep the
// names the program relies on (CheckoutTypeNames, which the server applies again).
class TCheckoutTypeEditLogic
{
public:
    TCheckoutTypeEditLogic();

    // The edited list, and the list as loaded for the duplicate checks.
    TClientDataSet cdsCheckoutType;
    TClientDataSet cdsSnapshot;

    // "刷新(&F)" and opening: both lists from the server, pending changes dropped.
    void Load();
    // "新 增(&A)": a new type in use, offered for recharges and at checkout.
    void Append();
    // "删 除(&D)": the current type, unless it is "银行卡" or built in; false then.
    bool DeleteCurrent();
    // The refusal text of the pending edit or insert, empty when it may be posted.
    QString PendingRefusal();
    // Posts a pending edit: a refusal is shown, the whole edit or insert is cancelled and false
    // answered. True without a pending edit.
    bool PostPending();

    enum class SaveResult
    {
        Refused,
        NothingToSave,
        Failed,
        Saved
    };
    // "保 存(&S)": posts, then sends the change log; "没有需要保存的内容!" without one,
    // "保存失败:" + the server's message (the changes kept); Saved merges the log.
    SaveResult Save();

private:
    bool editing() const;
};
