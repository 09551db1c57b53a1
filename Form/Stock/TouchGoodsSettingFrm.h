#pragma once

#include "BaseFrm.h"
#include "TouchGoodsLogic.h"

#include <QDialog>

#include <functional>

class QAction;
class QComboBox;
class QListWidget;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTabBar;
class TDataSetGrid;
class TTouchGoodsEditForm;

// "大屏澜穹盒项目设置": the categories and items of the shop's large-screen devices, per item
// type; saved to the server, then uploaded to the devices' side or downloaded from it.
class TTouchGoodsSettingForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TTouchGoodsSettingForm(QWidget* parent = nullptr);
    ~TTouchGoodsSettingForm() override;

    TTouchGoodsLogic& Logic() { return m_logic; }
    int GoodsType() const { return m_logic.GoodsType(); }
    void SetGoodsType(int aType);

    // What the wizard hands back, and "添加分类" by name.
    void AppendCategory(const QString& aCategoryName);
    void AppendGoods(const TArrGoods& aGoods);

    void Load();
    void btnAddCategoryClick();
    void pmmiRenameClick();
    void btnDeleteCategoryClick();
    void btnAddGoodsClick();
    void btnDeleteGoodsClick();
    void btnUpClick();
    void btnDownClick();
    bool btnSaveClick();
    void btnRefreshClick();
    bool btnUploadClick();
    bool btnDownloadClick();

    // How the wizard is shown (modal); tests drive it instead.
    std::function<void(TTouchGoodsEditForm&)> ShowWizard;

    QTabBar* tcType = nullptr;
    TDataSetGrid* grdCategory = nullptr;
    TDataSetGrid* grdGoods = nullptr;
    QPushButton* btnAddCategory = nullptr;
    QPushButton* btnDeleteCategory = nullptr;
    QPushButton* btnAddGoods = nullptr;
    QPushButton* btnDeleteGoods = nullptr;
    QPushButton* btnUp = nullptr;
    QPushButton* btnDown = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnUpload = nullptr;
    QPushButton* btnDownload = nullptr;
    QPushButton* btnClose = nullptr;
    QMenu* pmCategory = nullptr;
    QMenu* pmGoods = nullptr;

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    void showRows();
    void categoryChosen();
    void goodsChosen();

    TTouchGoodsLogic m_logic;
    bool m_loaded = false;
    bool m_showing = false;
};

// The item browser's "Q7项目设置": the settings window, modal over aParent.
void OpenTouchGoodsSetting(QWidget* aParent);

// The settings window while it is open (else null).
extern TTouchGoodsSettingForm* TouchGoodsSettingForm;

// "添加项目": the wizard choosing items on sale that stand in no category of the shop yet.
class TTouchGoodsEditForm : public QDialog
{
    Q_OBJECT
public:
    explicit TTouchGoodsEditForm(TTouchGoodsSettingForm& aSettings, QWidget* parent = nullptr);
    ~TTouchGoodsEditForm() override;

    TArrGoods SelectedGoods;

    // The pages: 0 "选择项目", 1 "确认选择".
    int Page() const;
    void ShowPage(int aPage);
    // Selects the free items of these ids on the first page (tests, and a caller's choice).
    void SelectIDs(const QStringList& aIDs);
    void btnNextClick();
    void btnPriorClick();
    void btnFinishClick();
    void cbTypeChanged(int aType);

    TClientDataSet cdsFree{QStringLiteral("cdsFree")};
    QComboBox* cbType = nullptr;
    QStackedWidget* pcPages = nullptr;
    TDataSetGrid* grdFree = nullptr;
    QListWidget* lstConfirm = nullptr;
    QPushButton* btnPrior = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnFinish = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void loadFree();
    void updateCaption();
    void updateButtons();

    TTouchGoodsSettingForm& m_settings;
};
