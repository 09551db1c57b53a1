/*
 * Loads the settlement rows of the chosen shops and period into one dataset and opens a member's
 * history from a row. The constructor gives the dataset its structure before the grid is attached
 * to it, and LoadData later refills it. The menu command reads the card from the same dataset and
 * goes through MemberReportHistory, a free function declared in the header so that other reports
 * can use it too.
 */
#include "ClientMonthSettlementReportFrm.h"

#include "MemberFrequencyLogic.h"

#include "GuardedConnect.h"
#include "MemberGateway.h"
#include "ReportDateEdit.h"
#include "Rights.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

using namespace Qt::StringLiterals;

// The card is trimmed, so " 1001 " is passed on as "1001". If the hook is unset the call ends
// without a message.
void MemberReportHistory(QWidget* aOwner, const QString& aCard, const QDate& aStart,
                         const QDate& aEnd)
{
    if (const auto& history = memberGateway().MemberHistoryOfPeriod)
        history(aOwner, aCard.trimmed(), aStart, aEnd);
}

TClientMonthSettlementReportForm::TClientMonthSettlementReportForm(QWidget* parent)
    : TReportFrameForm(parent)
{
    setObjectName(u"ClientMonthSettlementReportForm"_s);
    setWindowTitle(u"会员每月结算报表"_s);
    SetOriginCaption(windowTitle());
    cdsClientMonthSettlement.SetName(u"cdsClientMonthSettlement"_s);
    // The grid shows its columns before the first load, and after a failed one.
    TMemberFrequencyLogic::CreateSettlement(cdsClientMonthSettlement);
    cxgrdbtblvwMain = AddGrid(&cdsClientMonthSettlement, u"cxgrdbtblvwMain"_s,
                              u"ClientMonthSettlementReportForm"_s);
    cxgrdbtblvwMain->model()->setColumns({{u"F_ID"_s, u"会员卡号"_s},
                                          {u"F_SHOPID"_s, u"店号"_s},
                                          {u"F_OPENINGBALANCE"_s, u"期初"_s},
                                          {u"F_SUPPLEMENTSUM"_s, u"充值合计"_s},
                                          {u"F_CHECKOUTSUM"_s, u"结帐合计"_s},
                                          {u"F_CARDCHANGE"_s, u"转换卡合计"_s},
                                          {u"F_BALANCE"_s, u"余额"_s}});
    QList<TGridFooter> footers{{u"F_ID"_s, TGridFooter::Count, u"合计:0"_s}};
    // The five money columns are summed with two decimals. With the card count before them the
    // grid has six footers.
    for (const QString& f : {u"F_OPENINGBALANCE"_s, u"F_SUPPLEMENTSUM"_s, u"F_CHECKOUTSUM"_s,
                             u"F_CARDCHANGE"_s, u"F_BALANCE"_s})
        footers << TGridFooter{f, TGridFooter::Sum, u"0.00"_s};
    cxgrdbtblvwMain->model()->setFooters(footers);
    cxgrdbtblvwMain->updateStrips();
    bbtnSearch->setText(u"刷新(&S)"_s);
    bbtnPrintGrid->setText(u"打印(&P)"_s);
    UseReportLimitDay();
    QMenu* menu = GridMenu(cxgrdbtblvwMain);
    menu->addSeparator();
    pmmiMemberAmply = menu->addAction(u"会员综合历程"_s);
    pmmiMemberAmply->setObjectName(u"pmmiMemberAmply"_s);
    menu->addSeparator();
    mmiExport = menu->addAction(u"导出Excel表格"_s);
    mmiExport->setObjectName(u"mmiExport"_s);
    guardedConnect(pmmiMemberAmply, &QAction::triggered, this,
                   &TClientMonthSettlementReportForm::pmmiMemberAmplyClick);
    guardedConnect(mmiExport, &QAction::triggered, this, [this] { ExportGrid(cxgrdbtblvwMain); });
    InitFrame();
}

void TClientMonthSettlementReportForm::LoadData()
{
    const QString shops = ShopID();
    const QString start = StartDate();
    const QString end = EndDate();
    // The lambda borrows the three locals by reference, so it has to run before LoadData returns.
    // A background load would need copies, as TClientCourseForm makes them.
    LoadDirect(cdsClientMonthSettlement,
               [&] { return TMemberFrequencyLogic::MonthSettlement(shops, start, end); });
}

void TClientMonthSettlementReportForm::pmmiMemberAmplyClick()
{
    if (!CheckRightShowMessage(6))
        return;
    // The dataset is checked before the grid is asked to move it. Without gotoCurrentRow, F_ID
    // would be read from wherever the dataset happens to stand.
    if (!cdsClientMonthSettlement.Active() || cdsClientMonthSettlement.IsEmpty() ||
        !cxgrdbtblvwMain->gotoCurrentRow())
        return;
    // The period is read from the date boxes at the click. An empty box becomes a null QDate, so a
    // filled start with an empty end passes one valid date and one null date.
    MemberReportHistory(this, cdsClientMonthSettlement.FieldByName(u"F_ID"_s)->AsString(),
                        dbdtehStart->IsEmpty() ? QDate() : dbdtehStart->date(),
                        dbdtehEnd->IsEmpty() ? QDate() : dbdtehEnd->date());
}
