#pragma once

#include "BaseFrm.h"
#include "MinisterHeadShipLogic.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QPushButton;
class TDataSetGrid;
class TFieldLinks;

class TMinisterHeadShipBrowseEdiTForm;

// "推荐职务管理": the recommendation headships with the worker headships mapped to them in
// the chosen shop (rights 11 then 10).
class TMinisterHeadShipBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TMinisterHeadShipBrowseForm(QWidget* parent = nullptr);
    ~TMinisterHeadShipBrowseForm() override;

    TMinisterHeadShipBrowseLogic& Logic() { return m_logic; }
    // How the editor is shown (modal); tests answer it instead.
    std::function<void(TMinisterHeadShipBrowseEdiTForm& aEditor)> ShowEdit;

    void bbtnAddClick();
    void bbtnEditClick();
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
    void edit(const QString& aID);
    TMinisterHeadShipBrowseLogic m_logic;
};

// "推荐职务编辑": one recommendation headship; its worker headships move between "可映射"
// and "已映射" of the chosen shop, which cannot change while that shop's mapping is unsaved.
class TMinisterHeadShipBrowseEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TMinisterHeadShipBrowseEdiTForm(QWidget* parent = nullptr);
    ~TMinisterHeadShipBrowseEdiTForm() override;

    TMinisterHeadShipEditLogic& Logic() { return *m_logic; }
    void SetID(const QString& aID);
    // The browse window's lists, read again after each save.
    std::function<void()> Saved;

    void bbtnRightClick(); // ">": the selected free headships
    void bbtnLeftClick();  // "<": the selected mapped ones
    // Leaving the key and the name edits.
    bool dbeIDExit();
    void dbeNameExit();
    TMinisterHeadShipEditLogic::SaveStep bbtnSaveClick();

    QLineEdit* dbeID = nullptr;
    QLineEdit* dbeName = nullptr;
    QLineEdit* dbeOrderIndex = nullptr;
    QCheckBox* dbchAvailable = nullptr;
    QComboBox* cxlcbShop = nullptr;
    QLineEdit* edtShop = nullptr; // in the chooser's place while the mapping is unsaved
    QListWidget* lbFree = nullptr;
    QListWidget* lbMapped = nullptr;
    QPushButton* bbtnRight = nullptr;
    QPushButton* bbtnLeft = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnReturn = nullptr;
    QFrame* pnlAWoke = nullptr;

private:
    void showRecord();
    void showLists();
    void showShopLock();
    std::unique_ptr<TMinisterHeadShipEditLogic> m_logic;
    TFieldLinks* m_links = nullptr;
};
