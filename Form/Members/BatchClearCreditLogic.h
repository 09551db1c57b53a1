#pragma once

#include "Currency.h"
#include "dataset/ClientDataSet.h"

#include <QString>
#include <QStringList>

#include <functional>

// The settlement of several on-account bills ("批量还帐"), each on its own: by cash, bank card
// or another payment type through the server's settlement of that bill, or from the member's
// stored value with his card password checked by the server and the bill, his balance and
// credit and the log row "储值卡还账" in one save whose operation id is the bill's.
class TBatchClearCreditLogic
{
public:
    TBatchClearCreditLogic();

    // The opener's list copied in, every row selected and none settled here yet.
    void SetCredits(const TClientDataSet& aSource);
    TClientDataSet& Credits() { return m_credits; }
    void SelectAll(bool aOn);

    // The selected rows, counted and summed (rows settled before too).
    struct Selection
    {
        int count = 0;
        Currency total;
    };
    Selection Selected() const;
    // "共选中【n】笔挂账记录，确定用【 kind:total 】还帐吗？"
    static QString Question(const Selection& aSelection, const QString& aKind);

    // The direct settlement of every selected row that has no settlement date in the list;
    // aAfterFirst runs once after the first row handled. Answers the rows settled.
    int SettleDirect(const QString& aKind, const std::function<void()>& aAfterFirst = {});

    // Asks for a card password with the caption given; false when cancelled.
    using AskPassword = std::function<bool(const QString& aCaption, QString& oTyped)>;
    // Shows a refusal of one row (info or error icon).
    using Tell = std::function<void(const QString& aText, bool aError)>;
    // The stored-value settlement of every selected open row, each starting from aTyped;
    // a wrong password for a row's member asks again for that row only. With balances kept
    // on the cards, only the bills of the member whose card is on the reader are settled
    // ("请先读卡!" without one), and the card gets the server's balance after each.
    int SettleByCard(const QString& aTyped, const AskPassword& aAsk, const Tell& aTell);
    // The member was recognised by his fingerprint: his finger stands for the password, which
    // is then neither asked nor checked.
    bool FingerVerified = false;

    // The station's card key, deciphered.
    static QString CardKey();

private:
    bool writeCard(QStringList& ioCard);
    bool settleOneByCard(QString aTyped, const AskPassword& aAsk, const Tell& aTell);
    // The same for a member of the online platform: his record and the bill read from the
    // platform, the platform's save of both with the balance log row.
    bool settleOneByCardOnline(QString aTyped, const AskPassword& aAsk, const Tell& aTell);
    TClientDataSet m_credits;
};
