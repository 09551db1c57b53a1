#include "Kiv.SMSPro.CardChangeSMS.h"

#include "AppInfo.h"
#include "Gbk.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class CardChangeSMSTest : public ::testing::Test
{
protected:
    void settings(bool aOn, const QString& aTemplate)
    {
        QFile f(m_dir.filePath(u"SMSSetup.ini"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Gbk::encode(u"[SMS]\r\nIsCardChange=%1\r\nCardChange=%2\r\n"_s.arg(
            aOn ? u"1"_s : u"0"_s, aTemplate)));
    }
    TCardChangeSMS transfer(bool aSms1, bool aSms2) const
    {
        TCardChangeSMS n;
        n.Init();
        n.CardId1 = u"A001"_s;
        n.CardId2 = u"B002"_s;
        n.Telephone1 = u"13900000001"_s;
        n.Telephone2 = u"13900000002"_s;
        n.Datetime = QDateTime(QDate(2026, 12, 28), QTime(9, 5));
        n.Money = Currency(100);
        n.CancostMoney1 = Currency(150);
        n.CancostMoney2 = Currency(400);
        n.Opeartion = u"转卡"_s;
        n.IfSMS1 = aSms1;
        n.IfSMS2 = aSms2;
        return n;
    }

    QTemporaryDir m_dir;
    TAppInfo m_info{m_dir.path()};
};

} // namespace

TEST_F(CardChangeSMSTest, TheMessagesDueFollowTheMembersWishesAndTheSettings)
{
    const QString full = u"[卡号1][操作方式][卡号2] [金额],余[余额] [时间]"_s;
    struct Case
    {
        const char* what;
        bool on;
        QString tmpl;
        bool sms1, sms2;
        QList<TCardChangeSMS::Message> expected;
    } cases[] = {
        {"switched off", false, full, true, true, {}},
        {"empty template", true, u""_s, true, true, {}},
        {"nobody wants one", true, full, false, false, {}},
        {"only the new member: his card first, no pause",
         true,
         full,
         false,
         true,
         {{u"13900000002"_s, u"B002转入了A001 100,余400 2026-12-28 09:05"_s, 0}}},
        {"both: the second after the pause",
         true,
         full,
         true,
         true,
         {{u"13900000001"_s, u"A001转出到B002 100,余150 2026-12-28 09:05"_s, 0},
          {u"13900000002"_s, u"B002转入了A001 100,余400 2026-12-28 09:05"_s, 1000}}},
        {"no placeholders: unchanged",
         true,
         u"您的卡已变更"_s,
         false,
         true,
         {{u"13900000002"_s, u"您的卡已变更"_s, 0}}},
    };
    for (const Case& c : cases) {
        settings(c.on, c.tmpl);
        const auto got = transfer(c.sms1, c.sms2).BuildMessages(m_info);
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (qsizetype i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].Telephone, c.expected[i].Telephone) << c.what;
            EXPECT_EQ(got[i].Text, c.expected[i].Text) << c.what;
            EXPECT_EQ(got[i].PauseMs, c.expected[i].PauseMs) << c.what;
        }
    }
}

TEST_F(CardChangeSMSTest, AReplacementTellsTheMemberHisNewCardAndBalance)
{
    settings(true, u"[卡号1][操作方式][卡号2],余额[余额]"_s);
    TCardChangeSMS n;
    n.Init();
    EXPECT_TRUE(n.BuildMessages(m_info).isEmpty());
    n.CardId1 = u"A001"_s;
    n.CardId2 = u"N900"_s;
    n.Telephone1 = u"13900000001"_s;
    n.CancostMoney2 = Currency(300);
    n.IfSMS2 = true; // either wish sends the one message, to the member's own number
    QList<TCardChangeSMS::Message> sent;
    n.Send(m_info, [&](const TCardChangeSMS::Message& m) { sent << m; });
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].Telephone, u"13900000001"_s);
    EXPECT_EQ(sent[0].Text, u"A001换成了N900,余额300"_s);
    // A value that looks like a placeholder goes out as it is.
    EXPECT_EQ(n.Text(u"[卡号1]:[余额]"_s, u"[余额]"_s, {}, Currency(5), {}), u"[余额]:5"_s);
}
