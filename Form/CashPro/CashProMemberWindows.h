#pragma once

#include <QString>

#include <functional>

class QWidget;

// The member windows that the newer cashier's member dialogs open and other parts of the
// station provide: the pay-code scan ("TSlashBarCodeForm"), a new recharge
// ("TSupplementEdiTForm"), the card transfer ("TCardChangeEdiTForm") and the password change
// ("TChangeClientPassWordForm"). Each goes through the form registry; a window that is not
// registered (its part is absent) is skipped. Tests put their own in place.
struct TCashProMemberWindows
{
    // True with the member whose pay code was scanned.
    std::function<bool(QWidget* aOwner, QString& oClientID)> ScanPayCode;
    // A new recharge of the member; returns when its window closes.
    std::function<void(QWidget* aOwner, const QString& aClientID)> Recharge;
    // The card transfer of the member, captioned "转卡".
    std::function<void(QWidget* aOwner, const QString& aClientID)> CardChange;
    // True when the member's password was changed.
    std::function<bool(QWidget* aOwner, const QString& aClientID)> ChangePassword;
};

// The windows in use; starts with the form-registry ones.
TCashProMemberWindows& cashProMemberWindows();

// Test double: puts its windows in place for its lifetime and the former ones back after.
class TScopedCashProMemberWindows
{
public:
    explicit TScopedCashProMemberWindows(TCashProMemberWindows aWindows);
    ~TScopedCashProMemberWindows();
    TScopedCashProMemberWindows(const TScopedCashProMemberWindows&) = delete;
    TScopedCashProMemberWindows& operator=(const TScopedCashProMemberWindows&) = delete;

private:
    TCashProMemberWindows m_saved;
};
