#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

#include <functional>

class QCheckBox;
class QDateEdit;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;
class TReport;
class TSearchFrame;

// "考勤报表": the attendance rows of a period and of the checked shops with their minutes late
// or early, abnormal states in red, printed through "Report/Attendance.frf".
class TAttendanceBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TAttendanceBrowseForm(QWidget* parent = nullptr);
    ~TAttendanceBrowseForm() override;

    // How the prepared report is shown: the preview, unless a test looks at it instead.
    static std::function<void(TReport& aReport, QWidget* aParent)>& ReportShower();

    void LoadAttendanceReport();
    // False when the template could not be printed (a message said why).
    bool PrintAttendanceReport();

    TClientDataSet cdsVAttendance{QStringLiteral("cdsVAttendance")};
    TCheckComboBox* cxccbShop = nullptr;
    QCheckBox* chkStartDate = nullptr;
    QDateEdit* dtpStartDate = nullptr;
    QCheckBox* chkEndDate = nullptr;
    QDateEdit* dtpEndDate = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnPrint = nullptr;
    QPushButton* bbtnReturn = nullptr;
    TSearchFrame* SearchFrame1 = nullptr;
    TDataSetGrid* dbgehMainDBTableView1 = nullptr;
};
