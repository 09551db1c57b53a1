/*
 * Shows three tab pages of member figures, each with its own grid and dataset, and loads just the
 * page in front. Changing the tab calls Refresh, and LoadData picks the server read by the current
 * page. activeGrid makes the same choice for the history and the print, with the day page as the
 * fallback in both, so a new page has to be added to the two together. The menu entries and the
 * button for the history share one handler, which works on whichever grid is in front.
 */
#include "ClientAnalysisFrm.h"

#include "AccountSumReportLogic.h"
#include "ClientMonthSettlementReportFrm.h"
#include "MemberFrequencyLogic.h"

#include "GuardedConnect.h"
#include "ParameterRecord.h"
#include "ReportDateEdit.h"
#include "Rights.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "grid/GridExport.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPageLayout>
#include <QPageSize>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Both ends are included, and the numbers serve as field name and caption. 1 to 31 with the
// average gives 34 columns (card, F_1 to F_31, total, average); 0 to 23 without it gives 26.
QList<TGridColumn> clientAnalysisColumns(int aFirst, int aLast, bool aAverage)
{
    QList<TGridColumn> columns{{u"F_CLIENTID"_s, u"卡号"_s}};
    for (int i = aFirst; i <= aLast; ++i)
        columns << TGridColumn{u"F_%1"_s.arg(i), QString::number(i)};
    columns << TGridColumn{u"F_TOTAL"_s, u"合计"_s};
    if (aAverage)
        columns << TGridColumn{u"F_AVG"_s, u"平均"_s};
    return columns;
}

// The page is created without a parent; addTab hands it to the tab widget, which then owns it. The
// layout has to be set here because the constructor adds the grid through page->layout().
QWidget* clientAnalysisPage(QTabWidget* aTabs, const QString& aName, const QString& aCaption)
{
    auto* page = new QWidget;
    page->setObjectName(aName);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    aTabs->addTab(page, aCaption);
    return page;
}

} // namespace

TClientAnalysisForm::TClientAnalysisForm(QWidget* parent) : TReportFrameForm(parent)
{
    setObjectName(u"ClientAnalysisForm"_s);
    setWindowTitle(u"会员消费分析报表"_s);
    SetOriginCaption(windowTitle());
    cdsClientDayConsume.SetName(u"cdsClientDayConsume"_s);
    cdsClientTimeConsume.SetName(u"cdsClientTimeConsume"_s);
    cdsCardControlLog.SetName(u"cdsCardControlLog"_s);
    pgcMain = new QTabWidget;
    pgcMain->setObjectName(u"pgcMain"_s);
    Body()->addWidget(pgcMain);
    tsDay = clientAnalysisPage(pgcMain, u"tsDay"_s, u"日消费分析"_s);
    tsTime = clientAnalysisPage(pgcMain, u"tsTime"_s, u"时段消费分析"_s);
    tsCardControlLog = clientAnalysisPage(pgcMain, u"tsCardControlLog"_s, u"沉睡卡操作分析"_s);
    const auto grid = [this](TClientDataSet* aData, const QString& aName, QWidget* aPage) {
        // The grid's name goes into the layout name, as in "ClientAnalysisForm_cxgrdDay", so the
        // three grids keep separate column layouts.
        TDataSetGrid* g = AddGrid(aData, aName, u"ClientAnalysisForm_"_s + aName, aPage);
        aPage->layout()->addWidget(g);
        return g;
    };
    cxgrdDay = grid(&cdsClientDayConsume, u"cxgrdDay"_s, tsDay);
    cxgrdDay->model()->setColumns(clientAnalysisColumns(1, 31, true));
    cxgrdTime = grid(&cdsClientTimeConsume, u"cxgrdTime"_s, tsTime);
    cxgrdTime->model()->setColumns(clientAnalysisColumns(0, 23, false));
    cxgrdCardControlLog = grid(&cdsCardControlLog, u"cxgrdCardControlLog"_s, tsCardControlLog);
    cxgrdCardControlLog->model()->setColumns({{u"F_ClientID"_s, u"会员卡号"_s},
                                              {u"F_LastDATE"_s, u"上次消费时间"_s},
                                              {u"F_NoDay"_s, u"未到天数"_s},
                                              {u"F_TYPE"_s, u"操作"_s},
                                              {u"F_DATETIME"_s, u"操作时间"_s},
                                              {u"F_USERID"_s, u"操作员"_s}});
    cxgrdCardControlLog->model()->setFooters({{u"F_ClientID"_s, TGridFooter::Count, u"合计:0"_s}});
    // A day or an hour a narrow column, so that a month fits the screen.
    for (TDataSetGrid* g : {cxgrdDay, cxgrdTime}) {
        g->view()->horizontalHeader()->setDefaultSectionSize(38);
        // The first column is the card number and needs more room than a figure. The 31 day
        // columns at 38 take 1178 pixels beside it.
        g->view()->setColumnWidth(0, 100);
    }
    for (TDataSetGrid* g : {cxgrdDay, cxgrdTime, cxgrdCardControlLog}) {
        g->updateStrips();
        QMenu* menu = GridMenu(g);
        menu->addSeparator();
        QAction* history = menu->addAction(u"会员综合历程"_s);
        history->setObjectName(u"pmmiMemberAmply"_s);
        guardedConnect(history, &QAction::triggered, this,
                       &TClientAnalysisForm::pmmiMemberAmplyClick);
        // Each grid has a menu of its own and so an action of its own. The handler doesn't ask
        // which one was triggered but goes by the page in front.
        pmmiMemberAmply << history;
    }

    edtClientID = new QLineEdit;
    edtClientID->setObjectName(u"edtClientID"_s);
    edtClientID->setMaximumWidth(140);
    AddTopControl(edtClientID, u"卡号"_s);
    bbtnMemberAmply = new QPushButton(u"综合历程"_s);
    bbtnMemberAmply->setObjectName(u"bbtnMemberAmply"_s);
    bbtnMemberAmply->setAutoDefault(false);
    AddTopControl(bbtnMemberAmply);
    bbtnSearch->setText(u"查询(&F)"_s);
    bbtnPrintGrid->setText(u"打印表格"_s);
    // "打印表格" prints the page's grid in landscape: the frame's own print is not used.
    bbtnPrintGrid->disconnect();
    // Has to follow the disconnect, which drops every connection made from this button's signals,
    // this one included if it were made earlier.
    guardedConnect(bbtnPrintGrid, &QPushButton::clicked, this,
                   &TClientAnalysisForm::bbtnPrintTableClick);
    guardedConnect(bbtnMemberAmply, &QPushButton::clicked, this,
                   &TClientAnalysisForm::pmmiMemberAmplyClick);
    // Connected only after the pages are in: adding the first tab already changes the current
    // index and would start a load in the middle of construction.
    guardedConnect(pgcMain, &QTabWidget::currentChanged, this, [this] { Refresh(); });
    UseReportLimitDay();
    InitFrame();
}

TDataSetGrid* TClientAnalysisForm::activeGrid() const
{
    if (pgcMain->currentWidget() == tsTime)
        return cxgrdTime;
    if (pgcMain->currentWidget() == tsCardControlLog)
        return cxgrdCardControlLog;
    return cxgrdDay;
}

void TClientAnalysisForm::LoadData()
{
    const TAccountSumReportLogic::TPeriod period =
        TAccountSumReportLogic::Period(StartDate(), EndDate());
    // Kept from the same period the reads below use, so these fields match what was sent even when
    // the editors hold the days in reverse. The dormant-card page sets them too, though its read
    // takes no period.
    SentStart = period.Start;
    SentEnd = period.End;
    const QString shops = ShopID();
    const QString card = edtClientID->text();
    if (pgcMain->currentWidget() == tsTime)
        LoadDirect(cdsClientTimeConsume, [&] {
            return TMemberFrequencyLogic::TimeConsume(period.Start, period.End, shops, card);
        });
    else if (pgcMain->currentWidget() == tsCardControlLog)
        // The dormant cards whatever the period, the shops and the card.
        LoadDirect(cdsCardControlLog, [] {
            return TMemberFrequencyLogic::ControlLog(
                gShopWorkerQueueParameter.RizivClientControlLogDayCount);
        });
    else
        LoadDirect(cdsClientDayConsume, [&] {
            return TMemberFrequencyLogic::DailyConsume(period.Start, period.End, shops, card);
        });
}

void TClientAnalysisForm::pmmiMemberAmplyClick()
{
    // Without right 6 neither the row is read nor the history opened.
    if (!CheckRightShowMessage(6))
        return;
    TDataSetGrid* grid = activeGrid();
    TClientDataSet* rows = grid->model()->DataSet();
    QString card;
    // The field is read only when the rows are open, not empty, and the grid's current row could
    // be reached. Otherwise the card stays empty and the history is still opened, with no card
    // given. The log's rows spell the card field differently from the other two.
    if (rows->Active() && !rows->IsEmpty() && grid->gotoCurrentRow())
        if (const TField* f =
                rows->FindField(grid == cxgrdCardControlLog ? u"F_ClientID"_s : u"F_CLIENTID"_s))
            card = f->AsString();
    // The period as it is loaded: a reversed one between its two days.
    QDate from = dbdtehStart->IsEmpty() ? QDate() : dbdtehStart->date();
    QDate to = dbdtehEnd->IsEmpty() ? QDate() : dbdtehEnd->date();
    // An empty editor gives a null date, which sorts before every real one. Without the validity
    // tests, a start with an open end would count as reversed and move to the end. With both set,
    // the 20th to the 3rd becomes the 3rd to the 20th.
    if (from.isValid() && to.isValid() && from > to)
        std::swap(from, to);
    MemberReportHistory(this, card, from, to);
}

void TClientAnalysisForm::bbtnPrintTableClick()
{
    TDataSetGrid* grid = activeGrid();
    // The page-aware preview is a service that may not be installed; the grid then goes to the
    // frame's PrintGrid, without the landscape page set up below.
    if (!windowServices().printPreviewOnPage) {
        PrintGrid(grid);
        return;
    }
    const QPageLayout page(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                           QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    GridExport::TPrintLook look;
    // The tab's caption becomes the title, so printouts of the three pages can be told apart.
    look.title = pgcMain->tabText(pgcMain->currentIndex());
    windowServices().printPreviewOnPage(*grid, page, look);
}
