#pragma once

#include "DSProxyClient.h"

// The methods of the server class TUserRule that the station calls.
class TUserRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAll(bool aIsReGet);
    // True when the old password matches and the new one was stored.
    bool UpdatePassword(const QString& aUser, const QString& aNewPassword,
                        const QString& aOldPassowrd);
    // True when the user may log in; oMessage says why not, oPopedomValue is the rights
    // string and oUserShopID the user's shop (empty: every shop).
    bool Login(const QString& aUser, const QString& aPassword, QString& oMessage,
               QString& oPopedomValue, QString& oUserShopID);
    // The same for the user the station's own fingerprint match found.
    bool LoginWithFingerPrint(const QString& aUser, QString& oMessage, QString& oPopedomValue,
                              QString& oUserShopID);
    // Whether aUser may lend right aPopedom for one operation (0: the password only), the
    // password checked unless aByFingerPrint (the station's own match). oState: 0 the right
    // is held, 1 no such user, 2 wrong password, 3 stopped, 4 the right is not held. The
    // logged-in user of the connection stays as it is.
    bool CheckUserAccredit(const QString& aUser, const QString& aPassword, int aPopedom,
                           bool aByFingerPrint, int& oState);
    // Renames a user; oMessage says why not.
    bool UpdateUserName(const QString& aOldName, const QString& aNewName, QString& oMessage);
    // Gives a user a role (empty: his own rights).
    bool UpdateUserRole(const QString& aUserName, const QString& aRoleName, QString& oMessage);
    // The user rows of the delta and the one user log row describing the change.
    void Save(const OleVariant& aDelta, const OleVariant& aDataUpLoadDelta, int& oErrorCount,
              QString& oMessage);
    // Renames a role and the users who have it.
    bool UpdateRoleName(const QString& aOldName, const QString& aNewName, QString& oMessage);
    // The roles (no window calls it).
    OleVariant GetRole();
    // No window calls it.
    OleVariant GetUserByUserNameAndPass(const QString& aUserName, const QString& aUserPass);
};
