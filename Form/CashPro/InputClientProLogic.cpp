/*
 * Runs the member look-up's server queries and words its refusals, keeping no state between calls.
 * Rows land in the dataset the caller passes in, and each load replaces what was there. FindClient
 * tries LoadClient first and falls back to the wider search; both paths blank the password column
 * before the caller sees the rows.
 */
#include "InputClientProLogic.h"

#include "dataset/ClientDataSet.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/PayOrderRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

void dropPasswords(TClientDataSet& aClients)
{
    TField* password = aClients.FindField(u"F_PASSWORD");
    if (!password || aClients.IsEmpty())
        return;
    // With logging off, the blanked passwords do not count as pending changes of the list. The
    // caller's setting is put back after the loop.
    const bool logged = aClients.LogChanges();
    aClients.SetLogChanges(false);
    for (aClients.First(); !aClients.Eof(); aClients.Next()) {
        aClients.Edit();
        password->SetValue(OleVariant());
        aClients.Post();
    }
    aClients.SetLogChanges(logged);
    aClients.First();
}

} // namespace

int TInputClientProLogic::ManualRight(const QString& aMemberShop, const QString& aCurShop)
{
    // Both ids are trimmed, so "S1 " and "S1" are the same shop and give 68.
    return aMemberShop.trimmed() != aCurShop.trimmed() ? 120 : 68;
}

QString TInputClientProLogic::OverpaidText(Currency aPaid, Currency aDue)
{
    return u"已付金额[%1]超出应付金额[%2]\r\n请首先移除支付或采用其他付款组合"_s.arg(
        aPaid.toString(), aDue.toString());
}

QString TInputClientProLogic::NoCountsText(const QString& aClientID, const QString& aClientName,
                                           const QString& aGoodsID, const QString& aGoodsName)
{
    // All four values go in with one arg call, so a name that itself contains "%3" is left as it
    // is.
    return u"会员[%1|%2]没有项目[%3|%4]的次数"_s.arg(aClientID, aClientName, aGoodsID, aGoodsName);
}

int TInputClientProLogic::LoadClient(TClientDataSet& aClients, const QString& aClientID)
{
    aClients.SetData(TClientRuleClient().GetByID(aClientID));
    dropPasswords(aClients);
    return aClients.RecordCount();
}

int TInputClientProLogic::FindClient(TClientDataSet& aClients, const QString& aText,
                                     const QString& aShop)
{
    if (LoadClient(aClients, aText) == 1)
        return 1;
    // This replaces the rows of the card number read, so the two results do not mix.
    aClients.SetData(
        TClientRuleClient().GetByNameByPhoneByMoveTelByNameABCOrderByShopId(aText, aShop));
    dropPasswords(aClients);
    return aClients.RecordCount();
}

QString TInputClientProLogic::ScannedPayOrder(const QString& aPayID, int aSeconds)
{
    return TPayOrderRuleClient().CheckHaveOrder(aPayID, aSeconds);
}

QString TInputClientProLogic::ClientOfPayOrder(const QString& aPayOrderID)
{
    return TPayOrderRuleClient().GetClientIDByPayOrderID(aPayOrderID);
}
