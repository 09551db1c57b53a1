#pragma once

#include "BaseFrm.h"
#include "OleVariant.h"
#include "ReportDateEdit.h"
#include "ReportFrameLogic.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <memory>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QVBoxLayout;
class TCheckComboBox;
class TClientDataSet;
class TDataSetGrid;
class TReport;
class TReportPreviewPanel;
struct RpcMethodInfo;

// One background load of a report window: the server method it calls (its failure text names
// it), the task's named parameters, and what runs on the worker thread: either Fetch, whose
// packet comes back as message 996 and is loaded into Target, or Body, which posts messages of
// the window's own ids. Neither touches anything of the window; each makes its own proxy.
struct TReportLoad
{
    const RpcMethodInfo* Method = nullptr;
    QVariantMap Params;
    std::function<OleVariant(const TTaskContext&)> Fetch;
    std::function<void(TTaskContext&)> Body;
    TClientDataSet* Target = nullptr; // the window's; null: message 996 goes to LoadMessage
    // The task's name; empty: "LoadDataSource". A window with loads of several kinds names
    // each; still only the last one started speaks.
    QString Name;
};

// The frame of every report window (docs/station/report-frame.md): the top panel with the
// period editors, the quick picks, the shop chooser and the buttons; the grids with their
// layout files, menu, column chooser, copy, export and print preview; the direct and the
// background load with its messages and its generation; the template folder with "设计报表"
// and "打印报表"; the hint panel, the status line and an embedded preview.
//
// A window derives from it, builds its own controls and grids in its constructor with the
// protected set-up calls, and calls InitFrame() last: the layouts come back, the shops are
// filled, the period is set and the first load runs (unless the window waits for "刷新").
class TReportFrameForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TReportFrameForm(QWidget* parent = nullptr);
    ~TReportFrameForm() override;

    // The top panel, under the names every report window has.
    QWidget* pnlTop;
    TCheckComboBox* cxccbShop;
    TReportDateEdit* dbdtehStart;
    TReportDateEdit* dbdtehEnd;
    QComboBox* cbYestDateTime;
    QPushButton* bbtnSearch;
    QPushButton* bbtnPrintGrid;
    QPushButton* bbtnReturn;
    // The template row, shown by UseTemplates.
    QWidget* pnlTemplate;
    QComboBox* cbReportFile;
    QPushButton* bbtnDesign;
    QPushButton* bbtnPrint;
    // Over the body: the hint until the first result, and the column chooser.
    QLabel* pnlHint;
    QWidget* pnlSetup;
    QListWidget* clbSetup;
    QPushButton* bbtnSetupOK;
    QPushButton* bbtnSetupCancel;
    // Below the body: what went wrong with the last load (a failed background load's text).
    QLabel* lblStatus;

    // What every load reads of the top panel: the editors' texts (NoStart / NoEnd when one
    // holds no date) and the shops (the checked ones quoted, the user's shops when none is).
    QString StartDate() const;
    QString EndDate() const;
    QString ShopID() const;
    // "StartDate", "EndDate", "ShopID": the named parameters of a background load.
    QVariantMap PeriodParams() const;
    // The archive number a typed worker id is sent as (empty for an unknown id).
    static QString WorkerArchivesID(const QString& aWorkerID);

    // Counts the background loads started; the answers of all but the last are dropped.
    quint64 LoadGeneration() const { return m_loadGeneration; }
    bool IsLoading() const;
    TReportPreviewPanel* Preview() const { return m_preview; }
    // The report shown last by "打印报表" (in the panel or the preview window).
    TReport* ShownReport() const { return m_report.get(); }
    TDataSetGrid* MainGrid() const;
    QMenu* GridMenu(const TDataSetGrid* aGrid) const;
    // The grid's layout file in the station's folder ("GridIni/<name>.ini").
    QString LayoutFile(const TDataSetGrid* aGrid) const;
    QString TemplateFile() const;

    // The commands of the buttons and the grid menus; aGrid null: the main grid.
    void Refresh();
    void PrintGrid(TDataSetGrid* aGrid = nullptr);
    void CopyRows(TDataSetGrid* aGrid = nullptr);
    void SelectAll(TDataSetGrid* aGrid = nullptr);
    bool ExportGrid(TDataSetGrid* aGrid = nullptr);
    void ShowColumnChooser(TDataSetGrid* aGrid = nullptr);
    void ApplyColumnChooser();
    void ResetLayout();
    void DesignTemplate();
    bool PrintTemplate();

protected:
    // ---- set-up, in the window's constructor, before InitFrame()
    // The body under the top panel, where the window's grids and panels go.
    QVBoxLayout* Body() const { return m_body; }
    // A control of the window's own in the top panel, before the buttons, with its caption.
    void AddTopControl(QWidget* aControl, const QString& aCaption = QString());
    void SetPeriod(TReportPeriod aPeriod) { m_period = aPeriod; }
    void SetDateOnly(bool aDateOnly);
    // The right that frees the period editors (109, 0: always free).
    void SetPeriodRight(int aRight) { m_periodRight = aRight; }
    // Keeps the period within the shop's ReportLimitDay days.
    void UseReportLimitDay() { m_limitDays = true; }
    // A grid over aData in aParent (the body when null), its layout kept in
    // "GridIni/<aLayoutName>.ini"; the first grid is the main grid. The window owns aData.
    TDataSetGrid* AddGrid(TClientDataSet* aData, const QString& aGridName,
                          const QString& aLayoutName, QWidget* aParent = nullptr);
    // Another layout file for the grid (a window's modes); the current layout is stored
    // first and the new one restored.
    void SetLayoutName(TDataSetGrid* aGrid, const QString& aLayoutName);
    // The templates of aFolder under the station's folder ("Report/营业分类").
    void UseTemplates(const QString& aFolder, const QString& aPattern = QStringLiteral("*.fr3"));
    // One template of the window's own ("Report/X.fr3" in the station's folder) instead of
    // the template row: PrintTemplate and DesignTemplate work on it, from the window's own
    // buttons.
    void UseTemplateFile(const QString& aFile) { m_templateFile = aFile; }
    // "打印报表" shows its pages in a panel of the body instead of the preview window.
    TReportPreviewPanel* UsePreviewPanel();
    // The window waits for "刷新" and shows the hint until its first result.
    void SetLoadsAtCreation(bool aLoads) { m_loadsAtCreation = aLoads; }
    // Check boxes, radio buttons, combo boxes, line edits and spin boxes kept between
    // openings in "GridIni/<aName>.ini"; restored now, stored when the window goes.
    void KeepSettings(const QString& aName, const QList<QWidget*>& aControls);
    void InitFrame();

    // ---- loading
    // The window's load of the current period and shops ("刷新", the quick picks, the first
    // load): LoadDirect or LoadInBackground.
    virtual void LoadData() = 0;
    // Loads aFetch's packet into aTarget on this thread. A failure is not caught: the button's
    // handler shows it; the dataset's controls are resumed whatever happens.
    void LoadDirect(TClientDataSet& aTarget, const std::function<OleVariant()>& aFetch);
    // Starts the task "LoadDataSource" (an earlier one is stopped and its answers dropped):
    // 998 "START", the data, 999 with the failure text, 997 "FINISH".
    void LoadInBackground(TReportLoad aLoad);
    // aPacket into aTarget with its controls suspended.
    static void FillDataSet(TClientDataSet& aTarget, const OleVariant& aPacket);
    // After the rows of a load are in aTarget (both loads).
    virtual void AfterLoad(TClientDataSet& aTarget) {}
    // A message of the window's own id from its load task (and 996 without a target).
    virtual void LoadMessage(int aId, const QVariant& aValue) {}
    // ---- printing
    // Binds the window's datasets and sets its variables before "打印报表" prepares.
    virtual void PrepareTemplate(TReport& aReport) {}
    // Prepares and shows aReport: in the panel, or in the preview window.
    void ShowReport(std::unique_ptr<TReport> aReport);
    // For rows a window loaded itself (a packet of LoadMessage with columns of its own): the
    // grids over aTarget get the formats and widths of loaded rows, then AfterLoad runs.
    void RowsLoaded(TClientDataSet& aTarget);
    void HideHint();
    // This close stores no grid layout (a window's own layout reset).
    void SkipStoringLayouts() { m_saveLayouts = false; }
    // The layout reset's question, where a window words it its own way.
    void SetLayoutResetQuestion(const QString& aText) { m_resetQuestion = aText; }

    void OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                     const QVariant& aValue) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    struct TFrameGrid
    {
        QPointer<TDataSetGrid> Grid;
        QString LayoutName;
        QMenu* Menu = nullptr;
    };
    struct TKeptSettings
    {
        QString Name;
        QList<QPointer<QWidget>> Controls;
    };
    const TFrameGrid* frameGrid(const TDataSetGrid* aGrid) const;
    TDataSetGrid* gridOr(TDataSetGrid* aGrid) const;
    QMenu* buildGridMenu(TDataSetGrid* aGrid);
    void restoreLayout(const TFrameGrid& aGrid);
    void storeLayout(const TFrameGrid& aGrid) const;
    void restoreSettings(const TKeptSettings& aKept) const;
    void storeSettings(const TKeptSettings& aKept) const;
    void applyRights();
    void applyQuickPick(int aIndex);
    void limitPeriod(bool aStartChanged);
    void loadFinished();
    void rowsArrived(TClientDataSet& aTarget);
    void showFailure(const QString& aText);
    QString dayStart() const;
    QString dayEnd() const;

    QHBoxLayout* m_topRow;
    QWidget* m_bodyWidget;
    QVBoxLayout* m_body;
    QList<TFrameGrid> m_grids;
    QList<TKeptSettings> m_kept;
    TReportPreviewPanel* m_preview = nullptr;
    std::unique_ptr<TReport> m_report;
    TReportPeriod m_period = TReportPeriod::BusinessDay;
    QString m_templateFolder;
    QString m_templateFile;
    QPointer<TDataSetGrid> m_setupGrid;
    TClientDataSet* m_loadTarget = nullptr; // the window's
    TBackgroundTask m_loadTask;
    quint64 m_loadGeneration = 0;
    int m_periodRight = 109;
    bool m_limitDays = false;
    bool m_loadsAtCreation = true;
    bool m_saveLayouts = true;
    QString m_resetQuestion = QStringLiteral("您真的要还原表格吗？\r还原后窗体会自动关闭!");
    bool m_preparing = false;
    bool m_settingPeriod = false;
};
