#pragma once

#include "UserRightsLogic.h"

#include "BaseFrm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "用户编辑": the users window's dialog in one of its six modes (add a user or a role, rename
// either, change a user's shop or role). OK closes only when the mode's checks pass.
class TUserEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TUserEdiTForm(QWidget* parent = nullptr);

    // Sets the mode: caption, labels and the boxes it shows.
    void SetMode(UserRights::TEditMode aMode);
    UserRights::TEditMode Mode() const { return m_mode; }
    // The roles the role box lists and every user and role name a role text is checked
    // against; the user's role now (change role).
    void LoadRoleData(const QStringList& aRoles, const QStringList& aAllNames,
                      const QString& aCurrentRole = QString());
    // "复制(&C)" asks for no role.
    void HideRoleBox();
    // The shops of the shop box, the shop shown; disabled on a station without a shop.
    void LoadShopList(const QStringList& aShopIDs, const QString& aShop);

    QString Name() const;
    QString Password() const;
    QString Role() const;
    QString Shop() const;

    // OK: the mode's checks, the refusal shown with the failing box focused; true closes.
    bool OkClick();

    QLabel* lblName = nullptr;
    QLineEdit* edtName = nullptr;
    QLineEdit* edtPassword = nullptr;
    QLabel* lblPasswordCount = nullptr;
    QLineEdit* edtCheckPassword = nullptr;
    QLabel* lblCheckCount = nullptr;
    QComboBox* cbbRole = nullptr;
    QComboBox* cbbShop = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    UserRights::TEditMode m_mode = UserRights::TEditMode::AddUser;
    QStringList m_allNames;
    QString m_currentRole;
    bool m_roleShown = true;
    QList<QWidget*> m_nameRow, m_passwordRows, m_roleRow, m_shopRow;
};
