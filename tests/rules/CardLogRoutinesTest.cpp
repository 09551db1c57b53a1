#include "CardLogRoutines.h"

#include "../server/journal/InProcessServer.h"
#include "AppInfo.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "Gbk.h"
#include "datamodules/SharedDataModules.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class CardLogRoutinesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gShopID = u"001"_s;
        gUserName = u"前台"_s;
    }
    void TearDown() override
    {
        gShopID.clear();
        gUserName.clear();
    }

    QString errorFile(const QString& name) const { return dir.filePath(u"LocalData/"_s + name); }
    QStringList lines(const QString& name) const
    {
        QFile f(errorFile(name));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return Gbk::decode(f.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts);
    }
    void refuse(const QString& method)
    {
        server.replace(method, [](RpcSession&, const RpcParams&, RpcParams& out) {
            out.push_back(rpcParam<int>(1, 1));
            out.push_back(rpcParam<QString>(2, u"主键重复"_s));
        });
    }

    InProcessServer server;
    QTemporaryDir dir;
    TSharedDataModules modules{dir.path()};
};

} // namespace

TEST_F(CardLogRoutinesTest, ExpenseCardLogIsStoredWithANewShopId)
{
    EXPECT_EQ(int(T_EXPENSECARDLOG), 170);
    EXPECT_TRUE(SaveExpenseCardLog(u"E1"_s, u"U1"_s, u"充值 100"_s, dir.path()));
    QSqlQuery q = server.store().exec(
        u"SELECT F_ID, F_UserID, F_UniqueCode, F_ExpenseCardID, F_Content, F_SHOPID "
        u"FROM T_EXPENSECARDLOG"_s);
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).toString().startsWith(u"001-"_s));
    // The server writes the acting user (the test server logs in as admin), whatever the
    // station put in the row.
    EXPECT_EQ(q.value(1).toString(), u"admin"_s);
    EXPECT_EQ(q.value(2).toString(), u"U1"_s);
    EXPECT_EQ(q.value(3).toString(), u"E1"_s);
    EXPECT_EQ(q.value(4).toString(), u"充值 100"_s);
    EXPECT_EQ(q.value(5).toString(), u"001"_s);
    EXPECT_FALSE(QFile::exists(errorFile(u"ExpenseCardLogError.Log"_s)));
}

TEST_F(CardLogRoutinesTest, ARefusedRowLeavesOneErrorLineReplacingTheLast)
{
    refuse(u"TExpenseCardRule.SaveLog"_s);
    EXPECT_FALSE(SaveExpenseCardLog(u"E1"_s, u"U1"_s, u"第一次"_s, dir.path()));
    EXPECT_FALSE(SaveExpenseCardLog(u"E1"_s, u"U2"_s, u"第二次"_s, dir.path()));
    const QStringList card = lines(u"ExpenseCardLogError.Log"_s);
    ASSERT_EQ(card.size(), 1);
    EXPECT_TRUE(card[0].endsWith(u" 有错误产生，请检查！主键重复=> [U2]第二次"_s)) << card[0].toStdString();

    refuse(u"TWeiXinPushRule.SaveWeChatPushMsg"_s);
    EXPECT_FALSE(SaveWeChatPushLog(u"到店提醒"_s, dir.path()));
    const QStringList push = lines(u"WeChatPushLogError.Log"_s);
    ASSERT_EQ(push.size(), 1);
    EXPECT_TRUE(push[0].endsWith(u" 有错误产生，请检查！主键重复=> [001]【到店提醒】"_s));
}

TEST_F(CardLogRoutinesTest, WeChatPushRowStartsUnsent)
{
    EXPECT_TRUE(SaveWeChatPushLog(u"到店提醒"_s, dir.path()));
    QSqlQuery q = server.store().exec(
        u"SELECT F_GUID, F_SHOPID, F_MSG, F_STATE, F_REPEATCOUNT, F_DATETIME FROM T_WECHATPUSHLOG"_s);
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).toString().startsWith(u'{'));
    EXPECT_EQ(q.value(1).toString(), u"001"_s);
    EXPECT_EQ(q.value(2).toString(), u"到店提醒"_s);
    EXPECT_EQ(q.value(3).toInt(), 0);
    EXPECT_EQ(q.value(4).toInt(), 0);
    EXPECT_FALSE(q.value(5).isNull());
    EXPECT_FALSE(q.next());
    EXPECT_FALSE(QFile::exists(errorFile(u"WeChatPushLogError.Log"_s)));
}

TEST_F(CardLogRoutinesTest, PushRowsOfOneSecondDifferAndAnOverlongMessageIsRefused)
{
    const ScopedFixedClock clock(QDateTime(QDate(2026, 12, 16), QTime(14, 5)));
    // 2500 bytes in the station's code page fit the row; 2502 do not.
    const QString fits(1250, u'字');
    const QString tooLong(1251, u'字');
    EXPECT_TRUE(SaveWeChatPushLog(u"一"_s, dir.path()));
    EXPECT_TRUE(SaveWeChatPushLog(fits, dir.path()));
    EXPECT_FALSE(SaveWeChatPushLog(tooLong, dir.path()));
    QSqlQuery q = server.store().exec(
        u"SELECT COUNT(DISTINCT F_GUID), COUNT(*), MIN(F_SHOPID), MAX(F_SHOPID), "
        u"MAX(LENGTH(F_MSG)) FROM T_WECHATPUSHLOG"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    EXPECT_EQ(q.value(1).toInt(), 2);
    EXPECT_EQ(q.value(2).toString(), u"001"_s);
    EXPECT_EQ(q.value(3).toString(), u"001"_s);
    EXPECT_EQ(q.value(4).toInt(), 1250) << "kept whole";
    const QStringList push = lines(u"WeChatPushLogError.Log"_s);
    ASSERT_EQ(push.size(), 1);
    EXPECT_TRUE(push[0].contains(u"消息超过2500字节=> [001]【"_s + tooLong + u"】"_s));
}

TEST_F(CardLogRoutinesTest, CardAndMemberLookUps)
{
    Store& st = server.store();
    st.exec(u"INSERT INTO T_EXPENSECARD (F_ID, F_CARDID, F_INTERNALCARDID, F_UniqueCode) "
            u"VALUES ('E1', 'C1', 'IN1', 'U-1')"_s);
    st.exec(u"INSERT INTO T_MASTERSLAVERELATION (F_ID, F_MasterCARDID, F_SlaveCARDID) "
            u"VALUES ('M1', 'E1', 'E2')"_s);
    st.exec(u"INSERT INTO T_CLIENT (F_ID, F_NAME, F_MOVETEL, F_CANCOSTMONEY) "
            u"VALUES ('K1', '张三', '13800000000', ?)"_s,
            {st.driver().moneyValue(Currency::fromString(u"250.5"))});
    // Cards are named by their card numbers, as a reader or the cashier gives them.
    EXPECT_EQ(GetUniqueCodeByCardID(u"C1"_s), u"U-1"_s);
    EXPECT_EQ(GetCardIDByInternalCardID(u"IN1"_s), u"C1"_s);
    EXPECT_EQ(GetCardIDByInternalCardID(u"IN9"_s), QString());
    EXPECT_EQ(GetMasterIDBySlaveID(u"E2"_s), u"E1"_s);
    EXPECT_EQ(GetMasterIDBySlaveID(u"E1"_s), QString());

    int calls = 0;
    server.replace(u"TExpenseCardRule.GetCardIDByInternalCardID"_s,
                   [&](RpcSession&, const RpcParams&, RpcParams&) { ++calls; });
    EXPECT_EQ(GetCardIDByInternalCardID(QString()), QString());
    EXPECT_EQ(calls, 0);

    QString name = u"x"_s, tel = u"x"_s, money = u"x"_s;
    EXPECT_TRUE(GetClientCanCostMoney(u"K1"_s, name, tel, money));
    EXPECT_EQ(name, u"张三"_s);
    EXPECT_EQ(tel, u"13800000000"_s);
    EXPECT_EQ(money, u"250.5"_s);
    EXPECT_FALSE(GetClientCanCostMoney(u"K9"_s, name, tel, money));
    EXPECT_TRUE(name.isEmpty() && tel.isEmpty() && money.isEmpty());
    EXPECT_FALSE(GetClientCanCostMoney(QString(), name, tel, money));
}
