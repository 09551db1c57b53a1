#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TClientDataSet;

// The member browser's commands that act on the listed members themselves rather than open
// a window: the checks before a card's cash is refunded, switching on the monthly SMS fee
// and the numbers an SMS goes to. Questions and refusals go through MsgBox; the server
// decides.
namespace ClientBrowseCommands {

// "退卡返现": true when the refund window may open for the card. In VOD mode a member
// with a card type is refused ("储值会员不允许退款!"); a hand tag still bound to the card
// is refused; open bills of the card are checked out first when the user agrees.
bool RefundMayOpen(const QString& aCardID, const QString& aCardTypeID, bool aVODMode);

// One row of the grid as shown.
struct TShownMember
{
    QString ClientID;
    QString Mobile;
    QString Balance;
};
// "开启短信月费": for every shown row with a mobile whose card is in aList and whose shown
// balance reaches aLimit (whole yuan), the fee is switched on by the server, which checks
// the stored balance; aAfterEach runs after each success. Refusals are silent. The count
// switched on.
int SwitchOnSMSFees(const QList<TShownMember>& aRows, TClientDataSet& aList, int aLimit,
                    const std::function<void()>& aAfterEach);

// "短信(&S)": the shown mobiles joined by ";", empty ones left out.
QString SmsNumbers(const QStringList& aMobiles);

} // namespace ClientBrowseCommands
