#pragma once

#include "BaseFrm.h"
#include "InputWorkerQueueLogic.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class TDataSetGrid;

// What the two technician pickers share: the technicians' grid with its check column, the
// sex boxes, "隐藏已排员工", "全选", "确定选择(&A)" and "返回(&R)", and the re-filter, the
// colours and the double-click. Each picker adds its own target-queue control and headship
// filter.
class TInputWorkerQueueBaseForm : public TBaseForm
{
    Q_OBJECT
public:
    ~TInputWorkerQueueBaseForm() override;

    TInputWorkerQueueLogic& Logic() { return m_logic; }
    // The board's add and queue, set by the board before the window is shown.
    void SetBoard(TInputWorkerQueueBoard aBoard) { m_logic.Board = std::move(aBoard); }

    // The name of the target queue (the chosen headship).
    virtual QString TargetName() const = 0;
    virtual void SetTargetName(const QString& aName) = 0;
    // The names checked in the headship filter.
    virtual QStringList CheckedHeadShips() const = 0;

    // The handlers, public so that tests drive them as clicks do.
    void Refilter();
    void TargetChanged();
    void dbgehWorkerDblClick(int aRow);
    void chkSelectAllClick();

    QCheckBox* chkMan = nullptr;
    QCheckBox* chkWoman = nullptr;
    QCheckBox* chkHideWorkerQueue = nullptr;
    QCheckBox* chkSelectAll = nullptr;
    QPushButton* bbtnSelect = nullptr;
    QPushButton* bbtnExit = nullptr;
    QLabel* lblCurHeadShip = nullptr;
    TDataSetGrid* dbgehWorker = nullptr;

protected:
    TInputWorkerQueueBaseForm(TInputWorkerQueueLogic::THeadShipCondition aCondition,
                              QWidget* parent);
    // Builds the shared controls into aGridBox (the grid) and aButtons (the row below).
    void buildCommon(QVBoxLayout* aGridBox, QLayout* aOptions, QLayout* aButtons);
    // Loads the lists and fills the picker's own controls (fillHeadShips).
    void FormCreate();
    virtual void fillHeadShips(const QStringList& aNames) = 0;
    // Checks exactly the filter entry of aName.
    virtual void checkOnly(const QString& aName) = 0;
    // The picker's own controls on or off.
    virtual void enableOwn(bool aOn) = 0;
    // Attaches the picker's own change events (the older one does so only at the show).
    virtual void attachEvents() {}
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void enableAll(bool aOn);

    TInputWorkerQueueLogic m_logic;
    bool m_shown = false;
};
