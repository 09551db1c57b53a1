#pragma once

#include "BaseFrm.h"
#include "BatchDisposeRule.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;

// "考勤排班表": one shop's month roster, one row per attendance worker and a column per day.
// The user plans by clicking with a chosen shift (a day or a shift week), by whole months,
// by single cells, or copies one worker's plan onto another; TRosterMonth holds the rows.
class TDisposeForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TDisposeForm(QWidget* parent = nullptr);
    ~TDisposeForm() override;

    TRosterMonth& Roster() { return m_roster; }

    // The handlers, public so that tests drive them as the clicks do.
    void LoadMonth();
    bool SaveClick();
    void DeleteClick();
    // A click on grid row aRow (0-based, as shown) and day aDay.
    void DayClicked(int aRow, int aDay);
    void WholeMonthClick();
    void CancelWholeMonthClick();
    void CopyClick();
    void PasteClick();
    void ExportClick(const QString& aFileName = {});
    void BatchChangeClick();
    void TemplateClick();
    // Moves the window's current row to grid row aRow; false when there is none.
    bool GotoRow(int aRow);

    QComboBox* cbShop = nullptr;
    QDateEdit* deMonth = nullptr;
    TCheckComboBox* ccbHeadShip = nullptr;
    QLineEdit* edtWorkerID = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnClose = nullptr;
    QCheckBox* chkFixShift = nullptr;
    QComboBox* cbShift = nullptr;
    QCheckBox* chkByWeek = nullptr;
    QComboBox* cbChangeDay = nullptr;
    QCheckBox* chkEditCells = nullptr;
    QPushButton* btnTemplate = nullptr;
    QPushButton* btnBatchChange = nullptr;
    QPushButton* btnExport = nullptr;
    TDataSetGrid* grid = nullptr;
    QMenu* pmGrid = nullptr;
    QAction* mmiPaste = nullptr;

protected:
    void closeEvent(QCloseEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;

private:
    void buildControls();
    void loadBase();
    void applyFilter();
    void setColumns();
    void setButtons(bool aEnabled);
    QString settingsFile() const;
    QString chosenShift() const;

    TRosterMonth m_roster;
    QStringList m_attendanceHeadShips;
    bool m_shown = false;
};
