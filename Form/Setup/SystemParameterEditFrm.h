/*
 * Declares one window class whose tabs are built, loaded and saved by separate groups of methods
 * that share this object's fields. A build method creates a tab's controls and stores them in the
 * public pointers, a load method copies stored settings into those controls, and a save method
 * reads them back. The pointers start null, so the build must come before the load or save of the
 * same tab. The client datasets and the shop grid state are held in the object too, so they last
 * as long as the window.
 */
#pragma once

#include "BaseFrm.h"
#include "SystemParameterEditLogic.h"
#include "dataset/ClientDataSet.h"

#include <functional>

// Controls are held by pointer, so these names are enough here; a source that uses one includes
// its Qt header. TClientDataSet is held by value and needs its full definition.
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QVBoxLayout;
class TDataSetGrid;

// "系统参数设置": the server's system and shop parameters by category, the bath-house options,
// and this station's own settings (System.ini, the background-service switches, the
// filtered room board). Modal; docs/station/system-parameters.md. Each tab is built and run
// in a file of its own (SystemParameter<Tab>Tab.cpp).
class TSystemParameterEdiTForm : public TBaseForm
{
    Q_OBJECT
    // Set by the background-service window's "重新配置": opens on "后台服务配置".
    Q_PROPERTY(bool FBackgroundSetup MEMBER FBackgroundSetup)
public:
    explicit TSystemParameterEdiTForm(QWidget* parent = nullptr);
    ~TSystemParameterEdiTForm() override;

    // ---- the system tab
    void LoadSystemParameterRows();
    void LoadSystemCategories();
    void ShowAllSystem();
    void SystemCategoryClick(const QString& aCategory);
    void SearchSystemParameters(const QString& aKey);
    void ShowSystemRows(); // F12
    void SaveSystemParameterRows();

    // ---- the shop tab
    void LoadShopParameterRows();
    void ApplyShopParameterFilter();
    void LoadShopCategories();
    void ShowAllShop();
    void ShopCategoryClick(const QString& aCategory);
    void SearchShopParameters(const QString& aKey);
    void ToggleHiddenShopRows(); // F12
    void ShowCopyPanel();        // F11
    void SaveShopParameterRows();
    void CopyBetweenShops();
    void ExportShopParameters();
    void ImportShopParameters();
    void CopyFocusedCell(TDataSetGrid* aGrid);

    // ---- the bath-house tab
    void LoadBathhouseSetting();
    void SaveBathhouseSetting();
    void CheckGoodsTypeItems(const QString& aIDs);
    QString GetCheckedGoodsTypeIDs() const;

    // ---- the station tabs
    void LoadLocalSetting();
    // False when a value was refused (nothing written).
    bool SaveLocalSetting();
    void LoadBackgroundSetting();
    void SaveBackgroundSetting();
    void LoadRoomStateSetting();
    void SaveRoomStateSetting();
    void RebootShopStations();
    void ResetLocalTerminal();
    void ResetKivPay();

    // The station and room-board tabs pass this folder to their load and save calls alike; both
    // directions must agree on it, or a save would not show up in the next load.
    QString ProgramFolder() const;

    // Test seams for the modal file dialogs: the chosen file, empty for cancel.
    std::function<QString(const QString& aProposed)> ChooseExportFile;
    std::function<QString(const QString& aFolder)> ChooseImportFile;

    TClientDataSet cdsSystem;
    TClientDataSet cdsWorkerQueueParameter;
    TClientDataSet cdsCopy;
    TClientDataSet cdsFromShop;
    TClientDataSet cdsToShop;
    TClientDataSet cdsVGoods;
    // Holds the depots of the station's shop; LoadPrintersAndDepots copies its rows into
    // cxlcbDepot, name as text and id as item data.
    TClientDataSet cdsDepot;

    // The MEMBER property writes this field directly, so code that knows the form only as a
    // QObject can set it by name. No setter runs, so a change acts only when the field is next
    // read.
    bool FBackgroundSetup = false;
    bool Flag() const { return FShopState.Flag(); }
    QString LastType() const { return FShopState.LastType(); }

    QTabWidget* pcMain = nullptr;
    QWidget* tsSystem = nullptr;
    QWidget* tsShopParameter = nullptr;
    QWidget* tsBathhouse = nullptr;
    QWidget* tsStation = nullptr;
    QWidget* tsOther = nullptr;
    QWidget* tsBackground = nullptr;
    QWidget* tsRoomState = nullptr;

    // "系统设置"
    QWidget* CategoryButtons1 = nullptr;
    QLineEdit* edtMainKey = nullptr;
    QPushButton* btnSelectMain = nullptr;
    QPushButton* bbtnSave = nullptr;
    TDataSetGrid* cxGrid1 = nullptr;

    // "店内设置"
    QComboBox* cxlcbShopId = nullptr;
    QPushButton* btnRefresh = nullptr;
    QLineEdit* edtKey = nullptr;
    QPushButton* btnSelect = nullptr;
    QPushButton* btnSaveForShop = nullptr;
    QPushButton* bbtnOutExcel = nullptr;
    QPushButton* bbtnInExcel = nullptr;
    QWidget* CategoryButtons2 = nullptr;
    QGroupBox* pnlBottom = nullptr;
    QComboBox* cbbFromShop = nullptr;
    QComboBox* cbbToShop = nullptr;
    QPushButton* btnCopy = nullptr;
    TDataSetGrid* cxGrid2 = nullptr;
    QMenu* pmGrid = nullptr;
    QAction* mniCopy = nullptr;

    // "浴场设置": one control per parameter, by its object name (BathhouseParameters()).
    QListWidget* cbbRoomisLeastGoodsType1 = nullptr;
    QPushButton* btnBathRestore = nullptr;
    QPushButton* btnBathSave = nullptr;

    // "本地配置" and "其它配置"
    QCheckBox* chkIsLockSoft = nullptr;
    QLineEdit* edtLockSec = nullptr;
    QCheckBox* chkTTSAutoRun = nullptr;
    QLineEdit* edtTTSFileName = nullptr;
    QCheckBox* chkZOLVAttAutoRun = nullptr;
    QLineEdit* edtZOLVAttFileName = nullptr;
    QCheckBox* chkZOLVSmartAutoRu = nullptr;
    QLineEdit* edtZOLVSmartFileName = nullptr;
    QCheckBox* chkRestServiceAutoRun = nullptr;
    QLineEdit* edtRestServiceFileName = nullptr;
    QCheckBox* chkAutoRunCallSmart = nullptr;
    QLineEdit* edtCallSmartFileName = nullptr;
    // Display only: this box and the address below are disabled, loaded by LoadLocalSetting and
    // not read by SaveLocalSetting.
    QComboBox* cbbConntionType = nullptr;
    QLineEdit* edtDataBaseAddr = nullptr;
    QCheckBox* chkAutoUpdate = nullptr;
    QCheckBox* chkAutoAwoke = nullptr;
    QCheckBox* chkAutoBack = nullptr;
    QLineEdit* edtIP = nullptr;
    QLineEdit* edtPort = nullptr;
    QComboBox* cbCheckOut = nullptr;
    QComboBox* cbSupplement = nullptr;
    QComboBox* cbViewCard = nullptr;
    QComboBox* cxlcbDepot = nullptr;
    QLineEdit* edtRoomArea = nullptr;
    QCheckBox* chkRoomcallPopWindow = nullptr;
    QLineEdit* edtRoomCallHintSec = nullptr;
    // One of three choices, stored as a number: 0 here, 1 and 2 for the next two.
    QRadioButton* chkMonitorFrmDefault = nullptr;
    QRadioButton* chkMonitorFrm1 = nullptr;
    QRadioButton* chkMonitorFrm2 = nullptr;
    QCheckBox* chkIsCheckoutComputer = nullptr;
    QCheckBox* chkKivPay = nullptr;
    QLineEdit* edtKivPayTerminalSN = nullptr;
    // Has the name of a static function of TKivPayRule; inside this class the bare name is this
    // line edit, so the function needs its class prefix.
    QLineEdit* KivPayTerminalKey = nullptr;
    QLineEdit* edtKivPayBaseURI = nullptr;
    QLabel* lblpayKey = nullptr;
    QLabel* lblKeyTime = nullptr;
    QPushButton* btnReboot = nullptr;
    QPushButton* btnResetLocalTerminalID = nullptr;
    QPushButton* btnResetKivPay = nullptr;

    // "后台服务配置": the switches by control name (BackgroundSwitchNames()).
    QCheckBox* chkOpenAutoSMSFee = nullptr;
    QCheckBox* cbAutoCheckoutWhenDown = nullptr;

    // "房态设置"
    QSpinBox* seStartRoomAmount = nullptr;
    QSpinBox* seEndRoomAmount = nullptr;
    QLineEdit* leRoomAmountSuffix = nullptr;
    QSpinBox* seRoomAmountTabWidth = nullptr;
    QSpinBox* seRoomTypeTabWidth = nullptr;
    QSpinBox* seFloorTabWidth = nullptr;
    QSpinBox* seHeadShipTabWidth = nullptr;
    QSpinBox* seWorkerRoomTabWidth = nullptr;
    // The button ids 0 to 2 are the stored floorItem value. The object name rgShowFloor sits on
    // the group box around the buttons, so a lookup by name finds that box and not this group.
    QButtonGroup* rgShowFloor = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    // Builders return the page; the station, other and room-board ones create it without a parent,
    // so the caller has to adopt it, which is what later frees the page and its controls.
    QWidget* buildSystemTab();
    QWidget* buildShopTab();
    QWidget* buildBathhouseTab();
    QWidget* buildStationTab();
    QWidget* buildOtherTab();
    QWidget* buildBackgroundTab();
    QWidget* buildRoomStateTab();
    void fillCategoryButtons(QWidget* aPanel, const QStringList& aCategories, bool aShop);
    void LoadShopLists();
    // Fills the choices of boxes that buildStationTab created. LoadLocalSetting comes after it,
    // because a stored depot can be selected only when its id is already in the list.
    void LoadPrintersAndDepots();
    QString shopBoxText() const;
    QWidget* bathControl(const QString& aName) const;
    void fillGoodsBox(QComboBox* aBox, TClientDataSet& aList);

    ParameterEdit::TShopGridState FShopState;
    bool FShownOnce = false;
};

// Registers the window with the form registry (the menu, the background window and the
// after-login depot check open it by its class name).
void RegisterSystemParameterEditForm();
