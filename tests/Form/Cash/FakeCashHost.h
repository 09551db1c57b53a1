/*
 * Stands in for the cashier window in the load dialog's tests. Commands append a text entry to one
 * shared list in call order, while queries answer from public members that a test fills in
 * beforehand. A test sets those answers, drives the form or the logic, and then reads the list
 * whole to check order, or filtered by prefix to check the values of one kind. Reading a flag or
 * setting the show-input flag leaves no entry, so such effects are checked on the member itself.
 */
#pragma once

#include "Cash/CashHost.h"

#include "dataset/ClientDataSet.h"

#include <QDialog>
#include <QStringList>

#include <functional>

// The classic cashier as the load dialog sees it: every call is written down ("what:value").
class FakeCashHost : public TCashHost
{
public:
    // Grows until a test clears it; a loop over several cases has to do so, or entries of an
    // earlier case satisfy the checks of a later one.
    QStringList calls;
    // Handed out by reference, so rows the tested code adds or removes are visible here directly,
    // separate from the shared data module's technician rows.
    TClientDataSet consumeWorker;
    bool printEnabled = true;
    bool clientCashOpen = false;
    bool showInputReceive = true;
    // What the modal dialog does while it "shows"; the fake never runs an event loop.
    std::function<int(QDialog&)> onShow;
    QString cabinetCard;
    QString boxQRCode;

    void SaveCheckOut(const QString& aPayKind) override { calls << u"SaveCheckOut:" + aPayKind; }
    void InputClient(bool aIsCheckOut, bool aIsVIPCard, int aShowType, bool aAskPassword) override
    {
        // Flags are written as 0 or 1: a call with true, false, 2, true gives
        // "InputClient:1,0,2,1".
        calls << QStringLiteral("InputClient:%1,%2,%3,%4")
                     .arg(int(aIsCheckOut))
                     .arg(int(aIsVIPCard))
                     .arg(aShowType)
                     .arg(int(aAskPassword));
    }
    void SetCashType(int aCashType) override
    {
        calls << u"CashType:" + QString::number(aCashType);
    }
    void LoadHangReceiveCaption(const QString& aQuotedReceiveID) override
    {
        calls << u"Caption:" + aQuotedReceiveID;
    }
    void SetReceiveID(const QString& aReceiveID) override { calls << u"ReceiveID:" + aReceiveID; }
    void SetIsUseHandBrand(bool aValue) override
    {
        calls << u"IsUseHandBrand:" + QString::number(int(aValue));
    }
    void SetPayButtonEnabled(TPayButton aButton, bool aEnabled) override
    {
        // The button goes in as its enum number, so a test builds the expected text from the same
        // enum value.
        calls << QStringLiteral("PayButton:%1,%2").arg(int(aButton)).arg(int(aEnabled));
    }
    bool IsPrintEnabled() const override { return printEnabled; }
    void bbtnPrintClick() override { calls << QStringLiteral("Print"); }
    TClientDataSet& CashConsumeWorker() override { return consumeWorker; }
    void RefreshDetail() override { calls << QStringLiteral("RefreshDetail"); }
    bool IsShowInputReceive() const override { return showInputReceive; }
    void SetShowInputReceive(bool aValue) override { showInputReceive = aValue; }
    void ClearPayOrderID() override { calls << QStringLiteral("ClearPayOrderID"); }
    bool IsClientCashOpen() const override { return clientCashOpen; }
    void CreateQRCode() override { calls << QStringLiteral("CreateQRCode"); }
    OleVariant OnlineClientByID(const QString& aClientID) override
    {
        calls << u"OnlineClient:" + aClientID;
        return OleVariant();
    }
    QString ReadCabinetCard(int aCabinetLockType) override
    {
        calls << u"ReadCabinetCard:" + QString::number(aCabinetLockType);
        return cabinetCard;
    }
    void CollectCards(const QString& aCardID) override { calls << u"CollectCards:" + aCardID; }
    QString CollectCardsWithBoxId(const QString& aCardID, const QString& aBoxID) override
    {
        calls << u"CollectCardsWithBoxId:" + aCardID + u',' + aBoxID;
        return boxQRCode;
    }
    void PrintCabinetQRCode(const QString& aQRCode, const QString& aShowID) override
    {
        calls << u"PrintQRCode:" + aQRCode + u',' + aShowID;
    }
    QRect CashGeometry() const override { return {}; }
    QRect DetailGridGeometry() const override { return {}; }
    QRect ClientMsgGeometry() const override { return {}; }
    int ShowModal(QDialog& aDialog) override
    {
        calls << QStringLiteral("ShowModal");
        // Without a hook the dialog counts as cancelled at once, so a test that sets none cannot
        // hang.
        return onShow ? onShow(aDialog) : int(QDialog::Rejected);
    }

    // The calls of one kind, without their prefix.
    QStringList of(const QString& aWhat) const
    {
        // The colon belongs to the match: asking for "CollectCards" does not pick up
        // "CollectCardsWithBoxId:...". Entries without a value, such as "ShowModal", have no colon
        // and are not found here; look for them in the list itself. "ReceiveID:R4" yields "R4".
        QStringList out;
        for (const QString& c : calls)
            if (c.startsWith(aWhat + u':'))
                out << c.mid(aWhat.size() + 1);
        return out;
    }
};
