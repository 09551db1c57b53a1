#pragma once

#include "ReportFrameForm.h"

#include "dataset/ClientDataSet.h"

class QAction;

// "会员每月结算报表": per member card of the chosen shops, the balance at the start of the
// period, its recharges, checkouts and card changes, and the balance at its end, as the server
// reckons them from the balance log. Loads directly; the member's history from a row.
class TClientMonthSettlementReportForm : public TReportFrameForm
{
    Q_OBJECT
public:
    explicit TClientMonthSettlementReportForm(QWidget* parent = nullptr);

    TClientDataSet cdsClientMonthSettlement;
    TDataSetGrid* cxgrdbtblvwMain = nullptr;
    QAction* pmmiMemberAmply = nullptr;
    QAction* mmiExport = nullptr;

    // "会员综合历程": right 6, then the history of the current row's card over this period.
    void pmmiMemberAmplyClick();

protected:
    void LoadData() override;
};

// The member history of a report row (the caller has checked right 6): with a card the history
// opens on it and the days aStart to aEnd, with none it opens empty; without the members area
// nothing opens.
void MemberReportHistory(QWidget* aOwner, const QString& aCard, const QDate& aStart,
                         const QDate& aEnd);
