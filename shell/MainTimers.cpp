#include "MainTimers.h"

#include "AwokePanel.h"
#include "MainCommandDispatcher.h"
#include "MainFrm.h"
#include "ShellServices.h"

#include "AppInfo.h"
#include "ConnectionPool.h"
#include "DateTime.h"
#include "Exception.h"
#include "Kiv.Logger.h"
#include "KivDeskRoutines.h"
#include "LocalClock.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "ReportsGateway.h"
#include "SmsOutbox.h"
#include "System/GetLocalDataFrm.h"
#include "WorkersGateway.h"
#include "dataset/ClientDataSet.h"
#include "proxies/AutoUpdateParametersRuleClient.h"
#include "proxies/MemberIdeaRuleClient.h"
#include "proxies/SystemRuleClient.h"
#include "relay/KivServiceDefineUnt.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

QString mtErrorText(const std::exception& e)
{
    if (const auto* k = dynamic_cast<const Exception*>(&e))
        return k->message();
    return exceptionMessage(e);
}

QString mtField(const TClientDataSet& aRows, const QString& aName)
{
    return aRows.FieldValue(aName).toString();
}

} // namespace

// The rows are walked over a list of their positions taken first, so setting the flag a
// filter would look at skips none.
void TMainTimersLogic::ComplaintJob(const QString& aAppPath, bool aIsSendMemberIdea,
                                    bool aIsSendHandle, TSmsOutbox& aOutbox)
{
    if (!QFileInfo(aAppPath + u"SMS.exe"_s).isFile()) {
        MsgBox(u"无法发送短信！缺少发送消息工具"_s, u"提示"_s, MB::ICONINFORMATION);
        return;
    }
    const TAppInfo info(aAppPath);
    TClientDataSet rows;
    rows.SetData(TMemberIdeaRuleClient().GetSendMsgData(gShopID));
    auto positions = [&](const QString& aFlag) {
        QList<int> list;
        for (rows.First(); !rows.Eof(); rows.Next())
            if (rows.FieldValue(aFlag).toInt() == 0)
                list << rows.RecNo();
        return list;
    };
    const QString memberMsg = info.MemberIdeaMsg();
    if (aIsSendMemberIdea && !memberMsg.isEmpty()) {
        try {
            QStringList phones;
            for (int at : positions(u"F_ISIDEAUSERSEND"_s)) {
                rows.SetRecNo(at);
                const QString phone = mtField(rows, u"F_MOVETEL"_s);
                if (!phone.isEmpty())
                    phones << phone;
                rows.Edit();
                rows.SetFieldValue(u"F_ISIDEAUSERSEND", OleVariant(1));
                rows.Post();
            }
            if (!phones.isEmpty())
                aOutbox.Send(phones.join(u';'), memberMsg, 1);
        } catch (const std::exception& e) {
            MsgBox(u"投诉信息自动回复出错! "_s + mtErrorText(e), u"提示"_s, MB::ICONINFORMATION);
            return;
        }
    }
    const QString handleMsg = info.HandleIdeaMsg();
    const QString handleTel = info.HandleIdeaTel();
    if (aIsSendHandle && !handleMsg.isEmpty() && !handleTel.isEmpty()) {
        try {
            for (int at : positions(u"F_ISHANDLEUSERSEND"_s)) {
                rows.SetRecNo(at);
                QString text = handleMsg;
                const std::pair<const char16_t*, const char16_t*> keys[] = {
                    {u"[姓名]", u"F_NAME"},    {u"[电话]", u"F_TELEPHONE"},
                    {u"[手机]", u"F_MOVETEL"}, {u"[投诉内容]", u"F_IDEA"},
                    {u"[时间]", u"F_DATE"},    {u"[卡号]", u"F_CLIENTID"}};
                for (const auto& [key, field] : keys)
                    text = TMainTimersLogic::ReplaceAnyCase(
                        text, QString::fromUtf16(key),
                        SmsFieldText(mtField(rows, QString::fromUtf16(field))));
                rows.Edit();
                rows.SetFieldValue(u"F_ISHANDLEUSERSEND", OleVariant(1));
                rows.Post();
                aOutbox.Send(handleTel, text, 1);
            }
        } catch (const std::exception& e) {
            MsgBox(u"处理人短信通知出错! "_s + mtErrorText(e), u"提示"_s, MB::ICONINFORMATION);
            return;
        }
    }
    if (rows.ChangeCount() > 0) {
        int errors = 0;
        QString message;
        TMemberIdeaRuleClient().Save(rows.Delta(), errors, message);
        if (errors > 0 || errors == -1)
            MsgBox(u"投诉信息保存状态出错! 请检查: "_s + message, u"提示"_s, MB::ICONINFORMATION);
    }
}

bool TMainTimersLogic::IsDue(const QString& aSendTime, const QDateTime& aNow)
{
    return !aSendTime.isEmpty() && aNow.time().toString(u"HH:mm:ss"_s) >= aSendTime;
}

bool TMainTimersLogic::NotSentToday(const QString& aLastDate, const QDate& aToday)
{
    const QString text = aLastDate.trimmed().isEmpty() ? u"1999-01-01"_s : aLastDate.trimmed();
    const QDate date = QDate::fromString(text.left(10), u"yyyy-MM-dd"_s);
    if (!date.isValid())
        throw EConvertError(u"'"_s + aLastDate + u"' is not a valid date"_s);
    return date != aToday;
}

QString TMainTimersLogic::ReplaceAnyCase(const QString& aText, const QString& aKey,
                                         const QString& aValue)
{
    QString out = aText;
    if (aKey.isEmpty())
        return out;
    qsizetype from = 0;
    while ((from = out.indexOf(aKey, from, Qt::CaseInsensitive)) >= 0) {
        out.replace(from, aKey.size(), aValue);
        from += aValue.size();
    }
    return out;
}

bool TMainTimersLogic::ReminderJob(const QString& aJob, const QString& aAppPath,
                                   TSmsOutbox& aOutbox)
{
    const TAppInfo info(aAppPath);
    const QDate today = Clock::currentDate();
    const QString todayText = today.toString(u"yyyy-MM-dd"_s);
    if (aJob == u"WorkerBirthday"_s) {
        if (!TWorkersGateway::HasWorkerBirthdays())
            return false;
        QStringList phones;
        for (const QString& phone : TWorkersGateway::WorkerBirthdayMobiles(today))
            if (!phone.trimmed().isEmpty())
                phones << phone.trimmed();
        info.setWorkerBirthDaySendDate(todayText);
        if (!phones.isEmpty())
            aOutbox.Send(phones.join(u';'), info.WorkerBirthdayMsg(), 1);
        return true;
    }
    // The hand-over summary is the taking report's, which sends it itself.
    if (aJob == u"HandOver"_s)
        return TReportsGateway::SendHandOverSms();
    const auto& list = memberGateway().ReminderList;
    if (!list)
        return false;
    auto numbers = [](const QList<TReminderContact>& aContacts, QStringList& ioNumbers) {
        for (const TReminderContact& c : aContacts)
            if (!c.Mobile.isEmpty())
                ioNumbers << c.Mobile;
    };
    if (aJob == u"MemberBirthday"_s) {
        const QDate day = LookAheadDate(today, info.BirthDayDays());
        QStringList phones;
        numbers(list(TReminderList::Birthdays, day, day), phones);
        numbers(list(TReminderList::DataCardBirthdays, today, today), phones);
        info.setBirthDaySendDate(todayText);
        if (!phones.isEmpty())
            aOutbox.Send(phones.join(u';'), info.BirthdayMsg(), 1);
        return true;
    }
    if (aJob == u"NotCome"_s) {
        bool ok = false;
        const int days = info.NotComeDays().trimmed().toInt(&ok);
        if (!ok) {
            MsgBox(u"会员未到提醒天数设置错误无法发送短信！请重新设置"_s, u"提示"_s,
                   MB::ICONINFORMATION);
            return true;
        }
        const QDate day = today.addDays(-days);
        QStringList phones;
        numbers(list(TReminderList::NotCome, day, day), phones);
        info.setNotComeDaysDate(todayText);
        if (!phones.isEmpty())
            aOutbox.Send(phones.join(u';'),
                         ReplaceAnyCase(info.NotComeDaysMsg(), u"[天数]"_s, QString::number(days)),
                         1);
        return true;
    }
    if (aJob == u"ClientMature"_s) {
        const QDate day = LookAheadDate(today, info.ClientMatureDays());
        for (const TReminderContact& c : list(TReminderList::CardExpiry, day, day)) {
            if (c.Mobile.isEmpty())
                continue;
            QString text =
                ReplaceAnyCase(info.ClientMatureMsg(), u"[卡号]"_s, SmsFieldText(c.ClientID));
            text = ReplaceAnyCase(text, u"[时间]"_s, c.EndDate.toString(u"yyyy-MM-dd"_s));
            aOutbox.Send(c.Mobile, text, 1);
        }
        info.setLastClientMatureSendDate(todayText);
        return true;
    }
    return false;
}

QDate TMainTimersLogic::LookAheadDate(const QDate& aToday, int aDays)
{
    return aDays < 1 ? aToday : aToday.addDays(aDays);
}

QString TMainTimersLogic::ParameterPanelText(int aIndicator)
{
    switch (aIndicator) {
    case 1:
        return u"正在更新参数..."_s;
    case 2:
        return u"更新参数完成"_s;
    default:
        return u"[参数更新]"_s;
    }
}

bool TMainTimersLogic::IsProgramForm(const QString& aClassName)
{
    return aClassName.contains(u"Form"_s);
}

TMainTimers::TMainTimers(TMainForm* aForm)
    : QObject(aForm), m_form(aForm), m_refresh(new QTimer(this)),
      m_updateParameter(new QTimer(this)), m_checkAccount(new QTimer(this)),
      m_connection(new QTimer(this))
{
    setObjectName(u"TMainTimers"_s);
    m_refresh->setInterval(5000);
    connect(m_refresh, &QTimer::timeout, this, [this] { TimerRefreshTimer(); });
    m_updateParameter->setInterval(15000);
    connect(m_updateParameter, &QTimer::timeout, this, [this] { SetParameterIndicator(0); });
    m_updateParameter->start();
    m_connection->setInterval(1000);
    connect(m_connection, &QTimer::timeout, this, [this] { ConnectionStateTick(); });
    m_checkAccount->setInterval(2000);
    connect(m_checkAccount, &QTimer::timeout, this, [this] { tmrCheckAccountTimer(); });
    if (m_form->sbBotton)
        m_form->sbBotton->installEventFilter(this);
}

TMainTimers* TMainTimers::Of(TMainForm* aForm)
{
    if (!aForm)
        return nullptr;
    if (auto* t = aForm->findChild<TMainTimers*>(QString(), Qt::FindDirectChildrenOnly))
        return t;
    return new TMainTimers(aForm);
}

void TMainTimers::Start(int aReConnectTime)
{
    m_connection->start();
    if (aReConnectTime > 0) {
        m_refresh->setInterval(5000);
        m_refresh->start();
    } else {
        m_refresh->stop();
    }
}

bool TMainTimers::IsDailyTimerActive() const
{
    return m_refresh->isActive();
}

void TMainTimers::TimerRefreshTimer()
{
    try {
        if (GetConnectionPool().ReconnectCount() != 0)
            return;
    } catch (const std::exception&) {
        // No pool to ask: the tick's own server call reports it.
    }
    const bool wasOn = m_refresh->isActive();
    m_refresh->stop();
    try {
        tick();
    } catch (const std::exception& e) {
        TKivLogger::Log(SynLogLevel::sllError, u"TMainForm.TimerRefreshTimer "_s + mtErrorText(e));
    }
    if (wasOn)
        m_refresh->start();
}

void TMainTimers::syncClock()
{
    LocalClock* clock = shellServices().localClock;
    QDateTime shown = Clock::currentDateTime();
    if (clock) {
        const ClockSyncResult r =
            SyncLocalClockWithServer([] { return TSystemRuleClient().SynchDateTime(); }, *clock);
        shown = r.serverTime;
        if (r.setAttempted && !r.set) {
            if (!m_clockRefusalLogged)
                TKivLogger::Log(SynLogLevel::sllError,
                                u"TMainForm.TimerRefreshTimer 无法设置本机时间"_s);
            m_clockRefusalLogged = true;
        } else if (r.set) {
            m_clockRefusalLogged = false;
        }
    }
    showTime(shown);
}

void TMainTimers::showTime(const QDateTime& aTime)
{
    if (QLabel* panel = m_form->Panel(1))
        panel->setText(u"时间："_s + aTime.toString(u"yyyy-MM-dd HH:mm:ss"_s));
}

void TMainTimers::ConnectionStateTick()
{
    bool ok = true;
    try {
        ok = IsLocalConnectionOk();
    } catch (const std::exception&) {
        return; // no pool to ask
    }
    if (m_link.Update(ok)) {
        if (QLabel* panel = m_form->Panel(5)) {
            panel->setText(m_link.Text());
            panel->setStyleSheet(ok ? u"color: #008000"_s : u"color: #ff0000"_s);
        }
    }
    if (!ok || !m_refresh->isActive())
        showTime(Clock::currentDateTime());
}

void TMainTimers::runNotice(const QString& aSendTime, QString& ioLastDate, bool* aFlag,
                            const char* aJob)
{
    const QDateTime now = Clock::currentDateTime();
    if (!TMainTimersLogic::IsDue(aSendTime, now)) {
        if (aFlag)
            *aFlag = false;
        return;
    }
    if (aFlag)
        *aFlag = true;
    if (!TMainTimersLogic::NotSentToday(ioLastDate, now.date()))
        return;
    const QString job = QString::fromLatin1(aJob);
    const auto& run = shellServices().runDailyNotice;
    if (!run || !run(job, m_form)) {
        // The windows that find the recipients are not part of this program yet: the date
        // stays, so the notice goes out once they are.
        static QHash<QString, QDate> logged;
        if (logged.value(job) != now.date()) {
            TKivLogger::Log(SynLogLevel::sllInfo, u"每日短信提醒暂不可用: "_s + job);
            logged[job] = now.date();
        }
        return;
    }
    ioLastDate = now.date().toString(u"yyyy-MM-dd"_s);
}

void TMainTimers::tick()
{
    syncClock();
    TMainForm& f = *m_form;
    runNotice(f.BirthdaySendTime, f.LastSendDate, &f.ISClientBirthdaySendTime, "MemberBirthday");
    runNotice(f.WorkerBirthdaySendTime, f.LastWorkerSendDate, &f.IsWorkerBirthdaySendTime,
              "WorkerBirthday");
    runNotice(f.NotComeDaysTime, f.NotComeDaysLastSendDate, nullptr, "NotCome");
    runNotice(f.HandOverSendTime, f.HandOverLastSendDate, nullptr, "HandOver");
    runNotice(f.ClientMatureSendTime, f.LastClientMatureSendDate, nullptr, "ClientMature");
    if (f.IsSendHandle || f.IsSendMemberIdea) {
        QString appPath = f.AppPath();
        if (!appPath.endsWith(u'/'))
            appPath += u'/';
        TMainTimersLogic::ComplaintJob(appPath, f.IsSendMemberIdea, f.IsSendHandle,
                                       TSmsOutbox::Instance());
    }
    f.ShowAffiche();
}

void TMainTimers::SetCheckAccount(bool aOn)
{
    if (aOn)
        m_checkAccount->start();
    else
        m_checkAccount->stop();
}

bool TMainTimers::IsCheckAccount() const
{
    return m_checkAccount->isActive();
}

void TMainTimers::tmrCheckAccountTimer()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (TMainTimersLogic::IsProgramForm(QString::fromLatin1(w->metaObject()->className())))
            w->setEnabled(true);
}

void TMainTimers::sbBottonClick(int aX)
{
    if (!gShopWorkerQueueParameter.IsUseAutoUpdateBaseDataAndParameter) {
        MsgBox(u"未开启自动更新参数功能！"_s, u"提示"_s, MB::ICONINFORMATION);
        return;
    }
    const QLabel* panel = m_form->Panel(3);
    if (!panel || aX <= panel->x() || aX >= panel->x() + panel->width())
        return;
    if (TMainCommandDispatcher* d = m_form->Dispatcher()) {
        TFormBranch push;
        push.formClass = u"TUpdateParameterForm"_s;
        d->RunModal(push);
    }
}

bool TMainTimers::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == m_form->sbBotton && aEvent->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(aEvent)->button() == Qt::LeftButton)
        sbBottonClick(static_cast<QMouseEvent*>(aEvent)->position().toPoint().x());
    return false;
}

void TMainTimers::SetParameterIndicator(int aValue)
{
    m_indicator = aValue;
    if (QLabel* panel = m_form->Panel(3)) {
        panel->setText(TMainTimersLogic::ParameterPanelText(aValue));
        // Idle in black, running and finished in blue.
        QPalette p = panel->palette();
        p.setColor(QPalette::WindowText, aValue == 0 ? QColor(Qt::black) : QColor(Qt::blue));
        panel->setPalette(p);
    }
}

// The main window's entry points of the timers and the reminder panel ------------------------

void TMainForm::RefreshAwokeAndNotice()
{
    if (m_awoke)
        m_awoke->ShowAwokeInfoAsync();
    ShowAffiche();
}

void TMainForm::SetCheckAccountMode(bool aOn)
{
    TMainTimers::Of(this)->SetCheckAccount(aOn);
}

bool TMainForm::IsCheckAccountMode()
{
    return TMainTimers::Of(this)->IsCheckAccount();
}

// A download or a read that fails leaves the indicator idle and tells the server nothing:
// the program has not taken the update.
bool TMainForm::UpdateBaseDataAndParameter()
{
    TMainTimers* timers = TMainTimers::Of(this);
    timers->SetParameterIndicator(1);
    try {
        if (gIsChain)
            RunGetLocalData(nullptr, false, AppPath());
        TKivService::ReadSpeakOption(TProjectType::MainEXE);
        TMainFormLogic::LoadSpeakOption();
        TAutoUpdateParametersRuleClient().SetParameterIsUpdate(gShopID, FProjectNameByParameter,
                                                               true);
    } catch (const std::exception& e) {
        TKivLogger::Log(SynLogLevel::sllError,
                        u"TMainForm.UpdateBaseDataAndParameter "_s + mtErrorText(e));
        timers->SetParameterIndicator(0);
        return false;
    }
    timers->SetParameterIndicator(2);
    return true;
}
