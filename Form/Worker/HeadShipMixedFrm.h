#pragma once

#include "BaseFrm.h"
#include "HeadShipMixedLogic.h"

#include <functional>

class QComboBox;
class QFrame;
class QListWidget;
class QPushButton;
class TDataSetGrid;

class THeadShipMixedEdiTForm;

// "混排规则管理": the mixed-queue rules of the chosen shop (right 31). Closing it reads the
// program-wide rules again.
class THeadShipMixedBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit THeadShipMixedBrowseForm(QWidget* parent = nullptr);
    ~THeadShipMixedBrowseForm() override;

    THeadShipMixedBrowseLogic& Logic() { return m_logic; }
    // How the editor is shown (modal); tests answer it instead.
    std::function<void(THeadShipMixedEdiTForm& aEditor)> ShowEdit;

    void bbtnAddClick();
    void bbtnEditClick();
    // True when the rule was deleted.
    bool bbtnDeleteClick();
    void bbtnRefreshClick();

    QComboBox* cxlcbShop = nullptr;
    TDataSetGrid* cxgdMain = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnEdit = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnReturn = nullptr;

private:
    void edit(const QString& aGoodsID);
    THeadShipMixedBrowseLogic m_logic;
};

// "混排规则编辑": one item's rule, its headships moved between "所有职务" and "已选职务".
class THeadShipMixedEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit THeadShipMixedEdiTForm(QWidget* parent = nullptr);
    ~THeadShipMixedEdiTForm() override;

    THeadShipMixedEditLogic& Logic() { return m_logic; }
    void SetID(const QString& aGoodsID);

    void bbtnRightClick();    // ">"
    void bbtnAllRightClick(); // ">>"
    void bbtnLeftClick();     // "<"
    void bbtnAllLeftClick();  // "<<"
    THeadShipMixedEditLogic::SaveStep bbtnSaveClick();

    QComboBox* cxdblcbGoods = nullptr;
    QListWidget* lbAll = nullptr;
    QListWidget* lbChosen = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnReturn = nullptr;
    QFrame* pnlAWoke = nullptr;

private:
    void showLists();
    THeadShipMixedEditLogic m_logic;
};
