// The password window's server calls, and the card's open-bill routines.
#include "ChangeClientPassWordLogic.h"

#include "AppInfo.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ExpenseCardRuleClient.h"
#include "proxies/ReceiveRuleClient.h"

using namespace Qt::StringLiterals;

namespace TChangeClientPassWordLogic {

OleVariant MemberByID(const QString& aID)
{
    return TClientRuleClient().GetByID(aID);
}

OleVariant MembersLike(const QString& aText)
{
    return TClientRuleClient().GetByNamePhoneMoveTelNameABC(aText);
}

bool CheckPassword(const QString& aID, const QString& aTyped, QString& oMessage)
{
    return TClientRuleClient().CheckPassword(aID, aTyped, oMessage);
}

bool ChangePassword(const QString& aID, const QString& aOldTyped, const QString& aNewSealed,
                    bool aForced, const OleVariant& aJournal, QString& oMessage)
{
    return TClientRuleClient().ChangePassword(aID, aOldTyped, aNewSealed, aForced, aJournal,
                                              oMessage);
}

} // namespace TChangeClientPassWordLogic

bool CheckCardAllCheckedOut(const QString& aCardID)
{
    return TReceiveRuleClient().CheckIsAllCheckoutByCardId(aCardID, gShopID);
}

bool CheckoutByExpenseCard(const QString& aCardID)
{
    // The shared request row: shop, user and the card where a hand tag would stand.
    TClientDataSet own;
    TClientDataSet* info = CdsDataSet(&TCdsDSSM::cdsUserInfo);
    if (!info) {
        for (const QString& name :
             {u"F_SHOPID"_s, u"F_USERID"_s, u"F_HANDBRANDID"_s, u"F_ROOMID"_s, u"F_DEPARTMENT"_s})
            own.AddFieldDef(name, ftString, 50);
        info = &own;
    }
    if (info->Active())
        info->EmptyDataSet();
    else
        info->CreateDataSet();
    info->MergeChangeLog();
    info->Append();
    info->FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
    info->FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
    info->FieldByName(u"F_HANDBRANDID"_s)->SetAsString(aCardID);
    if (TField* department = info->FindField(u"F_DEPARTMENT"_s))
        department->SetAsString(QString());
    info->Post();
    int errors = -1;
    QString message;
    TExpenseCardRuleClient().CheckOutByExpenseCard(aCardID, info->Delta(), errors, message);
    return errors == 0;
}
