#pragma once

#include "BaseFrm.h"
#include "WorkerQueueQueryWidgets.h"
#include "dataset/ClientDataSet.h"

#include <QString>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class TCheckComboBox;
class TDataSetGrid;
class TReport;

// "员工上下钟查询": the clocks of a queue day or period, their real and short minutes, and
// the corrections of one clock (its type, an end by hand).
class TWorkerQueueStatisticsDetailForm : public TBaseForm
{
    Q_OBJECT
    // What the room boards set before showing it: the job number, then a refresh.
    Q_PROPERTY(QString edtWorkerID READ WorkerID WRITE SetWorkerID)
public:
    explicit TWorkerQueueStatisticsDetailForm(QWidget* parent = nullptr);
    ~TWorkerQueueStatisticsDetailForm() override;

    QString WorkerID() const;
    void SetWorkerID(const QString& aWorkerID);

    void bbtnRefrushClick();
    void cbYestDateTimeChange(int aIndex);
    void bbtnPrintClick();
    void bbtnDesignClick();
    // "修改类别为" 加班 / 优钟 / 正常.
    void ChangeType(const QString& aNewType);
    void pmmiChangeWorkerClick();
    void pmmiEndByHandClick();
    void pmmiExportClick();

    TClientDataSet cdsWorkerQueueStatisticsDetail{QStringLiteral("cdsWorkerQueueStatisticsDetail")};
    TClientDataSet cdsVirtualStatistics{QStringLiteral("cdsVirtualStatistics")};
    TClientDataSet cdsHeadship{QStringLiteral("cdsHeadship")};

    // Test seams: the report's preview or designer, the export's file.
    std::function<void(TReport& aReport, bool aDesign)> ShowReport;
    WorkerQueueQueryWidgets::TChooseFile ChooseExportFile;

    TCheckComboBox* cbbShop;
    QDateTimeEdit* dbDateEhStart;
    QDateTimeEdit* dbDateEhEnd;
    QComboBox* cbYestDateTime;
    QLineEdit* edtWorkerID;
    QCheckBox* cbIsGetRemoteData;
    QCheckBox* cbOnlyLastOne;
    QPushButton* bbtnRefrush;
    QPushButton* bbtnPrint;
    QPushButton* bbtnDesign;
    QPushButton* bbtnClose;
    TDataSetGrid* cxGrid1;
    TDataSetGrid* cxGridVirtual;
    QSplitter* splitter;
    QMenu* pmMain;

    static constexpr QStringView kCheckIni = u"GridIni\\WorkerQueueStatisticsDetailForm.ini";
    static constexpr QStringView kGridIni = u"GridIni\\WorkerQueueStatisticsDetailForm1.ini";
    static constexpr QStringView kPanelIni = u"BackgroundGridini/WorkerQueueStatisticsDetailForm.ini";

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildGrids();
    void buildMenu();
    void setColumnVisibility();
    // The current row of the main grid in the dataset; false when there is none.
    bool locateCurrent();
    void runQuery();
    void report(bool aDesign);

    std::unique_ptr<WorkerQueueQueryWidgets::TPeriodPresets> m_presets;
    bool m_closed = false;
};
