#pragma once

#include "BaseFrm.h"
#include "CashProLogic.h"
#include "OrderEntryGateway.h"

#include <QPointer>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QVBoxLayout;
class TCashProLineOps;
class TDataSetGrid;
class TInputReceiveProForm;

// The order entry window ("录单"): the header of one bill, its lines, the
// item-number box and the save. One instance is reused (closing hides it);
// what it decides is in TCashProLogic.
class TCashProForm : public TBaseForm, public IOrderEntryWindow
{
    Q_OBJECT
public:
    explicit TCashProForm(QWidget* parent = nullptr);
    ~TCashProForm() override;

    // Room or hand tag a new bill is opened for; consumed by the new bill row.
    QString aRoomId;
    QString aHandBrandId;
    // Called after a successful save or checkout and on close, then dropped on close.
    std::function<void()> CallBack;
    // Set false to hide "结账(F4)" (the checkout window opens this window itself).
    void SetCheckOutVisible(bool aVisible);
    // How a right the user lacks is granted once by another user (the shell's temporary
    // authorisation); without it such a request is refused.
    static std::function<bool(int aPopedom, const QString& aFromForm, const QString& aSummary)>&
    TempAuthorization();

    // The bill shown; writing it loads the bill, empty text opens a new one.
    QString ReceiveID() const override { return m_logic.ReceiveID(); }
    // Opens a bill (a new one for an empty id); false when the bill being edited stays
    // because its save, asked for first, failed.
    bool SetReceiveID(const QString& aReceiveID) override;
    // The remark of a modified checkout, kept for the bill's next checkout.
    void SetChangeRemark(const QString& aRemark) override { ChangeRemark = aRemark; }
    QString ChangeRemark;
    // The caption of a hung bill: "开单收银  " + "|挂-" + technician + "-" + reason per
    // hang not cancelled; the plain caption without one.
    void LoadHangReceiveCaption(const QString& aReceiveID);

    TCashProLogic& Logic() { return m_logic; }
    // Adds the item on sale with that number or id, priced by the checkout engine; an
    // unknown number answers "您添加的的项目不存在,请检查!".
    bool AddGoodsByNumber(const QString& aNumber);
    // The item list narrowed to the items whose number, name or initials hold aText (all
    // items without text).
    void FilterGoods(const QString& aText);
    // Enter in the item-number box: the one item that answers the text is added (an item's
    // own id too); with several the item list takes the focus.
    bool EnterGoodsNo();
    // Enter or a double click in the item list: adds the item of that row.
    bool AddListedGoods(int aRow);
    // The checks of the window around adding a line (aIsAdd false: changing the current
    // line's item); false when refused, told to the user.
    bool CheckAppendConsume(bool aIsAdd);
    // An item dragged from the item list and dropped on the line grid at line row aRow (-1:
    // beside the lines) adds a line of it. On a line, a drag begun with another button than
    // the left one (aIsSeries) adds it as that line's added clock; a left drag makes it the
    // line's item, where the engine lets the line change. True when the bill changed.
    bool DropGoods(const QString& aGoodsID, int aRow, bool aIsSeries);
    // The kind of the drag data of an item from the item list (its id).
    static QString GoodsDragMime();
    // The technician entry of the current line (shown modally when the item has commission
    // rows); aFirstWorkerID fills that technician in first, and the entry is then shown only
    // with aShow.
    void InputWorkers(const QString& aFirstWorkerID = QString(),
                      const QString& aFirstWorkerHeadShipID = QString(), bool aNamed = false,
                      bool aShow = false);
    // How the technician entry is shown modally; tests put a driver in its place.
    static std::function<int(QDialog& aForm)>& WorkerEntryRunner();
    // "保存(F6)": true when the bill is stored (or nothing was to store).
    bool Save();
    // "结账(F4)": saves the bill and hands it to the checkout window; true when checked out.
    bool CheckOut();
    // The rights of the user on the bill shown (save, item entry, price and amount edits).
    void ApplyRights();
    // The line popup menu of the line grid; the line operations put their items here. A
    // checked-out bill shows no popup.
    QMenu* linePopup() const { return m_linePopup; }
    TCashProLineOps* LineOps() const { return m_lineOps; }

    // The reception data of the bill: the one way the header, the option "开单显示接待信息",
    // the new bill and ModifyReceiveInfo open the dialog. aInputType 3 ("修改接待信息") or 4
    // ("换房/团体/人数"); a caption replaces the mode's own. Answers the dialog's result.
    int ShowReceiveInfo(int aInputType, const QString& aCaption = QString());
    // How the reception dialog is shown modally; tests put a driver in its place.
    static std::function<int(TInputReceiveProForm& aForm)>& ReceiveInfoRunner();
    // False when the reception dialog of the new bill just made was cancelled: the opener
    // then closes the window instead of showing it.
    bool IsShowForm() const override { return m_isShowForm; }
    // The board's change of a bill's room, group or guests (the window stays hidden): the
    // dialog in mode 4, then the bill is saved and the rooms and hand tags it left or took
    // are refreshed. True when it was saved.
    bool ModifyReceiveInfo() override;
    // The order entry gateway's side of the window.
    void SetTile(bool aIsRoom, const QString& aTileID) override;
    void SetCallBack(std::function<void()> aCallBack) override { CallBack = std::move(aCallBack); }
    QWidget& Window() override { return *this; }
    // Puts the program's one order entry window (CashProForm) behind TOrderEntryGateway.
    static void InstallGateway();

    // The start-time panel of "开始": shown with today's date and the time now.
    void ShowStartTimePanel();
    bool IsStartTimePanelShown() const;
    // Its "确定" (the typed time, today's or yesterday's) and "取消".
    void ConfirmStartTimePanel();
    void CancelStartTimePanel();
    // Whether the add-clock and cancel-start items of the popup may be used.
    bool CanAddClock() const;
    bool CanCancelStart() const;
    // Shows the bill's records again after a change made through the logic.
    void RefreshBill();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void rebuildLineGrid();
    void selectCurrentLine();
    void lineGridCurrentChanged(int aRow);
    void restoreSettings();
    void storeSettings() const;
    // Stores the bill through the logic and shows what it answered; true when stored.
    bool storeBill(TCashProLogic::TStoreKind aKind);
    bool hasPendingBill() const;
    // Before another bill is loaded: false when the user chose to save and the save failed
    // (the bill being edited stays).
    bool settlePendingBill();
    bool canSaveBill() const;
    void focusItemBox();
    // The item list's drag: pressed on an item, started once the pointer moves away.
    bool goodsDragEvent(QEvent* aEvent);
    // The line grid takes items dropped from the item list.
    bool lineDropEvent(QEvent* aEvent);

    TCashProLogic m_logic;
    QLabel* lblReceiveID;
    QLabel* lblHandBrand;
    QLabel* lblRoom;
    QLabel* lblJoin;
    QLabel* lblAmount;
    QLabel* lblMemorandum;
    QLabel* lblTotal;
    QList<QLabel*> m_headerLabels;
    QPushButton* btnModify;
    QLineEdit* edtGoodsNo;
    TClientDataSet m_goodsView;
    TDataSetGrid* grdGoods = nullptr;
    // Where and with which button an item of the list was pressed, for the drag.
    QPoint m_dragPressAt{-1, -1};
    QString m_dragGoodsID;
    bool m_dragIsSeries = false;
    QWidget* pnlStartTime;
    QLabel* lblStartDate;
    QLineEdit* edtStartTime;
    QCheckBox* chkYesterday;
    QPushButton* btnStartOK;
    QPushButton* btnStartCancel;
    QVBoxLayout* m_lineBox;
    QPointer<TDataSetGrid> m_lineGrid;
    QCheckBox* chkInputWorker;
    QCheckBox* chkCloseAfterSave;
    QCheckBox* chkShowReceiveInfo;
    QPushButton* btnSave;
    QPushButton* btnClose;
    QPushButton* btnCheckOut;
    QMenu* m_linePopup;
    TCashProLineOps* m_lineOps = nullptr; // a child
    bool m_isShowForm = false;
    bool m_priceEditable = false;
    bool m_amountEditable = false;
};

// The program's one order entry window; null until first used.
extern TCashProForm* CashProForm;
