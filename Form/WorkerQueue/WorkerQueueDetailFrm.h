#pragma once

#include "BaseFrm.h"
#include "WorkerQueueQueryWidgets.h"
#include "dataset/ClientDataSet.h"

#include <QString>

#include <functional>
#include <memory>

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;
class TReport;

// "员工上下钟查询" by business day: the clock lines of the bills received in a period, with
// their real and short minutes; printable and exportable.
class TWorkerQueueDetailForm : public TBaseForm
{
    Q_OBJECT
    // What the room boards set before showing it: the job number, then a refresh.
    Q_PROPERTY(QString edtWorkerID READ WorkerID WRITE SetWorkerID)
public:
    explicit TWorkerQueueDetailForm(QWidget* parent = nullptr);
    ~TWorkerQueueDetailForm() override;

    QString WorkerID() const;
    void SetWorkerID(const QString& aWorkerID);

    void bbtnRefrushClick();
    void cbYestDateTimeChange(int aIndex);
    void bbtnPrintClick();
    void pmmiExportClick();

    TClientDataSet cdsVWorkerQueueDetail{QStringLiteral("cdsVWorkerQueueDetail")};

    std::function<void(TReport& aReport)> ShowReport;
    WorkerQueueQueryWidgets::TChooseFile ChooseExportFile;

    TCheckComboBox* cbbShop;
    QDateTimeEdit* dbDateEhStart;
    QDateTimeEdit* dbDateEhEnd;
    QComboBox* cbYestDateTime;
    QLineEdit* edtWorkerID;
    QPushButton* bbtnRefrush;
    QPushButton* bbtnPrint;
    QPushButton* bbtnClose;
    TDataSetGrid* cxGrid1;
    QMenu* pmMain;

    static constexpr QStringView kGridIni = u"GridIni\\WorkerQueueDetailForm.ini";

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void runQuery();

    std::unique_ptr<WorkerQueueQueryWidgets::TPeriodPresets> m_presets;
    bool m_closed = false;
};

// "钟数统计": the clocks of a period and a set of shops, checked out and not.
class TClockByDateForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TClockByDateForm(QWidget* parent = nullptr);
    ~TClockByDateForm() override;

    void bbtnQueryClick();
    void cbYestDateTimeChange(int aIndex);

    TCheckComboBox* cxccbShop;
    QComboBox* cbYestDateTime;
    QDateTimeEdit* dbdtehStart;
    QDateTimeEdit* dbdtehEnd;
    QPushButton* bbtnQuery;
    QLabel* lblTotalClock;
    QLabel* lblCheckoutClock;
    QLabel* lblNotCheckoutClock;

private:
    std::unique_ptr<WorkerQueueQueryWidgets::TPeriodPresets> m_presets;
};
