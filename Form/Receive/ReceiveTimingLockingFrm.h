#pragma once

#include "BoardDropWindows.h"
#include "KivDialogHints.h"
#include "ReceiveBrowseLogic.h"
#include "dataset/ClientDataSet.h"

#include <QDialog>

class QAction;
class QMenu;
class TDataSetGrid;
class TReceiveRuleClient;

// The over-amount lock query ("接待单超额锁定查询"): open bills locked because their spending
// passed the timed limit, with unlock and the return to automatic checking. The opener fills
// cdsRoom and cdsHandBrand (the show numbers of the list) before showing it.
class TReceiveTimingLockingForm : public QDialog,
                                  public TKivDialogHints,
                                  public IBoardLockingQueryWindow
{
    Q_OBJECT
public:
    explicit TReceiveTimingLockingForm(QWidget* parent = nullptr);
    ~TReceiveTimingLockingForm() override;

    TClientDataSet cdsReceive;
    TClientDataSet cdsRoom;
    TClientDataSet cdsHandBrand;
    // Fills cdsRoom and cdsHandBrand from those packets; a null one leaves its list.
    void SetShowLists(const OleVariant& aRooms, const OleVariant& aHandBrands) override;

    // Has the server check every open bill, then reads the locked ones.
    void LoadData();
    // "超额锁定解锁" of the current row.
    void CancelReceiveLocking();
    // "超额锁定恢复自动检查" of the current row.
    void ResetReceiveLocking();
    QMenu* pmMain() const { return m_menu; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // One change of the current row's lock, through the browser's routine.
    void changeLocking(const TReceiveBrowseLogic::TLockingChange& aChange);
    // Moves the bills' cursor to the grid's current row; false without rows.
    bool locateCurrent();

    TDataSetGrid* m_grid;
    QMenu* m_menu;
    QAction* popmReceiveLocking;
    QAction* popmCancelReceiveLocking;
};
