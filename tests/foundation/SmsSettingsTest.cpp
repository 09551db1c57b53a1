/*
 * Tests the text-message settings and the message templates through their results. The settings
 * tests share a fixture that gives each test its own temporary directory and a TAppInfo on it.
 * They write SMSSetup.ini as GBK, read it through the getters, and compare the bytes left behind
 * by the setters. The template tests need no file: they call the static functions of TSmsTemplate
 * with literal input.
 */
#include "AppInfo.h"
#include "Gbk.h"
#include "SmsTemplate.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Does nothing for the other kinds, so one macro can walk a settings list that mixes switches with
// texts and numbers. The test of K has to be constexpr, because a QString would not compile as a
// condition.
template <IniKind K, typename Value> void expectSwitchOff(const Value& value, const char* name)
{
    if constexpr (K == IniKind::Flag || K == IniKind::Boolean) {
        EXPECT_FALSE(value) << name;
    }
}

class SmsSettingsTest : public ::testing::Test
{
protected:
    // Tests call this after m_info is built and still expect the new values from its getters. A
    // failed ASSERT_TRUE leaves only this helper; the test itself runs on.
    void writeSms(const QString& text) const
    {
        QFile f(m_dir.filePath(u"SMSSetup.ini"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Gbk::encode(text));
    }
    QByteArray smsBytes() const
    {
        QFile f(m_dir.filePath(u"SMSSetup.ini"_s));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Must stay above m_info, whose initializer takes the path of this directory.
    QTemporaryDir m_dir;
    TAppInfo m_info{m_dir.path()};
};

TEST_F(SmsSettingsTest, FreshStationSendsNothingAndHasEveryTemplate)
{
    // Every switch of the file is off until the settings window turns it on.
#define KIV_SWITCH_OFF(F, Name, K, Section, Key, Default)                                          \
    expectSwitchOff<IniKind::K>(m_info.Name(), #Name);
    KIV_SMS_SETTINGS(KIV_SWITCH_OFF, KIV_SWITCH_OFF, StationFile::SMSSetup)
#undef KIV_SWITCH_OFF
    EXPECT_EQ(m_info.FormatClientCardByMsg(), 4);
    EXPECT_EQ(m_info.FormatDateTimeByMsg(), u"MM月DD日hh:nn"_s);
    EXPECT_EQ(m_info.CallMan(), u"先生"_s);
    EXPECT_EQ(m_info.CallWoman(), u"女士"_s);
    EXPECT_EQ(
        m_info.ChekcOutMsg(),
        u"尊敬的会员,您[卡号]的卡于[时间]在本店消费[金额]元,余额还有[余额]元,本店竭诚为您服务"_s);
    EXPECT_EQ(m_info.CardChange(), QString());
    EXPECT_EQ(m_info.ClientMinute(), u"0"_s);
    EXPECT_EQ(m_info.BirthDaySendTime(), QString());
    // Reading defaults must not create the file.
    EXPECT_FALSE(QFile::exists(m_dir.filePath(u"SMSSetup.ini"_s)));
}

TEST_F(SmsSettingsTest, FlagsAndBooleansReadAStoredTwoDifferently)
{
    writeSms(u"[SMS]\r\nIsCanCostMoneySend=2\r\nIsRebateCardSend=2\r\nIsUpdatePass=1\r\n"
             "IsSendDeleteCheckout=-1\r\nFormatClientCardByMsg=six\r\n"_s);
    EXPECT_FALSE(m_info.IsCanCostMoneySend()); // a flag: only 1
    EXPECT_TRUE(m_info.IsRebateCardSend());    // a boolean: any non-zero
    EXPECT_TRUE(m_info.IsUpdatePass());
    EXPECT_TRUE(m_info.IsSendDeleteCheckout());
    // "six" is no number, so the getter falls back to the default 4.
    EXPECT_EQ(m_info.FormatClientCardByMsg(), 4);
}

TEST_F(SmsSettingsTest, OlderSpellingsAndOddKeyNames)
{
    writeSms(u"[SMS]\r\nCallWoMan=小姐\r\nHandOverBossMoveTel=13800000000\r\n"
             "ClientMatureSendDate=2026-12-01\r\n"_s);
    EXPECT_EQ(m_info.CallWoman(), u"小姐"_s);
    // The owner's numbers live under the key spelled "HandOverBossMovele".
    EXPECT_EQ(m_info.HandOverBossMoveTel(), QString());
    EXPECT_EQ(m_info.LastClientMatureSendDate(), u"2026-12-01"_s);

    m_info.setCallWoman(u"美女"_s);
    m_info.setHandOverBossMoveTel(u"13900000000;13700000000"_s);
    m_info.setIsCanCostMoneySend(true);
    // The respelled CallWoman keeps its line, the unread HandOverBossMoveTel line survives
    // untouched, and keys new to the file are appended in the order they were set.
    EXPECT_EQ(
        smsBytes(),
        Gbk::encode(u"[SMS]\r\nCallWoman=美女\r\nHandOverBossMoveTel=13800000000\r\n"
                    "ClientMatureSendDate=2026-12-01\r\n"
                    "HandOverBossMovele=13900000000;13700000000\r\nIsCanCostMoneySend=1\r\n"_s));
    EXPECT_EQ(m_info.HandOverBossMoveTel(), u"13900000000;13700000000"_s);
}

TEST(SmsTemplate, CardNumbersShowTheirTail)
{
    // A number longer than the length is cut to its last digits behind the prefix, while a shorter
    // one such as "12" stays whole without it. Length 0 leaves the bare prefix.
    const struct
    {
        QString card;
        int length;
        QString expected;
    } cases[] = {
        {u"88001234"_s, 4, u"尾号1234"_s},
        {u"1234"_s, 4, u"1234"_s}, // exactly the length: whole
        {u"12"_s, 4, u"12"_s},
        {u"88001234"_s, 0, u"尾号"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TSmsTemplate::FormatCardID(c.card, c.length), c.expected) << c.card.toStdString();
}

TEST(SmsTemplate, TimesFollowTheMessageFormat)
{
    // Month, day, hour, minute and second are all single digits, so padded and unpadded patterns
    // give different texts.
    const QDateTime at(QDate(2026, 3, 5), QTime(9, 7, 3));
    const struct
    {
        QString format;
        QString expected;
    } cases[] = {
        {u"MM月DD日hh:nn"_s, u"03月05日09:07"_s},
        {u"yyyy-MM-dd hh:nn:ss"_s, u"2026-03-05 09:07:03"_s},
        {u"yy/M/D h:n:s"_s, u"26/3/5 9:7:3"_s},
        {u"hh:mm"_s, u"09:07"_s}, // m after an hour is the minute
        {u"M月"_s, u"3月"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TSmsTemplate::FormatDateTime(at, c.format), c.expected) << c.format.toStdString();
}

TEST(SmsTemplate, PlaceholdersAreReplacedEverywhereInOnePass)
{
    EXPECT_EQ(TSmsTemplate::Salutation(u"男"_s, u"先生"_s, u"女士"_s), u"先生"_s);
    EXPECT_EQ(TSmsTemplate::Salutation(QString(), u"先生"_s, u"女士"_s), u"女士"_s);

    // The name's value is itself a placeholder and must come out as typed: replacing one key after
    // another would turn it into 50. Of the doubled brackets only the inner pair belongs to the
    // key.
    const QString tmpl = u"尊敬的[姓名]，您的卡[[卡号]]余额[余额]，[姓名]"_s;
    EXPECT_EQ(TSmsTemplate::Fill(tmpl, {{u"[姓名]"_s, u"[余额]"_s},
                                        {u"[卡号]"_s, u"尾号1234"_s},
                                        {u"[余额]"_s, u"50"_s}}),
              u"尊敬的[余额]，您的卡[尾号1234]余额50，[余额]"_s);
    // A placeholder without a value stays in the text.
    EXPECT_EQ(TSmsTemplate::Fill(u"[未知]"_s, {{u"[卡号]"_s, u"1"_s}}), u"[未知]"_s);
}

} // namespace
