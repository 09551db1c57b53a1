#pragma once

#include "BaseFrm.h"
#include "MonitorAssignment.h"

class QLabel;
class QTableWidget;
class TCustomerDisplayOptionsBox;

// "扩展屏配置" of monitor-manager mode: a screen code for each physical monitor, kept in
// "MonitorSet.Dat", with the customer display's options; the assignment can be tried at once.
class TMonitorsSetupWmiForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TMonitorsSetupWmiForm(QWidget* parent = nullptr);

    // The rows as edited (screen codes and remarks taken from the grid).
    QList<TMonitorSetRow> Rows() const;
    // The code of a row's screen choice; "" for none.
    void SetRowForm(int aRow, const QString& aCode);
    void SetRowRemark(int aRow, const QString& aRemark);
    // "保存配置": options and file written, then closed. False, with the failure shown and
    // nothing claimed, when either cannot be written.
    bool SaveClick();
    // "测试显示": written, then the screens opened as at start-up.
    bool TestClick();
    // "扩展屏设置": written, then the preview.
    void PreviewClick();
    // "初始化": the file deleted, the present monitors without screens.
    void InitClick();
    QString LoadProblem() const { return m_loadProblem; }
    QTableWidget* Grid() const { return m_grid; }
    TCustomerDisplayOptionsBox* Options() const { return m_options; }

private:
    bool writeAll();
    void fillGrid();

    QString m_appPath;
    QList<TMonitorSetRow> m_rows;
    QString m_loadProblem;
    QTableWidget* m_grid = nullptr;
    QLabel* m_problem = nullptr;
    TCustomerDisplayOptionsBox* m_options = nullptr;
};
