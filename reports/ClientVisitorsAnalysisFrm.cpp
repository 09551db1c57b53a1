/*
 * Lists the members whose F_COUNT reaches a configured minimum, at first for the most recent days.
 * The constructor holds back the load until it has filled the date boxes, then calls Refresh.
 * LoadData fetches the rows, filters them and rebuilds the grid's columns and footers from the
 * fields received. It also keeps the period it sent in SentStart and SentEnd, which
 * PrepareTemplate prints.
 */
#include "ClientVisitorsAnalysisFrm.h"

#include "MemberFrequencyLogic.h"

#include "CheckComboBox.h"
#include "ClientReportRule.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "ParameterRecord.h"
#include "ReportDateEdit.h"
#include "Rights.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "report/Report.h"

#include <QComboBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

TClientVisitorsAnalysisForm::TClientVisitorsAnalysisForm(QWidget* parent) : TReportFrameForm(parent)
{
    setObjectName(u"ClientVisitorsAnalysisForm"_s);
    setWindowTitle(u"会员来访分析"_s);
    SetOriginCaption(windowTitle());
    cdsMain.SetName(u"cdsMain"_s);
    cxgrdClientVisitorsAnalysis =
        AddGrid(&cdsMain, u"cxgrdClientVisitorsAnalysis"_s, u"ClientVisitorsAnalysisForm"_s);
    SetDateOnly(true);
    SetPeriodRight(0);
    cbYestDateTime->hide();
    // The recent days are set below, before the first load.
    SetLoadsAtCreation(false);
    bbtnPrinter = new QPushButton(u"打印(&P)"_s);
    bbtnPrinter->setObjectName(u"bbtnPrinter"_s);
    bbtnPrinter->setAutoDefault(false);
    AddTopControl(bbtnPrinter);
    bbtnPrintGrid->setText(u"打印表格(&P)"_s);
    UseTemplateFile(u"Report/ClientCallIn.frf"_s);
    guardedConnect(bbtnPrinter, &QPushButton::clicked, this, [this] { bbtnPrinterClick(); });
    InitFrame();
    // Without right 111 the user cannot change the choice of shops.
    cxccbShop->setEnabled(HasRight(111));
    const QDate today = Clock::currentDate();
    // With a day count of 7 on the 10th the period starts on the 3rd and covers eight calendar
    // days, today included. A count of 0 gives today alone.
    dbdtehStart->SetText(
        today.addDays(-gShopWorkerQueueParameter.RizivClientVisitorsAnalysisDayCount)
            .toString(u"yyyy-MM-dd"_s));
    dbdtehEnd->SetText(today.toString(u"yyyy-MM-dd"_s));
    Refresh();
}

void TClientVisitorsAnalysisForm::LoadData()
{
    // Whole days are sent, from the first second of the start to the last second of the end. Being
    // members, the strings still match the loaded rows at printing, even if the boxes have changed
    // since.
    SentStart = dbdtehStart->date().toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s;
    SentEnd = dbdtehEnd->date().toString(u"yyyy-MM-dd"_s) + u" 23:59:59"_s;
    TClientReportRule::GetClientCallIn(SentStart, SentEnd, ShopID(), QString(), cdsMain);
    if (cdsMain.Active()) {
        // The old filter is switched off while its expression is replaced. With a minimum of 3 it
        // reads "F_COUNT >= 3", so a member with exactly 3 stays listed.
        cdsMain.SetFiltered(false);
        cdsMain.SetFilter(
            u"F_COUNT >= "_s +
            QString::number(gShopWorkerQueueParameter.RizivClientVisitorsAnalysisConsumeCount));
        cdsMain.SetFiltered(true);
    }
    // The columns are the rows' fields, the footer the count and the five sums, at every load.
    QList<TGridColumn> columns;
    for (int i = 0; i < cdsMain.FieldCount(); ++i)
        columns << TGridColumn{cdsMain.Field(i)->FieldName(), cdsMain.Field(i)->DisplayLabel()};
    TDataSetModel* model = cxgrdClientVisitorsAnalysis->model();
    model->setColumns(columns);
    QList<TGridFooter> footers;
    // A footer is added only for a field the result contains.
    if (cdsMain.FindField(u"F_CLIENTID"))
        footers << TGridFooter{u"F_CLIENTID"_s, TGridFooter::Count, u"合计:0"_s};
    for (const QString& f : {u"F_SUMCONSUME"_s, u"F_SUMREBATEMONEY"_s, u"F_SUMODDMENT"_s,
                             u"F_SUMGATHERING"_s, u"F_SUMTICKET"_s})
        if (cdsMain.FindField(f))
            footers << TGridFooter{f, TGridFooter::Sum, u"0.00"_s};
    model->setFooters(footers);
    cxgrdClientVisitorsAnalysis->updateStrips();
    // The rows are fetched here without LoadDirect or LoadInBackground, so this method itself
    // reports them and hides the hint, once the grid is set up.
    RowsLoaded(cdsMain);
    HideHint();
}

int TClientVisitorsAnalysisForm::GetAWokeCount()
{
    return TMemberFrequencyLogic::ShownRows(cdsMain);
}

bool TClientVisitorsAnalysisForm::bbtnPrinterClick()
{
    return PrintTemplate();
}

void TClientVisitorsAnalysisForm::PrepareTemplate(TReport& aReport)
{
    aReport.BindDataSet(u"cdsMain"_s, &cdsMain);
    QStringList checked;
    for (int i = 0; i < cxccbShop->ItemCount(); ++i)
        if (cxccbShop->Checked(i))
            checked << cxccbShop->ShortDescription(i);
    aReport.SetMemoFirstLine(u"StartDate", SentStart);
    aReport.SetMemoFirstLine(u"EndDate", SentEnd);
    aReport.SetMemoFirstLine(u"ShopId", TMemberFrequencyLogic::ShopMemo(checked));
}
