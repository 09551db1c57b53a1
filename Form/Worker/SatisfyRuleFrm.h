#pragma once

#include "BaseFrm.h"
#include "SatisfyRuleLogic.h"

#include "dataset/ClientDataSet.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class TDataSetGrid;
class TFieldLinks;

// The item picker of the rule editors: the filter box, the offered items, the chosen names
// and the four move buttons.
class TRuleItemPickerPanel : public QWidget
{
    Q_OBJECT
public:
    TRuleItemPickerPanel(TRuleItemPicker& aPicker, QWidget* aParent);
    // Shows the picker's lists again.
    void Refresh();

    QLineEdit* edtGoodsID = nullptr;
    TDataSetGrid* grid = nullptr;
    QListWidget* lbSelected = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnAddAll = nullptr;
    QPushButton* btnReturn = nullptr;
    QPushButton* btnReturnAll = nullptr;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    TRuleItemPicker& m_picker;
};

// "满意卡提成编辑": one satisfaction-card rule: number, reward, opinion and items.
class TSatisfyCardEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    // aRules: the rules the browse window has loaded, against which items are taken.
    TSatisfyCardEdiTForm(TClientDataSet* aRules, QWidget* aOwner = nullptr);
    ~TSatisfyCardEdiTForm() override;

    void SetShopID(const QString& aShopID);
    void SetID(const QString& aID);
    void SaveClick();
    // Called after each successful save (the browse window loads again).
    std::function<void()> OnSaved;

    TSatisfyCardEditLogic& Logic() { return m_logic; }

    QLineEdit* edtID = nullptr;
    QLineEdit* edtMoney = nullptr;
    QLabel* lblEffect = nullptr;
    QComboBox* cbbEffect = nullptr;
    TRuleItemPickerPanel* picker = nullptr;
    QPushButton* btnSave = nullptr;
    QFrame* pnlAWoke = nullptr;

private:
    void shown();

    TSatisfyCardEditLogic m_logic;
    TFieldLinks* m_links = nullptr;
    bool m_loading = false;
};

// "满意卡浏览": the satisfaction-card rules of a shop. Closing it reloads the shared rules the
// customer display rates with.
class TSatisfyCardBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TSatisfyCardBrowseForm(QWidget* aOwner = nullptr);

    void Load();
    void AddClick();
    void EditClick();
    void DeleteClick();

    TClientDataSet& Rules() { return m_rules; }
    // Shows the editor (tests: in place of the modal exec()).
    static inline std::function<void(TSatisfyCardEdiTForm&)> ShowEdit;

    QComboBox* cbbShop = nullptr;
    TDataSetGrid* grid = nullptr;

protected:
    void closeEvent(QCloseEvent* aEvent) override;

private:
    void edit(const QString& aID);

    TClientDataSet m_rules{QStringLiteral("cdsSatisfyCard")};
};

// "PK项目积分设置": PK item rules, one per chosen item, of one clock type and points.
class TGoodsScoreRuleEditForm : public TBaseForm
{
    Q_OBJECT
public:
    TGoodsScoreRuleEditForm(TClientDataSet* aRules, QWidget* aOwner = nullptr);

    void SetShopID(const QString& aShopID);
    void SetID(const QString& aID);
    void SaveClick();
    std::function<void()> OnSaved;

    TGoodsScoreRuleEditLogic& Logic() { return m_logic; }

    QComboBox* cbbClockType = nullptr;
    QLineEdit* edtScore = nullptr;
    TRuleItemPickerPanel* picker = nullptr;
    QPushButton* btnSave = nullptr;
    QFrame* pnlAWoke = nullptr;

private:
    void shown();

    TGoodsScoreRuleEditLogic m_logic;
    bool m_loading = false;
};

// "PK积分设置浏览": the PK item rules (tab "项目积分设置", edited in TGoodsScoreRuleEditForm) and
// the recharge rules, edited in the tab itself (tab "充值积分设置").
class TGoodsScoreRuleBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TGoodsScoreRuleBrowseForm(QWidget* aOwner = nullptr);

    void Load();
    void AddClick();
    void EditClick();
    void DeleteClick();

    void LoadSupplement();
    void SupplementAddClick();
    void SupplementSaveClick();
    void SupplementDeleteClick();
    void SupplementCancelClick();

    TClientDataSet& Rules() { return m_rules; }
    TClientDataSet& Supplement() { return m_supplement; }
    static inline std::function<void(TGoodsScoreRuleEditForm&)> ShowEdit;

    QTabWidget* tabs = nullptr;
    QComboBox* cbbShop = nullptr;
    TDataSetGrid* grid = nullptr;
    QComboBox* cbbSupplementShop = nullptr;
    TDataSetGrid* gridSupplement = nullptr;
    QComboBox* cbbRecordShop = nullptr;
    QComboBox* cbbCardType = nullptr;
    QLineEdit* edtSupplementScore = nullptr;
    QFrame* pnlAWoke = nullptr;

private:
    void edit(const QString& aID);

    TClientDataSet m_rules{QStringLiteral("cdsGoodsScoreRule")};
    TClientDataSet m_supplement{QStringLiteral("cdsSupplementScoreRule")};
    TClientDataSet m_cardTypes{QStringLiteral("cdsCardType")};
    TFieldLinks* m_links = nullptr;
};
