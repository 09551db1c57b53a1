/*
 * Runs the SMS outbox against a small shell script that stands in for the sending tool. Send
 * queues a message and returns; the outbox then writes sms.txt, starts the tool and takes the next
 * message only when that tool has ended or been stopped. The tests wait with WaitIdle before they
 * look at the copies made by the script, the log lines or the message file. Tests that log install
 * the callback before the first Send, so that no line is missed.
 */
#include "SmsOutbox.h"

#include "Gbk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>

using namespace Qt::StringLiterals;

namespace {

// A stand-in for the SMS tool: keeps a copy of each "sms.txt" it is started for, then
// takes its time, as the real one does while it talks to the modem.
void writeFakeSmsTool(const QString& aFolder, const QString& aSleep)
{
    QFile script(aFolder + u"/SMS.exe"_s);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Changes to its own folder first, because sms.txt is named without a path. The number of
    // files already in sent names the next copy, so they are 0.txt, 1.txt and so on. The copy is
    // made before the sleep, so it exists even if the tool is stopped later.
    const QByteArray body = QByteArray("#!/bin/sh\ncd \"$(dirname \"$0\")\"\n"
                                       "n=$(ls sent 2>/dev/null | wc -l)\n"
                                       "mkdir -p sent\ncp sms.txt sent/$n.txt\nsleep ") +
                            aSleep.toLatin1() + QByteArray("\n");
    script.write(body);
    // Closing flushes the script and ends write access; a file still open for writing cannot be
    // started on Linux.
    script.close();
    QFile::setPermissions(script.fileName(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The marker text keeps a copy that was never made apart from one that is empty.
QString smsSent(const QString& aFolder, int aIndex)
{
    QFile f(aFolder + u"/sent/"_s + QString::number(aIndex) + u".txt"_s);
    return f.open(QIODevice::ReadOnly) ? Gbk::decode(f.readAll()) : u"<missing>"_s;
}

} // namespace

TEST(SmsOutbox, EachMessageReachesTheToolBeforeTheNextFileIsWritten)
{
    QTemporaryDir app;
    writeFakeSmsTool(app.path(), u"0.2"_s);
    TSmsOutbox outbox(app.path());
    outbox.Send(u"13800000001"_s, u"您好！您的投诉信息我们已经在处理！谢谢您"_s);
    outbox.Send(u"13800000002"_s, u"张三 投诉 2026-12-16"_s);
    outbox.Send(u"13800000003"_s, u"第三条"_s);
    // The three tools sleep 0.2 seconds each, so messages are still waiting here if Send does not
    // block.
    EXPECT_GT(outbox.Pending(), 0);
    ASSERT_TRUE(outbox.WaitIdle(20000));
    EXPECT_EQ(smsSent(app.path(), 0),
              u"13800000001\r\n发送内容\r\n您好！您的投诉信息我们已经在处理！谢谢您\r\n"_s);
    EXPECT_EQ(smsSent(app.path(), 1), u"13800000002\r\n发送内容\r\n张三 投诉 2026-12-16\r\n"_s);
    EXPECT_EQ(smsSent(app.path(), 2), u"13800000003\r\n发送内容\r\n第三条\r\n"_s);
    // Exactly three copies: no message was handed to the tool twice.
    EXPECT_EQ(QDir(app.path() + u"/sent"_s).entryList(QDir::Files).size(), 3);
}

TEST(SmsOutbox, AToolThatHangsIsEndedAndItsMessageLoggedAsFailed)
{
    QTemporaryDir app;
    writeFakeSmsTool(app.path(), u"30"_s);
    std::mutex m;
    QStringList lines;
    // The tool would sleep for 30 seconds but gets 1000 ms, so two messages take about 2 seconds,
    // well within the 20 allowed below. m and lines are declared earlier and therefore outlive the
    // outbox whose callback uses them.
    TSmsOutbox outbox(app.path(), 1000);
    outbox.SetLog([&](const QString& line) {
        // The callback may run on another thread than the test, so both sides take the mutex
        // before they touch lines.
        std::lock_guard lock(m);
        lines << line;
    });
    outbox.Send(u"13800000001"_s, u"一"_s);
    outbox.Send(u"13800000002"_s, u"二"_s);
    ASSERT_TRUE(outbox.WaitIdle(20000));
    std::lock_guard lock(m);
    EXPECT_EQ(lines, (QStringList{u"短信发送失败: 发送工具超时 (13800000001)"_s,
                                  u"短信发送失败: 发送工具超时 (13800000002)"_s}));
    // The second message was written only after the first tool had been ended.
    QFile last(app.path() + u"/sms.txt"_s);
    // A tool that is stopped leaves its message file behind, which is why it can still be read
    // here.
    ASSERT_TRUE(last.open(QIODevice::ReadOnly));
    EXPECT_EQ(Gbk::decode(last.readAll()), u"13800000002\r\n发送内容\r\n二\r\n"_s);
}

TEST(SmsOutbox, WithoutTheToolEveryMessageIsLoggedAsNotSent)
{
    QTemporaryDir app;
    std::mutex m;
    QStringList lines;
    TSmsOutbox outbox(app.path());
    outbox.SetLog([&](const QString& line) {
        std::lock_guard lock(m);
        lines << line;
    });
    outbox.Send(u"13800000001"_s, u"一"_s);
    ASSERT_TRUE(outbox.WaitIdle(5000));
    std::lock_guard lock(m);
    // A missing tool has its own text, different from the one for a timeout, and the number in
    // brackets tells which message was lost.
    EXPECT_EQ(lines, QStringList{u"短信发送失败: 缺少发送消息工具 (13800000001)"_s});
}

// A message may carry a verification code: "sms.txt" is gone once the tool has read it, and
// when there is no tool to read it.
TEST(SmsOutbox, TheMessageFileIsRemovedOnceReadOrUnreadable)
{
    for (const bool withTool : {true, false}) {
        QTemporaryDir app;
        // In the second round the folder has no SMS.exe, so the outbox itself has to see that
        // nothing will read the file.
        if (withTool)
            writeFakeSmsTool(app.path(), u"0"_s);
        TSmsOutbox outbox(app.path());
        outbox.SetLog([](const QString&) {});
        outbox.Send(u"13800000001"_s, u"验证码 01234"_s);
        ASSERT_TRUE(outbox.WaitIdle(20000));
        EXPECT_FALSE(QFile::exists(app.path() + u"/sms.txt"_s)) << withTool;
        if (withTool) {
            // The copy proves that the file was removed after the tool had read it, not before.
            EXPECT_EQ(smsSent(app.path(), 0), u"13800000001\r\n发送内容\r\n验证码 01234\r\n"_s);
        }
    }
}
