#pragma once

#include "ReportFrameForm.h"

#include "dataset/ClientDataSet.h"

// The income and expense totals of a period and the chosen shops per type of the cash book.
class TAccountSumReporTForm : public TReportFrameForm
{
    Q_OBJECT
public:
    explicit TAccountSumReporTForm(QWidget* parent = nullptr);

    TClientDataSet cdsVAccountDetail;
    TDataSetGrid* cxGrid1DBTableView1 = nullptr;
    // The period the last load sent.
    QString SentStart;
    QString SentEnd;

protected:
    void LoadData() override;
    void LoadMessage(int aId, const QVariant& aValue) override;
};
