/*
 * Passes login, rights, password and user or role changes to the server class TUserRule. Yes-or-no
 * answers come back as the result, while reasons and rights go into the caller's own o variables.
 * No logged-in user is remembered here; a caller that needs the rights string later has to keep
 * it.
 */
#include "UserRuleClient.h"

#include "methods/UserRuleMethods.h"

OleVariant TUserRuleClient::GetAll(bool aIsReGet)
{
    return call(TUserRule::GetAll, aIsReGet);
}

// The new password comes before the old one. Both are texts, so a swap still compiles: changing
// "a1" to "b2" is passed as user, "b2", "a1".
bool TUserRuleClient::UpdatePassword(const QString& aUser, const QString& aNewPassword,
                                     const QString& aOldPassowrd)
{
    return call(TUserRule::UpdatePassword, aUser, aNewPassword, aOldPassowrd);
}

bool TUserRuleClient::Login(const QString& aUser, const QString& aPassword, QString& oMessage,
                            QString& oPopedomValue, QString& oUserShopID)
{
    return call(TUserRule::Login, aUser, aPassword, oMessage, oPopedomValue, oUserShopID);
}

// There is no password to pass, so the fingerprint match must already have been made when this is
// called.
bool TUserRuleClient::LoginWithFingerPrint(const QString& aUser, QString& oMessage,
                                           QString& oPopedomValue, QString& oUserShopID)
{
    return call(TUserRule::LoginWithFingerPrint, aUser, oMessage, oPopedomValue, oUserShopID);
}

// The password keeps its place in the argument list even when aByFingerPrint is true. oState tells
// the refusals apart, which the bool alone can't do.
bool TUserRuleClient::CheckUserAccredit(const QString& aUser, const QString& aPassword,
                                        int aPopedom, bool aByFingerPrint, int& oState)
{
    return call(TUserRule::CheckUserAccredit, aUser, aPassword, aPopedom, aByFingerPrint, oState);
}

QString TUserRuleClient::ServerClassName() const
{
    return TUserRule::Class.toString();
}

bool TUserRuleClient::UpdateUserName(const QString& aOldName, const QString& aNewName,
                                     QString& oMessage)
{
    return call(TUserRule::UpdateUserName, aOldName, aNewName, oMessage);
}

bool TUserRuleClient::UpdateUserRole(const QString& aUserName, const QString& aRoleName,
                                     QString& oMessage)
{
    return call(TUserRule::UpdateUserRole, aUserName, aRoleName, oMessage);
}

// The user rows come first and the log row second; both are OleVariant, so the compiler won't
// notice a swap.
void TUserRuleClient::Save(const OleVariant& aDelta, const OleVariant& aDataUpLoadDelta,
                           int& oErrorCount, QString& oMessage)
{
    call(TUserRule::Save, aDelta, aDataUpLoadDelta, oErrorCount, oMessage);
}

bool TUserRuleClient::UpdateRoleName(const QString& aOldName, const QString& aNewName,
                                     QString& oMessage)
{
    return call(TUserRule::UpdateRoleName, aOldName, aNewName, oMessage);
}

OleVariant TUserRuleClient::GetRole()
{
    return call(TUserRule::GetRole);
}

OleVariant TUserRuleClient::GetUserByUserNameAndPass(const QString& aUserName,
                                                     const QString& aUserPass)
{
    return call(TUserRule::GetUserByUserNameAndPass, aUserName, aUserPass);
}
