/*
 * Checks the system proxy against a server in the same process, mostly the imports that send
 * complete INSERT statements as text. Helpers build those statements, the proxy sends them, and
 * the tests read the tables back through the store. Three outcomes are told apart: a count of the
 * rows written, -1 when the database or a value makes an accepted statement fail, and
 * EKivException when the statement has a shape the server does not take. The remaining tests cover
 * time, month, version, flags, terminals and unsupported methods.
 */
#include "proxies/SystemRuleClient.h"
#include "../journal/InProcessServer.h"

#include "DateTime.h"
#include "LocalClock.h"
#include "dataset/ClientDataSet.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A text value as the imports write it: quoted, every quote inside doubled.
QString lit(const QString& v)
{
    // Works on a copy because replace changes the string in place. O'Brien becomes 'O''Brien',
    // which SQL reads back as the single quote.
    return u"'"_s + QString(v).replace(u"'"_s, u"''"_s) + u"'"_s;
}

// The member insert of the spreadsheet import, for one card number and name.
QString memberInsert(const QString& id, const QString& name)
{
    // The 19 values have to stay in the order of the 19 columns. An absent value is written as a
    // bare null without lit, since quoted it would be stored as the word itself. Only the card
    // number and the name vary between calls.
    return u"insert into T_CLIENT(F_AutoID, F_ID,F_NAME,F_SEX,F_TELEPHONE,F_MOVETEL, F_SHOPID, "
           u"F_CANCOSTMONEY, F_SERVEREBATE, F_CARDTYPEID, F_REMARK,F_STATE,F_REBATE,F_BORNDATE,"
           u"F_PASSWORD, F_INTEGRAL, F_INTERNALCARDID,F_LASTDATE,F_LASTSUPPLEMENTDATETIME) values ("_s +
           QStringList{u"7"_s,
                       lit(id),
                       lit(name),
                       lit(u"女"_s),
                       lit(QString()),
                       lit(u"139"_s),
                       lit(u"001"_s),
                       u"150.5"_s,
                       u"100"_s,
                       u"null"_s,
                       u"null"_s,
                       lit(u"正常"_s),
                       u"100"_s,
                       lit(u"1990-02-03 00:00:00"_s),
                       lit(u"ABCDEF"_s),
                       u"0"_s,
                       u"null"_s,
                       lit(u"2026-12-15 10:00:00"_s),
                       lit(u"2026-12-15 10:00:00"_s)}
               .join(u","_s) +
           u")"_s;
}

QString expenseCardInsert(const QString& id, const QString& card)
{
    // Here the second argument goes into F_CARDID, and the tests pass the member's number for it.
    // F_UniqueCodeClone is the last of the 17 columns, so reading it back also shows that the
    // value list has not shifted.
    return u"INSERT INTO T_ExpenseCard (F_ID,F_CARDID,F_INTERNALCARDID,F_MOVETEL,F_NAME,F_TYPE,"
           u"F_CANCOSTMONEY,F_CURRENTUSEDMONEY,F_SUPPLEMENTTOTALMONEY,F_STATE,F_SHOPID,"
           u"F_IsAvaliable,F_Version,F_UniqueCode,F_MoneyIn,F_MoneyOut,F_UniqueCodeClone)  VALUES ( "_s +
           QStringList{lit(id),        lit(card),   u"null"_s, lit(u"139"_s), lit(u"张三"_s),
                       lit(u"会员"_s), u"0"_s,      u"0"_s,    u"0"_s,        lit(u"可用"_s),
                       lit(u"001"_s),  u"1"_s,      u"0"_s,    lit(u"U1"_s),  u"0"_s,
                       u"0"_s,         lit(u"U1"_s)}
               .join(u", "_s) +
           u")"_s;
}

QString handBrandInsert(const QString& id, const QString& card)
{
    // The card number lands in F_SHOWID, while F_CARDID stays null.
    return u"INSERT INTO T_HANDBRAND(F_ID,F_STATE,F_SHOPID,F_CARDID,F_SHOWID,F_TYPE,F_ISHIDE )  "
           u"VALUES ( "_s +
           QStringList{lit(id),   lit(u"空闲"_s), lit(u"001"_s), u"null"_s,
                       lit(card), lit(u"随意"_s), u"1"_s}
               .join(u", "_s) +
           u")"_s;
}

class SystemRuleClientTest : public ::testing::Test
{
protected:
    // The first cell of the result. A query without rows gives an invalid QVariant, for which
    // isNull is true just as for a stored NULL.
    QVariant value(const QString& sql)
    {
        QSqlQuery q = server.store().exec(sql);
        return q.next() ? q.value(0) : QVariant();
    }

    InProcessServer server;
};

} // namespace

TEST_F(SystemRuleClientTest, SynchDateTimeGivesTheServersTimeInTheStationsFormat)
{
    // Holds the clock for the length of this test; the server runs in the same process and
    // therefore answers with this time.
    ScopedFixedClock at(QDateTime(QDate(2026, 12, 15), QTime(9, 8, 7)));
    const QString text = TSystemRuleClient().SynchDateTime();
    EXPECT_EQ(text, u"2026-12-15 09:08:07"_s);
    // Parsing the answer gives back the fixed time, to the second. Single digits are padded,
    // 9:08:07 becoming 09:08:07.
    EXPECT_EQ(ParseStationDateTime(text), QDateTime(QDate(2026, 12, 15), QTime(9, 8, 7)));
}

TEST_F(SystemRuleClientTest, CurrentMonthIsTheOpenMonthOfTheList)
{
    TSystemRuleClient proxy;
    // Without any month the answer is an empty text, not an error.
    EXPECT_EQ(proxy.GetCurMonthByShopId(u"001"_s), QString());
    // Only 202612 has F_ISCURMONTH set, so the flag decides and not the order in which the rows
    // went in.
    server.store().exec(u"INSERT INTO T_MONTH (F_NAME, F_ISCURMONTH, F_LASTMONTH) VALUES "
                        u"('202611', 0, '202610'), ('202612', 1, '202611')"_s);
    EXPECT_EQ(proxy.GetCurMonthByShopId(u"001"_s), u"202612"_s);
}

TEST_F(SystemRuleClientTest, MemberImportStoresTheRowAndADuplicateFails)
{
    TSystemRuleClient proxy;
    const QString name = u"O'Brien 张"_s;
    // The result is the number of rows written. The name contains a quote, so the comparison below
    // fails if the doubling is not undone on the way in.
    EXPECT_EQ(proxy.ExecSQL(memberInsert(u"C001"_s, name)), 1);
    EXPECT_EQ(value(u"SELECT F_NAME FROM T_CLIENT WHERE F_ID = 'C001'"_s).toString(), name);
    EXPECT_EQ(value(u"SELECT F_STATE FROM T_CLIENT WHERE F_ID = 'C001'"_s).toString(), u"正常"_s);
    EXPECT_EQ(value(u"SELECT F_BORNDATE FROM T_CLIENT WHERE F_ID = 'C001'"_s).toDateTime(),
              QDateTime(QDate(1990, 2, 3), QTime(0, 0)));
    // The checks above have shown that the row exists, so a null here is the column's own NULL and
    // not a missing row.
    EXPECT_TRUE(value(u"SELECT F_CARDTYPEID FROM T_CLIENT WHERE F_ID = 'C001'"_s).isNull());
    // The same card number again: the database refuses, the import lists it.
    EXPECT_EQ(proxy.ExecSQL(memberInsert(u"C001"_s, u"别人"_s)), -1);
    EXPECT_EQ(server.count(u"T_CLIENT"_s), 1);
}

TEST_F(SystemRuleClientTest, WorkerAndCardKeyImportsAreAccepted)
{
    TSystemRuleClient proxy;
    // Written out by hand because it mixes column cases and bare nulls; the expected 1 means the
    // statement was accepted and stored one worker.
    EXPECT_EQ(proxy.ExecSQL(
                  u"insert into T_WORKER(F_ID, F_NAME, F_SEX, F_SHOPID, F_HeadShipID, F_JoinDate, "
                  u"F_CardID, F_CardType, F_ATTID, F_TELEPHONE, F_ADDRESS, F_REMARK, F_State, "
                  u"F_ArchivesID) values ('W01', '李四', '男', '001', null, '2026-01-05', null, 2, "
                  u"0, null, null, null, '正常', '001-000001')"_s),
              1);
    // Read back under another letter case than the insert used.
    EXPECT_EQ(value(u"SELECT F_CARDTYPE FROM T_WORKER WHERE F_ID = 'W01'"_s).toInt(), 2);
    EXPECT_EQ(proxy.ExecSQL(u"insert into T_CARDPASSWORD(F_CARDID,F_PASSWORD,F_SHOPID,F_DATETIME,"
                            u"F_CARDTYPEID, F_REMARK) values ('K1','0123ABCD','001',"
                            u"'2026-12-15 10:00:00',null,null)"_s),
              1);
    EXPECT_EQ(server.count(u"T_CARDPASSWORD"_s), 1);
}

TEST_F(SystemRuleClientTest, AStatementOfAnotherShapeIsRefusedWithItsReasonAndRunsNothing)
{
    TSystemRuleClient proxy;
    try {
        proxy.ExecSQL(u"delete from T_CLIENT"_s);
        // Ends the test if no exception came; the macro returns and does not throw, so the catch
        // below is not entered.
        FAIL() << "refused statement ran";
    } catch (const EKivException& e) {
        EXPECT_TRUE(e.message().startsWith(u"方法:TSystemRule.ExecSQL 异常类:EStatementRefused"_s))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(u"不接受的语句"_s));
    }
    // A member insert is not one of the three statements of the card set.
    EXPECT_THROW(proxy.ExecSQLByVOD(memberInsert(u"C1"_s, u"甲"_s), memberInsert(u"C2"_s, u"乙"_s),
                                    handBrandInsert(u"H1"_s, u"C1"_s)),
                 EKivException);
    // The first statement of the set was a proper member insert, yet it is not stored either: a
    // wrong shape in second place stops the whole set.
    EXPECT_EQ(server.count(u"T_CLIENT"_s), 0);
}

TEST_F(SystemRuleClientTest, MemberWithCardAndHandTagGoInTogetherOrNotAtAll)
{
    TSystemRuleClient proxy;
    // One row from each of the three statements adds up to 3.
    EXPECT_EQ(proxy.ExecSQLByVOD(memberInsert(u"C1"_s, u"甲"_s),
                                 expenseCardInsert(u"E1"_s, u"C1"_s),
                                 handBrandInsert(u"H1"_s, u"C1"_s)),
              3);
    EXPECT_EQ(value(u"SELECT F_UniqueCodeClone FROM T_EXPENSECARD WHERE F_ID = 'E1'"_s).toString(),
              u"U1"_s);
    EXPECT_EQ(value(u"SELECT F_SHOWID FROM T_HANDBRAND WHERE F_ID = 'H1'"_s).toString(), u"C1"_s);
    // The hand tag's key is taken: the member and the card are not kept either.
    EXPECT_EQ(proxy.ExecSQLByPelm(memberInsert(u"C2"_s, u"乙"_s),
                                  expenseCardInsert(u"E2"_s, u"C2"_s),
                                  handBrandInsert(u"H1"_s, u"C2"_s)),
              -1);
    // Only C1 and E1 from the first set remain. The member and card of the second set came before
    // the failing hand tag, so these counts would be 2 if they were kept.
    EXPECT_EQ(server.count(u"T_CLIENT"_s), 1);
    EXPECT_EQ(server.count(u"T_EXPENSECARD"_s), 1);
}

TEST_F(SystemRuleClientTest, AValueThatDoesNotFitItsColumnFailsTheRow)
{
    QString sql = memberInsert(u"C9"_s, u"丙"_s);
    // Month 13 does not exist. The statement keeps the accepted shape, so it gets past the check
    // on form and fails as a row with -1 instead of raising.
    sql.replace(u"'1990-02-03 00:00:00'"_s, u"'1990-13-03'"_s);
    EXPECT_EQ(TSystemRuleClient().ExecSQL(sql), -1);
    EXPECT_EQ(server.count(u"T_CLIENT"_s), 0);
}

TEST_F(SystemRuleClientTest, StateVersionUpdateAndFlagAnswers)
{
    TSystemRuleClient proxy;
    EXPECT_FALSE(proxy.GetServeVersion().isEmpty());
    EXPECT_TRUE(proxy.CheckConnectToMiddleWare());
    EXPECT_TRUE(proxy.GetRemoteConnectionState());
    // Filled beforehand to show that an answer without an update clears the address and does not
    // leave the old text standing.
    QString url = u"stale"_s;
    EXPECT_EQ(proxy.CheckUpdate(u"9.9.9"_s, u"Kiv"_s, url), 0);
    EXPECT_TRUE(url.isEmpty());
    EXPECT_FALSE(proxy.GetFlagBool(u"system.log.errPushWxWork"_s));
    // An unknown flag reads as false, so a caller cannot tell it from one that is switched off.
    EXPECT_FALSE(proxy.GetFlagBool(u"no.such.flag"_s));
}

TEST_F(SystemRuleClientTest, ClientTerminalsOfATenantWithTheirShopNames)
{
    server.store().exec(u"INSERT INTO T_SHOP (F_ID, F_NAME, F_CANVIP, F_CANREBATE) VALUES "
                        u"('001', '一号店', 0, 0)"_s);
    // Both terminals are in shop 001, so only the tenant can separate them. The second has no last
    // time, which the column has to allow.
    server.store().exec(u"INSERT INTO T_CLIENTTERMINAL (F_TENANTID, F_DEVICEID, F_NAME, F_SHOPID, "
                        u"F_LASTDATETIME) VALUES (?, ?, ?, ?, ?), (?, ?, ?, ?, ?)"_s,
                        {u"T1"_s, u"DEV-B"_s, u"前台"_s, u"001"_s,
                         QDateTime(QDate(2026, 12, 14), QTime(8, 30)), u"T2"_s, u"DEV-X"_s,
                         u"别家"_s, u"001"_s, QVariant()});
    TClientDataSet ds;
    ds.SetData(TSystemRuleClient().GetClientTerminalByTenantId(u"T1"_s));
    ASSERT_EQ(ds.RecordCount(), 1);
    // The fields are named without the F_ prefix of the table, and ShopName is brought in from
    // T_SHOP by the shop number.
    EXPECT_EQ(ds.FieldByName(u"DeviceID")->AsString(), u"DEV-B"_s);
    EXPECT_EQ(ds.FieldByName(u"Name")->AsString(), u"前台"_s);
    EXPECT_EQ(ds.FieldByName(u"ShopId")->AsString(), u"001"_s);
    EXPECT_EQ(ds.FieldByName(u"ShopName")->AsString(), u"一号店"_s);
    // The time arrives as text with a T between date and time, unlike the answer of SynchDateTime,
    // which has a space there.
    EXPECT_EQ(ds.FieldByName(u"LastDatetime")->AsString(), u"2026-12-14T08:30:00"_s);
}

TEST_F(SystemRuleClientTest, AMethodNoStationCallsAnswersNotSupportedAndEmptiesItsOuts)
{
    TSystemRuleClient proxy;
    // None starts empty, so the check after the catch proves that each of the four outs was
    // cleared although the call raised.
    QString company = u"x"_s, phone = u"x"_s, qq = u"x"_s, web = u"x"_s;
    try {
        proxy.GetCompanymData(company, phone, qq, web);
        FAIL();
    } catch (const EKivException& e) {
        EXPECT_TRUE(e.message().contains(u"不支持的服务器方法: TSystemRule.GetCompanymData"_s));
    }
    EXPECT_TRUE(company.isEmpty() && phone.isEmpty() && qq.isEmpty() && web.isEmpty());
    EXPECT_THROW(proxy.GetDataByTableName(u"T_USER"_s), EKivException);
    EXPECT_THROW(proxy.GetTableStructure(u"T_USER"_s), EKivException);
}
