#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

#include <QPointer>

#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class TCashProLogic;
class TDataSetGrid;
class TInputWorkerProLogic;
struct TInputWorkerBill;

// What the two cashiers' technician entries do differently: the classic cashier's has no
// "不再自动弹出本窗口", its own layout section and texts, takes the workers at work and does not
// ask for reservations.
struct TInputWorkerStyle
{
    bool Classic = false;
};

// Technician entry of one consumption line ("输入工号后请按回车,如果要指定请在工号后输入+"):
// one slot per headship of the item's commission rows, each taking the technician who serves
// it. What it decides is in TInputWorkerProLogic, on the technician rows of the open bill in
// place; the bill's save stores the rows. Every way out applies the slots to the line's
// technician text. The current line is the bill's current consumption row.
class TInputWorkerProForm : public TBaseForm
{
    Q_OBJECT
public:
    // Prepares everything (headships, worker lists, the line's slots).
    explicit TInputWorkerProForm(TCashProLogic& aBill, QWidget* parent = nullptr);
    // The same over any bill: its lines and technician rows, and its receives (the
    // checked-out test). None is owned; all outlive the window.
    TInputWorkerProForm(const TInputWorkerBill& aBill, TClientDataSet& aReceive,
                        const TInputWorkerStyle& aStyle, QWidget* parent = nullptr);
    ~TInputWorkerProForm() override;

    // Puts the technician with archive id aFirstWorkerID on the current line without showing
    // the window: on the slot of aFirstWorkerHeadShipID, else on the line's first slot of a
    // recommending headship; then applies the slots.
    void FillFirstWorker(const QString& aFirstWorkerID, const QString& aFirstWorkerHeadShipID,
                         bool aFirstWorkerNamed);
    // Writes the line's technician text from its slots; slots without technician go.
    void ApplyConsumeWorkers();
    // The validated entry of the worker cell for the current slot: a worker number, with "+"
    // for a named clock or "*" for an added clock. False on a refusal (told to the user).
    bool CheckAndSetWorker(const QString& aValue);
    // The number box left (Enter): a command or a technician for the current slot.
    void TakeTypedWorker();
    // The worker list's current worker goes on the current slot (Enter, double-click, drop).
    void PickListedWorker(bool aFromDoubleClick = false);
    // Moves to the slot of the line with that row id; false when the line has none such.
    bool SetCurrentSlot(const QString& aSlotID);
    QString CurrentSlotID() const;
    // The current line's slots, in headship order.
    QStringList SlotIDs() const;

    bool IsSaved() const;
    bool IsShowDeduct() const;
    bool IsCheckOutModifyWQS() const { return FIsCheckOutModifyWQS; }
    // Set by the order entry before showing; the window does not act on it.
    bool IsCloseAfterPost = false;
    // Ticking "不再自动弹出本窗口" tells the order entry at once (the box's new state).
    std::function<void(bool aNotShowMe)> OnNotShowMeChanged;
    void SetNotShowMe(bool aValue);

    TInputWorkerProLogic& Logic() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PrepareConsumeWorkers();
    void loadWorkerList();
    void applyAndClose();
    void searchWhileTyping(const QString& aText);
    void showWorkerPanel(bool aShow);
    void onSlotMoved();
    void setFlag(const QString& aField, int aValue);
    void setWorkerOnSlot(const QString& aArchiveID, bool aNamedWhenEmpty);
    void refuse(const QString& aMessage);
    void clearNumberBox();
    void guardClockState(TField& aField);
    void filterLine();

protected:
    void refreshGrids();

    void build();

    TInputWorkerStyle m_style;
    TClientDataSet& m_receive;
    TClientDataSet& m_lines;
    TClientDataSet& m_rows;
    std::unique_ptr<TInputWorkerProLogic> m_logic;
    TClientDataSet* m_workerList = nullptr; // the shared cdsWorkerQueued
    bool FIsCheckOutModifyWQS = true;
    bool FFlag = true;
    int WorkerRecNo = 0;
    bool m_closing = false;
    std::function<void(TField&)> m_oldNamedChange;
    std::function<void(TField&)> m_oldAddClockChange;

    QLineEdit* edtWorkerID;
    QPointer<TDataSetGrid> cxgrdbtvConsumeWorker;
    QPointer<TDataSetGrid> dbgehWorker;
    QWidget* pnlWorker;
    QCheckBox* cbNotShowMe;
    QCheckBox* cbShowWorkerList;
    QRadioButton* rbFemale;
    QRadioButton* rbMale;
    QRadioButton* rbAny;
    QPushButton* bbtnOK;
    QPushButton* bbtnReturn;
};
