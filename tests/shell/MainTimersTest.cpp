#include "MainTimers.h"

#include "journal/InProcessServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Exception.h"
#include "Gbk.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "ReportsGateway.h"
#include "SmsOutbox.h"
#include "WorkersGateway.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"
#include "dataset/DataPacketCodec.h"
#include "rpc/RpcBind.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>

using namespace Qt::StringLiterals;

TEST(MainTimersLogic, ANoticeIsDueFromItsSendTimeAsText)
{
    const QDate day(2026, 12, 16);
    const struct
    {
        QString sendTime;
        QTime now;
        bool due;
    } cases[] = {
        {u"09:30:00"_s, QTime(9, 29, 59), false}, {u"09:30:00"_s, QTime(9, 30, 0), true},
        {u"09:30:00"_s, QTime(9, 30, 5), true},   {u"09:30:00"_s, QTime(23, 59, 59), true},
        {QString(), QTime(23, 59, 59), false},    {u"9:30:00"_s, QTime(10, 0, 0), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TMainTimersLogic::IsDue(c.sendTime, QDateTime(day, c.now)), c.due)
            << c.sendTime.toStdString() << ' ' << c.now.toString().toStdString();
}

TEST(MainTimersLogic, ANoticeSentTodayWaitsForTomorrow)
{
    const QDate today(2026, 12, 16);
    EXPECT_TRUE(TMainTimersLogic::NotSentToday(QString(), today));
    EXPECT_TRUE(TMainTimersLogic::NotSentToday(u"2026-12-15"_s, today));
    EXPECT_FALSE(TMainTimersLogic::NotSentToday(u"2026-12-16"_s, today));
    EXPECT_FALSE(TMainTimersLogic::NotSentToday(u"2026-12-16 09:30:00"_s, today));
    EXPECT_THROW(TMainTimersLogic::NotSentToday(u"昨天"_s, today), EConvertError);
}

TEST(MainTimersLogic, PlaceholdersInAnyCaseAndLookAheadDays)
{
    EXPECT_EQ(TMainTimersLogic::ReplaceAnyCase(u"您有[天数]天,[Ab][aB]"_s, u"[ab]"_s, u"x"_s),
              u"您有[天数]天,xx"_s);
    EXPECT_EQ(TMainTimersLogic::ReplaceAnyCase(u"[天数]/[天数]"_s, u"[天数]"_s, u"[天数]7"_s),
              u"[天数]7/[天数]7"_s);
    const QDate today(2026, 12, 16);
    EXPECT_EQ(TMainTimersLogic::LookAheadDate(today, 3), QDate(2026, 12, 19));
    EXPECT_EQ(TMainTimersLogic::LookAheadDate(today, 0), today);
    EXPECT_EQ(TMainTimersLogic::LookAheadDate(today, -2), today);
    EXPECT_EQ(TMainTimersLogic::ParameterPanelText(0), u"[参数更新]"_s);
    EXPECT_EQ(TMainTimersLogic::ParameterPanelText(1), u"正在更新参数..."_s);
    EXPECT_EQ(TMainTimersLogic::ParameterPanelText(2), u"更新参数完成"_s);
    EXPECT_TRUE(TMainTimersLogic::IsProgramForm(u"TMainForm"_s));
    EXPECT_FALSE(TMainTimersLogic::IsProgramForm(u"QMenu"_s));
}

namespace {

OleVariant mttComplaints()
{
    TClientDataSet ds;
    for (const char16_t* f : {u"F_NAME", u"F_TELEPHONE", u"F_MOVETEL", u"F_IDEA", u"F_DATE",
                              u"F_CLIENTID"})
        ds.AddFieldDef(QString::fromUtf16(f), ftString, 100);
    ds.AddFieldDef(u"F_ISIDEAUSERSEND"_s, ftInteger);
    ds.AddFieldDef(u"F_ISHANDLEUSERSEND"_s, ftInteger);
    ds.CreateDataSet();
    auto row = [&](const QString& name, const QString& mobile, int idea, int handle) {
        ds.AppendRecord({OleVariant(name), OleVariant(u"0571-1"_s), OleVariant(mobile),
                         OleVariant(u"水太凉"_s), OleVariant(u"2026-12-16"_s),
                         OleVariant(u"C-"_s + name), OleVariant(idea), OleVariant(handle)});
    };
    row(u"张三"_s, u"13800000001"_s, 0, 0);
    row(u"李四"_s, u"13800000002"_s, 0, 0);
    row(u"王五"_s, u"13800000003"_s, 1, 0); // already answered
    ds.MergeChangeLog();
    return OleVariant(ds.DataPacketPtr());
}

QString mttSent(const QString& aFolder, int aIndex)
{
    QFile f(aFolder + u"/sent/"_s + QString::number(aIndex) + u".txt"_s);
    return f.open(QIODevice::ReadOnly) ? Gbk::decode(f.readAll()) : u"<missing>"_s;
}

} // namespace

TEST(MainTimersComplaints, EveryComplaintIsAnsweredInOneTickAndEachSmsReachesTheTool)
{
    QTemporaryDir app;
    const QString folder = app.path() + u'/';
    {
        QFile tool(folder + u"SMS.exe"_s);
        ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
        tool.write("#!/bin/sh\ncd \"$(dirname \"$0\")\"\nn=$(ls sent 2>/dev/null | wc -l)\n"
                   "mkdir -p sent\ncp sms.txt sent/$n.txt\nsleep 0.1\n");
        tool.close();
        QFile::setPermissions(tool.fileName(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const TAppInfo info(folder);
    info.setHandleIdeaTel(u"13900000009"_s);
    info.setHandleIdeaMsg(u"[姓名]([卡号])投诉:[投诉内容] [手机]"_s);

    InProcessServer server;
    gShopID = u"001"_s;
    server.replace(u"TMemberIdeaRule.GetSendMsgData"_s,
                   [](RpcSession&, const RpcParams& in, RpcParams& out) {
                       EXPECT_EQ(in.at(0).value.toString(), u"001"_s);
                       out.push_back(rpcParam(1, mttComplaints()));
                   });
    std::mutex m;
    int savedRows = -1;
    server.replace(u"TMemberIdeaRule.Save"_s, [&](RpcSession&, const RpcParams& in, RpcParams& out) {
        std::lock_guard lock(m);
        const auto delta = in.at(0).value.packet();
        savedRows = delta ? delta->recordCount() : 0;
        out.push_back(rpcParam(1, 0));
        out.push_back(rpcParam(2, QString()));
    });
    RecordingMessageBox boxes;
    TSmsOutbox outbox(folder);
    TMainTimersLogic::ComplaintJob(folder, true, true, outbox);
    ASSERT_TRUE(outbox.WaitIdle(20000));
    gShopID.clear();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(mttSent(folder, 0), u"13800000001\r\n13800000002\r\n发送内容\r\n"_s
                                  u"您好！您的投诉信息我们已经在处理！谢谢您\r\n"_s);
    EXPECT_EQ(mttSent(folder, 1),
              u"13900000009\r\n发送内容\r\n张三(C-张三)投诉:水太凉 13800000001\r\n"_s);
    EXPECT_EQ(mttSent(folder, 2),
              u"13900000009\r\n发送内容\r\n李四(C-李四)投诉:水太凉 13800000002\r\n"_s);
    EXPECT_EQ(mttSent(folder, 3),
              u"13900000009\r\n发送内容\r\n王五(C-王五)投诉:水太凉 13800000003\r\n"_s);
    EXPECT_EQ(mttSent(folder, 4), u"<missing>"_s);
    std::lock_guard lock(m);
    EXPECT_GT(savedRows, 0);
}

namespace {

// A program folder whose SMS tool keeps a copy of every hand-off under "sent/".
void mttSmsTool(const QString& aFolder)
{
    QFile tool(aFolder + u"SMS.exe"_s);
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.write("#!/bin/sh\ncd \"$(dirname \"$0\")\"\nn=$(ls sent 2>/dev/null | wc -l)\n"
               "mkdir -p sent\ncp sms.txt sent/$n.txt\n");
    tool.close();
    QFile::setPermissions(tool.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

// The daily reminder jobs send what the members gateway's lists give, through the outbox.
TEST(MainTimersReminders, EachJobTextsTheMembersOfItsListsOnce)
{
    QTemporaryDir app;
    const QString folder = app.path() + u'/';
    mttSmsTool(folder);
    const TAppInfo info(folder);
    info.setBirthDayDays(2);
    info.setNotComeDays(u"30"_s);
    info.setClientMatureMsg(u"您的[卡号]将于[时间]到期"_s);
    ScopedFixedClock clock{QDateTime(QDate(2026, 12, 30), QTime(9, 0))};
    QList<QString> asked;
    TScopedMemberGateway gateway([&] {
        TMemberGateway g;
        g.ReminderList = [&](TReminderList aList, const QDate& aStart, const QDate& aEnd) {
            asked << u"%1 %2 %3"_s.arg(int(aList))
                         .arg(aStart.toString(u"MMdd"_s), aEnd.toString(u"MMdd"_s));
            switch (aList) {
            case TReminderList::Birthdays:
                return QList<TReminderContact>{{u"A1"_s, u"13800000001"_s, {}},
                                               {u"A2"_s, QString(), {}}};
            case TReminderList::DataCardBirthdays:
                return QList<TReminderContact>{{QString(), u"13800000009"_s, {}}};
            case TReminderList::NotCome:
                return QList<TReminderContact>{{u"A3"_s, u"13800000003"_s, {}}};
            case TReminderList::CardExpiry:
                return QList<TReminderContact>{{u"A4"_s, u"13800000004"_s, QDate(2026, 12, 30)},
                                               {u"A5"_s, QString(), QDate(2026, 12, 30)}};
            }
            return QList<TReminderContact>{};
        };
        return g;
    }());
    TSmsOutbox outbox(folder);
    EXPECT_TRUE(TMainTimersLogic::ReminderJob(u"MemberBirthday"_s, folder, outbox));
    ASSERT_TRUE(outbox.WaitIdle(20000));
    EXPECT_TRUE(TMainTimersLogic::ReminderJob(u"NotCome"_s, folder, outbox));
    ASSERT_TRUE(outbox.WaitIdle(20000));
    EXPECT_TRUE(TMainTimersLogic::ReminderJob(u"ClientMature"_s, folder, outbox));
    ASSERT_TRUE(outbox.WaitIdle(20000));
    EXPECT_EQ(asked, (QList<QString>{u"0 0101 0101"_s, u"2 1230 1230"_s, u"1 1130 1130"_s,
                                     u"3 1230 1230"_s}));
    EXPECT_EQ(mttSent(folder, 0), u"13800000001\r\n13800000009\r\n发送内容\r\n生日快乐!\r\n"_s);
    EXPECT_EQ(mttSent(folder, 1),
              u"13800000003\r\n发送内容\r\n尊敬的会员, 您有30天未到本店光顾了!\r\n"_s);
    EXPECT_EQ(mttSent(folder, 2), u"13800000004\r\n发送内容\r\n您的A4将于2026-12-30到期\r\n"_s);
    EXPECT_EQ(mttSent(folder, 3), u"<missing>"_s);
    EXPECT_EQ(info.BirthDaySendDate(), u"2026-12-30"_s);
    EXPECT_EQ(info.NotComeDaysDate(), u"2026-12-30"_s);
    EXPECT_EQ(info.LastClientMatureSendDate(), u"2026-12-30"_s);
}

TEST(MainTimersReminders, WithoutTheListsANoticeWaits)
{
    QTemporaryDir app;
    TScopedMemberGateway gateway{TMemberGateway{}};
    memberGateway().ReminderList = {};
    TSmsOutbox outbox(app.path() + u'/');
    EXPECT_FALSE(TMainTimersLogic::ReminderJob(u"MemberBirthday"_s, app.path() + u'/', outbox));
    EXPECT_TRUE(TAppInfo(app.path() + u'/').BirthDaySendDate().isEmpty());
}

// The workers born today, as the worker list finds them, get the station's worker birthday
// text in one message; a worker without a mobile is left out and the day is written. Without
// the worker list, and without the taking report for the hand-over, the notice waits.
TEST(MainTimersReminders, TodaysWorkersGetTheBirthdayTextInOneMessage)
{
    QTemporaryDir app;
    const QString folder = app.path() + u'/';
    mttSmsTool(folder);
    const TAppInfo info(folder);
    info.setWorkerBirthdayMsg(u"员工生日快乐!"_s);
    ScopedFixedClock clock{QDateTime(QDate(2026, 12, 30), QTime(9, 0))};
    TSmsOutbox outbox(folder);
    TWorkersGateway::InstallWorkerBirthdays({});
    EXPECT_FALSE(TMainTimersLogic::ReminderJob(u"WorkerBirthday"_s, folder, outbox));
    EXPECT_TRUE(info.WorkerBirthDaySendDate().isEmpty());
    TReportsGateway::InstallHandOverSms({});
    EXPECT_FALSE(TMainTimersLogic::ReminderJob(u"HandOver"_s, folder, outbox));

    QList<QDate> asked;
    TWorkersGateway::InstallWorkerBirthdays([&asked](const QDate& aDay) {
        asked << aDay;
        return QStringList{u"13700000001"_s, QString(), u" 13700000002 "_s};
    });
    const auto uninstall = qScopeGuard([] { TWorkersGateway::InstallWorkerBirthdays({}); });
    EXPECT_TRUE(TMainTimersLogic::ReminderJob(u"WorkerBirthday"_s, folder, outbox));
    ASSERT_TRUE(outbox.WaitIdle(20000));
    EXPECT_EQ(asked, QList<QDate>{QDate(2026, 12, 30)});
    EXPECT_EQ(mttSent(folder, 0), u"13700000001\r\n13700000002\r\n发送内容\r\n员工生日快乐!\r\n"_s);
    EXPECT_EQ(mttSent(folder, 1), u"<missing>"_s);
    EXPECT_EQ(info.WorkerBirthDaySendDate(), u"2026-12-30"_s);
}
