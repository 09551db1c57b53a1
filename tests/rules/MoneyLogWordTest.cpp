#include "Kiv.MoneyLog.h"

#include "Gbk.h"
#include "KivSystem.h"
#include "dataset/ClientDataSet.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace MoneyLogWordTest {

const QString kKey = u"lanky"_s;

} // namespace MoneyLogWordTest

using namespace MoneyLogWordTest;

TEST(VerificationWord, BuildsAndChecksAsText)
{
    const QString w100 = BuildVerificationWord(u"A0000001"_s, u"100"_s, kKey);
    ASSERT_FALSE(w100.isEmpty());
    EXPECT_EQ(w100, BuildVerificationWord(u"A0000001"_s, u"100"_s, kKey)); // no random part
    EXPECT_EQ(w100, w100.toUpper());
    EXPECT_EQ(w100.size() % 2, 0);

    struct Case
    {
        const char16_t* id;
        const char16_t* balance;
        const char16_t* word; // nullptr: the word of (id, balance) itself
        bool valid;
    };
    const QString odd = w100.chopped(1);
    const QString w885 = BuildVerificationWord(u"A0000001"_s, u"88.5"_s, kKey);
    const Case cases[] = {
        {u"A0000001", u"100", nullptr, true},
        {u"A0000001", u"88.5", nullptr, true},
        {u"A0000001", u"100.00", reinterpret_cast<const char16_t*>(w100.utf16()), false},
        {u"A0000002", u"100", reinterpret_cast<const char16_t*>(w100.utf16()), false},
        {u"A0000001", u"88.5", reinterpret_cast<const char16_t*>(w100.utf16()), false},
        {u"A0000001", u"100", reinterpret_cast<const char16_t*>(w885.utf16()), false},
        {u"A0000001", u"100", reinterpret_cast<const char16_t*>(odd.utf16()), false},
        {u"A0000001", u"100", u"", false},
        {u"A0000001", u"100", u"ZZ", false},
        // One character above 255 is written with four digits and never reads back.
        {u"会员01", u"100", nullptr, false},
        {u"", u"0", nullptr, true},
    };
    for (const Case& c : cases) {
        const QString id = QString::fromUtf16(c.id);
        const QString balance = QString::fromUtf16(c.balance);
        const QString word =
            c.word ? QString::fromUtf16(c.word) : BuildVerificationWord(id, balance, kKey);
        EXPECT_EQ(CheckVerificationWord(id, balance, word, kKey), c.valid)
            << id.toStdString() << " " << balance.toStdString() << " " << word.toStdString();
    }
    // Another key does not check; no key builds no word.
    EXPECT_FALSE(CheckVerificationWord(u"A0000001"_s, u"100"_s, w100, u"other"_s));
    EXPECT_TRUE(BuildVerificationWord(u"A0000001"_s, u"100"_s, QString()).isEmpty());
}

TEST(VerificationWord, ABalanceTextIsTheShortestForm)
{
    // What the callers pass: the stored balance as the dataset shows it.
    EXPECT_EQ(Currency(100).toString(), u"100"_s);
    EXPECT_EQ(Currency::fromString(u"88.50").toString(), u"88.5"_s);
    const QString word =
        BuildVerificationWord(u"A1"_s, Currency::fromString(u"88.50").toString(), kKey);
    EXPECT_TRUE(CheckVerificationWord(u"A1"_s, u"88.5"_s, word, kKey));
    EXPECT_FALSE(CheckVerificationWord(u"A1"_s, u"88.50"_s, word, kKey));
}

TEST(MoneyLog, RowsOfTheSettersWithTheirRemarks)
{
    TMoneyLog log;
    EXPECT_TRUE(log.Delta().isNull());
    EXPECT_TRUE(log.JsonString().isNull());
    // Outside StartAppend the setters do nothing.
    log.SetAction(u"会员充值"_s);
    EXPECT_FALSE(log.IsAppending());
    EXPECT_TRUE(log.Delta().isNull());

    log.StartAppend();
    EXPECT_TRUE(log.IsAppending());
    log.SetRemark();
    EXPECT_EQ(log.ClientDataSet().FieldByName(u"F_REMARK")->AsString(),
              u"通过[]余额从[0]变化到[0]"_s);
    log.SetAction(u"会员充值"_s);
    log.SetOldMoney(Currency(100));
    log.SetCurMoney(Currency(150));
    log.SetRemark();
    EXPECT_EQ(log.ClientDataSet().FieldByName(u"F_REMARK")->AsString(),
              u"通过[会员充值]余额从[100]变化到[150]"_s);
    log.SetRemark(u"新结账"_s);
    EXPECT_EQ(log.ClientDataSet().FieldByName(u"F_REMARK")->AsString(),
              u"通过[会员充值]余额从[100]变化到[150] -- 新结账"_s);
    // A long remark is cut to the field's 100 bytes, never in half a character.
    log.SetRemark(QString(80, u'长'));
    const QString cut = log.ClientDataSet().FieldByName(u"F_REMARK")->AsString();
    EXPECT_TRUE(cut.startsWith(u"通过[会员充值]余额从[100]变化到[150] -- 长"_s));
    EXPECT_EQ(Gbk::byteLength(cut), 100); // 42 bytes and 29 two-byte characters
    // StartAppend on the open row keeps it.
    log.StartAppend();
    log.SetMemberID(u"A0000001"_s);
    log.SetAutoID(u"001-1"_s);
    log.StopAppend();
    EXPECT_FALSE(log.IsAppending());
    EXPECT_EQ(log.Count(), 1);
    log.SetMemberID(u"changed"_s);
    EXPECT_EQ(log.ClientDataSet().FieldByName(u"F_MEMBERID")->AsString(), u"A0000001"_s);

    // Cancel drops an open row.
    log.StartAppend();
    log.SetAction(u"反充值"_s);
    log.Cancel();
    EXPECT_EQ(log.Count(), 1);
    EXPECT_FALSE(log.Delta().isNull());
}

TEST(MoneyLog, JsonStringCarriesTheLogsKeys)
{
    ScopedFixedClock clock(QDateTime(QDate(2026, 12, 19), QTime(10, 5, 6)));
    TMoneyLog log;
    log.StartAppend();
    log.SetAutoID(u"001-0000000009"_s);
    log.SetDateTime();
    log.SetAction(u"刷卡消费"_s);
    log.SetUserID(u"admin"_s);
    log.SetOldMoney(Currency::fromString(u"12.5"));
    log.SetCurMoney(Currency(2));
    log.SetKeyID(u"K1"_s);
    log.SetShopID(u"001"_s);
    log.SetMemberID(u"A1"_s);
    log.SetMemberName(u"李四"_s);
    log.SetUnSupplementID(u"S1"_s);
    log.SetRemark();
    log.StopAppend();
    const QJsonObject o = QJsonDocument::fromJson(log.JsonString().toString().toUtf8()).object();
    const QStringList keys = {
        u"id"_s,         u"dateTime"_s, u"action"_s,        u"userId"_s, u"oldMoney"_s,
        u"curMoney"_s,   u"keyId"_s,    u"oldDateTime"_s,   u"shopId"_s, u"memberId"_s,
        u"memberName"_s, u"remark"_s,   u"unsupplementId"_s};
    EXPECT_EQ(o.keys().size(), keys.size());
    for (const QString& k : keys)
        EXPECT_TRUE(o.contains(k)) << k.toStdString();
    EXPECT_EQ(o.value(u"id"_s).toString(), u"001-0000000009"_s);
    EXPECT_EQ(o.value(u"dateTime"_s).toString(), u"2026-12-19 10:05:06"_s);
    EXPECT_EQ(o.value(u"oldMoney"_s).toDouble(), 12.5);
    EXPECT_EQ(o.value(u"curMoney"_s).toDouble(), 2.0);
    EXPECT_TRUE(o.value(u"oldDateTime"_s).isNull());
    EXPECT_EQ(o.value(u"remark"_s).toString(), u"通过[刷卡消费]余额从[12.5]变化到[2]"_s);
}

TEST(MoneyLog, AppendWithoutRemarkWritesTheStandardOne)
{
    TMoneyLog log;
    log.Append({.id = u"001-2"_s,
                .action = u"换卡转出"_s,
                .oldMoney = Currency(30),
                .curMoney = Currency(0),
                .memberId = u"A2"_s});
    EXPECT_EQ(log.ClientDataSet().FieldByName(u"F_REMARK")->AsString(),
              u"通过[换卡转出]余额从[30]变化到[0]"_s);
}
