/*
 * Stands in for the card dialog by noting calls in lists, counters or last values, and by
 * answering from fields the test sets beforehand. The logic reads the boxes through Entry, while
 * ShowSplit and ClearOtherMoney write into the same entry, so later calls see the amounts shown.
 * State builds up until a test clears it or assigns a new host, which also empties the entry and
 * turns grants and answers back to no.
 */
#pragma once

#include "Cash/ReadCardReader.h"

#include "dataset/ClientDataSet.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The card dialog as its logic sees it: what it was told, asked and shown, where it sent the
// cashier, and boxes the test fills. A split shown goes into the boxes as the dialog writes it.
class RecordingReadCardHost : public IReadCardHost
{
public:
    void Inform(const QString& aMessage) override { told << aMessage; }
    void Alarm(const QString& aMessage) override { alarmed << aMessage; }
    // Each answer is used up: with {false, true} the first question gets no and the second yes, so
    // a test with several cases refills the list.
    bool Ask(const QString& aQuestion) override
    {
        questions << aQuestion;
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    bool Authorize(int aRight, const QString& aSummary) override
    {
        // Right and summary share one string, such as "120 会员卡号:A0000002", so a single comparison
        // checks both.
        asked << QStringLiteral("%1 %2").arg(aRight).arg(aSummary);
        return lend;
    }
    bool AuthorizePayKind(const QString& aSummary) override
    {
        // Goes into the same list as Authorize under a fixed 303, and gets the same lend answer.
        asked << QStringLiteral("303 ") + aSummary;
        return lend;
    }
    void ShowPickList(TClientDataSet& aRows) override { picked = aRows.RecordCount(); }
    void FocusEntry(bool aOnlyWhenShown) override
    {
        focused << (aOnlyWhenShown ? QStringLiteral("shown") : QStringLiteral("always"));
    }
    void ClearEntry() override { ++cleared; }
    TReadCardEntry Entry() const override { return entry; }
    // The card amount is always written, the gift only by default or when usable. Without aDefault
    // the typed cash, bank and other amounts stay; with it cash comes from the split and the other
    // two become zero.
    void ShowSplit(const TReadCardLogic::TSplit& aSplit, bool aDefault) override
    {
        ++splits;
        entry.VIP = aSplit.VIP;
        if (aDefault || entry.GiftUsable)
            entry.GiftBox = aSplit.Gift;
        if (aDefault) {
            entry.Cash = aSplit.Cash;
            entry.Bank = entry.Other = Currency();
        }
        // The prefix is three characters long; a test that needs the amount cuts them off with
        // mid(3).
        shortfall = aSplit.ShowShortfall ? QStringLiteral("补现:") + aSplit.Shortfall.toString()
                                         : QString();
    }
    // The card and gift amounts are left as they are.
    void ClearOtherMoney() override { entry.Cash = entry.Bank = entry.Other = Currency(); }
    void ShowShortfall(const QString& aText) override { shortfall = aText; }
    void ShowNoRebateNote(bool aShown) override { noRebateNote = aShown; }
    void Focus(TReadCardBox aBox) override { boxes << aBox; }
    void Repay(bool aCredit, const QString& aClientID) override
    {
        repaid << (aCredit ? QStringLiteral("credit ") : QStringLiteral("arrears ")) + aClientID;
    }

    // Only counts; no member is loaded, so a test makes the following call itself.
    void ReadMemberAgain() override { ++readAgain; }
    TFingerCheck CheckFinger(const QString& aClientID) override
    {
        fingerChecked << aClientID;
        return finger;
    }
    void FingerProved(const QString& aClientID) override { proved << aClientID; }
    void OpenPassword() override { ++passwordOpened; }
    // Records the number but reports it as not entered.
    bool EnterSwiped(const QString& aNumber) override
    {
        swiped << aNumber;
        return false;
    }
    bool LoadCardNumber(const QString& aNumber) override
    {
        loadedNumbers << aNumber;
        return load ? load(aNumber) : false;
    }
    // Replaces the lines kept before, unlike the lists that grow with each call.
    void KeepCardLines(const QStringList& aLines) override { cardLines = aLines; }
    void ShowLastUse(const QString& aCaption) override { caption = aCaption; }
    void ShowCardReader() override { ++readerShown; }
    void ReplaceCard(const QString& aCardNo) override { replaced << aCardNo; }
    void ICCardPays() override { ++icCardPays; }
    void Cancel() override { ++cancelled; }

    TReadCardEntry entry;
    QStringList told, alarmed, questions, asked, focused, repaid;
    QList<bool> answers; // to the questions in turn; no once they run out
    QList<TReadCardBox> boxes;
    QString shortfall;
    bool noRebateNote = false;
    // Starts at -1 so that a list shown with no rows, 0, differs from none shown.
    int picked = -1;
    int cleared = 0;
    int splits = 0;
    // Answers every grant request until changed; it is not used up as answers are.
    bool lend = false;
    int readAgain = 0;
    TFingerCheck finger = TFingerCheck::NoFingers;
    QStringList fingerChecked, proved, swiped, loadedNumbers, cardLines, replaced;
    int passwordOpened = 0;
    // Loads the member of a card's number (none when unset).
    std::function<bool(const QString&)> load;
    QString caption;
    int readerShown = 0;
    int icCardPays = 0;
    int cancelled = 0;
};
