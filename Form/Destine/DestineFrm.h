#pragma once

#include "BaseFrm.h"
#include "DestineDayList.h"
#include "DestineLogic.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QAction;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTabWidget;
class TDestineBoards;
class TDataSetGrid;
struct TDestineOpening;

// "预约管理": the desk takes a reservation for a guest or changes one. The entry tab holds
// the reservation and the member found by the guest's number, the history tab his earlier
// reservations; below lies the business day's list, beside it the boards. The window holds
// the controls and moves the focus; TDestineLogic decides and saves.
class TDestineForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TDestineForm(QWidget* parent = nullptr);
    ~TDestineForm() override;

    // Puts the window behind the reservations gateway: every opener shows it modally.
    static void InstallGateway();
    // What an opener hands in, in the order the openers set it (room, then id).
    void Apply(const TDestineOpening& aOpening);

    TDestineLogic& Logic() { return m_logic; }
    TDestineDayList& DayList() { return m_dayList; }
    void SetaRoomId(const QString& aRoomID) { m_logic.FaRoomId = aRoomID; }
    void SetID(const QString& aID);
    void SetDestinePageType(int aType);
    int DestinePageType() const { return m_pageType; }

    // The handlers, public so that tests drive them as the keys and clicks do.
    void bbtnSaveClick();
    void bbtnResetClick();
    void edtTelephoneExit();
    void edtSureTelExit();
    void cbClientExit();
    void ShowQuickTime();
    void btnQuickTimeOkClick();
    void btnQuickTimeCancelClick();
    // The day list: its tabs, "查询", its menu and the double click on a row.
    void tabDayListChanged(int aIndex);
    void btnQueryClick();
    void pmDayListPopup();
    void actDelayClick();
    void actCancelClick();
    void actCompleteClick();
    void actHandleClick();
    void actCopyClick();
    void grdOneDayDblClick();
    // Puts the day list's cursor on the grid's focused row; false without rows.
    bool FocusDayRow();
    // True while a member search runs off the user-interface thread.
    bool IsLookingUp() const { return m_lookups > 0; }

    QTabWidget* pgcEntry = nullptr;
    QLineEdit* edtTelephone = nullptr;
    QLabel* lblTelephoneCount = nullptr;
    QLineEdit* edtSureTel = nullptr;
    QLabel* lblSureTelCount = nullptr;
    QLineEdit* edtName = nullptr;
    QLineEdit* edtWorkers = nullptr;
    QComboBox* cbRoom = nullptr;
    QDateTimeEdit* dtpStart = nullptr;
    QDateTimeEdit* dtpEnd = nullptr;
    QPlainTextEdit* memRemark = nullptr;
    QComboBox* cbClient = nullptr;
    QLabel* lblMember[8] = {};
    QPushButton* btnTelephonePlus = nullptr;
    QPushButton* btnMoveTelPlus = nullptr;
    QCheckBox* chkSmsToWorker = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnReset = nullptr;
    QPushButton* bbtnClose = nullptr;
    QFrame* pnlTip = nullptr;
    TDataSetGrid* grdHistory = nullptr;
    TDataSetGrid* grdOneDay = nullptr;
    QTabBar* tabDayList = nullptr;
    QDateTimeEdit* dtpListStart = nullptr;
    QDateTimeEdit* dtpListEnd = nullptr;
    QPushButton* btnQuery = nullptr;
    QMenu* pmDayList = nullptr;
    QAction* actDelay = nullptr;
    QAction* actCancel = nullptr;
    QAction* actComplete = nullptr;
    QAction* actPrint = nullptr;
    QAction* actCopy = nullptr;
    QAction* actHandle = nullptr;
    QLabel* lblTip = nullptr;
    TDestineBoards* Boards = nullptr;
    QTabWidget* pgcBoards = nullptr;
    QFrame* pnlQuickTime = nullptr;
    QLineEdit* edtQuickDate = nullptr;
    QComboBox* cbQuickHour = nullptr;
    QComboBox* cbQuickMinute = nullptr;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;
    void reject() override;

private:
    void buildControls();
    QWidget* buildEntry();
    QWidget* buildMemberPanel();
    QWidget* buildQuickTime(QFrame* aPanel);
    QWidget* buildDayList(QWidget* aParent);
    void refreshDayList();
    void flashTip(const QString& aText);
    void refreshEntry();
    void refreshMember();
    void refreshClientList();
    void takeEntry();
    bool focusLeavesTo(QWidget* aNext) const;
    void lookUpMember(const QString& aText, bool aFromTelephone);
    void memberFound(const TDestineLogic::TMemberLookup& aLookup, bool aFromTelephone);
    void loadSettings();
    void saveSettings() const;

    TDestineLogic m_logic;
    TDestineDayList m_dayList{m_logic};
    bool m_delayMode = false;
    int m_pageType = 0;
    int m_lookups = 0;
    quint64 m_lookupGeneration = 0;
    bool m_refreshing = false;
    bool m_compact = false;
};
