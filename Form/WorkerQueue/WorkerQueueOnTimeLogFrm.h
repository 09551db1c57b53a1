#pragma once

#include "BaseFrm.h"
#include "WorkerQueueOnTimeLogic.h"
#include "WorkerQueueQueryWidgets.h"
#include "dataset/ClientDataSet.h"

#include <QSet>
#include <QString>

#include <memory>

class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QWidget;
class TCheckComboBox;
class TDataSetGrid;
class TMergedCellGrid;
class TWorkerQueueGridView;

// "员工排钟变动实时日志": the day's queue change records, the selected one's queue before and
// after as position matrices, and for searched technicians that day's clocks, queue
// operations, attendance and smart-device log.
class TWorkerQueueOnTimeForm : public TBaseForm
{
    Q_OBJECT
    // What the room boards set before showing it: the technician, then a search.
    Q_PROPERTY(QString edtWorkerID READ SearchText WRITE SetSearchText)
public:
    explicit TWorkerQueueOnTimeForm(QWidget* parent = nullptr);
    ~TWorkerQueueOnTimeForm() override;

    QString SearchText() const;
    void SetSearchText(const QString& aText);

    void bbtnRefrushClick();
    // Loads the change record of the list's current row and redraws.
    void ShowCurrentRecord();
    void bbtnSearchClick();
    // F12: the two snapshot pages.
    void ToggleSnapshotPages();
    void DrawMatrices();

    TClientDataSet cdsWorkerQueueOnTimeLogFile{QStringLiteral("cdsWorkerQueueOnTimeLogFile")};
    TClientDataSet cdsWorkerQueueOnTimeLogClone{QStringLiteral("cdsWorkerQueueOnTimeLogClone")};
    TClientDataSet cdsWorkerQueueStartLog{QStringLiteral("cdsWorkerQueueStartLog")};
    TClientDataSet cdsWorkerQueueEndLog{QStringLiteral("cdsWorkerQueueEndLog")};
    TClientDataSet cdsHeadShip{QStringLiteral("cdsHeadShip")};
    TClientDataSet cdsSchedule{QStringLiteral("cdsSchedule")};
    TClientDataSet cdsWorkerQueueStatisticsDetail{QStringLiteral("cdsWorkerQueueStatisticsDetail")};
    TClientDataSet cdsWorkerQueueLog{QStringLiteral("cdsWorkerQueueLog")};
    TClientDataSet cdsSmartControlLog{QStringLiteral("cdsSmartControlLog")};
    TClientDataSet cdsVAttendance{QStringLiteral("cdsVAttendance")};

    // The numbers of the last search, marked in both matrices.
    const QSet<QString>& Searched() const { return m_searched; }
    const TWorkerQueueLayout& StartLayout() const;
    const TWorkerQueueLayout& EndLayout() const;

    QComboBox* lcbShop;
    QDateEdit* dbDateEhMonth;
    QPushButton* bbtnRefrush;
    QLineEdit* edtScan;
    QPushButton* bbtnSearch;
    QPushButton* bbtnClose;
    TDataSetGrid* cxgrdList;
    TMergedCellGrid* advstrngrdStartLog;
    TMergedCellGrid* advstrngrdEndLog;
    QWidget* pnlInfo;
    QTabWidget* pgcUpper;
    QTabWidget* pgcLower;
    QWidget* tsStartLog;
    QWidget* tsEndLog;
    TDataSetGrid* cxgrdStatistics;
    TDataSetGrid* cxgrdQueueLog;
    TDataSetGrid* cxgrdSmartLog;
    TDataSetGrid* cxgrdAttendance;
    TDataSetGrid* cxgrdStartLog;
    TDataSetGrid* cxgrdEndLog;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildDetail();
    void installPainter(TWorkerQueueGridView& aView);
    void loadLists(const WorkerQueueOnTime::TSearchLists& aLists);
    int screenWidth() const;

    std::unique_ptr<TWorkerQueueGridView> m_start;
    std::unique_ptr<TWorkerQueueGridView> m_end;
    QList<TWorkerQueueLegendItem> m_legend;
    QSet<QString> m_searched;
    bool m_snapshotPages = false;
};

// "员工排钟操作日志": the queue operation log of a period, shops and one technician.
class TWorkerQueueLogBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TWorkerQueueLogBrowseForm(QWidget* parent = nullptr);
    ~TWorkerQueueLogBrowseForm() override;

    void bbtnRefrushClick();
    void bbtnExcelClick();

    TClientDataSet cdsWorkerQueueLog{QStringLiteral("cdsWorkerQueueLog")};
    WorkerQueueQueryWidgets::TChooseFile ChooseExportFile;

    TCheckComboBox* cbbShop;
    QDateTimeEdit* dbDateEhStart;
    QDateTimeEdit* dbDateEhEnd;
    QLineEdit* edtWorkerId;
    QPushButton* bbtnRefrush;
    QPushButton* bbtnExcel;
    QPushButton* bbtnClose;
    TDataSetGrid* cxGrid1;

    static constexpr QStringView kGridIni = u"GridIni\\WorkerQueueLogBrowseForm.ini";

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_closed = false;
};
