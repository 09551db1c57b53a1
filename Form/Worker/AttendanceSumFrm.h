#pragma once

#include "AttendanceReports.h"
#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

#include <QColor>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TDataSetGrid;

// "考勤综合报表": one month of the shop as workers by days, with the totals of each worker.
class TAttendanceCompositeForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TAttendanceCompositeForm(QWidget* parent = nullptr);

    // "刷新": checks the colours, loads the month and builds the matrix.
    void RefreshClick();
    // Builds the matrix from the loaded rows (the headship filter applied).
    void BuildMatrix();
    // The colour of a tone: the legend's.
    QColor ColorOf(TAttendance::Tone aTone) const;
    // The history span of a double click on column aColumn: a day's window, else the month's.
    std::pair<QDateTime, QDateTime> SpanOf(int aColumn) const;

    QComboBox* cbShop = nullptr;
    QDateEdit* deMonth = nullptr;
    QComboBox* cbHeadShip = nullptr;
    QCheckBox* chkHideNormal = nullptr;
    QCheckBox* chkHideNoShift = nullptr;
    QLineEdit* edtHeight = nullptr;
    QLineEdit* edtWidth = nullptr;
    QPushButton* swatches[4] = {};
    QTableWidget* grid = nullptr;
    const QList<TAttendance::MatrixRow>& Rows() const { return m_rows; }

protected:
    void closeEvent(QCloseEvent* aEvent) override;

private:
    QString settingsFile() const;
    QColor m_colors[4];
    TClientDataSet m_workers, m_headShips, m_shifts, m_punches, m_leaves, m_roster;
    QList<TAttendance::MatrixRow> m_rows;
};

// "考勤统计报表": punches of each working worker against those expected, loaded in the
// background.
class TAttendanceSumForm : public TBaseForm
{
    Q_OBJECT
    Q_PROPERTY(bool IsAWokeShow READ IsAWokeShow WRITE SetIsAWokeShow)
public:
    explicit TAttendanceSumForm(QWidget* parent = nullptr);

    bool IsAWokeShow() const { return m_awoke; }
    void SetIsAWokeShow(bool aValue) { m_awoke = aValue; }
    void LoadDataSource();
    void FillSum();
    // "打印(&P)": "Report/AttendanceSum.fr3" over the result rows, the span in its title.
    void PrintClick();

    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QLineEdit* edtExpected = nullptr;
    QLineEdit* edtDays = nullptr;
    QPushButton* btnRefresh = nullptr;
    TDataSetGrid* grid = nullptr;
    TClientDataSet& Result() { return m_sum; }

protected:
    void OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                     const QVariant& aValue) override;
    void showEvent(QShowEvent* aEvent) override;
    void closeEvent(QCloseEvent* aEvent) override;

private:
    void applyReminder();
    bool m_awoke = false;
    bool m_mode = false;
    TClientDataSet m_workers, m_punches, m_roster, m_sum;
};
