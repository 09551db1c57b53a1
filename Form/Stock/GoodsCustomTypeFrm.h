#pragma once

#include "BaseFrm.h"
#include "GoodsAddClockRuleLogic.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class TDataSetGrid;
class TGoodsCustomTypeEditForm;

// "项目自定义分类": a shop's own item categories (the sales reports group by them) and the
// items of the current one.
class TGoodsCustomTypeForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TGoodsCustomTypeForm(QWidget* parent = nullptr);
    ~TGoodsCustomTypeForm() override;

    TGoodsCustomTypeListLogic& Logic() { return m_logic; }
    Q_INVOKABLE void LoadDataSource();
    void LoadDetail(const QString& aCustomTypeID);
    void btnAddClick();
    void btnEditClick();
    bool btnDeleteClick();

    std::function<void(TGoodsCustomTypeEditForm&)> ShowEdit;

    QComboBox* cbShop = nullptr;
    TDataSetGrid* grdType = nullptr;
    TDataSetGrid* grdDetail = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnClose = nullptr;

private:
    void open(const QString& aID);
    void typeChosen();
    TGoodsCustomTypeListLogic m_logic;
};

// "项目自定义分类编辑": one category, its name, remark and shop, and its items.
class TGoodsCustomTypeEditForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TGoodsCustomTypeEditForm(QWidget* parent = nullptr);
    ~TGoodsCustomTypeEditForm() override;

    TGoodsCustomTypeEditLogic& Logic() { return m_logic; }
    void SetID(const QString& aID) { m_logic.ID = aID; }
    void LoadDataSource();
    // ">", "<", "<<清空".
    bool btnAddClick();
    void btnRemoveClick();
    void btnClearClick();
    bool btnSaveClick();

    QLineEdit* edtID = nullptr;
    QLineEdit* edtName = nullptr;
    QLineEdit* edtRemark = nullptr;
    QComboBox* cbShop = nullptr;
    TDataSetGrid* grdItems = nullptr;
    TDataSetGrid* grdDetail = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnClear = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void writeFields();
    TGoodsCustomTypeEditLogic m_logic;
};
