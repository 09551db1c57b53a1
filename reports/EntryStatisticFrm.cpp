#include "EntryStatisticFrm.h"

#include "MemberFrequencyLogic.h"

#include "GuardedConnect.h"
#include "ParameterRecord.h"
#include "ReportDateEdit.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "report/Report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

QLineEdit* entryStatisticCounter(QHBoxLayout* aRow, const QString& aName, const QString& aCaption)
{
    aRow->addWidget(new QLabel(aCaption));
    auto* box = new QLineEdit(u"0"_s);
    box->setObjectName(aName);
    box->setReadOnly(true);
    box->setMaximumWidth(70);
    box->setAlignment(Qt::AlignRight);
    aRow->addWidget(box);
    return box;
}

} // namespace

TEntryStatisticForm::TEntryStatisticForm(QWidget* parent) : TReportFrameForm(parent)
{
    setObjectName(u"EntryStatisticForm"_s);
    setWindowTitle(u"客户流量统计表"_s);
    SetOriginCaption(windowTitle());
    cdsEntryStatistic.SetName(u"cdsEntryStatistic"_s);
    // The rows' fields before the first load, so that the grid shows its columns.
    cdsEntryStatistic.AddFieldDef(u"F_ReceiveID"_s, ftString, 20);
    cdsEntryStatistic.AddFieldDef(u"F_HandbrandShowID"_s, ftString, 10);
    cdsEntryStatistic.AddFieldDef(u"F_SEX"_s, ftString, 10);
    cdsEntryStatistic.AddFieldDef(u"F_EnterTime"_s, ftDateTime);
    cdsEntryStatistic.AddFieldDef(u"F_LeaveTime"_s, ftDateTime);
    cdsEntryStatistic.AddFieldDef(u"F_USERID"_s, ftString, 20);
    cdsEntryStatistic.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    cdsEntryStatistic.CreateDataSet();
    if (gShopWorkerQueueParameter.EntryStatisticType)
        SetPeriod(TReportPeriod::CalendarDay);
    cbYestDateTime->hide();

    auto* counters = new QWidget;
    counters->setObjectName(u"pnlCounters"_s);
    auto* row = new QHBoxLayout(counters);
    row->setContentsMargins(4, 2, 4, 2);
    edtEnterSum = entryStatisticCounter(row, u"edtEnterSum"_s, u"进场人数"_s);
    edtEnterMan = entryStatisticCounter(row, u"edtEnterMan"_s, u"男宾"_s);
    edtEnterWomen = entryStatisticCounter(row, u"edtEnterWomen"_s, u"女宾"_s);
    row->addSpacing(24);
    edtStaySum = entryStatisticCounter(row, u"edtStaySum"_s, u"在场人数"_s);
    edtStayMan = entryStatisticCounter(row, u"edtStayMan"_s, u"男宾"_s);
    edtStayWomen = entryStatisticCounter(row, u"edtStayWomen"_s, u"女宾"_s);
    row->addSpacing(24);
    auto* filter = new QGroupBox(u"手牌过滤"_s);
    filter->setObjectName(u"gbFilter"_s);
    auto* boxes = new QHBoxLayout(filter);
    boxes->setContentsMargins(6, 0, 6, 0);
    chkEnter = new QCheckBox(u"进场手牌"_s);
    chkEnter->setObjectName(u"chkEnter"_s);
    chkStay = new QCheckBox(u"在场手牌"_s);
    chkStay->setObjectName(u"chkStay"_s);
    boxes->addWidget(chkEnter);
    boxes->addWidget(chkStay);
    row->addWidget(filter);
    row->addStretch();
    Body()->addWidget(counters);

    cxgrdEntryStatistic =
        AddGrid(&cdsEntryStatistic, u"cxgrdEntryStatistic"_s, u"EntryStatisticForm"_s);
    cxgrdEntryStatistic->model()->setColumns({{u"F_ReceiveID"_s, u"单号"_s},
                                              {u"F_HandbrandShowID"_s, u"手牌"_s},
                                              {u"F_SEX"_s, u"性别"_s},
                                              {u"F_EnterTime"_s, u"入场时间"_s},
                                              {u"F_LeaveTime"_s, u"离场时间"_s},
                                              {u"F_USERID"_s, u"操作员"_s},
                                              {u"F_SHOPID"_s, u"店号"_s}});
    cxgrdEntryStatistic->model()->setFooters({{u"F_ReceiveID"_s, TGridFooter::Count, u"合计:0"_s}});
    cxgrdEntryStatistic->updateStrips();

    bbtnSearch->setText(u"查询"_s);
    bbtnSearch->setObjectName(u"btnSearch"_s);
    btnPrint = new QPushButton(u"打印手牌(&P)"_s);
    btnPrint->setObjectName(u"btnPrint"_s);
    btnPrint->setAutoDefault(false);
    AddTopControl(btnPrint);
    bbtnPrintGrid->hide();
    bbtnReturn->setText(u"退出"_s);
    UseTemplateFile(u"Report/HandBrandOnSceneReport.frf"_s);
    // The boxes in a file of their own: the grid layout has "EntryStatisticForm".
    KeepSettings(u"EntryStatisticForm_cxPropertiesStore1"_s, {chkEnter, chkStay});
    guardedConnect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    // A click on either box reloads, once the window is up.
    for (QCheckBox* box : {chkEnter, chkStay})
        guardedConnect(box, &QCheckBox::clicked, this, [this] {
            if (isVisible())
                Refresh();
        });
    InitFrame();
}

void TEntryStatisticForm::LoadData()
{
    const QString shops = ShopID();
    const QString start = StartDate();
    const QString end = EndDate();
    LoadDirect(cdsEntryStatistic,
               [&] { return TMemberFrequencyLogic::EntryRows(shops, start, end); });
    // The counters are the server's: they do not follow the hand-tag filter. A failing count
    // leaves the rows of the first call and the counters as they were.
    const TMemberFrequencyLogic::TEntryCounts c =
        TMemberFrequencyLogic::EntryCounts(shops, start, end);
    edtEnterSum->setText(QString::number(c.EnterSum));
    edtEnterMan->setText(QString::number(c.EnterMan));
    edtEnterWomen->setText(QString::number(c.EnterWomen));
    edtStaySum->setText(QString::number(c.StaySum));
    edtStayMan->setText(QString::number(c.StayMan));
    edtStayWomen->setText(QString::number(c.StayWomen));
    applyFilter();
}

void TEntryStatisticForm::applyFilter()
{
    TMemberFrequencyLogic::FilterEntries(
        cdsEntryStatistic, chkEnter->isChecked(), chkStay->isChecked(),
        TReportFrameLogic::Moment(StartDate()), TReportFrameLogic::Moment(EndDate()));
}

bool TEntryStatisticForm::btnPrintClick()
{
    if (!cdsEntryStatistic.FindField(u"F_HandbrandShowID"))
        return false;
    cdsEntryStatistic.AddIndex(u"cdsEntryStatisticIndex1"_s, u"F_HandbrandShowID"_s);
    cdsEntryStatistic.SetIndexName(u"cdsEntryStatisticIndex1"_s);
    return PrintTemplate();
}

void TEntryStatisticForm::PrepareTemplate(TReport& aReport)
{
    aReport.BindDataSet(u"cdsEntryStatistic"_s, &cdsEntryStatistic);
}
