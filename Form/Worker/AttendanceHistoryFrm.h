#pragma once

#include "AttendanceReports.h"
#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TDataSetGrid;

// "考勤综合历程": one worker's punches with their late and early minutes, his leave of the
// span and his seniority.
class TAttendanceAmplyForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TAttendanceAmplyForm(QWidget* parent = nullptr);

    // The span and the worker as the reports hand them over; loads the history.
    void Start(const QDateTime& aStart, const QDateTime& aEnd, const QString& aWorkerNumber);
    // Leaving the worker box: loads the typed worker; false when unknown ("该工号不存在!").
    bool WorkerExit();
    // "刷新(&F)".
    void RefreshClick();

    QLineEdit* edtWorkerID = nullptr;
    QDateTimeEdit* dteStart = nullptr;
    QDateTimeEdit* dteEnd = nullptr;
    QLabel* lblFacts = nullptr;
    QLineEdit* edtSeniority = nullptr;
    TDataSetGrid* gridAttendance = nullptr;
    TDataSetGrid* gridLeave = nullptr;
    TClientDataSet& Punches() { return m_punches; }
    TClientDataSet& Leaves() { return m_leaves; }

private:
    void seniority();
    TAttendance::History m_history;
    TClientDataSet m_worker, m_punches, m_leaves;
};

// "考勤总报表": the month of a shop as the server words it, a text per day and worker,
// filtered by headships and exported.
class TAttendanceLookForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TAttendanceLookForm(QWidget* parent = nullptr);

    // "刷新(&F)".
    void RefreshClick();
    // The "职务" check list's filter.
    void FilterHeadShips();
    // The history span of a double click on visible column aColumn (工号 0, 姓名 1, 合计 2,
    // day d at d + 2).
    std::pair<QDateTime, QDateTime> SpanOfColumn(int aColumn) const;

    QDateEdit* deMonth = nullptr;
    QListWidget* lstHeadShip = nullptr;
    TDataSetGrid* grid = nullptr;
    TClientDataSet& Rows() { return m_rows; }
    QDateTime StartDate() const { return m_start; }
    QDateTime EndDate() const { return m_end; }

private:
    void exportClick();
    TClientDataSet m_rows, m_headShips;
    QString m_headIdList;
    QDateTime m_start, m_end;
};

// "考勤日志浏览": the punches the attendance devices sent over a span.
class TATTLogForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TATTLogForm(QWidget* parent = nullptr);
    // The span the window opens with at aNow for the queue day aStart-aEnd.
    static std::pair<QDateTime, QDateTime> OpeningSpan(const QString& aStart, const QString& aEnd,
                                                       const QDateTime& aNow);
    void LoadData();

    QDateTimeEdit* dteStart = nullptr;
    QDateTimeEdit* dteEnd = nullptr;
    QLineEdit* edtWorkerID = nullptr;
    // The shops asked for; none checked: the user's shops. Needs right 23.
    class TCheckComboBox* cxccbShop = nullptr;
    TDataSetGrid* grid = nullptr;
    TClientDataSet& Rows() { return m_rows; }
    // "GridIni/ExLogForm.ini" under the program folder.
    static const QString LayoutFile;

protected:
    void closeEvent(QCloseEvent* aEvent) override;

private:
    void exportClick();
    TClientDataSet m_rows;
};
