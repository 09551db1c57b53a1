/*
 * Shows the main window's reminders as lines of text over a picture, and opens the matching window
 * when a line is clicked. ShowAwokeInfoAsync clears the lines and starts a background task; the
 * task collects the counts through TAwokeCounters::Gather and posts them back, and ApplyCounts
 * turns them into texts that layOut stacks. The task touches no widget: its only way back is the
 * monitor's message. Label names tie the parts together, since the label table, the click table
 * and the map of widgets are all looked up by them, so a renamed label has to change in both
 * tables.
 */
#include "AwokePanel.h"

#include "MainCommandDispatcher.h"
#include "MainFrm.h"

#include "AppInfo.h"
#include "ConnectionPool.h"
#include "DateTime.h"
#include "Exception.h"
#include "FormRegistry.h"
#include "Kiv.Logger.h"
#include "KivLunar.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "WorkersGateway.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ArrearageRuleClient.h"
#include "proxies/CardChangeRuleClient.h"
#include "proxies/ClientPromotionRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ClientVisitRuleClient.h"
#include "proxies/DyeBurnRuleClient.h"
#include "proxies/ExpensesRuleClient.h"
#include "proxies/MemberIdeaRuleClient.h"
#include "proxies/StorageRuleClient.h"
#include "proxies/TalkRuleClient.h"
#include "proxies/WorkerDimissionRuleClient.h"
#include "proxies/WorkerLeaveRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QThread>

#include <atomic>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

std::atomic<int> gAwokeStartDelayMs{1000};

QString apDay(const QDate& aDay)
{
    return aDay.toString(u"yyyy-MM-dd"_s);
}

// For the rules that answer with rows instead of a number: the whole packet is loaded only to be
// counted.
int apRows(const OleVariant& aPacket)
{
    TClientDataSet rows;
    rows.SetData(aPacket);
    return rows.RecordCount();
}

// One birthday counter's four month-days: today to today + aDays - 1, solar and lunar.
struct ApBirthdayRange
{
    QString start, end, lunarStart, lunarEnd;
};

ApBirthdayRange apBirthdayRange(const QDate& aToday, int aDays)
{
    // The last day is included, so 5 days from 30 December end on 3 January. That gives "1230" and
    // "0103": across the turn of the year the end is below the start. With 1 day both are today.
    const QDate last = aToday.addDays(aDays - 1);
    return {TAwokeCounters::MonthDay(aToday), TAwokeCounters::MonthDay(last),
            TAwokeCounters::LunarMonthDay(aToday), TAwokeCounters::LunarMonthDay(last)};
}

// The labels, in the stacking order, with their design captions, whether they are hidden
// at design time, the count that fills them and their text ("%s": the count).
struct ApLabel
{
    const char16_t* name;
    const char16_t* caption;
    bool hidden;
    qint32 TAwokeInfoCount::*count; // null: never filled by the refresh
    const char16_t* text;
    bool switchedByCount; // shown exactly when its count is above 0
};

// The names are looked up again in apClicks; lblDestine has no entry there and so stays disabled.
// lblReceive has a text but no count, because ApplyCounts fills it from PickUpCount. The promotion
// text has no "%s", so its count only switches the label on and off.
const ApLabel kApLabels[] = {
    {u"lblPromoteClient", u"", true, nullptr, nullptr, false},
    {u"lblClinetPromotionProcess", u"充值促销操作", true, &TAwokeInfoCount::RizivPromotionCount,
     u"今天有充值促销待完成!", true},
    {u"lblBirthday", u"客户生日", false, &TAwokeInfoCount::BirthDayCount,
     u"您最近有%s会员生日快到了!", false},
    {u"lblStorage", u"库存", false, &TAwokeInfoCount::StorageCount, u"您最近有%s产品库存快不足了!",
     false},
    {u"lblDestine", u"预定", false, nullptr, nullptr, false},
    {u"lblWorkerBirthday", u"员工生日", false, &TAwokeInfoCount::WorkerBirthDayCount,
     u"您最近有%s员工生日快到了!", false},
    {u"lblReceive", u"取货", false, nullptr, u"您最近有%s单货客人要来取了!", false},
    {u"lblDyeBurn", u"资料卡生日", false, &TAwokeInfoCount::DyeBurnBirthDayCount,
     u"您最近有%s资料卡生日到了!", false},
    {u"lblConnectDate", u"联系时间", false, &TAwokeInfoCount::ConnectCount,
     u"您最近有%s客户需要联系!", false},
    {u"lblNotComeDays", u"未到提醒", false, &TAwokeInfoCount::NotComeClientsCount,
     u"您有%s会员多天未到店消费了!", false},
    {u"lblBackArrearage", u"欠款", false, &TAwokeInfoCount::BackArrearageCount,
     u"您最近有%s笔欠款快要到期了!", false},
    {u"lblMemberIdea", u"客户投诉", false, &TAwokeInfoCount::MemberIdeaCount,
     u"您最近有%s个客户投诉没有回复!", false},
    {u"lblCommemorate", u"重要提醒", false, &TAwokeInfoCount::CommemorateCount,
     u"您最近有%s会员的重要提醒!", false},
    {u"lblWorkerCommemorate", u"员工重要提醒", false, &TAwokeInfoCount::WorkerCommemorateCount,
     u"您最近有%s员工的重要提醒!", false},
    {u"lblClientMature", u"到期提醒", false, &TAwokeInfoCount::ClientMatureCount,
     u"您最近有%s会员的到期提醒!", false},
    {u"lblWorkerDimission", u"离职提醒", false, &TAwokeInfoCount::WorkerDimissionCount,
     u"您最近有%s职员离职!", false},
    {u"lblExpenses", u"费用提醒", true, &TAwokeInfoCount::ExpenesCount,
     u"您有%s条员工费用需要处理!", true},
    {u"lblTalk", u"谈话提醒", true, &TAwokeInfoCount::TalkCount, u"您有%s条员工谈话需要处理!",
     true},
    {u"lblContact", u"联系提醒", true, &TAwokeInfoCount::ContactCount, u"您有需要回访的记录%s条!",
     true},
    {u"lblWorkerLeaveAwoke", u"请假到期提醒", true, &TAwokeInfoCount::WorkerLeaveCount,
     u"您最近有%s个职员的请假将要到期!", true},
    {u"lblChangeReplaceCard", u"长期未消费转卡换卡提醒", true, &TAwokeInfoCount::CardChangeCount,
     u"您最近有%s个老会员转卡/换卡了!", true},
    {u"lblExceptCheckout", u"结帐单异常提醒", true, nullptr, nullptr, false},
    {u"lblExceptSupplement", u"充值单异常提醒", true, nullptr, nullptr, false},
    {u"lblWorkerNotAttendanceDays", u"在岗技师未上班提醒", true, nullptr, nullptr, false},
    {u"lblWorkerYear", u"工龄整年提醒", true, &TAwokeInfoCount::WorkerYearCount,
     u"您当月有%s位员工满周年了!", true},
    {u"lblClientVisitiorsAnalysis", u"会员高频率消费提醒", true,
     &TAwokeInfoCount::ClientConsumeCount, u"您最近有%s个会员高频率消费!", true},
};

// The labels whose text shows the picture (every one but lblContact).
bool apShowsPicture(const QString& aName)
{
    // If lblContact is the only line with text the picture stays hidden, yet the line is still
    // placed by the picture's position.
    return aName != u"lblContact"_s;
}

// What a click on a label does: the right tested (0: none), whether the click needs the
// label's text, and the window it opens; or a command of the main window.
struct ApClick
{
    const char16_t* label;
    int right;
    bool needsText;
    TFormBranch form;
    QString command = {};
    bool rightAfterText = false;
    // A list of the records beside the workers, opened "按提醒" through the workers gateway
    // instead of form.
    std::optional<TWorkerSideRecord> sideRecords = {};
};

QList<ApClick> apClicks()
{
    // Sets just the class and the presets and leaves the other fields of the branch at their
    // defaults.
    auto modal = [](const char16_t* aClass, QList<TFormPreset> aPresets = {}) {
        TFormBranch b;
        b.formClass = QString::fromUtf16(aClass);
        b.presets = std::move(aPresets);
        return b;
    };
    // Names a property of a child control: "cbLess" becomes the preset "cbLess.checked" with the
    // value true.
    auto ticked = [](const char* aChild) {
        return TFormPreset{QByteArray(aChild) + ".checked", true};
    };
    auto owned = [](TFormBranch b) {
        b.owner = TFormOwner::Main;
        return b;
    };
    // The one branch here that is not modal, which makes Click use ShowSingle instead of RunModal.
    TFormBranch visits = modal(u"TClientVisitBrowseForm", {ticked("cbConnectDate")});
    visits.modal = false;
    visits.kept = true;
    visits.owner = TFormOwner::Main;
    // The values follow the field order of ApClick. The {} before a trailing true or side record
    // is the empty command, which must stay empty, since a command takes precedence over every
    // other target.
    QList<ApClick> c = {
        {u"lblBirthday", 167, true, modal(u"TBirthdayForm", {{"FormType", u"FY_Birthday"_s}})},
        {u"lblStorage", 53, true, modal(u"TStorageBrowseForm", {ticked("cbLess")}), {}, true},
        {u"lblReceive", 0, true, modal(u"TReceiveBrowseForm", {ticked("cbOnlyBirthday")})},
        {u"lblWorkerBirthday", 0, true, modal(u"TWorkerBrowseForm", {ticked("cbOnlyBirthday")})},
        {u"lblDyeBurn", 0, true, modal(u"TDyeBurnBrowseForm", {ticked("cbOnlyBirthday")})},
        {u"lblConnectDate", 122, true, visits},
        {u"lblNotComeDays", 167, true,
         modal(u"TBirthdayForm", {{"FormType", u"FY_NotComeDays"_s}})},
        {u"lblBackArrearage", 126, true,
         modal(u"TArrearageBrowseForm", {ticked("cbIsBackArrearage")})},
        {u"lblMemberIdea", 59, false, modal(u"TMemberIdeaBrowseForm", {ticked("chkNoRealy")})},
        {u"lblCommemorate", 167, false, modal(u"TCommemorateAlerTForm")},
        {u"lblWorkerCommemorate", 0, true, modal(u"TWorkerCommemorateAlerTForm")},
        {u"lblClientMature", 167, false, modal(u"TClientMatureForm")},
        {u"lblWorkerDimission", 107, false, owned(modal(u"TWorkerDimissionForm"))},
        {u"lblExpenses", 199, false, {}, {}, false, TWorkerSideRecord::Expenses},
        {u"lblTalk", 203, false, {}, {}, false, TWorkerSideRecord::Talk},
        {u"lblContact", 203, false, modal(u"TClientVisitBrowseForm")},
        {u"lblWorkerLeaveAwoke", 101, false,
         owned(modal(u"TWorkerLeaveForm", {ticked("chkAwoke")}))},
        {u"lblChangeReplaceCard", 117, false, modal(u"TCardChangeForm")},
        {u"lblWorkerNotAttendanceDays", 0, false,
         modal(u"TAttendanceSumForm", {{"IsAWokeShow", true}})},
        {u"lblWorkerYear", 0, true, modal(u"TWorkerBrowseForm", {ticked("chkWorkerYear")})},
        {u"lblClientVisitiorsAnalysis", 0, true, modal(u"TClientVisitorsAnalysisForm")},
        {u"lblClinetPromotionProcess", 0, false, modal(u"TClientPromotionProcessForm")},
        {u"lblPromoteClient", 0, false, {}, u"mmiPromoteClientClick"_s},
        {u"lblExceptCheckout", 0, false, {}, u"actExceptCheckOutExecute"_s},
        {u"lblExceptSupplement", 0, false, {}, u"actExceptSupplementExecute"_s},
    };
    return c;
}

const ApClick* apClickOf(const QString& aLabel)
{
    // Built on the first call and never changed afterwards, so the returned pointers stay valid;
    // Click hands one to a callback that runs later.
    static const QList<ApClick> clicks = apClicks();
    for (const ApClick& c : clicks)
        if (aLabel == QString::fromUtf16(c.label))
            return &c;
    return nullptr;
}

const QColor kApHover(0, 128, 128);

} // namespace

// The counters ---------------------------------------------------------------------------

QString TAwokeCounters::MonthDay(const QDate& aDay)
{
    // Always four digits, 5 March being "0305", so that within one year the texts sort like the
    // dates.
    return aDay.toString(u"MMdd"_s);
}

QString TAwokeCounters::LunarMonthDay(const QDate& aDay)
{
    // The lunar year is computed but dropped; month 3 and day 7 give "0307".
    int year = 0, month = 0, day = 0;
    GetLunarDate(TDateTime::fromDate(aDay), year, month, day);
    return u"%1%2"_s.arg(month, 2, 10, QChar(u'0')).arg(day, 2, 10, QChar(u'0'));
}

int TAwokeCounters::GetAwokeCount(const QString& aKey)
{
    // Each key leads to one server call, made on the caller's thread, which is the task's during a
    // refresh. The parameters and the shop are read at the time of the call.
    const QDate today = Clock::currentDate();
    const TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
    const QString& shop = gShopID;
    if (aKey == u"RizivClientBirthday"_s) {
        const ApBirthdayRange r = apBirthdayRange(today, p.RizivClientBirthdayDay);
        return TClientRuleClient().GetAWokeVBirthDayAwokeCount(r.start, r.end, r.lunarStart,
                                                               r.lunarEnd, shop);
    }
    if (aKey == u"RizivPromotion"_s)
        return TClientPromotionRuleClient().GetRizivPromotion(shop);
    // apDay gives a bare date, so the time is appended to take in the whole of the last day.
    if (aKey == u"AwokeMemberIdeaData"_s)
        return apRows(TMemberIdeaRuleClient().GetAwokeByBetweenDate(
            apDay(today.addDays(-30)), apDay(today) + u" 23:59:59"_s, shop));
    if (aKey == u"RizivTalkData"_s)
        return apRows(TTalkRuleClient().GetAwokeDataByAwoke(shop, p.RizivWorkerTalk));
    if (aKey == u"RizivExpensesData"_s)
        return apRows(TExpensesRuleClient().GetRizivDataByAwoke(shop, p.RizivExpenses));
    if (aKey == u"RizivClientNotComeDays"_s) {
        // A window of fixed length that ends n days ago: with n = 30 it runs from 395 days back to
        // 30 days back.
        const int n = p.RizivClientNotComeDays;
        return TClientRuleClient().GetRizivNotComeDaysByClientCount(
            apDay(today.addDays(-365 - n)), apDay(today.addDays(-n)) + u" 23:59:59"_s, shop);
    }
    if (aKey == u"RizivClientVisit"_s)
        return apRows(TClientVisitRuleClient().GetAwokeVByNextDateShopID(apDay(today), shop));
    if (aKey == u"RizivDyeBurnData"_s)
        return apRows(TDyeBurnRuleClient().GetRizivByBetweenDate(apDay(today.addDays(-30)),
                                                                 apDay(today.addDays(1)), shop));
    // Looks back by the set number of days and ahead to the end of tomorrow.
    if (aKey == u"RizivWorkerDimission"_s)
        return apRows(TWorkerDimissionRuleClient().GetAwokeBetweenDate(
            apDay(today.addDays(-p.RizivWorkerDimission)),
            apDay(today.addDays(1)) + u" 23:59:59"_s));
    if (aKey == u"RizivClientMatureData"_s)
        return apRows(TClientRuleClient().GetAwokeClientMaturebyDate(
            apDay(today), apDay(today.addDays(p.RizivClientMature))));
    // Month and day without the year, for dates that recur. Unlike the birthday range nothing is
    // subtracted: 5 days from 10 March end at "0315" here and at "0314" there.
    if (aKey == u"RizivWorkerCommemorateData"_s)
        return apRows(TWorkerRuleClient().GetAwokeWorkerCommemoratebyDate(
            MonthDay(today), MonthDay(today.addDays(p.RizivWorkerCommemorateDay)), shop));
    if (aKey == u"RizivClientCommemorateData"_s)
        return apRows(TClientRuleClient().GetAwokeCommemoratebyDate(
            MonthDay(today), MonthDay(today.addDays(p.RizivClientCommemorateDay))));
    if (aKey == u"RizivWorkerYear"_s)
        return TWorkerRuleClient().GetWorkerYearCountByShopId(shop);
    if (aKey == u"RizivWorkerBirthday"_s) {
        const ApBirthdayRange r = apBirthdayRange(today, p.RizivWorkerBirthdayDay);
        return TWorkerRuleClient().GetVBirthDayAwokeCount(r.start, r.end, r.lunarStart, r.lunarEnd,
                                                          shop);
    }
    // Asks for the program's current month, not for one derived from today.
    if (aKey == u"RizivStorageLess"_s)
        return apRows(TStorageRuleClient().GetRizivStorageMonth(gCurMonth, shop));
    if (aKey == u"AwokeWorkerLeaveData"_s)
        return apRows(TWorkerLeaveRuleClient().GetAwokeLeaveAwokeByDay(p.RizivWorkerLeave, shop));
    if (aKey == u"AwokeArrearageData"_s)
        return apRows(TArrearageRuleClient().GetAwokeVArrearageByShopID(
            apDay(today.addMonths(-1)), apDay(today.addDays(1)), shop));
    if (aKey == u"AwokeCardChangeData"_s) {
        // A failure of this call counts as 0. Let through, it would end Gather's walk and the
        // counter after it would not be read.
        try {
            return apRows(TCardChangeRuleClient().GetAwokeBetweenDate(
                apDay(today.addMonths(-1)), apDay(today.addDays(1)),
                p.RizivCardChangeLogNotComeDays, shop));
        } catch (const std::exception&) {
            return 0;
        }
    }
    if (aKey == u"RizivClientConsumeCountData"_s)
        return apRows(TClientRuleClient().GetAwokeVByBetweenDate(
            shop, apDay(today.addDays(-p.RizivClientVisitorsAnalysisDayCount)),
            apDay(today.addDays(1)), p.RizivClientVisitorsAnalysisConsumeCount));
    // An unknown key counts as 0 and raises nothing, so a misspelt key in Gather's table would go
    // unnoticed.
    return 0;
}

// Fills one counter after another. Whatever ends the walk, the counts read so far are returned and
// the others keep their initial value.
TAwokeInfoCount TAwokeCounters::Gather(const std::function<int(const QString&)>& aCount,
                                       const std::function<bool(int)>& aHasRight, QString* oError,
                                       const std::function<bool()>& aCancelled)
{
    struct Step
    {
        const char16_t* key;
        qint32 TAwokeInfoCount::*count;
        int right; // 0: none
    };
    // RizivClientVisit stands here twice: it fills ConnectCount for everyone and ContactCount only
    // for holders of right 122, for whom the server is therefore asked twice.
    static const Step steps[] = {
        {u"RizivClientBirthday", &TAwokeInfoCount::BirthDayCount, 0},
        {u"RizivPromotion", &TAwokeInfoCount::RizivPromotionCount, 264},
        {u"RizivStorageLess", &TAwokeInfoCount::StorageCount, 0},
        {u"RizivWorkerBirthday", &TAwokeInfoCount::WorkerBirthDayCount, 0},
        {u"RizivWorkerYear", &TAwokeInfoCount::WorkerYearCount, 0},
        {u"RizivClientCommemorateData", &TAwokeInfoCount::CommemorateCount, 0},
        {u"RizivWorkerCommemorateData", &TAwokeInfoCount::WorkerCommemorateCount, 0},
        {u"RizivClientMatureData", &TAwokeInfoCount::ClientMatureCount, 0},
        {u"RizivWorkerDimission", &TAwokeInfoCount::WorkerDimissionCount, 0},
        {u"RizivDyeBurnData", &TAwokeInfoCount::DyeBurnBirthDayCount, 0},
        {u"RizivClientVisit", &TAwokeInfoCount::ConnectCount, 0},
        {u"RizivClientNotComeDays", &TAwokeInfoCount::NotComeClientsCount, 0},
        {u"RizivExpensesData", &TAwokeInfoCount::ExpenesCount, 199},
        {u"RizivTalkData", &TAwokeInfoCount::TalkCount, 203},
        {u"RizivClientVisit", &TAwokeInfoCount::ContactCount, 122},
        {u"AwokeMemberIdeaData", &TAwokeInfoCount::MemberIdeaCount, 0},
        {u"AwokeWorkerLeaveData", &TAwokeInfoCount::WorkerLeaveCount, 101},
        {u"AwokeArrearageData", &TAwokeInfoCount::BackArrearageCount, 0},
        {u"AwokeCardChangeData", &TAwokeInfoCount::CardChangeCount, 101},
        {u"RizivClientConsumeCountData", &TAwokeInfoCount::ClientConsumeCount, 0},
    };
    TAwokeInfoCount counts;
    for (const Step& s : steps) {
        // Asked before each step, so stopping takes no longer than the call already running.
        if (aCancelled && aCancelled())
            break;
        // Without the right the server is not asked at all.
        if (s.right != 0 && !aHasRight(s.right))
            continue;
        try {
            counts.*s.count = aCount(QString::fromUtf16(s.key));
        } catch (const std::exception& e) {
            // oError may be null; the failure then ends the walk without a report. An Exception
            // gives its own message, other types go through exceptionMessage.
            if (oError) {
                const auto* k = dynamic_cast<const Exception*>(&e);
                *oError =
                    QString::fromUtf16(s.key) + u": "_s + (k ? k->message() : exceptionMessage(e));
            }
            // One failure ends the whole walk, so the remaining calls are not tried on a server
            // that has just failed.
            break;
        }
    }
    return counts;
}

// The panel ------------------------------------------------------------------------------

void TAwokePanel::SetStartDelayMs(int aMs)
{
    gAwokeStartDelayMs = aMs;
}

std::function<int()>& TAwokePanel::PickUpCount()
{
    // Handed out by reference so that others can assign it. It starts empty, and ApplyCounts tests
    // it before calling.
    static std::function<int()> count;
    return count;
}

TAwokePanel::TAwokePanel(TMainForm* aForm, QWidget* aPanel, QLabel* aPicture)
    : QObject(aForm), m_form(aForm), m_panel(aPanel), m_picture(aPicture),
      m_monitor(new TBackgroundTaskMonitor(this))
{
    setObjectName(u"TAwokePanel"_s);
    qRegisterMetaType<TAwokeInfoCount>();
    m_picture->setToolTip(u"单击直接浏览"_s);
    for (const ApLabel& l : kApLabels) {
        auto* label = new QLabel(QString::fromUtf16(l.caption), m_panel);
        label->setObjectName(QString::fromUtf16(l.name));
        label->setCursor(Qt::PointingHandCursor);
        label->setAttribute(Qt::WA_Hover, true);
        label->setVisible(!l.hidden);
        label->installEventFilter(this);
        label->raise();
        // Every later lookup goes through this map, keyed by the name from the table.
        m_labels.insert(label->objectName(), label);
    }
    m_panel->installEventFilter(this);
    connect(m_monitor, &TBackgroundTaskMonitor::taskMessage, this,
            [this](const TBackgroundTask& aTask, int aId, const QVariant& aValue) {
                // Only message 1 carries counts; the 0 that the task posts after its wait is
                // dropped here.
                if (aTask.name() != QLatin1StringView(TaskName) || aId != 1)
                    return;
                try {
                    ApplyCounts(aValue.value<TAwokeInfoCount>());
                } catch (const std::exception& e) {
                    TKivLogger::Log(SynLogLevel::sllError,
                                    u"TMainForm.ShowAwokeInfoAsync "_s + exceptionMessage(e));
                }
            });
    connect(m_monitor, &TBackgroundTaskMonitor::taskTerminated, this,
            [this](const TBackgroundTask& aTask) {
                // An earlier task may end after a newer refresh has begun. Clearing without this
                // test would lose the newer handle, which the destructor needs to cancel and wait.
                if (aTask == m_task)
                    m_task = TBackgroundTask();
            });
    refreshAvailability();
    // The design captions count as text, so the picture is visible from the start and stays so
    // until a refresh has cleared them and laid out again.
    layOut();
}

TAwokePanel::~TAwokePanel()
{
    if (m_task.isNull())
        return;
    // Cancelled before the wait, which would otherwise last through all the remaining reads. The
    // wait itself gives up after 60 seconds.
    m_task.cancel();
    // At most the one server call it is in, which the call timeout bounds.
    m_task.wait(60000);
}

QList<QLabel*> TAwokePanel::Labels() const
{
    // Goes by the table, because the map does not keep the stacking order.
    QList<QLabel*> out;
    for (const ApLabel& l : kApLabels)
        out << m_labels.value(QString::fromUtf16(l.name));
    return out;
}

void TAwokePanel::ShowAwokeInfoAsync()
{
    try {
        // While the pool is reconnecting the refresh is skipped before anything is cleared, so the
        // last texts stay on screen.
        if (GetConnectionPool().ReconnectCount() != 0)
            return;
    } catch (const std::exception&) {
        // No pool to ask: the counters' own calls report it.
    }
    // Every label, also those of the important dates, card expiry and departures: a count
    // that has dropped to 0 must not stay on from the last refresh.
    for (QLabel* label : std::as_const(m_labels))
        label->clear();
    // Asked anew at each refresh, so that targets which have come or gone since the last one are
    // taken into account.
    refreshAvailability();
    // The task gets a copy, so a changed delay applies from the next refresh on. It captures
    // nothing of the panel.
    const int delay = gAwokeStartDelayMs;
    m_task = m_monitor->run(QString::fromLatin1(TaskName), {}, [delay](TTaskContext& aTask) {
        // The wait before the first read, cut short when the refresh is stopped.
        QElapsedTimer waited;
        waited.start();
        // Sleeps in steps of 10 ms, so a stop is noticed almost at once instead of after the full
        // delay.
        while (waited.elapsed() < delay && !aTask.isCancelled())
            QThread::msleep(10);
        if (aTask.isCancelled())
            return;
        aTask.post(0);
        QString error;
        const TAwokeInfoCount counts = TAwokeCounters::Gather(
            [](const QString& aKey) { return TAwokeCounters::GetAwokeCount(aKey); },
            [](int aRight) { return HasRight(aRight); }, &error,
            [&aTask] { return aTask.isCancelled(); });
        // A stopped walk leaves partial counts, which are dropped. After an error, by contrast,
        // those read before the failure are still posted below.
        if (aTask.isCancelled())
            return;
        if (!error.isEmpty())
            TKivLogger::Log(SynLogLevel::sllError, u"ShowAwokeInfoAsync "_s + error);
        aTask.post(1, QVariant::fromValue(counts));
    });
}

void TAwokePanel::ApplyCounts(const TAwokeInfoCount& aCounts)
{
    for (const ApLabel& l : kApLabels) {
        // Labels without a count keep whatever text they have.
        if (!l.count)
            continue;
        QLabel* label = m_labels.value(QString::fromUtf16(l.name));
        const qint32 n = aCounts.*l.count;
        // A count of 0 writes nothing, so this relies on ShowAwokeInfoAsync having cleared the
        // label. With 3 birthdays the "%s" becomes "3".
        if (n > 0)
            label->setText(QString::fromUtf16(l.text).replace(u"%s"_s, QString::number(n)));
        // The other labels keep their visibility; without text they simply show nothing.
        if (l.switchedByCount)
            label->setVisible(n > 0);
    }
    // The pick-up line is filled only for this trade, recognised by the project caption or the
    // main window's title.
    const bool shoeCare = gProjectCaption.contains(u"擦鞋修鞋"_s) ||
                          (m_form && m_form->windowTitle().contains(u"擦鞋修鞋"_s));
    if (shoeCare && PickUpCount()) {
        const int n = PickUpCount()();
        if (n > 0)
            m_labels.value(u"lblReceive"_s)->setText(u"您最近有%1单货客人要来取了!"_s.arg(n));
    }
    // Comes after all the texts, since the positions depend on which labels are empty.
    layOut();
}

void TAwokePanel::layOut()
{
    if (!m_panel || !m_picture)
        return;
    // Keeps the picture in the bottom left corner. This has to come first, as the lines below are
    // placed from its new position.
    m_picture->move(0, m_panel->height() - m_picture->height());
    bool anyText = false;
    for (const ApLabel& l : kApLabels) {
        const QString name = QString::fromUtf16(l.name);
        if (apShowsPicture(name) && !m_labels.value(name)->text().isEmpty())
            anyText = true;
    }
    m_picture->setVisible(anyText);
    // With the picture at 100 the first line stands at 140 and the second at 160. Empty labels are
    // passed over before top moves, so they leave no gap.
    int top = m_picture->y() + 20;
    for (const ApLabel& l : kApLabels) {
        QLabel* label = m_labels.value(QString::fromUtf16(l.name));
        if (label->text().isEmpty())
            continue;
        top += 20;
        // The text may have changed in length since the last layout.
        label->adjustSize();
        label->move(m_picture->x() + 10, top);
        const QString name = label->objectName();
        // Both are hidden by design and have no count that would show them, so having a text is
        // what makes them appear.
        if (name == u"lblExceptCheckout"_s || name == u"lblExceptSupplement"_s)
            label->show();
        // Keeps the line above the picture, which it overlaps.
        label->raise();
    }
}

void TAwokePanel::refreshAvailability()
{
    for (QLabel* label : std::as_const(m_labels)) {
        const ApClick* c = apClickOf(label->objectName());
        // Stays false for a label without an entry in the click table. The tests follow the order
        // in Click: command first, then side records, then the window class.
        bool available = false;
        if (c && !c->command.isEmpty())
            available =
                m_form && m_form->Dispatcher() && m_form->Dispatcher()->IsAvailable(c->command);
        else if (c && c->sideRecords)
            available = TWorkersGateway::HasSideRecords(*c->sideRecords);
        else if (c)
            available = TFormRegistry::IsRegistered(c->form.formClass);
        label->setEnabled(available);
    }
}

void TAwokePanel::Click(const QString& aLabel)
{
    const ApClick* c = apClickOf(aLabel);
    QLabel* label = m_labels.value(aLabel);
    if (!c || !label || !m_form)
        return;
    TMainCommandDispatcher* d = m_form->Dispatcher();
    // Commands go straight to the dispatcher, with neither the right nor the text tested here.
    if (!c->command.isEmpty()) {
        if (d)
            d->Run(c->command);
        return;
    }
    // Without a target the click ends silently, before any right is tested.
    if (c->sideRecords ? !TWorkersGateway::HasSideRecords(*c->sideRecords)
                       : !TFormRegistry::IsRegistered(c->form.formClass))
        return;
    const bool empty = label->text().isEmpty();
    // Decides which test ends the click. For lblStorage an empty line stops here and right 53 is
    // not asked; for the others the right comes first and the text after it.
    if (c->rightAfterText && empty)
        return;
    if (c->right != 0 && !TMainCommandDispatcher::RightsHeld({c->right}, false))
        return;
    if (c->needsText && empty)
        return;
    if (c->sideRecords) {
        TWorkersGateway::OpenSideRecords(m_form.data(), *c->sideRecords, true);
        return;
    }
    if (!d)
        return;
    if (!c->form.modal) {
        d->ShowSingle(c->form);
        return;
    }
    // The callback keeps the pointer c, which stays valid because the click table lives as long as
    // the program.
    d->RunModal(c->form, QString(), {}, [c](QWidget& aForm, int) {
        // The attendance summary knows it came from the reminder only while it is shown.
        if (c->form.formClass == u"TAttendanceSumForm"_s)
            aForm.setProperty("IsAWokeShow", false);
    });
}

bool TAwokePanel::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == m_panel) {
        // The picture hangs on the panel's lower edge, so a new height moves it and all the lines.
        if (aEvent->type() == QEvent::Resize)
            layOut();
        return false;
    }
    auto* label = qobject_cast<QLabel*>(aWatched);
    if (!label || !m_labels.contains(label->objectName()))
        return false;
    switch (aEvent->type()) {
    case QEvent::Enter:
    case QEvent::Leave: {
        // Works on a copy of the palette and changes just the text colour. Leaving sets black, not
        // the colour from before.
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText,
                   aEvent->type() == QEvent::Enter ? kApHover : QColor(Qt::black));
        label->setPalette(p);
        break;
    }
    case QEvent::MouseButtonRelease:
        // Acts on release and only for enabled labels, those for which refreshAvailability found a
        // target.
        if (static_cast<QMouseEvent*>(aEvent)->button() == Qt::LeftButton && label->isEnabled()) {
            // The queued call carries the name, and Click looks the label up again. If this object
            // is destroyed first, Qt drops the call.
            const QString name = label->objectName();
            // The window may close the main window's panel under the click.
            QMetaObject::invokeMethod(
                this, [this, name] { Click(name); }, Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    // Events are watched, not consumed, so the label still handles them itself.
    return false;
}
