/*
 * Forwards each request of the expense windows to a rule client created for that single call, so
 * nothing is kept between calls.
 */
#include "ExpensesLogic.h"

#include "DefineUnt.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/ExpensesRuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "proxies/WorkerRuleClient.h"

namespace ExpensesLogic {

OleVariant Types()
{
    return TBaseInfoRuleClient().GetAll(T_EXPENSESTYPE, false, false);
}

OleVariant Shops()
{
    return TShopRuleClient().GetAll(false);
}

OleVariant Workers()
{
    return TWorkerRuleClient().GetAllNatural(true);
}

OleVariant ByAutoID(int aAutoID)
{
    return TExpensesRuleClient().GetDataByAutoID(aAutoID);
}

// SaveClick asks for a key only at the first save, so opening a blank record and closing it uses
// none.
int NewKey()
{
    return TAutoIDRuleClient().GetNewAutoID(T_EXPENSES, 1);
}

// The outcome comes back through the references: SaveClick starts the count at 0 and treats
// anything else as failure.
void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    TExpensesRuleClient().Save(aDelta, oErrorCount, oMessage);
}

OleVariant EnteredBetween(const QString& aShops, const QString& aStart, const QString& aEnd)
{
    return TExpensesRuleClient().GetDataByShopID(aShops, aStart, aEnd);
}

OleVariant Due(const QString& aShops, int aDays)
{
    return TExpensesRuleClient().GetDataByAwoke(aShops, aDays);
}

bool Delete(int aAutoID)
{
    return TExpensesRuleClient().DelDataByAutoID(aAutoID);
}

} // namespace ExpensesLogic
