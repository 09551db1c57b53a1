#pragma once

#include "UserLogic.h"

#include "BaseFrm.h"

#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabBar;
class TDataSetGrid;
class TUserEdiTForm;

// "用户管理": users and roles, their rights and grants right by right, by group or for several
// users at once; renames, shops, roles, stopping and password resets. The server decides
// (right 12, nobody changes his own rights); the window's checks only warn early.
class TUserForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TUserForm(QWidget* parent = nullptr);
    ~TUserForm() override;

    // Replaces the dialog's exec() in tests: true is OK.
    static std::function<bool(TUserEdiTForm&)> ShowEdit;

    TUserLogic& Logic() { return m_logic; }

    // The panel's boxes of shown right i (from 1): the right and its grant.
    QCheckBox* RightBox(int i) const;
    QCheckBox* GrantBox(int i) const;
    int ShownRightCount() const { return int(m_rightBoxes.size()); }

    void BuildRightsPanel();
    void LoadUsers();
    void ShowUserRights();
    // Positions the shared rows on the grid's current row; false without one.
    bool GotoGridRow(int aRow = -1);
    int ShownRows() const;

    void RightBoxClick(int i);
    void GrantBoxClick(int i);
    void GroupBoxClick(int aHeader, bool aGrants, bool aChecked);
    void SetAllRightBoxes(bool aChecked);
    void CopyRightsToGrants();
    void ApplyRightsToUsers();
    void FindChanged(const QString& aText);
    void TabChanged(int aTab);

    void AddClick();
    void CopyClick();
    void DeleteClick();
    void SaveClick();
    void RenameClick();
    void ResetPasswordClick();
    void ChangeShopClick();
    void ChangeRoleClick();
    void RefreshClick();
    // False keeps the window open.
    bool CloseQuery();

    QLabel* lblHint = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnEditName = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnCopy = nullptr;
    QPushButton* btnResetPassword = nullptr;
    QPushButton* btnEditShop = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnEditRole = nullptr;
    QPushButton* btnCopyToGrants = nullptr;
    QCheckBox* chkAllRights = nullptr;
    QCheckBox* chkMultiUser = nullptr;
    QCheckBox* chkHideStopped = nullptr;
    QLineEdit* edtFind = nullptr;
    QFrame* pnlAWoke = nullptr;
    QTabBar* tabUser = nullptr;
    TDataSetGrid* grdUser = nullptr;
    QScrollArea* scrlbxMain = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void ApplyGridFilter();
    void RefreshGrid();
    void RowClicked();
    QString BoxesString(bool aGrants) const;
    bool AskSaveFirst();
    void SetRightBoxesEnabled(bool aRoleRow);

    TUserLogic m_logic;
    QWidget* m_panel = nullptr;
    QList<QCheckBox*> m_rightBoxes;
    QList<QCheckBox*> m_grantBoxes;
    QList<int> m_positions; // the right's F_VALUE of each shown right
    QList<int> m_groupOf;   // the header index of each shown right (-1 before any)
    QList<bool> m_grantable;
    bool m_closing = false;
};
