/*
 * Holds the rules of card payment without any window: what to propose, whether an amount may be
 * confirmed, how many points it earns and what the resulting member record contains. The
 * calculations read the current row of the datasets they are given and change nothing there.
 * Password, points scheme and time-card counts come from the server through the rule clients.
 */
#include "ClientProLogic.h"

#include "dataset/ClientDataSet.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/IntegralProjectRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

// A closed or empty dataset, a missing field and a null all read as zero, so callers can compare
// and subtract without checking first.
Currency cplMoney(const TClientDataSet& aRow, QStringView aField)
{
    const TField* f = aRow.Active() && !aRow.IsEmpty() ? aRow.FindField(aField) : nullptr;
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

int cplInt(const TClientDataSet& aRow, QStringView aField)
{
    const TField* f = aRow.Active() && !aRow.IsEmpty() ? aRow.FindField(aField) : nullptr;
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

QString cplText(const TClientDataSet& aRow, QStringView aField)
{
    const TField* f = aRow.Active() && !aRow.IsEmpty() ? aRow.FindField(aField) : nullptr;
    return f && !f->IsNull() ? f->AsString() : QString();
}

} // namespace

Currency TClientProLogic::Points(Currency aAmount, const TClientDataSet& aScheme)
{
    if (!aScheme.Active() || aScheme.IsEmpty() || cplInt(aScheme, u"F_INTEGRALTYPE") != 0)
        return {};
    const Currency perPoint = cplMoney(aScheme, u"F_INTEGRALMONEY");
    if (perPoint <= Currency())
        return {};
    // With 10 per point, an amount of 25 earns 2.5 points, or 2 when only whole points are given.
    // The test above keeps the divisor positive.
    const Currency points = aAmount / perPoint;
    if (cplInt(aScheme, u"F_INTEGRALMOD") == 1)
        return Currency(points.truncated());
    return points;
}

bool TClientProLogic::IsDiscountCard(const TClientDataSet& aMember)
{
    // One rate below 100 is enough: 100, 100 and 88 make a discount card.
    for (QStringView field : {u"F_SERVEREBATE", u"F_SERVEREBATE1", u"F_SERVEREBATE2"})
        if (cplMoney(aMember, field) < Currency(100))
            return true;
    return false;
}

TClientProLogic::Check TClientProLogic::ConfirmCheck(Currency aAmount,
                                                     const TClientDataSet& aMember)
{
    // Zero is tested first, so a card without discount gets the zero message whatever its balance.
    // An amount equal to the balance passes.
    if (aAmount.isZero() && !IsDiscountCard(aMember))
        return Check::ZeroNotDiscount;
    if (Balance(aMember) < aAmount)
        return Check::Insufficient;
    return Check::Pass;
}

Currency TClientProLogic::Proposed(Currency aRestNeed, Currency aBalance, QString& oCaption)
{
    // Cleared first because an empty caption tells the caller that the balance covers the whole
    // sum due.
    oCaption.clear();
    if (aBalance <= Currency()) {
        oCaption = u"余额为零"_s;
        return {};
    }
    if (aBalance < aRestNeed) {
        oCaption = u"余额不足"_s;
        return aBalance;
    }
    return aRestNeed;
}

TOutClientInfo TClientProLogic::ClientInfo(const TClientDataSet& aMember, Currency aAmount,
                                           Currency aPoints, const QString& aOpenID,
                                           bool aIsReadCard)
{
    TOutClientInfo info;
    info.ClientName = cplText(aMember, u"F_NAME");
    info.ClientID = cplText(aMember, u"F_ID");
    info.ClientPayMoney = aAmount;
    info.ClientGetIntegral = aPoints;
    // The balance left after this payment, worked out here only: 200 less 80 gives 120, while the
    // member row still says 200.
    info.ClientCanCostMoney = Balance(aMember) - aAmount;
    info.ClientActualRebate = cplMoney(aMember, u"F_REBATE");
    info.IsTime = false;
    info.OpenID = aOpenID;
    info.IsReadCard = aIsReadCard;
    return info;
}

bool TClientProLogic::PasswordMatches(const QString& aClientID, const QString& aTyped)
{
    // The station never holds the card password: the server compares.
    QString message;
    // Only the yes or no is passed on; the text the server puts in message is dropped.
    return TClientRuleClient().CheckPassword(aClientID, aTyped, message);
}

Currency TClientProLogic::Balance(const TClientDataSet& aMember)
{
    // The one place that names the balance field, so the proposal, the check and the record all
    // work from the same figure.
    return cplMoney(aMember, u"F_CANCOSTMONEY");
}

OleVariant TClientProLogic::PointsScheme()
{
    return TIntegralProjectRuleClient().GetAll(true);
}

OleVariant TClientProLogic::TimeCounts(const QString& aClientID)
{
    return TClientRuleClient().GetVMemberByTimeByID(aClientID);
}
