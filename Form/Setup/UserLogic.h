#pragma once

#include "UserRightsLogic.h"

#include "dataset/ClientDataSet.h"

#include <QString>
#include <QStringList>

#include <optional>

// The users window's state and server calls over the shared user rows (cdsUser) and the
// rights list (cdsPopedom). The window positions the shared rows' cursor on the grid's row
// before it calls; what it shows comes back from here.
class TUserLogic
{
public:
    TUserLogic();

    enum class TTab
    {
        Users,
        Roles
    };
    void SetTab(TTab aTab) { m_tab = aTab; }
    TTab Tab() const { return m_tab; }
    void SetHideStopped(bool aOn) { m_hideStopped = aOn; }
    void SetMultiUser(bool aOn);
    bool MultiUser() const { return m_multi; }

    // The shared user rows (never null once the shared modules exist).
    TClientDataSet* Users() const;
    // A copy of every user and role row made at every load: role look-ups and the delete
    // check work on it.
    mutable TClientDataSet cdsUserClone;

    // Reloads the rights list; the positions and names the panel works with.
    void LoadRights();
    // The rights list of the shared dataset as read last.
    const QList<UserRights::TRight>& Rights() const { return m_rights; }
    void SetRights(QList<UserRights::TRight> aRights) { m_rights = std::move(aRights); }
    int RightsCount() const { return int(m_rights.size()); }

    // The rows the grid shows, in the dataset's filter language (applied by the grid, so the
    // rest of the program keeps seeing every row of the shared dataset).
    QString UsersFilter() const;
    // Loads every user and role from the server, copies them into cdsUserClone and goes back
    // to CurViewUser when set.
    void LoadUsers();

    QString CurViewUser;

    // The rights and grants strings to show for the current row: its role's when it names
    // one the clone holds, else its own.
    struct TShown
    {
        QString rights;
        QString grants;
        bool hasRole = false;
    };
    TShown ShowUserRights() const;

    // The last box clicked in multi-user mode: its right's name and state.
    QString aCheckName;
    bool aCheck = false;
    // The users ticked in multi-user mode, by name.
    QStringList Ticked;

    // Writes the boxes' strings to the current row (single mode) or the last clicked right to
    // every ticked user (multi-user mode); the refusal text when the current row has a role.
    std::optional<QString> ApplyRightsToUsers(const QString& aRights, const QString& aGrants);

    // "新增(&A)" and "复制(&C)" after the dialog: the refusal, else the row is appended.
    struct TNewRow
    {
        QString name;
        QString password;
        QString role;
        QString shop;
    };
    std::optional<QString> AddRow(const TNewRow& aRow, const QString& aBoxesRights);
    std::optional<QString> CopyRow(const TNewRow& aRow, const QString& aBoxesRights);
    // The role names (state 2) of the clone, for the dialog's role box.
    QStringList RoleNames() const;
    // Every user and role name of the clone.
    QStringList AllNames() const;
    // "删除(&D)" on the current row: the refusal, else the row is deleted locally.
    std::optional<QString> DeleteCurrent();
    // "修改店号(&M)": pending until saved.
    void ChangeShop(const QString& aShop);

    bool HasChanges() const;
    // "保存(&S)": the message to show (empty after a save that went through) and whether
    // it is an error.
    struct TAnswer
    {
        bool ok = false;
        QString message;
        bool error = false;
    };
    TAnswer SaveUsers(int aShownRows);
    // "修改用户角色" on the current row: edits it, saves everything pending with the log row.
    TAnswer ChangeRole(const QString& aRole);
    // "修改用户名(&E)" on the current row.
    TAnswer Rename(const QString& aNewName);
    // "重设密码" of a user to the installation's reset password.
    TAnswer ResetPassword(const QString& aUser);

    // The shops the dialog's shop box offers, by id, an empty one first.
    static QStringList ShopIDs();

    // The current row's fields.
    QString CurrentName() const;
    QString CurrentRole() const;
    QString CurrentShop() const;

    // The discount window: the users it shows, in the dataset's filter language.
    static QString DiscountUsersFilter();
    // One user log row "修改用户最低折扣" per modified user row of the delta of cdsUser; null
    // when none.
    static OleVariant BuildRebateLogDelta(const OleVariant& aUsersDelta);
    // "保存(&S)" of the discount window over the shared user rows.
    static TAnswer SaveRebates();

    // The login log of a period (the edits' texts, empty for an open end) and a shop list.
    static OleVariant LoadLoginLog(const QString& aStart, const QString& aEnd,
                                   const QString& aShops);

private:
    bool HasRole() const;
    QString RowText(QStringView aField) const;
    void WriteStrings(const QString& aRights, const QString& aGrants);

    TTab m_tab = TTab::Users;
    bool m_hideStopped = true;
    bool m_multi = false;
    QList<UserRights::TRight> m_rights;
};
