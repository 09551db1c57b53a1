#pragma once

#include "Currency.h"

#include <QString>
#include <QStringList>

#include <functional>

class TClientDataSet;

// The payment list of the newer checkout window, kept on the server under the window's pay
// id from the moment a row is recorded: each new or changed row goes with the pay id of the
// bills that have none yet in one call (TReceiveRule.UpdateReceiveWithPaymentList), a removed
// row by TReceiveRule.SavePaymentList, and the list is read back after every save, so that
// two windows on one pay id see each other's rows. A row the server refuses is not counted:
// the call answers false with "支付记录保存失败:" and the list shows what the server holds.
// Nothing here moves money: the checkout's one call does (TCashProCheckout).
// User-interface thread.
class TCashProPaymentList
{
public:
    // aReceive: the window's bills (F_ID, F_PAYID); aList: its payment list (loaded here).
    TCashProPaymentList(TClientDataSet& aReceive, TClientDataSet& aList);

    QString PayID() const { return m_payID; }
    void SetPayID(const QString& aPayID) { m_payID = aPayID.trimmed(); }
    // A new pay id of the current shop when there is none yet.
    void EnsurePayID();
    // The list as the server holds it for the pay id.
    void Reload();
    // What is paid: the sum of F_MONEY, 0 without rows.
    Currency Paid() const;
    bool HasKind(int aKind) const;

    // Kind 0: a payment of a type; a second zero row of one type is refused
    // ("不允许输入多次0金额[%s]").
    bool AppendPayment(const QString& aName, Currency aMoney, QString& oMessage);
    // Kind 6, one row: the hand discount of a bill (empty: the whole payment).
    bool AddRebatePayment(const QString& aReceiveID, Currency aRebate, QString& oMessage);
    // Kind 5, one row: the odd amount written off, at most OddmentMax and the rest due
    // ("零头不能大于" + OddmentMax).
    bool AddOddmentPayment(Currency aMoney, Currency aOddmentMax, Currency aRest,
                           QString& oMessage);
    // Kind 3, one row: the promotion in force.
    bool AddPromotionPayment(const QString& aName, const QString& aPromotionID, QString& oMessage);
    // Kind 9: the gift of a line; refused while a coupon is on it
    // ("该项目已使用券, 请先取消券后再进行赠送操作!").
    bool AppendPresentPayment(const QString& aLineID, const QString& aGoodsName,
                              Currency aAmount, QString& oMessage);
    // Removes the row of that id (kinds 0, 5, 6, 9, those with nothing to give back, and the
    // promotion's 3 on closing; the window offers no button for 3); false with the server's
    // message when it refuses, the row then kept.
    bool RemovePayment(const QString& aRowID, QString& oMessage);

    // Sends the rows deleted from the list (any kind; what a removal gives back is the
    // caller's); false with the server's message when it refuses, the deletion then undone.
    // The list is read back after a stored removal.
    bool SavePaymentListDelta(QString& oMessage);

    // On closing: the promotion row goes; when the list is then empty on the server, the pay
    // id is taken back from the bills, each checked again just before (a row another station
    // recorded meanwhile keeps it). The ids of the bills cleared.
    QStringList CheckRemovePayID();

    // Saves the list's pending rows with the bills' pay id; false with "支付记录保存失败:" when
    // the server refuses (the list is read back either way).
    bool UpdateReceivePayIDs(QString& oMessage);

    // A bill taken out of the checkout gives this pay id back (its payment rows stay under
    // the pay id). Read afresh and changed under the old-value check: a bill no longer under
    // this pay id is left as it is. False with the server's refusal.
    bool TakeOutReceive(const QString& aReceiveID, QString& oMessage);

private:
    bool locateKind(int aKind) const;
    void stampNewRow(int aKind, const QString& aName);

    TClientDataSet& m_receive;
    TClientDataSet& m_list;
    QString m_payID;
};
