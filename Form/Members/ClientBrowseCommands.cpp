/*
 * Guards a card's cash refund, switches the SMS fee on for the shown members and builds the number
 * list of an SMS. The three functions share no state: the caller hands in the shown values and
 * reads the result from the return value, while questions to the server go through the rule
 * clients.
 */
#include "ClientBrowseCommands.h"

#include "ChangeClientPassWordLogic.h"

#include "Currency.h"
#include "Exception.h"
#include "MessageBox.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/HandBrandRuleClient.h"

using namespace Qt::StringLiterals;

namespace ClientBrowseCommands {

bool RefundMayOpen(const QString& aCardID, const QString& aCardTypeID, bool aVODMode)
{
    if (!aVODMode)
        return true;
    if (!aCardTypeID.trimmed().isEmpty()) {
        MsgBox(u"储值会员不允许退款!"_s, MB::ICONINFORMATION);
        return false;
    }
    TClientDataSet tags;
    tags.SetData(THandBrandRuleClient().GetBandByBindExpenseCardID(aCardID));
    if (tags.Active() && !tags.IsEmpty()) {
        tags.First();
        const TField* shown = tags.FindField(u"F_SHOWID"_s);
        MsgBox(u"未解绑["_s + (shown ? shown->AsString() : QString()) +
                   u"]手牌,不允许退款,请先解绑手牌!"_s,
               MB::ICONINFORMATION);
        return false;
    }
    // Comes after the two refusals, so no bill is checked out for a card that would be turned down
    // anyway. "No" is the default button, and a yes changes the bills on the server before the
    // refund window opens.
    if (!CheckCardAllCheckedOut(aCardID)) {
        if (MsgBox(u"会员卡["_s + aCardID + u"] 有未转为结账的单子是否全部转为结账!"_s,
                   MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
            return false;
        if (!CheckoutByExpenseCard(aCardID)) {
            MsgBox(u"会员卡["_s + aCardID + u"] 消费单全部转为结账失败! 请检查"_s,
                   MB::ICONINFORMATION);
            return false;
        }
    }
    return true;
}

int SwitchOnSMSFees(const QList<TShownMember>& aRows, TClientDataSet& aList, int aLimit,
                    const std::function<void()>& aAfterEach)
{
    int switched = 0;
    TClientRuleClient members;
    // Locate moves the cursor of aList, so afterwards it need not stand where the caller left it.
    for (const TShownMember& row : aRows) {
        if (row.Mobile.trimmed().isEmpty() ||
            !aList.Locate(u"F_ID"_s, OleVariant(row.ClientID.trimmed())))
            continue;
        // A masked or unreadable balance does not qualify.
        const std::optional<Currency> balance = Currency::parse(row.Balance.trimmed());
        // With aLimit 100 a shown 100.00 qualifies and 99.99 does not.
        if (!balance || *balance < Currency(aLimit))
            continue;
        QString message;
        bool on = false;
        // A throw counts as a refusal of this one member; the loop goes on with the next.
        try {
            on = members.UpdateSMSFee(row.ClientID.trimmed(), message);
        } catch (const std::exception&) {
            on = false;
        }
        if (!on)
            continue;
        ++switched;
        if (aAfterEach)
            aAfterEach();
    }
    return switched;
}

QString SmsNumbers(const QStringList& aMobiles)
{
    QStringList numbers;
    for (const QString& m : aMobiles)
        if (!m.trimmed().isEmpty())
            numbers << m.trimmed();
    return numbers.join(u';');
}

} // namespace ClientBrowseCommands
