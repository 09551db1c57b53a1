/*
 * Runs the transfer rule and its data module against a station that each test prepares in a fixed
 * order: the ini file, then the table where one is wanted, then an object built on the same
 * directory. UpdateIP reports trouble through its return value and message, whereas GetIP throws,
 * so failures are checked along both routes. The last test handles connection text only and needs
 * no database.
 */
#include "TransferRule.h"
#include "AddressStation.h"
#include "Exception.h"
#include "TransferDM.h"

using namespace Qt::StringLiterals;

class TransferRuleTest : public AddressStation
{
};

TEST_F(TransferRuleTest, UpdateIPRecordsTheAddressWithTheDatabasesTime)
{
    writeIni(QString());
    createTransferTable();
    TTransferRule rule(m_dir.path());
    // Starts out filled so that the check below proves a successful update clears the message.
    QString message = u"stale"_s;
    EXPECT_TRUE(rule.UpdateIP(u"c1"_s, u"pw"_s, u"203.0.113.7:211"_s, message));
    EXPECT_EQ(message, QString());
    const auto [ip, time] = recorded();
    EXPECT_EQ(ip, u"203.0.113.7:211"_s);
    EXPECT_FALSE(time.isNull());
    EXPECT_EQ(rule.GetIP(u"c1"_s, u"pw"_s), u"203.0.113.7:211"_s);
}

TEST_F(TransferRuleTest, UnknownClientOrWrongPasswordChangesNothing)
{
    writeIni(QString());
    createTransferTable();
    TTransferRule rule(m_dir.path());
    // An unknown client, a password that differs only in case, and quote or comment characters,
    // which have to be compared as plain text and so match no row.
    const struct
    {
        QString client;
        QString password;
    } cases[] = {{u"c2"_s, u"pw"_s},
                 {u"c1"_s, u"PW"_s},
                 {u"c1"_s, u"' or '1'='1"_s},
                 {u"' or 1=1 --"_s, QString()}};
    for (const auto& c : cases) {
        QString message;
        EXPECT_FALSE(rule.UpdateIP(c.client, c.password, u"6.6.6.6"_s, message))
            << c.client.toStdString();
        EXPECT_EQ(message, u"更新IP地址信息失败,可能该客户不存在，请检查！"_s);
        // An unmatched pair gives an empty address, not an exception. EDatabaseError is kept for a
        // database that fails.
        EXPECT_EQ(rule.GetIP(c.client, c.password), QString()) << c.client.toStdString();
    }
    EXPECT_EQ(recorded().first, u"10.1.1.1"_s);
}

TEST_F(TransferRuleTest, DatabaseFailuresComeBackAsTheirMessage)
{
    // No table.
    writeIni(QString());
    {
        // The block ends this rule before the ini file is rewritten, so the second half works with
        // a rule built after the change.
        TTransferRule rule(m_dir.path());
        QString message;
        EXPECT_FALSE(rule.UpdateIP(u"c1"_s, u"pw"_s, u"1.2.3.4"_s, message));
        EXPECT_FALSE(message.isEmpty());
        EXPECT_THROW(rule.GetIP(u"c1"_s, u"pw"_s), EDatabaseError);
    }
    // A driver this station does not have.
    writeIni(QString(), u"[Transfer]\r\nDriver=QNOSUCH\r\n"_s);
    TTransferRule rule(m_dir.path());
    QString message;
    EXPECT_FALSE(rule.UpdateIP(u"c1"_s, u"pw"_s, u"1.2.3.4"_s, message));
    EXPECT_EQ(message, u"找不到数据库驱动\"QNOSUCH\",请检查[Transfer]的Driver设置!"_s);
    try {
        rule.GetIP(u"c1"_s, u"pw"_s);
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.message(), message);
    }
}

TEST_F(TransferRuleTest, ConnectionIsClosedAfterEveryStatement)
{
    writeIni(QString());
    createTransferTable();
    TTransferDM dm(m_dir.path());
    EXPECT_EQ(dm.scnnMain().driverName(), u"QSQLITE"_s);
    EXPECT_EQ(dm.scnnMain().databaseName(), transferFile());
    dm.Open();
    EXPECT_TRUE(dm.scnnMain().isOpen());
    dm.Close();
    EXPECT_FALSE(dm.scnnMain().isOpen());
    // Two modules at once have connections of their own.
    TTransferDM other(m_dir.path());
    // Qt registers connections by name for the whole process, and adding one under a used name
    // replaces the old one.
    EXPECT_NE(other.scnnMain().connectionName(), dm.scnnMain().connectionName());
}

TEST(TransferDM, OdbcValuesAreBracedSoTheyCannotAddOptions)
{
    // Inside braces a semicolon belongs to the value, and a closing brace is doubled, so a;b}c
    // becomes {a;b}}c}.
    EXPECT_EQ(TTransferDM::OdbcConnectionString(u"FreeTDS"_s, u"db.example,1433"_s, u"Transfer"_s,
                                                u"sa"_s, u"a;b}c"_s),
              u"DRIVER={FreeTDS};SERVER={db.example,1433};DATABASE={Transfer};UID={sa};"
              "PWD={a;b}}c};"_s);
    // Null user and password drop UID and PWD altogether.
    EXPECT_EQ(TTransferDM::OdbcConnectionString(u"FreeTDS"_s, u"h"_s, u"d"_s, {}, {}),
              u"DRIVER={FreeTDS};SERVER={h};DATABASE={d};"_s);
}
