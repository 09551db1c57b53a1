#pragma once

#include "KivDialogHints.h"
#include "dataset/ClientDataSet.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QMenu;
class TDataSetGrid;

// The hand-tag overtime query ("接待单超时查询"): open bills with their overtime moment and the
// minutes left, with locking and unlocking of the hand tag. F8 closes it.
class TReceiveOverTimeForm : public QDialog, public TKivDialogHints
{
    Q_OBJECT
public:
    explicit TReceiveOverTimeForm(QWidget* parent = nullptr);
    ~TReceiveOverTimeForm() override;

    TClientDataSet cdsReceiveOverTime;

    // Reads the bills again and applies the filter box.
    void LoadData();
    void ApplyFilter();
    // "手牌锁定" (true) and "手牌解锁" (false) of the current row.
    void SetHandBrandLocking(bool aLock);
    QMenu* pmMain() const { return m_menu; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QCheckBox* chkFilter;
    TDataSetGrid* m_grid;
    QMenu* m_menu;
    QAction* pmmiHandBrandLocking;
    QAction* pmmiHandBrandCanceLocking;
};
