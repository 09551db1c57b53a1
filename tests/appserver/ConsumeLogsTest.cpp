#include "DialectStore.h"

#include "../server/TestServer.h"
#include "proxies/ConsumeRuleClient.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/ClientDataSet.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kLogShop = u"940"_s;

// Therapy records, the change log of splits and the check sheets, over a
// shop with an open bill of member M1 in room RM4 (lines C1 to C3; C1 served
// by technicians 401 and 402) and a checked-out bill.
class ConsumeLogsTest : public DialectServerTest
{
protected:
    void SetUp() override
    {
        DialectServerTest::SetUp();
        if (IsSkipped())
            return;
        server->installPool(3, 5000);
        m_clock = std::make_unique<ScopedFixedClock>(QDateTime(QDate(2026, 12, 16), QTime(14, 0)));
        for (const QString& w : {u"401"_s, u"402"_s})
            exec(u"INSERT INTO T_WORKER (F_ID, F_ARCHIVESID, F_NAME, F_SEX, F_HEADSHIPID, "
                 u"F_STATE, F_SHOPID, F_INDEX, F_INDEXTYPE, F_DEDUCTQUOTIETY, "
                 u"F_NAMEDEDUCTQUOTIETY, F_SALARY, F_ISDEDUCTENABLE, F_ISCONTRACT, F_ISARCHIVES) "
                 u"VALUES (?, ?, ?, '女', '01', '在职', ?, 1, 0, ?, ?, ?, 1, 0, 0)"_s,
                 {w, QString(u"S"_s + w), w, kLogShop, money(1), money(1), money(0)});
        bill(u"R1"_s, QString());
        bill(u"R2"_s, u"K2"_s);
        for (const QString& l : {u"C1"_s, u"C2"_s, u"C3"_s})
            line(l, u"R1"_s);
        worker(u"C1"_s, u"S401"_s);
        worker(u"C1"_s, u"S402"_s);
        worker(u"C2"_s, u"女"_s); // a waiting line: no sheet
        exec(u"UPDATE T_CONSUME SET F_STARTDATETIME = ? WHERE F_ID IN ('C1', 'C2')"_s,
             {Clock::currentDateTime()});
    }
    void TearDown() override
    {
        TestServer::removePool();
        m_clock.reset();
    }

    Store& store() { return server->server().store(); }
    QVariant money(int units) { return store().driver().moneyValue(Currency(units)); }
    void exec(const QString& sql, const QVariantList& binds = {}) { store().exec(sql, binds); }
    void bill(const QString& id, const QString& checkout)
    {
        exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, F_EARNEST, "
             u"F_USERID, F_ISSTROKECARD, F_CLIENTID, F_CHECKOUTID) "
             u"VALUES (?, ?, 'RM4', ?, 1, ?, 'admin', 0, 'M1', ?)"_s,
             {id, kLogShop, Clock::currentDateTime(), money(0), checkout});
    }
    void line(const QString& id, const QString& receive)
    {
        exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, "
             u"F_GATHERINGSUM, F_USERID) VALUES (?, ?, '0003', ?, ?, ?, 'admin')"_s,
             {id, receive, money(1), money(98), money(98)});
    }
    void worker(const QString& line, const QString& worker)
    {
        exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
             u"F_WORKERID, F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE, "
             u"F_WALKTHROUGHINDEX, F_ISSTOPWALKTHROUGH) "
             u"VALUES (?, ?, 'R1', '01', ?, 0, ?, ?, '1', 0, 0)"_s,
             {QString(line + u'-' + worker), line, worker, money(1), money(1)});
    }
    void record(TClientDataSet& ds, const QString& id, const QString& line)
    {
        if (!ds.Active())
            ds.SetData(TConsumeRuleClient().GetConsumeCaseHistoryById(u"none"_s));
        ds.Append();
        ds.FieldByName(u"F_ID")->SetAsString(id);
        ds.FieldByName(u"F_CONSUMEID")->SetAsString(line);
        ds.FieldByName(u"F_CLIENTID")->SetAsString(u"M1"_s);
        ds.FieldByName(u"F_MERIDIAN")->SetAsString(u"足少阴"_s);
        ds.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
        ds.FieldByName(u"F_USERNAME")->SetAsString(u"admin"_s);
        ds.Post();
    }
    int count(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        return q.next() ? q.value(0).toInt() : -1;
    }

    std::unique_ptr<ScopedFixedClock> m_clock;
};

} // namespace

TEST_P(ConsumeLogsTest, ACaseHistorySearchTakesOnlyItsThreeWordsAndAWholeCount)
{
    TConsumeRuleClient c;
    for (const QString& type : {u"F_NAME"_s, u"F_ROOMID = F_ROOMID OR 1"_s, u""_s, u"r.F_ID"_s}) {
        SCOPED_TRACE(type.toStdString());
        EXPECT_THROW(c.GetVConsumeCaseHistory(type, u"M1"_s, kLogShop, u"20"_s), EKivException);
        EXPECT_THROW(c.GetVConsumeCaseHistoryByNotCheckout(type, u"RM4"_s, kLogShop),
                     EKivException);
    }
    for (const QString& n : {u"abc"_s, u"0"_s, u"-5"_s, u"2.5"_s, u""_s}) {
        SCOPED_TRACE(n.toStdString());
        EXPECT_THROW(c.GetVConsumeCaseHistory(u"F_CLIENTID"_s, u"M1"_s, kLogShop, n),
                     EKivException);
    }

    // 25 records of the member on the checked-out bill: "20" gives 20, "1000" all.
    TClientDataSet records;
    for (int i = 1; i <= 25; ++i) {
        const QString l = u"H%1"_s.arg(i, 2, 10, QChar(u'0'));
        line(l, u"R2"_s);
        record(records, u"940-%1"_s.arg(i), l);
    }
    int errors = -2;
    QString message;
    c.SaveConsumeCaseHistory(records.Delta(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    TClientDataSet ds;
    ds.SetData(c.GetVConsumeCaseHistory(u"F_CLIENTID"_s, u"M1"_s, kLogShop, u"20"_s));
    EXPECT_EQ(ds.RecordCount(), 20);
    ds.SetData(c.GetVConsumeCaseHistory(u"F_CLIENTID"_s, u"M1"_s, kLogShop, u"1000"_s));
    EXPECT_EQ(ds.RecordCount(), 25);
    EXPECT_EQ(ds.FieldByName(u"F_MERIDIAN")->AsString(), u"足少阴");
    ds.SetData(c.GetVConsumeCaseHistory(u"F_CLIENTID"_s, u"M1"_s, kLogShop, u"99999"_s));
    EXPECT_EQ(ds.RecordCount(), 25);
}

TEST_P(ConsumeLogsTest, ARecordIsSavedOnlyForALineOfItsReceiveWithItsIdsGiven)
{
    TConsumeRuleClient c;
    TClientDataSet lines;
    lines.SetData(c.GetVConsumeCaseHistoryByNotCheckout(u"F_ROOMID"_s, u"RM4"_s, kLogShop));
    ASSERT_EQ(lines.RecordCount(), 3);
    lines.First();
    EXPECT_EQ(lines.FieldByName(u"F_CONSUMEID")->AsString(), u"C1");
    EXPECT_EQ(lines.FieldByName(u"F_WORKERDEDUCT")->AsString(), u"401,402");
    EXPECT_TRUE(lines.FieldByName(u"F_CONSUMECASEHISTORYID")->AsString().isEmpty());

    int errors = -2;
    QString message;
    struct Case
    {
        const char16_t* id;
        const char16_t* line;
    };
    for (const Case& bad :
         {Case{u"-10000", u"C1"}, Case{u"940-1", u"-10000"}, Case{u"940-1", u"H9"}}) {
        SCOPED_TRACE(QString::fromUtf16(bad.id).toStdString());
        if (QStringView(bad.line) == u"H9")
            line(u"H9"_s, u"R2"_s); // a line of another receive
        TClientDataSet ds;
        record(ds, QString::fromUtf16(bad.id), QString::fromUtf16(bad.line));
        c.SaveConsumeCaseHistoryBindReceive(ds.Delta(), u"R1"_s, u"M1"_s, errors, message);
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUMECASEHISTORY"_s), 0);
    }
    TClientDataSet ds;
    record(ds, u"940-1"_s, u"C1"_s);
    c.SaveConsumeCaseHistoryBindReceive(ds.Delta(), u"R1"_s, u"M1"_s, errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    lines.SetData(c.GetVConsumeCaseHistoryByNotCheckout(u"F_RECEIVEID"_s, u"R1"_s, kLogShop));
    lines.First();
    EXPECT_EQ(lines.FieldByName(u"F_CONSUMECASEHISTORYID")->AsString(), u"940-1");
    TClientDataSet one;
    one.SetData(c.GetConsumeCaseHistoryById(u"940-1"_s));
    EXPECT_EQ(one.RecordCount(), 1);
}

TEST_P(ConsumeLogsTest, ASplitOfThreeLinesGivesThreeRowsAndSheetsAreDuePerTechnician)
{
    TConsumeRuleClient c;
    TClientDataSet log;
    log.SetData(c.GetConsumeChangeLog(kLogShop, u"2000-01-01"_s, u"2000-01-01"_s));
    for (const QString& l : {u"C1"_s, u"C2"_s, u"C3"_s}) {
        log.Append();
        log.FieldByName(u"F_ID")->SetAsString(u"940-"_s + l);
        log.FieldByName(u"F_SHOPID")->SetAsString(kLogShop);
        log.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
        log.FieldByName(u"F_CONSUMEID")->SetAsString(l);
        log.FieldByName(u"F_OLDRECEIVEID")->SetAsString(u"R1"_s);
        log.FieldByName(u"F_NEWRECEIVEID")->SetAsString(u"R3"_s);
        log.FieldByName(u"F_TYPE")->SetAsString(u"拆单"_s);
        log.FieldByName(u"F_USERNAME")->SetAsString(u"admin"_s);
        log.Post();
    }
    int errors = -2;
    QString message;
    c.SaveConsumeChangeLog(log.Delta(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    TClientDataSet read;
    read.SetData(c.GetConsumeChangeLog(u"'940','001'"_s, u"2026-12-16"_s, u"2026-12-16"_s));
    ASSERT_EQ(read.RecordCount(), 3);
    for (read.First(); !read.Eof(); read.Next()) {
        EXPECT_EQ(read.FieldByName(u"F_TYPE")->AsString(), u"拆单");
        EXPECT_EQ(read.FieldByName(u"F_NEWRECEIVEID")->AsString(), u"R3");
    }
    read.SetData(c.GetConsumeChangeLog(u"'001'"_s, u"2026-12-16"_s, u"2026-12-16"_s));
    EXPECT_EQ(read.RecordCount(), 0);

    // Two technicians on the started C1: two sheets; printed one, one is left.
    TClientDataSet due;
    due.SetData(c.GetWorkerGoodsPrintData(kLogShop));
    ASSERT_EQ(due.RecordCount(), 2);
    EXPECT_EQ(due.FieldByName(u"F_CONSUMEID")->AsString(), u"C1");
    TClientDataSet printed;
    printed.AddFieldDef(u"F_DATE"_s, ftDateTime);
    printed.AddFieldDef(u"F_CONSUMEID"_s, ftString, 50);
    printed.AddFieldDef(u"F_Worker"_s, ftString, 50);
    printed.CreateDataSet();
    printed.AppendRecord({OleVariant(Clock::now()), OleVariant(u"C1"_s), OleVariant(u"401"_s)});
    c.SaveWorkerGoodsPrintLog(printed.Delta(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    due.SetData(c.GetWorkerGoodsPrintData(kLogShop));
    ASSERT_EQ(due.RecordCount(), 1);
    EXPECT_EQ(due.FieldByName(u"F_SHOWWORKERID")->AsString(), u"402");
}

TEST_P(ConsumeLogsTest, ClocksAreCountedPerHourSlotOfTheirStart)
{
    exec(u"UPDATE T_CONSUMEWORKER SET F_ISNAMED = 1 WHERE F_ID = 'C1-S402'"_s);
    TClientDataSet ds;
    ds.SetData(TConsumeRuleClient().GetClockInfoByTime(u"2026-12-16"_s, u"2026-12-16"_s, kLogShop));
    ASSERT_EQ(ds.RecordCount(), 24);
    ds.First();
    EXPECT_EQ(ds.FieldByName(u"F_TIME")->AsInteger(), 1);
    ds.Last();
    EXPECT_EQ(ds.FieldByName(u"F_TIME")->AsInteger(), 0);
    ASSERT_TRUE(ds.Locate(u"F_TIME"_s, OleVariant(15)));
    EXPECT_EQ(ds.FieldByName(u"F_NamedCount")->AsInteger(), 1);
    EXPECT_EQ(ds.FieldByName(u"F_AddCount")->AsInteger(), 0);
    EXPECT_EQ(ds.FieldByName(u"F_PaidCount")->AsInteger(), 1);
    EXPECT_THROW(TConsumeRuleClient().GetClockInfoByTime(u"昨天"_s, u"2026-12-16"_s, kLogShop),
                 EKivException);
}

KIV_INSTANTIATE_FOR_DIALECTS(ConsumeLogsTest);
