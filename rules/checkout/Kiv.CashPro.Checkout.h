#pragma once

#include "Currency.h"
#include "DateTime.h"
#include "Kiv.CashBehavior.Messages.h"
#include "Kiv.CashPro.Routines.h"
#include "Kiv.CashPro.Types.h"
#include "OleVariant.h"
#include "WeChatPushMessages.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class TClientDataSet;

// The message a member gets after paying with the stored-value card.
struct TClientSMS
{
    QString CardId;
    QString Telephone;
    QString Name;
    QDateTime ConsumeTime;
    Currency Money;       // taken from the card
    Currency CurIntegral; // points earned by this checkout
    Currency Integral;    // the member's points in all
    Currency Balance;     // left on the card
    QString CheckOutID;
    QString ConsumeDetail; // the time-card lines: "<次卡>[A]1次剩9次,"
    QString Sex;           // "男" for a man, anything else a woman
    QString PayMentStr;    // "50元,现金:20元"
    QString EndDate;       // the card's end date, "3000-12-30" when it has none
    QString OpenId;
    QString KivUserID;
    Currency TotalSum; // the bill's receivable total
    bool IfWechat = false;
    bool IfSMS = false;
};

// The messages of a checkout travel to the after-commit road in its record.
Q_DECLARE_METATYPE(TClientSMS)

// Empty texts but Sex "男", the time now, zero amounts, no message.
void ClearClientSMS(TClientSMS& aSMS);
// The WeChat message of the record, addressed by the platform user id when there is one,
// else by the open id; false when it has neither. The texts carry real line breaks (the JSON
// writer escapes them).
bool ClientWeChatMsg(const TClientSMS& aSMS, const QString& aShopName, const QString& aShopPhone,
                     TCheckOutMsgNew& oMsg);
// The record as the values of the checkout SMS (the one filler both checkouts use), and the
// way this checkout shows them: the whole card number, the time "yyyy-MM-DD hh:nn".
TMemberSms ClientSmsValues(const TClientSMS& aSMS);
TMemberSms::TStyle ClientSmsStyle(const QString& aCallMan, const QString& aCallWoman);
// The SMS text: the template's eleven placeholders (each everywhere it stands) filled from
// the record; aCallMan for "男", else aCallWoman.
QString ClientSmsText(const TClientSMS& aSMS, const QString& aTemplate, const QString& aCallMan,
                      const QString& aCallWoman);
// F_PHONE of the current shop in the shared shop list; empty when not there.
QString GetShopPhone();

// The checkout of the bills of one payment id by the newer checkout window, in its calling
// order:
//   CheckCanCheckOutByPayID, Save (checks and prepares: totals, split lines onto new bills,
//   paid against due; nothing is sent), BeginCheckout (the checkout row, payment rows, the
//   paying members' balances with their log rows, time-card counts, used coupons, the bills
//   marked), SaveCheckout (everything in one TCheckOutRule.SaveByAllDelta call: stored whole
//   or refused), EndCheckout.
// One object per checkout run: the window's commit makes one for the press and drops it when
// the press is over, so two checkouts never share their rows, lists or messages, and nothing
// is left pointing at a window's datasets once the press is over (Save holds them only until
// SaveCheckout or EndCheckout).
// The ids (checkout, new bills, hang records, payment rows, log rows) are taken once per pay
// id and kept, process-wide and by value, until the checkout is stored, so a retry after a
// lost answer (another press, another object, even another window) sends the same set and
// the server stores nothing twice. The member messages go out once per checkout id, after
// the commit, off the user-interface thread, on the after-commit road (TCheckoutAfterCommit)
// that the classic checkout takes too; they travel there as copies.
// User-interface thread only.
class TCashProCheckout
{
public:
    TCashProCheckout();
    ~TCashProCheckout();
    TCashProCheckout(const TCashProCheckout&) = delete;
    TCashProCheckout& operator=(const TCashProCheckout&) = delete;

    // Ticked lines totalled (time-card lines, F_ISTIME 1, not summed; marked prior with
    // aIsPrior), unticked lines moved to one new bill per old bill (their technicians too,
    // the old bill's hang records copied), and the payments checked against the total. The
    // window's datasets are changed in place and held for BeginCheckout; nothing is sent.
    // oReceiveId: the new bills, quoted and joined by ",". False with "拆单失败!" or the
    // message of CanCheckout.
    bool Save(TClientDataSet& pvCdsReceive, TClientDataSet& pvCdsConsume,
              TClientDataSet& pvCdsConsumeWorker, TClientDataSet* pvCdsHangReceive,
              Currency pvSumMoney, QString& oReceiveId, TCashConsumeSum& oSum, QString& oMessage,
              bool pvIsPrior);
    // The lines added after a prior checkout (not prior, no source bill) moved to new bills
    // and saved at once (TConsumeRule.Save); no money moves.
    static bool SavePriorSplit(TClientDataSet& pvCdsReceive, TClientDataSet& pvCdsConsume,
                               TClientDataSet& pvCdsConsumeWorker, Currency pvSumMoney,
                               QString& oReceiveId, TCashConsumeSum& oSum, QString& oMessage);
    // The bill rows saved as they are (TConsumeRule.Save).
    static bool SaveConsume(TClientDataSet& pvCdsReceive, TClientDataSet& pvCdsConsume,
                            TClientDataSet& pvCdsConsumeWorker, QString& oMessage);
    // a paid against b due, exactly: "支付未完成, 结账失败!" or
    // "已收金额多于应收金额, 结账失败!".
    static bool CanCheckout(Currency a, Currency b, QString& oMessage);
    // True when no bill of the pay id is checked out.
    static bool CheckCanCheckOutByPayID(const QString& pvPayID);

    void Prepare();
    // The pay id's open bills into the lists; their ids quoted and joined by ",".
    QString LoadByPayID(const QString& pvPayID);
    // The bills, their lines and the pay id's payment list; answers the pay id.
    QString LoadReceives(const QString& pvReceives);
    // The checkout in the state; its id. Raises the proxy's exception when a server read
    // fails, and EKivException "会员卡余额不足" when a member's balance or time card no
    // longer covers what the list takes from it.
    QString BeginCheckout(const QString& pvPayID, TDateTime pvCheckoutTime,
                          const TCashConsumeSum& pvSum, bool pvIsPrior, const QString& pvOtherInfo);
    // The one call. True when stored now or by an earlier attempt (AlreadyDone()); false with
    // the server's message (or the lost connection's), the ids kept for the retry.
    bool SaveCheckout(QString& oMessage);
    void EndCheckout();

    // What the window reads after the save (valid until EndCheckout).
    QString CheckoutID() const;
    bool AlreadyDone() const;
    const TSortedStrings& RoomShowIdList() const;
    const TSortedStrings& RoomIdList() const;
    const TSortedStrings& HandBrandShowIdList() const;
    const TSortedStrings& HandBrandIdList() const;
    const TSortedStrings& QuotedHandBrandIdList() const;
    const TSortedStrings& QuotedReceiveIdList() const;
    const TSortedStrings& SpacedReceiveIdList() const;
    const TSortedStrings& PayTypeNames() const;
    // One message per paying member.
    const QList<TClientSMS>& ClientSMS() const;
    TClientDataSet& NewCheckout();
    TClientDataSet& NewCheckoutPayment();
    TClientDataSet& BillPaymentList();
    // The change set of the last SaveCheckout (tests, the journal).
    OleVariant LastChangeSet() const;

    // The checkout id kept for a pay id until its checkout is stored (empty when none).
    static QString KeptCheckoutID(const QString& aPayID);
    static void ForgetKeptIDs();
    // Where the member messages go instead of the relay and the SMS tool (tests); empty puts
    // the real delivery back.
    static void SetMessageDelivery(std::function<void(const TClientSMS&)> aDelivery);
    // Waits until the after-commit road and the messages handed to the background are out
    // (tests, shutdown).
    static bool WaitForMessages(int aMsecs = -1);

private:
    std::unique_ptr<struct TCashProCheckoutState> m_state;
};
