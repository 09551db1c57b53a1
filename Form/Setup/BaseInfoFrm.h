#pragma once

#include "BaseFrm.h"
#include "BaseInfoLogic.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;
class TDataSetGrid;
class TFieldLinks;

// "基础数据": one window over every small code table; the opener names the table and gives
// the caption. The tree on the left switches tables, or to the list of base tables itself.
class TBaseInfoForm : public TBaseForm
{
    Q_OBJECT
    Q_PROPERTY(QVariant BaseInfoType READ getBaseInfoType WRITE setBaseInfoType)
public:
    explicit TBaseInfoForm(QWidget* parent = nullptr);
    ~TBaseInfoForm() override;

    TBaseInfoLogic& Logic() { return m_logic; }
    QVariant getBaseInfoType() const { return m_logic.BaseInfoType(); }
    // A TBaseInfoType number or its name ("T_UNIT"): table mode on that table.
    void setBaseInfoType(const QVariant& aType);

    // The buttons and the tree, public so that tests press them as the user does.
    void bbtnAddClick();
    void bbtnDeleteClick();
    void bbtnCancelClick();
    bool bbtnSaveClick();
    void bbtnRefreshClick();
    void btnUpClick();
    void btnDownClick();
    void tvTableListClick(const QString& aText);

    QFrame* pnlTableList = nullptr;
    QTreeWidget* tvTableList = nullptr;
    TDataSetGrid* dbgBaseInfo = nullptr; // the table's rows (table mode)
    TDataSetGrid* dbgData = nullptr;     // the list of base tables (list mode)
    QLineEdit* dbeID = nullptr;
    QLineEdit* dbeName = nullptr;
    QLineEdit* dbeOrderIndex = nullptr;
    QLabel* lblShopID = nullptr;
    QComboBox* cbbShopID = nullptr;
    QCheckBox* cbShowAllShop = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnReturn = nullptr;
    QPushButton* bbtnCancel = nullptr;
    QPushButton* btnUp = nullptr;
    QPushButton* btnDown = nullptr;
    QFrame* pnlAWoke = nullptr;

protected:
    void showEvent(QShowEvent* aEvent) override;
    void done(int aResult) override;

private:
    void buildTree();
    void bindTable();
    void showMode();
    void shown();

    TBaseInfoLogic m_logic;
    QVBoxLayout* m_gridArea = nullptr;
    TFieldLinks* m_links = nullptr;
    bool m_closed = false;
};
