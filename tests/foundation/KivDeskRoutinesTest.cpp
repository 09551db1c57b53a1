#include "KivDeskRoutines.h"

#include "AppInfo.h"
#include "Gbk.h"
#include "MessageBox.h"
#include "ParameterRecord.h"

#include <QDir>
#include <QFile>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct DayCase {
    const char16_t* start;
    const char16_t* end;
    QDateTime now;
    const char16_t* from;
    const char16_t* to;
    const char16_t* date;
};

struct PresetCase {
    const char16_t* start;
    const char16_t* end;
    QDateTime now;
    int choice;
    const char16_t* from;
    const char16_t* to;
};

TEST(DayPresets, TodayYesterdayAndThisMonthOverADayThatMayCrossMidnight)
{
    const PresetCase cases[] = {
        // 01:00 still belongs to the day that began yesterday at 10:00.
        {u"10:00:00", u"02:00:00", {{2024, 5, 9}, {1, 0}}, 0, u"2024-05-08 10:00:00",
         u"2024-05-09 02:00:00"},
        {u"10:00:00", u"02:00:00", {{2024, 5, 9}, {1, 0}}, 1, u"2024-05-07 10:00:00",
         u"2024-05-08 02:00:00"},
        {u"10:00:00", u"02:00:00", {{2024, 5, 9}, {1, 0}}, 2, u"2024-05-01 10:00:00",
         u"2024-05-08 02:00:00"},
        {u"10:00:00", u"02:00:00", {{2024, 5, 9}, {11, 0}}, 0, u"2024-05-09 10:00:00",
         u"2024-05-10 02:00:00"},
        {u"10:00:00", u"02:00:00", {{2024, 5, 9}, {11, 0}}, 1, u"2024-05-08 10:00:00",
         u"2024-05-09 02:00:00"},
        {u"10:00:00", u"02:00:00", {{2024, 5, 9}, {11, 0}}, 2, u"2024-05-01 10:00:00",
         u"2024-05-09 02:00:00"},
        // On the 1st "本月" is the current day up to the next day's end, also for a day
        // that ends before midnight.
        {u"08:00:00", u"23:00:00", {{2024, 5, 1}, {12, 0}}, 2, u"2024-05-01 08:00:00",
         u"2024-05-02 23:00:00"},
        {u"08:00:00", u"23:00:00", {{2024, 5, 1}, {12, 0}}, 0, u"2024-05-01 08:00:00",
         u"2024-05-01 23:00:00"},
        {u"08:00:00", u"23:00:00", {{2024, 5, 1}, {12, 0}}, 1, u"2024-04-30 08:00:00",
         u"2024-04-30 23:00:00"},
        {u"10:00:00", u"02:00:00", {{2024, 6, 1}, {11, 0}}, 2, u"2024-06-01 10:00:00",
         u"2024-06-02 02:00:00"},
    };
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString() + " " + std::to_string(c.choice));
        const TDayPresetRange r = DayPresetRange(c.choice, QString::fromUtf16(c.start),
                                                 QString::fromUtf16(c.end), c.now);
        EXPECT_EQ(r.Start, QString::fromUtf16(c.from));
        EXPECT_EQ(r.End, QString::fromUtf16(c.to));
    }
    EXPECT_EQ(DayPresetBaseDate(u"10:00:00"_s, u"02:00:00"_s, {{2024, 5, 9}, {1, 0}}),
              QDate(2024, 5, 8));
}

TEST(DayPresets, RightsGiveThreeTwoOrNoChoices)
{
    EXPECT_EQ(DayPresetChoices(true, false), (QStringList{u"当日"_s, u"昨日"_s, u"本月"_s}));
    EXPECT_EQ(DayPresetChoices(true, true).size(), 3);
    EXPECT_EQ(DayPresetChoices(false, true), (QStringList{u"当日"_s, u"昨日"_s}));
    EXPECT_TRUE(DayPresetChoices(false, false).isEmpty());
}

TEST(BusinessDay, WindowsWithinADayAndPastMidnight)
{
    const DayCase cases[] = {
        {u"10:00:00",
         u"02:00:00",
         {{2024, 5, 2}, {1, 30}},
         u"2024-05-01 10:00:00",
         u"2024-05-02 02:00:00",
         u"2024-05-01"},
        {u"10:00:00",
         u"02:00:00",
         {{2024, 5, 2}, {11, 0}},
         u"2024-05-02 10:00:00",
         u"2024-05-03 02:00:00",
         u"2024-05-02"},
        {u"08:00:00",
         u"23:00:00",
         {{2024, 5, 2}, {7, 0}},
         u"2024-05-02 08:00:00",
         u"2024-05-02 23:00:00",
         u"2024-05-02"},
        {u"00:00:00",
         u"00:00:00",
         {{2024, 5, 2}, {0, 0}},
         u"2024-05-01 00:00:00",
         u"2024-05-02 00:00:00",
         u"2024-05-01"},
        {u"10:00:00",
         u"02:00:00",
         {{2024, 3, 1}, {2, 0}},
         u"2024-02-29 10:00:00",
         u"2024-03-01 02:00:00",
         u"2024-02-29"},
        // Hours typed without seconds (the demo shop's) still give whole moments.
        {u"08:00",
         u"03:00",
         {{2024, 5, 2}, {2, 0}},
         u"2024-05-01 08:00:00",
         u"2024-05-02 03:00:00",
         u"2024-05-01"},
        {u"9:30",
         u"22:00",
         {{2024, 5, 2}, {12, 0}},
         u"2024-05-02 09:30:00",
         u"2024-05-02 22:00:00",
         u"2024-05-02"},
    };
    for (const auto& c : cases) {
        QString from, to, date;
        BusinessDayWindow(QString::fromUtf16(c.start), QString::fromUtf16(c.end), c.now, from, to,
                          date);
        EXPECT_EQ(QStringList({from, to, date}),
                  QStringList({QString::fromUtf16(c.from), QString::fromUtf16(c.to),
                               QString::fromUtf16(c.date)}));
    }
}

TEST(BusinessDay, QueueWindowOnlyWhenTheShopUsesIt)
{
    const ScopedFixedClock clock({{2024, 5, 2}, {9, 0}});
    const TSystemParameter savedSystem = gSystemParameter;
    const TShopWorkerQueueParameter savedShop = gShopWorkerQueueParameter;
    gSystemParameter.BusinessStartTime = u"10:00:00"_s;
    gSystemParameter.BusinessEndTime = u"02:00:00"_s;
    gShopWorkerQueueParameter.WorkerQueueStartTime = u"08:00:00"_s;
    gShopWorkerQueueParameter.WorkerQueueEndTime = u"20:00:00"_s;
    QString from, to, date;
    gShopWorkerQueueParameter.IsUserWorkerQueueTime = false;
    GetWorkerQueueBusinessDay(from, to, date);
    EXPECT_EQ(from, u"2024-05-02 10:00:00"_s);
    gShopWorkerQueueParameter.IsUserWorkerQueueTime = true;
    GetWorkerQueueBusinessDay(from, to, date);
    EXPECT_EQ(from, u"2024-05-02 08:00:00"_s);
    EXPECT_EQ(to, u"2024-05-02 20:00:00"_s);
    gSystemParameter = savedSystem;
    gShopWorkerQueueParameter = savedShop;
}

TEST(DiffMinutes, CutsTowardZeroAndTreatsNegativesByMode)
{
    const TDateTime t0 = TDateTime::fromDateTime({2024, 5, 2}, {10, 0});
    const TDateTime before = t0.addSecs(-90);
    EXPECT_EQ(DiffMinutes(1, t0, before), 0);
    EXPECT_EQ(DiffMinutes(0, t0, before), 1);
    EXPECT_EQ(DiffMinutes(2, t0, before), -1);
    for (int mode : {0, 1, 2})
        EXPECT_EQ(DiffMinutes(mode, t0, TDateTime(t0.value() + 59.9 / 86400.0)), 0);
    EXPECT_EQ(DiffMinutes(1, t0, t0.addSecs(60)), 1);
    EXPECT_EQ(DiffMinutes(1, t0, t0.addDays(1)), 1440);
}

class CardBalance : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedShop = gShopID;
        gShopID = u"01"_s;
        card = QStringList(18, QString());
        card[0] = u"C001"_s;
        card[1] = u"张三"_s;
        card[6] = u"100.00"_s;
        card[7] = u"2024-05-01 10:00:00"_s;
        card[8] = u"01"_s;
        card[9] = u"20.00"_s;
        card[10] = u"01"_s;
        member = {u"2024-05-01 10:00:00"_s, Currency::fromString(u"100"), u"M1"_s};
    }
    void TearDown() override { gShopID = savedShop; }
    QString diagnose() const { return DiagnoseCardBalance(card, member, u"01"_s); }

    QString savedShop;
    QStringList card;
    TCardMemberRecord member;
};

TEST_F(CardBalance, AgreeingCardShowsNoBox)
{
    RecordingMessageBox box;
    EXPECT_EQ(AskCardBalanceMismatch(card, member), IDNO);
    EXPECT_TRUE(box.shown().isEmpty());
}

TEST_F(CardBalance, DiagnosesEachDisagreement)
{
    member.F_CANCOSTMONEY = Currency::fromString(u"90");
    EXPECT_EQ(diagnose(), u"请注意：上一次在本店消费但余额不符,确认是否在其它店有过充值"_s);
    card[15] = u"2024-04-01"_s;
    card[16] = u"02"_s;
    EXPECT_EQ(diagnose(), u"请注意：上一次在本店消费后没有在其它店充过值但余额不符,存在严重问题"_s);

    card[15].clear();
    card[8] = u"02"_s;
    EXPECT_EQ(diagnose(), u"请注意：上一次在其它店消费过但余额变多了,确认是否在其它店有过充值"_s);
    card[6] = u"80"_s; // less on the card after a consumption elsewhere: nothing to say
    EXPECT_EQ(diagnose(), QString());

    member.F_LASTDATE = u"2024-05-02 09:00:00"_s;
    EXPECT_EQ(diagnose(), u"请注意：卡上记录的上一次消费日期比系统中更早, 存在严重问题"_s);

    card[7].clear();
    EXPECT_EQ(diagnose(), u"请注意：此卡在系统中有消费记录但卡上没有记录, 存在严重问题"_s);
    member.F_LASTDATE.clear();
    card[8] = u"01"_s;
    EXPECT_EQ(diagnose(), u"请注意：上一次在本店充值后从未消费过但卡上余额不符, 存在严重问题"_s);
    card[8] = u"03"_s;
    EXPECT_EQ(diagnose(), u"请注意：从未消费过但卡上余额不符, 确认是否又在其它店有过充值"_s);
    card[6] = u"garbled"_s;
    EXPECT_FALSE(diagnose().isEmpty()) << "an unreadable card balance never passes as equal";
}

TEST_F(CardBalance, ThePromptItsButtonsAndTheConfirmation)
{
    member.F_CANCOSTMONEY = Currency::fromString(u"90");
    card[15] = u"2024-04-01"_s;
    card[16] = u"01"_s;
    card[17] = u"50.00"_s;
    RecordingMessageBox box;
    box.answerNext(IDYES);
    box.answerNext(IDYES);
    EXPECT_EQ(AskCardBalanceMismatch(card, member), IDYES);
    ASSERT_EQ(box.shown().size(), 2);
    const auto& prompt = box.shown()[0];
    EXPECT_EQ(prompt.caption, u"岚朔软件提示: 电脑系统中和卡上的余额不符"_s);
    EXPECT_EQ(prompt.flags, 0x223u);
    EXPECT_TRUE(prompt.text.contains(
        u"\r\n\r\n卡上数据如下:\r\n卡号:[C001] 姓名:[张三]卡上余额:[100.00] 所属店号:[01]\r\n"
        u"上一次消费是[2024-05-01 10:00:00]在[01]店消费[20.00]\r\n"
        u"上一次充值是[2024-04-01]在[01]店充值[50.00]\r\n\r\n请您选择"_s));
    EXPECT_TRUE(prompt.text.endsWith(u"先取消本次刷卡返回核实具体情况,请按[返回]!"_s));
    ASSERT_EQ(prompt.relabelled.size(), 3);
    EXPECT_EQ(prompt.relabelled[0].text, u"电脑->卡&A"_s);
    EXPECT_EQ(prompt.relabelled[1].text, u"卡->电脑&B"_s);
    EXPECT_EQ(prompt.relabelled[2].text, u"返回&C"_s);
    EXPECT_EQ(box.shown()[1].flags, 0x124u);

    box.clear();
    box.answerNext(IDNO);
    box.answerNext(IDNO); // not confirmed
    EXPECT_EQ(AskCardBalanceMismatch(card, member), IDCANCEL);
    box.answerNext(IDCANCEL);
    EXPECT_EQ(AskCardBalanceMismatch(card, member), IDCANCEL);
    box.answerNext(IDNO);
    box.answerNext(IDYES);
    EXPECT_EQ(AskCardBalanceMismatch(card, member), IDNO);
}

QStringList readSmsFile(const QString& folder)
{
    QFile file(folder + u"/sms.txt"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {u"<missing>"_s};
    QString text = Gbk::decode(file.readAll());
    EXPECT_TRUE(text.endsWith(u"\r\n"_s));
    text.chop(2);
    return text.split(u"\r\n"_s);
}

TEST(SmsHandOff, FileLayoutInGbkWithCrLf)
{
    QTemporaryDir app;
    SendSmsByHelper(u"13800000001;13800000002"_s, u"您好;欢迎光临"_s, 0, app.path());
    EXPECT_EQ(readSmsFile(app.path()), QStringList({u"13800000001"_s, u"13800000002"_s,
                                                    u"发送内容"_s, u"您好"_s, u"欢迎光临"_s}));
    SendSmsByHelper(u"13800000001;"_s, QString(), 2, app.path());
    EXPECT_EQ(readSmsFile(app.path()), QStringList({u"13800000001"_s, QString()}));
    SendSmsByHelper(u"13800000001"_s, u"一行"_s, 0, app.path());
    EXPECT_EQ(readSmsFile(app.path()), QStringList({u"13800000001"_s, u"发送内容"_s, u"一行"_s}));
}

TEST(SmsHandOff, NamesCannotAddNumbersOrLines)
{
    EXPECT_EQ(SmsFileLines(u"138 0000 0001\r\n发送内容\r\n13999999999"_s, u"张\r\n三"_s),
              QStringList({u"138 0000 000113999999999"_s, u"发送内容"_s, u"张 三"_s}));
    const QString text = u"尊敬的"_s + SmsFieldText(u"李;四\n"_s) + u"您好"_s;
    EXPECT_EQ(SmsFileLines(u"13800000001"_s, text),
              QStringList({u"13800000001"_s, u"发送内容"_s, u"尊敬的李；四 您好"_s}));
}

TEST(SmsHandOff, StartsTheSenderWithTheModesArgument)
{
    QTemporaryDir app;
    const QString sender = app.path() + u"/SMS.exe"_s;
    const QString log = app.path() + u"/args.log"_s;
    {
        // One short append per start: a line is either all there or not at all.
        QFile script(sender);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho \"[$*]\" >> \"$(dirname \"$0\")/args.log\"\n");
    }
    QFile::setPermissions(sender, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The sender runs on its own: wait until it has written, however long that takes here.
    const auto startsUntil = [&](qsizetype lines) {
        QDeadlineTimer patience(30000);
        QStringList written;
        do {
            QFile f(log);
            if (f.open(QIODevice::ReadOnly))
                written = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
            if (written.size() >= lines)
                break;
            QThread::msleep(5);
        } while (!patience.hasExpired());
        return written;
    };
    SendSmsByHelper(u"13800000001"_s, u"hi"_s, 1, app.path());
    EXPECT_EQ(startsUntil(1), QStringList{u"[auto]"_s});
    SendSmsByHelper(u"13800000001"_s, u"hi"_s, 2, app.path());
    EXPECT_EQ(startsUntil(2), (QStringList{u"[auto]"_s, u"[]"_s}));

    // Mode 3 starts nothing: the next start is the only one the sender sees.
    QFile::remove(log);
    SendSmsByHelper(u"13800000001"_s, u"hi"_s, 3, app.path());
    SendSmsByHelper(u"13800000001"_s, u"hi"_s, 1, app.path());
    EXPECT_EQ(startsUntil(1), QStringList{u"[auto]"_s});
}

TEST(SmsHandOff, AnUnwritableFileRaises)
{
    QTemporaryDir app;
    {
        QFile notAFolder(app.path() + u"/file"_s);
        ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    }
    EXPECT_THROW(SendSmsByHelper(u"2"_s, QString(), 0, app.path() + u"/file"_s), EInOutError);
}

class RecordingPole : public IPoleDisplay
{
public:
    bool com_init(int, int) override { return true; }
    void com_send(const QString& aCommand) override { sent << aCommand; }
    void com_rest() override {}
    QStringList sent;
};

TEST(PoleDisplay, CommandTexts)
{
    RecordingPole pole;
    setPoleDisplay(&pole);
    KeXianShowText(u"0"_s);
    KeXianSetMode(0);
    setPoleDisplay(nullptr);
    ASSERT_EQ(pole.sent.size(), 2);
    EXPECT_EQ(pole.sent[0], QString(QChar(27)) + u"QA0"_s + QChar(13));
    EXPECT_EQ(pole.sent[0].size(), 5);
    EXPECT_EQ(pole.sent[1], QString(QChar(27)) + u"s0"_s);
    KeXianSetMode(1); // no display installed: nothing happens
}

TEST(DateLimits, KeepsThePairWithinTheDays)
{
    const TDateTime may1 = TDateTime::fromDate({2024, 5, 1});
    const TDateTime may10 = TDateTime::fromDate({2024, 5, 10});
    auto limit = LimitDateRange(may10, may1, 7, true);
    ASSERT_TRUE(limit);
    EXPECT_EQ(limit->minStart, may1.addDays(-7));
    EXPECT_EQ(limit->maxEnd, may10.addDays(7));
    EXPECT_EQ(limit->end, may10.addDays(1));
    limit = LimitDateRange(may10, may1, 7, false);
    EXPECT_EQ(limit->start, may1.addDays(-1));
    EXPECT_FALSE(LimitDateRange(may1, may10, 0, true));
    EXPECT_FALSE(LimitDateRange(TDateTime::fromDate({1989, 1, 1}), may10, 7, true));

    const ScopedFixedClock clock({{2024, 5, 2}, {15, 0}});
    const auto edit = LimitDBDateEditDays(may1, 3);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->minDate, TDateTime::fromDate({2024, 4, 29}));
    EXPECT_EQ(edit->maxDate, Clock::now());
}

TEST(ReportHeader, OnlyTheValuesThatAreThere)
{
    const auto lines = ReportShopMemoLines(u"人民路1号"_s, QString(), u"总店"_s);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].memo, u"MemoAddress"_s);
    EXPECT_EQ(lines[0].text, u"地址: 人民路1号"_s);
    EXPECT_EQ(lines[1].memo, u"MemoTitle"_s);
    EXPECT_EQ(ReportShopMemoLines({}, u"123"_s, {}).value(0).text, u"电话：123"_s);
}

TEST(CopyFileToFolderIfMissing, CopiesOnceAndCreatesTheSourceFolder)
{
    QTemporaryDir app;
    CopyFileToFolderIfMissing(u"Default"_s, u"GridIni"_s, u"a.ini"_s, app.path());
    EXPECT_TRUE(QFileInfo(app.path() + u"/Default"_s).isDir());
    EXPECT_TRUE(QFileInfo(app.path() + u"/GridIni"_s).isDir());
    {
        QFile source(app.path() + u"/Default/a.ini"_s);
        ASSERT_TRUE(source.open(QIODevice::WriteOnly));
        source.write("v1");
    }
    CopyFileToFolderIfMissing(u"Default"_s, u"GridIni"_s, u"a.ini"_s, app.path());
    QFile copied(app.path() + u"/GridIni/a.ini"_s);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), "v1");
    {
        QFile blocker(app.path() + u"/Blocked"_s);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    try {
        CopyFileToFolderIfMissing(u"Default"_s, u"Blocked"_s, u"a.ini"_s, app.path());
        FAIL() << "no error for a folder that cannot be made";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), u"创建文件夹Blocked失败!"_s);
    }
}

} // namespace
