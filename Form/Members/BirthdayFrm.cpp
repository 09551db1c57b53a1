#include "BirthdayFrm.h"
#include "ColumnPanel.h"

#include "MemberGateway.h"
#include "ReminderLogic.h"
#include "ReminderWindowParts.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "Exception.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "WindowServices.h"
#include "WorkerQueueQueryWidgets.h"
#include "catalogue/CatalogueDataSets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace birthday_frm {
namespace {

const QString kBirthdayLayout = u"GridIni/Birthday1.ini"_s;
const QString kBirthdayColumns = u"GridIni/Birthday.ini"_s;

QDateTime bfDateTime(TField* aField)
{
    return aField && !aField->IsNull() ? aField->AsDateTime().toDateTime() : QDateTime();
}

} // namespace
} // namespace birthday_frm

using namespace birthday_frm;

TBirthdayForm::TBirthdayForm(QWidget* parent)
    : TBaseForm(parent), m_list(createDataSet(u"TCdsDSSM"_s, u"cdsVClient"_s))
{
    setObjectName(u"BirthdayForm"_s);
    setWindowTitle(u"会员生日提醒"_s);
    TClientDataSet& list = *m_list;
    list.OnCalcFields = [](TClientDataSet& d) {
        TField* days = d.FindField(u"F_NotComeDays");
        if (!days)
            return;
        const int n = TReminderLogic::DaysSince(
            bfDateTime(d.FindField(u"F_LASTDATE")),
            bfDateTime(d.FindField(u"F_LASTSUPPLEMENTDATETIME")), Clock::currentDateTime());
        if (n < 0)
            days->Clear();
        else
            days->SetAsInteger(n);
    };
    if (TField* sms = list.FindField(u"F_ISSMSAWOKE"))
        sms->OnGetText = [](TField& f, QString& aText, bool) {
            aText = !f.IsNull() && f.AsInteger() == 1 ? u"√"_s : QString();
        };

    dtpStartDate = ReminderWindowParts::NewDateEdit(u"dtpStartDate"_s, this);
    dtpEndDate = ReminderWindowParts::NewDateEdit(u"dtpEndDate"_s, this);
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    cxccbShop->setMinimumWidth(140);
    bbtnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    bbtnRefresh->setObjectName(u"bbtnRefresh"_s);
    bbtnSMS = new QPushButton(u"短信(&S)"_s, this);
    bbtnPrint = new QPushButton(u"打印表格(&P)"_s, this);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);

    cxgrdVClient = new TDataSetGrid(&list, this);
    cxgrdVClient->setObjectName(u"cxgrdVClient"_s);
    cxgrdVClient->model()->setColumns({{u"F_ID"_s, u"编号"_s},
                                       {u"F_NAME"_s, u"姓名"_s},
                                       {u"F_BORNDATE"_s, u"出生日期"_s},
                                       {u"F_LUNARYBORNDATE"_s, u"农历生日"_s},
                                       {u"F_TELEPHONE"_s, u"联系电话"_s},
                                       {u"F_MOVETEL"_s, u"手机"_s},
                                       {u"F_ADDRESS"_s, u"地址"_s},
                                       {u"F_CANCOSTMONEY"_s, u"余额"_s},
                                       {u"F_REBATE"_s, u"实际折扣"_s},
                                       {u"F_WORKERNAME"_s, u"销售人员"_s},
                                       {u"F_DATE"_s, u"加入日期"_s},
                                       {u"F_REMARK"_s, u"备注"_s},
                                       {u"F_NotComeDays"_s, u"未到天数"_s},
                                       {u"F_ISSMSAWOKE"_s, u"短信"_s}});
    cxgrdVClient->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"合计:0"_s}});
    cxgrdVClient->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxgrdVClient->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pnlSetup = new TColumnPanel(*cxgrdVClient, 3, this);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(u"开始日期"_s, this));
    bar->addWidget(dtpStartDate);
    bar->addWidget(new QLabel(u"结束日期"_s, this));
    bar->addWidget(dtpEndDate);
    bar->addWidget(new QLabel(u"店号"_s, this));
    bar->addWidget(cxccbShop);
    for (QPushButton* b : {bbtnRefresh, bbtnSMS, bbtnPrint, bbtnReturn}) {
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    bar->addStretch(1);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(bar);
    whole->addWidget(pnlSetup);
    whole->addWidget(cxgrdVClient, 1);

    auto* menu = new QMenu(this);
    menu->addAction(u"导出Excel"_s, this, [this] {
        WorkerQueueQueryWidgets::ExportGridToExcel(*cxgrdVClient, u"生日提醒.xls"_s, {}, this);
    });
    auto print = [this] {
        if (windowServices().printPreview)
            windowServices().printPreview(*cxgrdVClient);
    };
    menu->addAction(u"打印表格"_s, this, print);
    menu->addAction(u"全选"_s, this, [this] { cxgrdVClient->view()->selectAll(); });
    menu->addAction(u"复制"_s, this,
                    [this] { ReminderWindowParts::CopySelectedCells(*cxgrdVClient); });
    menu->addAction(u"复制手机"_s, this,
                    [this] { ReminderWindowParts::CopyMobiles(*cxgrdVClient); });
    menu->addAction(u"设置"_s, this, [this] { pnlSetup->Open(); });
    menu->addAction(u"还原手机"_s, this, &TBirthdayForm::RestoreLayoutClick);
    menu->addAction(u"新增回访记录"_s, this, &TBirthdayForm::AddVisitClick);
    menu->addAction(u"查看回访记录"_s, this, &TBirthdayForm::ViewVisitsClick);
    cxgrdVClient->setPopupMenu(menu);

    connect(bbtnRefresh, &QPushButton::clicked, this, &TBirthdayForm::bbtnRefreshClick);
    connect(bbtnSMS, &QPushButton::clicked, this, &TBirthdayForm::bbtnSMSClick);
    connect(bbtnPrint, &QPushButton::clicked, this, print);
    connect(bbtnReturn, &QPushButton::clicked, this, &QDialog::reject);

    resize(1200, 640);
    WorkerQueueQueryWidgets::RestoreGridLayout(*cxgrdVClient, kBirthdayLayout);
    FillShopCheckCombo(cxccbShop);
}

TBirthdayForm::~TBirthdayForm() = default;

void TBirthdayForm::closeEvent(QCloseEvent* aEvent)
{
    TBaseForm::closeEvent(aEvent);
    if (aEvent->isAccepted() && m_keepLayout)
        WorkerQueueQueryWidgets::SaveGridLayout(*cxgrdVClient, kBirthdayLayout);
}

void TBirthdayForm::initialise(TFormType aType)
{
    FFromType = aType;
    const TAppInfo app;
    bool ok = false;
    NotComeDays = app.NotComeDays().trimmed().toInt(&ok);
    if (!ok)
        NotComeDays = 30;
    BirthDayDays = app.BirthDayDays();
    const QDate today = Clock::currentDate();
    const TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
    TReminderLogic::TDayRange days;
    if (aType == FY_Birthday) {
        setWindowTitle(
            u"会员生日提醒:提前%s天发送短信"_s.replace(u"%s"_s, QString::number(BirthDayDays)));
        days = TReminderLogic::BirthdayRange(today, p.RizivClientBirthdayDay);
    } else {
        setWindowTitle(
            u"会员未到提醒:提前%s天发送短信"_s.replace(u"%s"_s, QString::number(NotComeDays)));
        days = TReminderLogic::NotComeRange(today, p.RizivClientNotComeDays);
    }
    dtpStartDate->setDate(days.start);
    dtpEndDate->setDate(days.end);
}

void TBirthdayForm::SetFormType(TFormType aType)
{
    initialise(aType);
    bbtnRefreshClick();
}

int TBirthdayForm::GetAWokeCount(TFormType aType)
{
    initialise(aType);
    const TReminderLogic::TDayRange days{dtpStartDate->date(), dtpEndDate->date()};
    const QString shops = WorkerQueueQueryWidgets::CheckedShops(cxccbShop);
    return aType == FY_Birthday ? TReminderLogic::BirthdayCount(days, shops)
                                : TReminderLogic::NotComeCount(days, shops);
}

void TBirthdayForm::load()
{
    const TReminderLogic::TDayRange days{dtpStartDate->date(), dtpEndDate->date()};
    const QString shops = WorkerQueueQueryWidgets::CheckedShops(cxccbShop);
    m_list->Close();
    cxgrdVClient->model()->refresh();
    const OleVariant packet = FFromType == FY_Birthday ? TReminderLogic::Birthdays(days, shops)
                                                       : TReminderLogic::NotCome(days, shops);
    m_list->SetData(packet);
    cxgrdVClient->model()->refresh();
    WorkerQueueQueryWidgets::WidenColumnsToContents(*cxgrdVClient);
}

void TBirthdayForm::bbtnRefreshClick()
{
    try {
        load();
    } catch (const std::exception& e) {
        // The list stays closed until a read succeeds.
        MsgBox(exceptionMessage(e), MB::ICONERROR);
    }
}

void TBirthdayForm::bbtnSMSClick()
{
    const TAppInfo app;
    const QString numbers =
        TReminderLogic::SmsNumbers(*m_list, app.IsNotSendMsg(), Currency(app.LimitMoney()));
    // The tool opens for the user to write the text, also with no number.
    TReminderLogic::SmsSender()(numbers, QString(), 2);
}

void TBirthdayForm::RestoreLayoutClick()
{
    if (MsgBox(u"你真的要还原表格吗?\r还原后窗体会自动关闭!"_s,
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    for (const QString& file : {kBirthdayLayout, kBirthdayColumns})
        QFile::remove(WorkerQueueQueryWidgets::ProgramFile(file));
    m_keepLayout = false;
    reject();
}

QString TBirthdayForm::currentClientID() const
{
    // A freshly loaded list has no row chosen yet: its first member is the one in hand, so a
    // visit is never recorded without a member while the list has rows.
    const QString chosen = ReminderWindowParts::CurrentText(*cxgrdVClient, u"F_ID"_s);
    if (!chosen.isEmpty() || cxgrdVClient->model()->rowCount() == 0)
        return chosen;
    return cxgrdVClient->model()->cellText(0, cxgrdVClient->model()->columnOf(u"F_ID"_s));
}

void TBirthdayForm::ViewVisitsClick()
{
    if (!HasRightChar(gPopedomValue, 122)) {
        MsgBox(u"对不起,您没有查看回访记录的权限!"_s, MB::ICONINFORMATION);
        return;
    }
    const auto& open = memberGateway().ClientVisits;
    if (!open) {
        MsgBox(u"回访记录窗口尚未提供."_s, MB::ICONINFORMATION);
        return;
    }
    open(this, currentClientID());
}

void TBirthdayForm::AddVisitClick()
{
    if (!HasRightChar(gPopedomValue, 123)) {
        MsgBox(u"对不起,您没有新增回访记录的权限!"_s, MB::ICONINFORMATION);
        return;
    }
    const auto& open = memberGateway().AddClientVisit;
    if (!open) {
        MsgBox(u"回访记录窗口尚未提供."_s, MB::ICONINFORMATION);
        return;
    }
    open(this, currentClientID());
}
