#pragma once

#include "BaseFrm.h"
#include "OnlineDestineLogic.h"

class QAction;
class QDateTimeEdit;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class TDataSetGrid;

// The online reservation handling window ("在线预约处理"), opened modally from the room
// boards: the web reservations to handle and those handled, each with its items; a waiting one
// is processed into a bill or voided, a voided one restored.
class TOnlineDestineForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TOnlineDestineForm(QWidget* parent = nullptr);

    TOnlineDestineLogic& logic() { return m_logic; }
    // The page's state, the items of both lists and the reservations.
    void LoadData();
    void pgcMainChange();
    void btnDealDestineClick(bool aFromMenu);
    void mniCancelDestineClick();
    void mmiSetNormalClick();
    void btnScanClick();

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    QWidget* buildPage(const QString& aName, TClientDataSet* aList, TClientDataSet* aItems,
                       TDataSetGrid*& aGrid, TDataSetGrid*& aItemGrid, QWidget* aTop);
    // The grid's current row into the logic's list; false without rows.
    bool focusRow(TDataSetGrid* aGrid, TClientDataSet& aList);
    void showItemsOf(TDataSetGrid* aGrid, TClientDataSet& aItems);
    void showRange();
    void showTimes();
    void takeRange();

    TOnlineDestineLogic m_logic;
    QLineEdit* edtOnlineDestineCode;
    QPushButton* btnDealDestine;
    QPushButton* btnClose;
    QTabWidget* pgcMain;
    QWidget* tsTODO;
    QWidget* tsDone;
    QDateTimeEdit* dbdtehStart;
    QDateTimeEdit* dbdtehEnd;
    QPushButton* btnScan;
    TDataSetGrid* grdTODO = nullptr;
    TDataSetGrid* grdTODOGoods = nullptr;
    TDataSetGrid* grdDONE = nullptr;
    TDataSetGrid* grdDONEGoods = nullptr;
    QMenu* pmDestine;
    QAction* mniDestineSuccess;
    QAction* mniCancelDestine;
    QAction* mmiSetNormal;
    bool m_shown = false;
};
