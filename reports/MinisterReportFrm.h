#pragma once

#include "ReportFrameForm.h"

#include "dataset/ClientDataSet.h"

class QCheckBox;
class QLineEdit;
class QSplitter;
class TDataSetGrid;

// The foreman report windows: operations, efficiency, the detail analysis with its free items,
// and the requested-clock analysis. Each sends the foreman's archive number for the worker id
// typed in "工号" (empty: every foreman).
class TMinisterFrameForm : public TReportFrameForm
{
    Q_OBJECT
public:
    explicit TMinisterFrameForm(QWidget* parent = nullptr);
    QLineEdit* edtWorkerID = nullptr;
    QString SentForeman; // the archive number the last load sent

protected:
    // The archive number of the typed worker id; aClearUnknown: an id that is no worker's is
    // cleared from the box, and the focus goes there while the window shows.
    QString ForemanArchivesID(bool aClearUnknown);
};

// "领班操作明细".
class TMinisterReporTForm : public TMinisterFrameForm
{
    Q_OBJECT
public:
    explicit TMinisterReporTForm(QWidget* parent = nullptr);
    TClientDataSet cdsMinister;
    TDataSetGrid* cxgrdMinister = nullptr;

protected:
    void LoadData() override;
};

// "领班效率统计".
class TMinisterStatisticsForm : public TMinisterFrameForm
{
    Q_OBJECT
public:
    explicit TMinisterStatisticsForm(QWidget* parent = nullptr);
    TClientDataSet cdsMinisterStatistics;
    TDataSetGrid* cxgrdMinisterStatistics = nullptr;

protected:
    void LoadData() override;
};

// "领班明细": the foremen's lines, filtered by the recommending headships on request, and the
// free items given under them.
class TMinisterAnalysisForm : public TMinisterFrameForm
{
    Q_OBJECT
public:
    explicit TMinisterAnalysisForm(QWidget* parent = nullptr);
    ~TMinisterAnalysisForm() override;
    TClientDataSet cdsMinisterNamedAnalysis;
    TClientDataSet cdsMinisterGratistConsume;
    TDataSetGrid* cxgrdDetail = nullptr;
    TDataSetGrid* cxgrdGratist = nullptr;
    QCheckBox* chkFilterMiniterHeadShip = nullptr;
    QSplitter* splitter = nullptr;
    // The properties store: the check box and the width of the free-item grid.
    QString PropertiesFile() const;
    // "还原表格": the two grid layouts and the properties store go, and this close keeps none.
    void ResetMinisterLayout();

protected:
    void LoadData() override;

private:
    bool m_keepProperties = true;
};

// "领班点钟分析": the foremen's lines and the requested clocks per foreman and technician.
class TMinisterAnalysis2Form : public TMinisterFrameForm
{
    Q_OBJECT
public:
    explicit TMinisterAnalysis2Form(QWidget* parent = nullptr);
    TClientDataSet cdsMinisterNamedAnalysis;
    TClientDataSet cdsMinisterStatics;
    TDataSetGrid* cxgrdDetail = nullptr;
    TDataSetGrid* cxgrdStatics = nullptr;

protected:
    void LoadData() override;
};
