#pragma once

#include "RoomSetupParts.h"

#include "BaseFrm.h"

#include "dataset/ClientDataSet.h"

#include <QDateTime>

class QDateEdit;
class QLineEdit;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;

// "提醒处理日志": how the reminders of the chosen shops were handled, by whom and for which
// room, over a period that starts as the shop's current queue day.
class TRemindNotesForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TRemindNotesForm(QWidget* parent = nullptr);

    // The period the window opens with, at aNow.
    void PresetPeriod(const QDateTime& aNow);
    void QueryClick();

    TClientDataSet cdsRemindNotes;

    TCheckComboBox* cxccbShop = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QLineEdit* edtWorkerID = nullptr;
    TDataSetGrid* grdNotes = nullptr;
    QPushButton* btnQuery = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnClose = nullptr;

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    bool m_shown = false;
    // Declared last: stores the grid layouts while the grids are still there.
    RoomSetupParts::TGridLayouts m_layouts;
};
