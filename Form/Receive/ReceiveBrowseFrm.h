#pragma once

#include "BaseFrm.h"
#include "BoardDropWindows.h"
#include "ReceiveBrowseLogic.h"
#include "ReceiveBrowserGateway.h"

#include <QPointer>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTabWidget;
class QWidget;
class TCheckComboBox;
class TDataSetGrid;

// The open-bill browser ("未结帐单"): the open bills of the user's shops, or the bills settled in
// a period, with the lines of the selected bill and the hang records; from here bills are
// opened, added, checked out, deleted, split, grouped and hung. One instance (BrowseForm);
// closing frees it. What it decides is in TReceiveBrowseLogic and TReceiveDeleteLogic.
class TReceiveBrowseForm : public TBaseForm, public IBoardBillSearchWindow, public IReceiveBrowser
{
    Q_OBJECT
    Q_PROPERTY(QString edtRoom READ roomText WRITE setRoomText)
    Q_PROPERTY(QString edtHandBrand READ handBrandText WRITE setHandBrandText)
public:
    explicit TReceiveBrowseForm(QWidget* parent = nullptr);
    ~TReceiveBrowseForm() override;

    TReceiveBrowseLogic& Logic() { return m_logic; }
    // The number of bills the list shows (the pick-up reminder reads it).
    int ReceiveCount() const;
    bool IsLoading() const;

    QString roomText() const;
    void setRoomText(const QString& aText);
    QString handBrandText() const;
    void setHandBrandText(const QString& aText);

    // Actions, also reached through the buttons and menus.
    void EditData();
    void AddData();
    void CheckOut();
    void QuickCheckOut(const QString& aText, bool aSeparate = false);
    void DeleteData();
    void HangReceive();
    void ModifyHangReason();
    void CancelHang();
    void ModifyHangWorker();
    void EditHangBill();
    void FilterHangBills();
    void UpdatePersonAmount();
    void CancelReceiveLocking();
    void ShowRoomLog();
    void SetCheckedOutView(bool aSettled);
    void ChooseQuickPeriod(int aIndex);
    // The hang records of the selected bill (by bill) or of the shop, as the view asks.
    void LoadHangRecords(bool aForScroll);
    bool LoadHangOfReceive(const QString& aQuotedReceiveID);
    void LoadHangReceives(bool aByPeriod);

    QMenu* ReceiveMenu() const { return m_receiveMenu; }
    QMenu* HangMenu() const { return m_hangMenu; }

    void SearchTypedRoomOrHandBrand() override { bbtnSearchClick(); }
    void SetTypedTile(bool aIsRoom, const QString& aShowID) override;

public slots:
    void LoadDataSource() override;
    void bbtnSearchClick();

protected:
    void OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                     const QVariant& aValue) override;
    void OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void InitRightControls();
    void SetMenuByCheckOutState();
    void applyReceiveFilter();
    void receiveScrolled();
    void showLinesOfCurrent();
    void refreshGrids();
    void restoreSettings();
    void storeSettings();
    bool right(int aNo) const;
    QString currentShop() const;
    std::function<void()> refreshCallback();
    bool locateCurrentReceive();

    TReceiveBrowseLogic m_logic;
    TBackgroundTask m_loadTask;
    bool FIsLoading = false;
    bool m_menuStateSet = false;
    QString m_lastFilter;

    QLineEdit* edtHandBrand;
    QLineEdit* edtRoom;
    TCheckComboBox* cxccbShop;
    QRadioButton* rbNotCheckOut;
    QRadioButton* rbCheckOuted;
    QDateTimeEdit* dbdtehStart;
    QDateTimeEdit* dbdtehEnd;
    QComboBox* cbYestDateTime;
    QCheckBox* cbShowHangReceive;
    QComboBox* ComboBox1;
    QLineEdit* edtFind;
    QWidget* pnlDelivery;
    QCheckBox* cbOnlyBirthday;
    QDateEdit* dtpDeliveryStartDate;
    QDateEdit* dtpDeliveryEndDate;
    QPushButton* bbtnSearch;
    QPushButton* bbtnAdd;
    QPushButton* bbtnEdit;
    QPushButton* bbtnDelete;
    QPushButton* bbtnCheckOut;
    QPushButton* bbtnDisconnect;
    QPushButton* btnGroup;
    QPushButton* btnHang;
    QPushButton* btnCheckHang;
    QPushButton* bbtnRefresh;
    QPushButton* bbtnClose;
    TDataSetGrid* m_mainGrid;
    TDataSetGrid* m_detailGrid;
    TDataSetGrid* m_hangGrid;
    QWidget* pnlHangReceive;
    QSplitter* m_splitter;
    QListWidget* clbWorker;
    QCheckBox* cbShowNotCheckouted;
    QPushButton* BitBtn1;
    QTabWidget* pcHang;
    QMenu* m_receiveMenu;
    QMenu* m_hangMenu;
    QAction* nHangReceive;
    QAction* pmmiUpdatePersonAmount;
    QAction* popmCancelReceiveLocking;
    QAction* popmReceiveLocking;
    QAction* pmmiShowHang;
    QAction* N5;
    QAction* hangModify;
    QAction* hangCancel;
    QAction* hangWorker;
    QAction* hangEdit;
    QAction* hangFilter;
};

// The program's one open-bill browser; null while there is none.
extern QPointer<TReceiveBrowseForm> BrowseForm;
