#pragma once

#include "BaseFrm.h"
#include "WorkerInputConsumeLogic.h"

#include <QPointer>

class QAction;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QPushButton;
class QRadioButton;
class TCheckComboBox;
class TDataSetGrid;

// "员工自助录单系统": a technician types the guest's hand tag (or the bill number), the item
// he served and the numbers of the technicians who served it, and F5 adds the line to the
// open bill at once, priced with the promotion of the day; a slip of the line can follow.
// The window holds the controls and moves the focus; TWorkerInputConsumeLogic decides.
class TWorkerInputConsumeForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TWorkerInputConsumeForm(QWidget* parent = nullptr);
    ~TWorkerInputConsumeForm() override;

    TWorkerInputConsumeLogic& Logic() { return m_logic; }

    // The handlers, public so that tests drive them as the keys and clicks do.
    // F1 to F6; false for any other key.
    bool FormKeyUp(int aKey);
    void edtHandBrandIDExit();
    // aToGoodsList: the focus goes to the item list, where the text need not be an id yet.
    bool edtGoodsIDExit(bool aToGoodsList = false);
    void edtGoodsIDChange();
    void cxccbGoodsType1PropertiesChange();
    // The list's current item into the item box.
    void dbgGoodsCellClick();
    // "8" and "2" move up and down the item list.
    bool dbgGoodsKey(int aKey);
    // A technician number entered in slot row aRow (0-based) of the slot grid.
    void ConsumeWorkerEntered(int aRow, const QString& aText);
    void ConsumeWorkerNamedClicked(int aRow);
    TWorkerInputConsumeLogic::SaveStep bbtnInputClick();
    void mmiPrintClick();
    void spbtnSetupClick();

    // The sub-categories ticked in the set-up panel.
    QStringList CheckedGoodsTypes1() const;
    TWorkerInputConsumeLogic::BillKind BillKind() const;
    int PrintPages() const;

    QGroupBox* rgType = nullptr;
    QRadioButton* rbHandBrand = nullptr;
    QRadioButton* rbReceiveID = nullptr;
    QLineEdit* edtHandBrandID = nullptr;
    QLabel* DBText1 = nullptr;
    QLineEdit* dbedtPromotion = nullptr;
    QLineEdit* edtGoodsID = nullptr;
    TDataSetGrid* dbgGoods = nullptr;
    TDataSetGrid* cxgdConsumeWorker = nullptr;
    TDataSetGrid* cxgrdConsume = nullptr;
    QMenu* pmConsume = nullptr;
    QAction* mmiPrint = nullptr;
    QPushButton* bbtnInput = nullptr;
    QPushButton* spbtnSetup = nullptr;
    QWidget* pnlSetup = nullptr;
    TCheckComboBox* cxccbGoodsType1 = nullptr;
    QCheckBox* cbPrint = nullptr;
    QLineEdit* edtPrintPages = nullptr;
    QCheckBox* cbAwokeNoWorker = nullptr;

    // The slot row to return to after a refused number; -1: "录单F5" takes the focus once
    // the next number is accepted; 0: none.
    int WorkerRecNo = 0;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void closeEvent(QCloseEvent* aEvent) override;

private:
    void buildControls();
    void loadData();
    void restoreSettings();
    void saveSettings() const;
    void refreshBill();
    void refreshSlots();
    void focusBox(QLineEdit* aBox);
    void focusSlot(int aRow, int aColumn);
    bool slotKey(int aKey);
    bool isInSlotGrid(QObject* aObject) const;
    void takePendingEntries();
    void takeListedGoods();
    QString currentGoodsID() const;

    TWorkerInputConsumeLogic m_logic;
    QButtonGroup* m_type = nullptr;
    // Numbers committed by the slot editor, not yet taken.
    QList<std::pair<int, QString>> m_pendingEntries;
    bool m_inExit = false;
    bool m_settingsRestored = false;
};
