#include "EverySingleDayFrm.h"

#include "MemberShopReportLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "Rights.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QDateTimeEdit* everySingleDayPicker(const QString& aName, const QDateTime& aAt)
{
    auto* picker = new QDateTimeEdit();
    picker->setObjectName(aName);
    picker->setDisplayFormat(u"yyyy-MM-dd HH:mm:ss"_s);
    picker->setCalendarPopup(true);
    picker->setDateTime(aAt);
    return picker;
}

QCheckBox* everySingleDayBox(const QString& aName, const QString& aText, bool aChecked)
{
    auto* box = new QCheckBox(aText);
    box->setObjectName(aName);
    box->setChecked(aChecked);
    return box;
}

struct TEverySingleDayLine
{
    const char16_t* field;
    const char16_t* title;
};
const TEverySingleDayLine kEverySingleDayLines[] = {{u"F_STARTMONEY", u"登录余额"},
                                                    {u"F_ENDMONEY", u"退出余额"},
                                                    {u"F_STARTTIMEMONEY", u"登录次卡余额"},
                                                    {u"F_ENDTIMEMONEY", u"退出次卡余额"}};

} // namespace

TEverySingleDayForm::TEverySingleDayForm(QWidget* parent) : TReportFrameForm(parent)
{
    setObjectName(u"EverySingleDayForm"_s);
    setWindowTitle(u"会员每日余额"_s);
    SetOriginCaption(windowTitle());
    cdsEverySingleDay.SetName(u"cdsEverySingleDay"_s);
    // Pickers with their boxes and one shop stand in for the frame's editors and chooser.
    dbdtehStart->hide();
    dbdtehEnd->hide();
    cxccbShop->hide();
    for (QLabel* label : pnlTop->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->text() == u"日期"_s || label->text() == u"-->"_s || label->text() == u"店号"_s)
            label->hide();

    const QDate today = Clock::currentDate();
    chkStartDate = everySingleDayBox(u"chkStartDate"_s, QString(), true);
    dtpStartDate =
        everySingleDayPicker(u"dtpStartDate"_s, QDateTime(today.addDays(-30), QTime(0, 0)));
    chkEndDate = everySingleDayBox(u"chkEndDate"_s, QString(), true);
    dtpEndDate = everySingleDayPicker(u"dtpEndDate"_s, QDateTime(today, QTime(23, 59, 59)));
    AddTopControl(chkStartDate, u"日期"_s);
    AddTopControl(dtpStartDate);
    AddTopControl(chkEndDate, u"-->"_s);
    AddTopControl(dtpEndDate);
    const bool periods = HasRightChar(gPopedomValue, 109);
    for (QWidget* w : {static_cast<QWidget*>(chkStartDate), static_cast<QWidget*>(dtpStartDate),
                       static_cast<QWidget*>(chkEndDate), static_cast<QWidget*>(dtpEndDate)})
        w->setEnabled(periods);

    dblcehShop = new QComboBox();
    dblcehShop->setObjectName(u"dblcehShop"_s);
    dblcehShop->setMinimumWidth(90);
    if (CdsDSSM && CdsDSSM->cdsShop && CdsDSSM->cdsShop->Active()) {
        TClientDataSet shops;
        shops.CloneCursor(CdsDSSM->cdsShop, true);
        for (shops.First(); !shops.Eof(); shops.Next())
            dblcehShop->addItem(shops.FieldByName(u"F_ID")->AsString(),
                                shops.FieldByName(u"F_NAME")->AsString());
    }
    AddTopControl(dblcehShop, u"店号"_s);
    if (gShopID.isEmpty()) {
        dblcehShop->setCurrentIndex(-1);
        dblcehShop->setEnabled(false);
    } else {
        const int at = dblcehShop->findText(gShopID);
        if (at < 0)
            dblcehShop->addItem(gShopID);
        dblcehShop->setCurrentIndex(dblcehShop->findText(gShopID));
        dblcehShop->setEnabled(HasRightChar(gPopedomValue, 23));
    }
    bbtnPrintGrid->setText(u"打印表格"_s);
    bbtnReturn->setText(u"返回(&R)"_s);

    pcMain = new QTabWidget();
    pcMain->setObjectName(u"pcMain"_s);
    auto* table = new QWidget();
    table->setObjectName(u"tsTable"_s);
    auto* tableLayout = new QVBoxLayout(table);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    cxgdEverySingleDay =
        AddGrid(&cdsEverySingleDay, u"cxgdEverySingleDay"_s, u"EverySingleDayForm"_s, table);
    tableLayout->addWidget(cxgdEverySingleDay);
    cxgdEverySingleDay->model()->setColumns({{u"F_DATE"_s, u"日期"_s},
                                             {u"F_SHOPID"_s, u"店号"_s},
                                             {u"F_STARTMONEY"_s, u"登录余额"_s},
                                             {u"F_ENDMONEY"_s, u"退出余额"_s},
                                             {u"F_STARTTIMEMONEY"_s, u"登录次卡余额"_s},
                                             {u"F_ENDTIMEMONEY"_s, u"退出次卡余额"_s},
                                             {u"F_STARTFACTMONEY"_s, u"登陆折后余额"_s},
                                             {u"F_ENDFACTMONEY"_s, u"退出折后余额"_s},
                                             {u"F_STARTTIMECOUNT"_s, u"登录次卡次数"_s},
                                             {u"F_ENDTIMECOUNT"_s, u"退出次卡次数"_s}});
    cxgdEverySingleDay->updateStrips();
    pcMain->addTab(table, u"表格"_s);

    auto* chart = new QWidget();
    chart->setObjectName(u"tsChart"_s);
    auto* chartLayout = new QVBoxLayout(chart);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    auto* boxes = new QHBoxLayout();
    cbStartMoney = everySingleDayBox(u"cbStartMoney"_s, u"显示登录余额"_s, true);
    cbEndMoney = everySingleDayBox(u"cbEndMoney"_s, u"显示退出余额"_s, true);
    cbStartTimeMoney = everySingleDayBox(u"cbStartTimeMoney"_s, u"显示登录次卡余额"_s, true);
    cbEndTimeMoney = everySingleDayBox(u"cbEndTimeMoney"_s, u"显示退出次卡余额"_s, true);
    for (QCheckBox* box : {cbStartMoney, cbEndMoney, cbStartTimeMoney, cbEndTimeMoney}) {
        boxes->addWidget(box);
        guardedConnect(box, &QCheckBox::toggled, this, [this] { rebuildChart(); });
    }
    boxes->addStretch(1);
    chartLayout->addLayout(boxes);
    dbchtPart = new TReportChart();
    dbchtPart->setObjectName(u"dbchtPart"_s);
    dbchtPart->SetTitle(u"会员每日余额走势图"_s);
    chartLayout->addWidget(dbchtPart, 1);
    pcMain->addTab(chart, u"图形"_s);
    Body()->addWidget(pcMain, 1);

    // A quick pick only sets the pickers; "刷新" loads.
    QObject::disconnect(cbYestDateTime, &QComboBox::activated, this, nullptr);
    guardedConnect(cbYestDateTime, &QComboBox::activated, this,
                   [this](int aIndex) { pickPeriod(aIndex); });
    InitFrame();
    if (cbYestDateTime->count() > 0)
        cbYestDateTime->setCurrentIndex(0);
    chkStartDate->setFocus();
}

void TEverySingleDayForm::pickPeriod(int aIndex)
{
    if (aIndex < 0)
        return;
    const TReportPeriodTexts period = TReportFrameLogic::QuickPick(
        aIndex, BusinessStartTime(), BusinessEndTime(), Clock::currentDateTime());
    dtpStartDate->setDateTime(TReportFrameLogic::Moment(period.Start));
    dtpEndDate->setDateTime(TReportFrameLogic::Moment(period.End));
}

void TEverySingleDayForm::LoadData()
{
    // Only the days are sent: the time of the pickers is not the server's business.
    const auto day = [](const QCheckBox* aBox, const QDateTimeEdit* aPicker) {
        return aBox->isChecked() ? std::optional<QDate>(aPicker->date()) : std::optional<QDate>();
    };
    Sent = {MemberShopReportLogic::DayText(day(chkStartDate, dtpStartDate), false),
            MemberShopReportLogic::DayText(day(chkEndDate, dtpEndDate), true),
            dblcehShop->currentText()};
    const QStringList sent = Sent;
    LoadDirect(cdsEverySingleDay, [&sent] {
        return MemberShopReportLogic::EverySingleDay(sent[0], sent[1], sent[2]);
    });
}

void TEverySingleDayForm::AfterLoad(TClientDataSet&)
{
    rebuildChart();
}

void TEverySingleDayForm::rebuildChart()
{
    const QCheckBox* shown[] = {cbStartMoney, cbEndMoney, cbStartTimeMoney, cbEndTimeMoney};
    QList<TChartSeries> series;
    for (int i = 0; i < 4; ++i) {
        if (!shown[i]->isChecked())
            continue;
        TChartSeries line;
        line.Title = QString::fromUtf16(kEverySingleDayLines[i].title);
        line.Kind = TChartKind::Line;
        if (i == 0)
            line.Color = Qt::red;
        series << line;
    }
    if (cdsEverySingleDay.Active()) {
        // The days in ascending order, whatever order the grid shows.
        QMap<QDate, QList<Currency>> days;
        TClientDataSet walk;
        walk.CloneCursor(&cdsEverySingleDay, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const TField* date = walk.FindField(u"F_DATE");
            if (!date || date->IsNull())
                continue;
            QList<Currency>& sums = days[date->AsDateTime().toDateTime().date()];
            sums.resize(4);
            for (int i = 0; i < 4; ++i) {
                const TField* f = walk.FindField(QStringView(kEverySingleDayLines[i].field));
                if (f && !f->IsNull())
                    sums[i] += f->AsCurrency();
            }
        }
        // Days of one year are labelled by month and day, so that a month's labels fit.
        const bool oneYear = !days.isEmpty() && days.firstKey().year() == days.lastKey().year();
        const QString format = oneYear ? u"MM-dd"_s : u"yyyy-MM-dd"_s;
        int s = 0;
        for (int i = 0; i < 4; ++i) {
            if (!shown[i]->isChecked())
                continue;
            for (auto it = days.cbegin(); it != days.cend(); ++it)
                series[s].Points.append({it.key().toString(format), it.value()[i]});
            ++s;
        }
    }
    dbchtPart->SetSeries(series);
}
