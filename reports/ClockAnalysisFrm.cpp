/*
 * Shows clock counts per hour slot for the station's own shop and prints them. The constructor
 * prepares the grid, its footers and the print button, and puts off the first read until the
 * window is shown. From then on Refresh leads to LoadData, which fixes the period to send and
 * hands the read to a background load that fills cdsMain; AfterLoad then dresses the hour column.
 * PrintClocks binds the same cdsMain to a report, so grid and paper draw on one set of rows.
 */
#include "ClockAnalysisFrm.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ClockAnalysisLogic.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"
#include "methods/ConsumeRuleMethods.h"
#include "report/Report.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace Qt::StringLiterals;

TClockAnalysisForm::TClockAnalysisForm(QWidget* parent) : TReportFrameForm(parent)
{
    setObjectName(u"ClockAnalysisForm"_s);
    setWindowTitle(u"钟数分析"_s);
    SetOriginCaption(windowTitle());
    cdsMain.SetName(u"cdsMain"_s);
    // The station's shop alone: no chooser, and no caption for one.
    cxccbShop->hide();
    for (QLabel* l : pnlTop->findChildren<QLabel*>())
        if (l->text() == u"店号"_s)
            l->hide();
    bbtnSearch->setText(u"查询(&F)"_s);
    bbtnPrintReport = new QPushButton(u"打印报表"_s);
    bbtnPrintReport->setObjectName(u"bbtnPrintReport"_s);
    AddTopControl(bbtnPrintReport);
    UseReportLimitDay();
    cxGridMainDBTableView1 = AddGrid(&cdsMain, u"cxGridMainDBTableView1"_s, u"ClockAnalysisForm"_s);
    cxGridMainDBTableView1->model()->setColumns({{u"F_TIME"_s, u"时间点(整点)"_s},
                                                 {u"F_NamedCount"_s, u"点钟数"_s},
                                                 {u"F_AddCount"_s, u"加钟数"_s},
                                                 {u"F_PaidCount"_s, u"排钟数"_s}});
    cxGridMainDBTableView1->model()->setFooters({{u"F_TIME"_s, TGridFooter::Count, u"合计:0"_s},
                                                 {u"F_NamedCount"_s, TGridFooter::Sum, u"0"_s},
                                                 {u"F_AddCount"_s, TGridFooter::Sum, u"0"_s},
                                                 {u"F_PaidCount"_s, TGridFooter::Sum, u"0"_s}});
    cxGridMainDBTableView1->updateStrips();
    guardedConnect(bbtnPrintReport, &QPushButton::clicked, this, [this] { PrintClocks(); });
    // The first load waits for the window to show, over seven business days.
    SetLoadsAtCreation(false);
    InitFrame();
    // These texts are set after InitFrame and before the window is first shown, so the load that
    // showEvent starts already finds them in the editors.
    const TReportPeriodTexts first = TClockAnalysisLogic::DefaultPeriod(
        BusinessStartTime(), BusinessEndTime(), Clock::currentDateTime());
    dbdtehStart->SetText(first.Start);
    dbdtehEnd->SetText(first.End);
}

void TClockAnalysisForm::showEvent(QShowEvent* aEvent)
{
    TReportFrameForm::showEvent(aEvent);
    // Qt sends a show event each time a hidden window comes back. The flag lets just the first one
    // load, so rows and position survive hiding and showing again.
    if (m_shown)
        return;
    m_shown = true;
    Refresh();
}

void TClockAnalysisForm::LoadData()
{
    Sent = TClockAnalysisLogic::SentPeriod(StartDate(), EndDate());
    TReportLoad load;
    load.Method = &TConsumeRule::GetClockInfoByTime;
    load.Params = {{u"StartDate"_s, Sent.Start}, {u"EndDate"_s, Sent.End}};
    // The period and the shop are captured by value: the fetch runs in the background and must not
    // read Sent, which a later load may overwrite.
    load.Fetch = [p = Sent, shop = gShopID](const TTaskContext&) {
        return TClockAnalysisLogic::Read(p.Start, p.End, shop);
    };
    load.Target = &cdsMain;
    LoadInBackground(std::move(load));
}

void TClockAnalysisForm::AfterLoad(TClientDataSet& aTarget)
{
    // The handler changes the shown text alone; the field keeps the plain hour. A null is passed
    // on as an invalid QVariant, which HourText turns into an empty text.
    if (TField* f = aTarget.FindField(u"F_TIME"))
        f->OnGetText = [](TField& aField, QString& aText, bool) {
            aText = TClockAnalysisLogic::HourText(aField.IsNull() ? QVariant()
                                                                  : QVariant(aField.AsString()));
        };
    // The slot reads whole: its text is longer than the hour the load measured.
    const int hour = cxGridMainDBTableView1->model()->columnOf(u"F_TIME"_s);
    if (hour >= 0)
        cxGridMainDBTableView1->view()->resizeColumnToContents(hour);
}

void TClockAnalysisForm::PrepareTemplate(TReport& aReport)
{
    aReport.BindDataSet(u"cdsMain"_s, &cdsMain);
    aReport.SetMemoFirstLine(u"MemoBetweenDate", TClockAnalysisLogic::BetweenText(
                                                     dbdtehStart->Text(), dbdtehEnd->Text()));
}

bool TClockAnalysisForm::PrintClocks()
{
    const QString file = QDir(stationFolder()).filePath(u"Report/ClockAnalysis.frf"_s);
    auto report = std::make_unique<TReport>(u"ClockAnalysis"_s);
    report->LoadFromFile(file);
    PrepareTemplate(*report);
    // Ownership of the report passes on here, so the data set and the memo have to be in place
    // before this call.
    ShowReport(std::move(report));
    QDir::setCurrent(stationFolder());
    return true;
}
