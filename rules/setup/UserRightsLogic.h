#pragma once

#include "OleVariant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TClientDataSet;

// What the users window decides about rights, grants, users and the discount limits, without
// a window: the rights strings as the server keeps them (one character per row of the rights
// list, "6" held, "5" not), the log remarks and the dialogs' checks.
namespace UserRights {

// One row of the rights list (cdsPopedom), in the server's order.
struct TRight
{
    int id = 0;
    QString name;
    int position = 0;       // F_VALUE: the character of the rights and grants strings, from 1
    bool header = false;    // "---" in the name: the start of a group
    bool hidden = false;    // "隐藏": not shown, written as "5"
    bool grantable = false; // F_IsTempPopedom = 1: its grant box is enabled
};

// The rows of the rights list in their order.
QList<TRight> ReadRights(TClientDataSet& aPopedom);
// The shown rights (neither headers nor hidden), in the order of the panel's boxes.
QList<TRight> ShownRights(const QList<TRight>& aRights);
// The position of the right of that name (first match), 0 when none.
int PositionOf(const QList<TRight>& aRights, const QString& aName);

// Character aPosition (from 1) of a rights or grants string is "6".
bool Held(const QString& aRights, int aPosition);
// aCount characters "5", with "6" at the positions held; positions outside 1..aCount are
// dropped.
QString BuildRightsString(int aCount, const QList<std::pair<int, bool>>& aStates);
// A stored string as the window writes it back: every shown right keeps its state, headers
// and hidden rights become "5", the length is the list's; aPosition (when > 0) takes aHeld.
QString Rewritten(const QString& aStored, const QList<TRight>& aRights, int aPosition = 0,
                  bool aHeld = false);

// "[name]from->to|" for every position whose character changed and that a rights row names;
// from/to "√" for "6" and "×" otherwise.
QString DescribeRightsChanges(const QString& aOld, const QString& aNew,
                              const QList<TRight>& aRights);
// " 用户:name 权限:…" and " 授权:…" for every modified user row of a delta of cdsUser.
QString DescribeUserChanges(const OleVariant& aDelta, const QList<TRight>& aRights);
// The remark of the users window's save.
QString SaveRemark(const QString& aOperator, const QString& aChanges);
// The remark of a role change.
QString RoleChangeRemark(const QString& aOperator, const QString& aUser, const QString& aRole);
// The remark of a lowest discount changed.
QString RebateRemark(const QString& aOperator, const QString& aUser, const QString& aValue);

// The dialog's modes and its check on OK.
enum class TEditMode
{
    AddUser,
    AddRole,
    RenameRole,
    RenameUser,
    ChangeShop,
    ChangeRole
};
struct TEditInput
{
    QString name;
    QString password;
    QString checkPassword;
    QString role;           // the role box's text
    QString currentRole;    // change role: the user's role now
    QStringList knownNames; // every user and role row's name, for role texts
};
enum class TEditField
{
    None,
    Name,
    Password,
    CheckPassword,
    Role
};
struct TEditRefusal
{
    QString message;
    TEditField focus = TEditField::None;
};
// The first failing check of the mode, nullopt when OK may close the dialog.
std::optional<TEditRefusal> CheckEdit(TEditMode aMode, const TEditInput& aInput);
// The dialog's caption of the mode.
QString EditCaption(TEditMode aMode);

// The lowest discount's check as it is typed.
enum class TRebateCheck
{
    Keep,
    Refuse,
    AskAbove100,
    AskZero
};
TRebateCheck CheckRebateValue(int aValue);
QString RebateText(TRebateCheck aCheck);

// The default password "重设密码" gives: six digits, else the refusal to show.
std::optional<QString> ResetPasswordRefusal(const QString& aPassword);

// The login log's bounds as sent: an empty edit is the open end.
QString LogStartText(const QString& aEdit);
QString LogEndText(const QString& aEdit);

} // namespace UserRights
