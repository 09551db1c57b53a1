/*
 * Declares two windows over the add-clock rules: a list, and an editor that works on one rule at a
 * time. Each owns its logic object by value and lends it out through Logic(), so a reference or
 * dataset taken from there is valid no longer than the window itself.
 */
#pragma once

#include "BaseFrm.h"
#include "GoodsAddClockRuleLogic.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSetGrid;
class TGoodsAddClockRuleEditForm;

// "项目加钟规则": the shop's add-clock rules, each opened in "规则编辑".
class TGoodsAddClockRuleSettingForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TGoodsAddClockRuleSettingForm(QWidget* parent = nullptr);
    ~TGoodsAddClockRuleSettingForm() override;

    TGoodsAddClockRuleListLogic& Logic() { return m_logic; }
    void LoadDataSource();
    void btnAddClick();
    void btnEditClick();
    bool btnDeleteClick();

    // How the editor is shown (modal); tests drive it instead.
    std::function<void(TGoodsAddClockRuleEditForm&)> ShowEdit;

    TDataSetGrid* grdRule = nullptr;
    QLabel* lblRemind = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnClose = nullptr;

private:
    void open(const QString& aID);
    // Members are destroyed before the QWidget base deletes its child widgets, so no child may
    // touch this logic in its own destructor.
    TGoodsAddClockRuleListLogic m_logic;
};

// "规则编辑": one rule; "保存后继续添加" starts the next new rule after each save.
class TGoodsAddClockRuleEditForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TGoodsAddClockRuleEditForm(QWidget* parent = nullptr);
    ~TGoodsAddClockRuleEditForm() override;

    TGoodsAddClockRuleEditLogic& Logic() { return m_logic; }
    // Only stores the key in the logic; no rule is read and no control changes here.
    void SetID(const QString& aID) { m_logic.ID = aID; }
    void LoadDataSource();
    // True when saved.
    bool btnSaveClick();

    QLineEdit* edtID = nullptr;
    QComboBox* cbPreGoods = nullptr;
    QLabel* lblPreGoods = nullptr;
    QComboBox* cbCurGoods = nullptr;
    QLabel* lblCurGoods = nullptr;
    QCheckBox* chkNotAsNamed = nullptr;
    QCheckBox* chkSaveAndAdd = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void showRule();
    void goodsPicked(QComboBox* aBox, bool aPre);
    // As in the list window, this is gone before the child widgets are, so they must not use it
    // while being deleted.
    TGoodsAddClockRuleEditLogic m_logic;
    bool m_showing = false;
};
