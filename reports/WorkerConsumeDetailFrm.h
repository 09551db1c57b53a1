#pragma once

#include "ReportFrameForm.h"

#include "dataset/ClientDataSet.h"

class QPushButton;
class TDataSetGrid;

// "技师项目核对报表": each technician's clocks of the period on three linked levels, the
// technicians, the items the current one served and the lines of the current item. The
// levels load directly, in order; an empty level empties the levels below it.
class TWorkerConsumeDetailForm : public TReportFrameForm
{
    Q_OBJECT
public:
    explicit TWorkerConsumeDetailForm(QWidget* parent = nullptr);

    TClientDataSet cdsWorkers;
    TClientDataSet cdsGoods;
    TClientDataSet cdsGoodsDetail;
    TDataSetGrid* dbtwWorkers = nullptr;
    TDataSetGrid* dbtvGoods = nullptr;
    TDataSetGrid* dbtvGoodsDetail = nullptr;
    QPushButton* btnExport = nullptr;

    // 0 all levels, 1 the items and lines, 2 the lines only.
    void LoadLevel(int aLevel);
    // The item grid to an xlsx file, proposed as technician_start_end钟数.xlsx.
    bool ExportGoods();

protected:
    void LoadData() override { LoadLevel(0); }
    void AfterLoad(TClientDataSet& aTarget) override;

private:
    static void emptyLevel(TClientDataSet& aData);
};
