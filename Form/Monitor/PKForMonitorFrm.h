#pragma once

#include "MonitorFrm.h"
#include "PKMonitorLogic.h"

#include <QList>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTableWidget;
class QTimer;

// The ranking screen of the worker teams: the score events of a period, the teams' totals as
// a bar or line chart or as a podium of the three best, and the recalculation of the teams'
// daily points. On a monitor of its own; it never takes the focus. Opened with the captions
// "PK扩展屏 (二)" and "PK扩展屏 (三)".
class TPKForMonitorForm : public TMonitorForm
{
    Q_OBJECT
public:
    explicit TPKForMonitorForm(QWidget* parent = nullptr);
    ~TPKForMonitorForm() override;

    void SetMonitorIndex(int n);
    int MonitorIndex() const { return FMonitorIndex; }

    void LoadTeams();
    void LoadScoreDetail();
    void LoadTeamTotalScore();
    void BuildScoreChart();
    void ShowRanking();
    void ApplyShowType();
    // "重新计算": the period's daily points summed and stored again; "更新失败！" when that
    // fails, with the server's text in the log.
    bool RecalculateClick();
    // "保存设置" of the top panel; false, with the failure shown, when it cannot be written.
    bool SaveSettingsClick();
    // One tick of the refresh timer.
    void TimerReflashTimer();

    // The layout panel of the podium: "开始设置", "保存设置", "修改字体"/"完成修改".
    void BeginLayout();
    void EndLayout();
    void ToggleFontMode();
    // "同步字体大小": the pressed label's font size, name and style on all six.
    void SyncFontSize();
    // A double click on a ranking label: the font dialog (MonitorSamples'), then its colour.
    void ChooseLabelFont(int aLabel);

    static TPKForMonitorForm* Open(QWidget* aOwner, const QString& aCaption, int aMonitor);
    static TPKForMonitorForm* ByCaption(const QString& aCaption);
    static void InstallGateway();

    // ---- what tests look at
    QLineEdit* StartEdit() const { return dbdtehStart; }
    QLineEdit* EndEdit() const { return dbdtehEnd; }
    QComboBox* ShowTypeChoice() const { return cbShowType; }
    QLineEdit* ReflashEdit() const { return edtReflash; }
    QTimer* RefreshTimer() const { return tmrReflash; }
    const QList<TPKTotal>& Totals() const { return m_totals; }
    const QList<TPKTeam>& Teams() const { return m_teams; }
    int DetailRows() const;
    const QTableWidget* DetailGrid() const { return m_detail; }
    QString RankingText(int aLabel) const;
    bool IsChartVisible() const;
    bool IsRankingVisible() const;
    QString ChartType() const { return m_chartType; }
    QPushButton* FontButton() const { return btnFont; }
    QString SettingsFile() const;
    void SetCurFont(int aLabel) { CurFont = aLabel; }
    int LabelFontPixels(int aLabel) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void applySettings();
    void setLayoutMode(int aMode);
    void showLabelLook(int aLabel);
    QString shopText() const;

    int FMonitorIndex = 0;
    int CurFont = -1;
    TPKMonitorSettings m_settings;
    QList<TPKTeam> m_teams;
    QList<TPKTotal> m_totals;
    QString m_chartType;
    bool m_designing = false;

    QLineEdit* dbdtehStart = nullptr;
    QLineEdit* dbdtehEnd = nullptr;
    QComboBox* cbbShop = nullptr;
    QComboBox* cbShowType = nullptr;
    QLineEdit* edtReflash = nullptr;
    QSplitter* m_splitter = nullptr;
    QStackedWidget* m_client = nullptr;
    QWidget* m_chart = nullptr;
    QFrame* pnlRanking = nullptr;
    QFrame* pnlLayout = nullptr;
    QPushButton* btnBegin = nullptr;
    QPushButton* btnSaveLayout = nullptr;
    QPushButton* btnFont = nullptr;
    QList<QLabel*> m_labels; // lblTeam1, lblSumScore1, … in the order of LabelNames
    QTableWidget* m_detail = nullptr;
    QTimer* tmrReflash = nullptr;
};
