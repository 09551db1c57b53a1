#pragma once

#include "BaseFrm.h"
#include "CashProLogic.h"

#include <QPointer>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QVBoxLayout;
class TDataSetGrid;

// The order entry window ("录单"): the header of one bill, its lines, the
// item-number box and the save. One instance is reused (closing hides it);
// what it decides is in TCashProLogic.
class TCashProForm : public TBaseForm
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
    QString ReceiveID() const { return m_logic.ReceiveID(); }
    void SetReceiveID(const QString& aReceiveID);

    TCashProLogic& Logic() { return m_logic; }
    // Adds the item on sale with that number or id at its list price; an
    // unknown number answers "您添加的的项目不存在,请检查!".
    bool AddGoodsByNumber(const QString& aNumber);
    // The checks of the window around adding a line (aIsAdd false: changing the current
    // line's item); false when refused, told to the user.
    bool CheckAppendConsume(bool aIsAdd);
    // The technician entry of the current line (shown modally when the item has commission
    // rows); aFirstWorkerID fills that technician in without showing it.
    void InputWorkers(const QString& aFirstWorkerID = QString(),
                      const QString& aFirstWorkerHeadShipID = QString(), bool aNamed = false);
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
    // Whether the add-clock and cancel-start items of the popup may be used.
    bool CanAddClock() const;
    bool CanCancelStart() const;
    // Shows the bill's records again after a change made through the logic.
    void RefreshBill();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void rebuildLineGrid();
    bool afterSave(const TCashProLogic::TRefresh& aRefresh);
    bool saveLinesOnly();
    void focusItemBox();

    TCashProLogic m_logic;
    QLabel* lblReceiveID;
    QLabel* lblHandBrand;
    QLabel* lblRoom;
    QLabel* lblJoin;
    QLabel* lblAmount;
    QLabel* lblMemorandum;
    QLabel* lblTotal;
    QLineEdit* edtGoodsNo;
    QVBoxLayout* m_lineBox;
    QPointer<TDataSetGrid> m_lineGrid;
    QCheckBox* chkInputWorker;
    QCheckBox* chkCloseAfterSave;
    QCheckBox* chkShowReceiveInfo;
    QPushButton* btnSave;
    QPushButton* btnClose;
    QPushButton* btnCheckOut;
    QMenu* m_linePopup;
    bool m_priceEditable = false;
    bool m_amountEditable = false;
};

// The program's one order entry window; null until first used.
extern TCashProForm* CashProForm;
